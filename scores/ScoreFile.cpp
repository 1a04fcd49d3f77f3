// The settings file: where it lies, reading it, and the atomic save.
#include "scores/ScoreFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <random>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "scores/Eintragen.h"

namespace zorbu::scores {

namespace fs = std::filesystem;

namespace {

std::string key(char letter, int row) {
    return std::string{letter} + std::to_string(row);
}

bool datumGut(const std::string& text, Date heute) {
    auto datum = parseDate(text);
    if (!datum || *datum > heute) return false;
    return text.size() == 10;
}

bool punkteGut(const std::string& text) {
    auto zahl = ganzzahl(text);
    if (!zahl || *zahl < 0 || *zahl > 99999) return false;
    return text.size() <= 5;
}

// An errno value that says the directory will not take a new file from us at all, as
// opposed to a failure of the device (full disk, I/O error).
bool verweigert(int fehler) {
    return fehler == EACCES || fehler == EPERM || fehler == EROFS;
}

constexpr char kTempZeichen[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::string_view kTempMitte = ".tmp-";
constexpr std::size_t kTempZufall = 8;

// True when `name` is `basis` followed by ".tmp-" and 8 of kTempZeichen.
bool istTempName(std::string_view name, std::string_view basis) {
    if (name.size() != basis.size() + kTempMitte.size() + kTempZufall) return false;
    if (name.substr(0, basis.size()) != basis) return false;
    name.remove_prefix(basis.size());
    if (name.substr(0, kTempMitte.size()) != kTempMitte) return false;
    name.remove_prefix(kTempMitte.size());
    return name.find_first_not_of(std::string_view(kTempZeichen)) == std::string_view::npos;
}

std::string tempName(const fs::path& target, std::mt19937_64& zufall) {
    const auto& zeichen = kTempZeichen;
    std::string suffix(kTempMitte);
    for (std::size_t i = 0; i < kTempZufall; ++i)
        suffix += zeichen[zufall() % (sizeof zeichen - 1)];
    fs::path name = target;
    name += suffix;
    return name.string();
}

}  // namespace

void lesen(const IniFile& ini, Einstellungen& einstellungen, ScoreModel& model, Date heute) {
    einstellungen.ton = ini.boolean(kSektion, "Ton", true);
    einstellungen.stufe = ini.integer(kSektion, "Stf", 2);
    for (int i = 1; i <= ScoreModel::kRows; ++i) {
        model.setText('N', i, ini.text(kSektion, key('N', i)).value_or(auf25(".")));

        std::string datum = ini.text(kSektion, key('D', i)).value_or(ScoreModel::kDatum);
        model.setText('D', i, datumGut(datum, heute) ? datum : ScoreModel::kDatum);

        model.setText('S', i, ini.text(kSektion, key('S', i)).value_or(ScoreModel::kStufe));

        std::string punkte = ini.text(kSektion, key('P', i)).value_or(ScoreModel::kPunkte);
        model.setText('P', i, punkteGut(punkte) ? punkte : ScoreModel::kPunkte);
    }
}

void schreiben(IniFile& ini, const Einstellungen& einstellungen, const ScoreModel& model) {
    ini.setBoolean(kSektion, "Ton", einstellungen.ton);
    ini.setInteger(kSektion, "Stf", einstellungen.stufe);
    for (int i = 1; i <= ScoreModel::kRows; ++i) {
        for (char letter : {'N', 'D', 'P', 'S'}) {
            ini.setText(kSektion, key(letter, i), model.text(letter, i));
        }
    }
}

Stufe zeigen(const Einstellungen& einstellungen, StartAnzeige& anzeige) {
    Stufe stufe = machstring(einstellungen.stufe);
    anzeige.stufeZeigen(stufe.stufenstring);
    if (!einstellungen.ton) anzeige.tonBild("lgo");
    return stufe;
}

int FileOps::open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
ssize_t FileOps::write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}
int FileOps::fchmod(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}
int FileOps::fsync(int fd) {
    return ::fsync(fd);
}
int FileOps::close(int fd) {
    return ::close(fd);
}
int FileOps::rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int FileOps::unlink(const char* path) {
    return ::unlink(path);
}
int FileOps::access(const char* path, int mode) {
    return ::access(path, mode);
}

int alteTempsEntfernen(const fs::path& target, std::chrono::seconds minAge) {
    const std::time_t grenze = std::time(nullptr) - static_cast<std::time_t>(minAge.count());
    fs::path ordner = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    int dirFd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return 0;
    DIR* dir = ::fdopendir(dirFd);
    if (dir == nullptr) {
        ::close(dirFd);
        return 0;
    }
    const std::string basis = target.filename().string();
    int entfernt = 0;
    while (const dirent* eintrag = ::readdir(dir)) {
        if (!istTempName(eintrag->d_name, basis)) continue;
        struct stat info {};
        if (::fstatat(dirFd, eintrag->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
        if (info.st_mtime > grenze) continue;  // perhaps another copy's save in progress
        // Should the entry have been swapped for a link meanwhile, unlinkat removes the
        // link itself, never what it points to.
        if (::unlinkat(dirFd, eintrag->d_name, 0) == 0) ++entfernt;
    }
    ::closedir(dir);
    return entfernt;
}

int atomischSchreiben(const fs::path& target, std::string_view bytes, FileOps& ops,
                      bool soleWriter) {
    // Holding the single-instance lock, no other run of ours is saving here now, so any
    // temporary file of ours is left from a run that was killed while saving. Without it
    // (no lock could be had anywhere) a fresh one may be another copy's.
    alteTempsEntfernen(target, soleWriter ? std::chrono::seconds{0} : kStaleTempAge);

    // Keep the mode of the file we replace; a new file gets rw-r--r--.
    mode_t mode = 0644;
    struct stat alt {};
    if (::stat(target.c_str(), &alt) == 0 && S_ISREG(alt.st_mode)) mode = alt.st_mode & 07777;

    std::mt19937_64 zufall{std::random_device{}()};
    std::string temp;
    int fd = -1;
    for (int versuch = 0; versuch < 16 && fd < 0; ++versuch) {
        temp = tempName(target, zufall);
        fd = ops.open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) return errno;
    }
    if (fd < 0) return EEXIST;

    auto aufgeben = [&](int fehler) {
        if (fd >= 0) ops.close(fd);
        ops.unlink(temp.c_str());
        return fehler;
    };

    while (!bytes.empty()) {
        ssize_t n = ops.write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return aufgeben(errno);
        }
        if (n == 0) return aufgeben(ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    if (ops.fchmod(fd, mode) != 0) return aufgeben(errno);
    if (ops.fsync(fd) != 0) return aufgeben(errno);
    int geschlossen = ops.close(fd);
    fd = -1;
    if (geschlossen != 0) return aufgeben(errno);
    if (ops.rename(temp.c_str(), target.c_str()) != 0) return aufgeben(errno);

    // Make the rename itself durable; the new file is in place either way.
    fs::path ordner = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    int dirFd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return 0;
}

Inhalt dateiLesen(const fs::path& path) {
    Inhalt inhalt;
    // Non-blocking, so that a FIFO or device under our name cannot stall the start.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            inhalt.art = Inhalt::Art::unlesbar;
            inhalt.fehler = errno;
        }
        return inhalt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        inhalt.art = Inhalt::Art::unlesbar;
        inhalt.fehler = EINVAL;
        ::close(fd);
        return inhalt;
    }
    const std::size_t grenze = IniFile::kMaxBytes + 1;
    char puffer[64 * 1024];
    while (inhalt.bytes.size() < grenze) {
        std::size_t wunsch = std::min(sizeof puffer, grenze - inhalt.bytes.size());
        ssize_t n = ::read(fd, puffer, wunsch);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            inhalt.art = Inhalt::Art::unlesbar;
            inhalt.fehler = errno;
            inhalt.bytes.clear();
            ::close(fd);
            return inhalt;
        }
        if (n == 0) break;
        inhalt.bytes.append(puffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    inhalt.art =
        inhalt.bytes.size() > IniFile::kMaxBytes ? Inhalt::Art::angeschnitten : Inhalt::Art::ganz;
    return inhalt;
}

Ablage Ablage::ausUmgebung(const fs::path& programmOrdner) {
    Ablage ablage{programmOrdner, {}};
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') {
        ablage.konfigOrdner = fs::path(xdg) / "zorbu3";
        return ablage;
    }
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (home && home[0] == '/') ablage.konfigOrdner = fs::path(home) / ".config" / "zorbu3";
    return ablage;
}

ScoreFile::ScoreFile(Ablage ablage) : ablage_(std::move(ablage)) {}
ScoreFile::ScoreFile(Ablage ablage, FileOps& ops) : ablage_(std::move(ablage)), ops_(&ops) {}

std::vector<fs::path> ScoreFile::ordnerReihe() {
    // An installed program names no program folder: the configuration folder alone.
    if (ablage_.programmOrdner.empty()) {
        if (ablage_.konfigOrdner.empty()) return {};
        return {ablage_.konfigOrdner};
    }
    std::vector<fs::path> reihe{ablage_.programmOrdner};
    if (!ablage_.konfigOrdner.empty()) {
        bool beschreibbar =
            ops().access(ablage_.programmOrdner.c_str(), W_OK) == 0 || !verweigert(errno);
        reihe.insert(beschreibbar ? reihe.end() : reihe.begin(), ablage_.konfigOrdner);
    }
    return reihe;
}

int ScoreFile::konfigOrdnerAnlegen() {
    std::error_code ec;
    fs::create_directories(ablage_.konfigOrdner.parent_path(), ec);
    if (::mkdir(ablage_.konfigOrdner.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    return 0;
}

std::optional<fs::path> ScoreFile::schreibOrdner() {
    for (const fs::path& ordner : ordnerReihe()) {
        if (ordner == ablage_.konfigOrdner && konfigOrdnerAnlegen() != 0) continue;
        if (ops().access(ordner.c_str(), W_OK) == 0) return ordner;
    }
    return std::nullopt;
}

void ScoreFile::lesen(Einstellungen& einstellungen, ScoreModel& model, Date heute) {
    // A file too long to read whole still gives its start when nothing better is there.
    std::optional<std::pair<fs::path, std::string>> anfang;
    for (const fs::path& ordner : ordnerReihe()) {
        fs::path pfad = ordner / kDateiName;
        Inhalt inhalt = dateiLesen(pfad);
        if (inhalt.art == Inhalt::Art::ganz) {
            scores::lesen(IniFile::fromBytes(inhalt.bytes), einstellungen, model, heute);
            pfad_ = pfad;
            return;
        }
        if (inhalt.art == Inhalt::Art::angeschnitten && !anfang)
            anfang.emplace(pfad, std::move(inhalt.bytes));
    }
    if (anfang) {
        scores::lesen(IniFile::fromBytes(anfang->second), einstellungen, model, heute);
        pfad_ = anfang->first;
        return;
    }
    scores::lesen(IniFile{}, einstellungen, model, heute);
}

bool ScoreFile::schreiben(const Einstellungen& einstellungen, const ScoreModel& model) {
    std::string unlesbar;  // the files left alone, for the report
    std::optional<fs::path> geschrieben;
    fs::path pfad;
    int fehler = 0;
    for (const fs::path& ordner : ordnerReihe()) {
        pfad = ordner / kDateiName;
        fehler = ordner == ablage_.konfigOrdner ? konfigOrdnerAnlegen() : 0;
        if (fehler == 0) {
            Inhalt alt = dateiLesen(pfad);
            if (!alt.ersetzbar()) {
                unlesbar += "zorbu3: cannot read the score file " + pfad.string() + " (" +
                            (alt.art == Inhalt::Art::angeschnitten
                                 ? std::string("longer than ") +
                                       std::to_string(IniFile::kMaxBytes) + " bytes"
                                 : std::string(std::strerror(alt.fehler))) +
                            "); it is left as it is\n";
                fehler = -1;
                continue;
            }
            IniFile ini = IniFile::fromBytes(alt.bytes);
            scores::schreiben(ini, einstellungen, model);
            fehler = atomischSchreiben(pfad, ini.toBytes(), ops(), soleWriter_);
        }
        if (fehler == 0) {
            geschrieben = pfad;
            break;
        }
        if (!verweigert(fehler)) break;
    }

    if (!unlesbar.empty() && !unlesbarGemeldet_) {
        unlesbarGemeldet_ = true;
        std::cerr << unlesbar;
        if (geschrieben)
            std::cerr << "zorbu3: this run's results are kept in " << geschrieben->string() << '\n';
    }
    if (!geschrieben) {
        if (fehler > 0) {
            std::cerr << "zorbu3: cannot write the score file " << pfad.string() << ": "
                      << std::strerror(fehler) << '\n';
        } else {
            std::cerr << "zorbu3: this run's results could not be saved\n";
        }
        return false;
    }
    pfad_ = geschrieben;
    return true;
}

}  // namespace zorbu::scores
