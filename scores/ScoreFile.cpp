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

bool dateOk(const std::string& text, Date today) {
    auto date = parseDate(text);
    if (!date || *date > today) return false;
    return text.size() == 10;
}

bool pointsOk(const std::string& text) {
    auto number = parseInt(text);
    if (!number || *number < 0 || *number > 99999) return false;
    return text.size() <= 5;
}

// An errno value that says the directory will not take a new file from us at all, as
// opposed to a failure of the device (full disk, I/O error).
bool denied(int err) {
    return err == EACCES || err == EPERM || err == EROFS;
}

constexpr char kTempChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::string_view kTempMiddle = ".tmp-";
constexpr std::size_t kTempRandom = 8;

// True when `name` is `base` followed by ".tmp-" and 8 of kTempChars.
bool isTempName(std::string_view name, std::string_view base) {
    if (name.size() != base.size() + kTempMiddle.size() + kTempRandom) return false;
    if (name.substr(0, base.size()) != base) return false;
    name.remove_prefix(base.size());
    if (name.substr(0, kTempMiddle.size()) != kTempMiddle) return false;
    name.remove_prefix(kTempMiddle.size());
    return name.find_first_not_of(std::string_view(kTempChars)) == std::string_view::npos;
}

std::string tempName(const fs::path& target, std::mt19937_64& rng) {
    const auto& chars = kTempChars;
    std::string suffix(kTempMiddle);
    for (std::size_t i = 0; i < kTempRandom; ++i)
        suffix += chars[rng() % (sizeof chars - 1)];
    fs::path name = target;
    name += suffix;
    return name.string();
}

}  // namespace

void lesen(const IniFile& ini, StoredSettings& storedSettings, ScoreModel& model, Date today) {
    storedSettings.ton = ini.boolean(kSection, "Ton", true);
    storedSettings.stufe = ini.integer(kSection, "Stf", 2);
    for (int i = 1; i <= ScoreModel::kRows; ++i) {
        model.setText('N', i, ini.text(kSection, key('N', i)).value_or(auf25(".")));

        std::string date = ini.text(kSection, key('D', i)).value_or(ScoreModel::kDate);
        model.setText('D', i, dateOk(date, today) ? date : ScoreModel::kDate);

        model.setText('S', i, ini.text(kSection, key('S', i)).value_or(ScoreModel::kDifficulty));

        std::string punkte = ini.text(kSection, key('P', i)).value_or(ScoreModel::kPoints);
        model.setText('P', i, pointsOk(punkte) ? punkte : ScoreModel::kPoints);
    }
}

void schreiben(IniFile& ini, const StoredSettings& storedSettings, const ScoreModel& model) {
    ini.setBoolean(kSection, "Ton", storedSettings.ton);
    ini.setInteger(kSection, "Stf", storedSettings.stufe);
    for (int i = 1; i <= ScoreModel::kRows; ++i) {
        for (char letter : {'N', 'D', 'P', 'S'}) {
            ini.setText(kSection, key(letter, i), model.text(letter, i));
        }
    }
}

Difficulty zeigen(const StoredSettings& storedSettings, StartDisplay& display) {
    Difficulty stufe = machstring(storedSettings.stufe);
    display.showDifficulty(stufe.stufenstring);
    if (!storedSettings.ton) display.showSoundPicture("lgo");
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

int removeStaleTemps(const fs::path& target, std::chrono::seconds minAge) {
    const std::time_t limit = std::time(nullptr) - static_cast<std::time_t>(minAge.count());
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return 0;
    DIR* dir = ::fdopendir(dirFd);
    if (dir == nullptr) {
        ::close(dirFd);
        return 0;
    }
    const std::string base = target.filename().string();
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTempName(entry->d_name, base)) continue;
        struct stat info {};
        if (::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
        // Perhaps another copy's save in progress. With no age asked for, every one goes:
        // a file's time may lie ahead of the clock (by a tick, or set back since).
        if (minAge.count() > 0 && info.st_mtime > limit) continue;
        // Should the entry have been swapped for a link meanwhile, unlinkat removes the
        // link itself, never what it points to.
        if (::unlinkat(dirFd, entry->d_name, 0) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

int writeAtomically(const fs::path& target, std::string_view bytes, FileOps& ops, bool soleWriter) {
    // Holding the single-instance lock, no other run of ours is saving here now, so any
    // temporary file of ours is left from a run that was killed while saving. Without it
    // (no lock could be had anywhere) a fresh one may be another copy's.
    removeStaleTemps(target, soleWriter ? std::chrono::seconds{0} : kStaleTempAge);

    // Keep the mode of the file we replace; a new file gets rw-r--r--.
    mode_t mode = 0644;
    struct stat previous {};
    if (::stat(target.c_str(), &previous) == 0 && S_ISREG(previous.st_mode))
        mode = previous.st_mode & 07777;

    std::mt19937_64 rng{std::random_device{}()};
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = tempName(target, rng);
        fd = ops.open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) return errno;
    }
    if (fd < 0) return EEXIST;

    auto giveUp = [&](int err) {
        if (fd >= 0) ops.close(fd);
        ops.unlink(temp.c_str());
        return err;
    };

    while (!bytes.empty()) {
        ssize_t n = ops.write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return giveUp(errno);
        }
        if (n == 0) return giveUp(ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    if (ops.fchmod(fd, mode) != 0) return giveUp(errno);
    if (ops.fsync(fd) != 0) return giveUp(errno);
    int closed = ops.close(fd);
    fd = -1;
    if (closed != 0) return giveUp(errno);
    if (ops.rename(temp.c_str(), target.c_str()) != 0) return giveUp(errno);

    // Make the rename itself durable; the new file is in place either way.
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return 0;
}

FileContents readSettingsFile(const fs::path& path) {
    FileContents contents;
    // Non-blocking, so that a FIFO or device under our name cannot stall the start.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            contents.kind = FileContents::Kind::unreadable;
            contents.error = errno;
        }
        return contents;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        contents.kind = FileContents::Kind::unreadable;
        contents.error = EINVAL;
        ::close(fd);
        return contents;
    }
    const std::size_t limit = IniFile::kMaxBytes + 1;
    char buffer[64 * 1024];
    while (contents.bytes.size() < limit) {
        std::size_t wanted = std::min(sizeof buffer, limit - contents.bytes.size());
        ssize_t n = ::read(fd, buffer, wanted);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            contents.kind = FileContents::Kind::unreadable;
            contents.error = errno;
            contents.bytes.clear();
            ::close(fd);
            return contents;
        }
        if (n == 0) break;
        contents.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    contents.kind = contents.bytes.size() > IniFile::kMaxBytes ? FileContents::Kind::truncated
                                                               : FileContents::Kind::whole;
    return contents;
}

Location Location::fromEnvironment(const fs::path& programDir) {
    Location location{programDir, {}};
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') {
        location.configDir = fs::path(xdg) / "zorbu3";
        return location;
    }
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (home && home[0] == '/') location.configDir = fs::path(home) / ".config" / "zorbu3";
    return location;
}

ScoreFile::ScoreFile(Location location) : location_(std::move(location)) {}
ScoreFile::ScoreFile(Location location, FileOps& ops)
    : location_(std::move(location)), ops_(&ops) {}

std::vector<fs::path> ScoreFile::folderOrder() {
    // An installed program names no program folder: the configuration folder alone.
    if (location_.programDir.empty()) {
        if (location_.configDir.empty()) return {};
        return {location_.configDir};
    }
    std::vector<fs::path> folders{location_.programDir};
    if (!location_.configDir.empty()) {
        bool writable = ops().access(location_.programDir.c_str(), W_OK) == 0 || !denied(errno);
        folders.insert(writable ? folders.end() : folders.begin(), location_.configDir);
    }
    return folders;
}

int ScoreFile::makeConfigDir() {
    std::error_code ec;
    fs::create_directories(location_.configDir.parent_path(), ec);
    if (::mkdir(location_.configDir.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    return 0;
}

std::optional<fs::path> ScoreFile::writeFolder() {
    for (const fs::path& folder : folderOrder()) {
        if (folder == location_.configDir && makeConfigDir() != 0) continue;
        if (ops().access(folder.c_str(), W_OK) == 0) return folder;
    }
    return std::nullopt;
}

void ScoreFile::lesen(StoredSettings& storedSettings, ScoreModel& model, Date today) {
    // A file too long to read whole still gives its start when nothing better is there.
    std::optional<std::pair<fs::path, std::string>> truncatedHead;
    for (const fs::path& folder : folderOrder()) {
        fs::path filePath = folder / kFileName;
        FileContents contents = readSettingsFile(filePath);
        if (contents.kind == FileContents::Kind::whole) {
            scores::lesen(IniFile::fromBytes(contents.bytes), storedSettings, model, today);
            filePath_ = filePath;
            return;
        }
        if (contents.kind == FileContents::Kind::truncated && !truncatedHead)
            truncatedHead.emplace(filePath, std::move(contents.bytes));
    }
    if (truncatedHead) {
        scores::lesen(IniFile::fromBytes(truncatedHead->second), storedSettings, model, today);
        filePath_ = truncatedHead->first;
        return;
    }
    scores::lesen(IniFile{}, storedSettings, model, today);
}

bool ScoreFile::schreiben(const StoredSettings& storedSettings, const ScoreModel& model) {
    std::string unreadable;  // the files left alone, for the report
    std::optional<fs::path> written;
    fs::path filePath;
    int err = 0;
    for (const fs::path& folder : folderOrder()) {
        filePath = folder / kFileName;
        err = folder == location_.configDir ? makeConfigDir() : 0;
        if (err == 0) {
            FileContents previous = readSettingsFile(filePath);
            if (!previous.replaceable()) {
                unreadable += "zorbu3: cannot read the score file " + filePath.string() + " (" +
                              (previous.kind == FileContents::Kind::truncated
                                   ? std::string("longer than ") +
                                         std::to_string(IniFile::kMaxBytes) + " bytes"
                                   : std::string(std::strerror(previous.error))) +
                              "); it is left as it is\n";
                err = -1;
                continue;
            }
            IniFile ini = IniFile::fromBytes(previous.bytes);
            scores::schreiben(ini, storedSettings, model);
            err = writeAtomically(filePath, ini.toBytes(), ops(), soleWriter_);
        }
        if (err == 0) {
            written = filePath;
            break;
        }
        if (!denied(err)) break;
    }

    if (!unreadable.empty() && !unreadableReported_) {
        unreadableReported_ = true;
        std::cerr << unreadable;
        if (written)
            std::cerr << "zorbu3: this run's results are kept in " << written->string() << '\n';
    }
    if (!written) {
        if (err > 0) {
            std::cerr << "zorbu3: cannot write the score file " << filePath.string() << ": "
                      << std::strerror(err) << '\n';
        } else {
            std::cerr << "zorbu3: this run's results could not be saved\n";
        }
        return false;
    }
    filePath_ = written;
    return true;
}

}  // namespace zorbu::scores
