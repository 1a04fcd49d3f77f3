// The settings file's folders, reading, unreadable files and the atomic save.
#include "scores/ScoreFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "scores/Eintragen.h"
#include "tests/scores/TempDir.h"
#include "tests/support/OrdinaryUser.h"

namespace zorbu::scores {
namespace {

namespace fs = std::filesystem;
using test::slurp;
using test::spit;
using test::TempDir;

constexpr Date kHeute{2024, 2, 3};

std::vector<std::string> dateien(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(dir))
        out.push_back(entry.path().filename());
    return out;
}

mode_t modus(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// File operations with one step made to fail, as a full disk or a failing device would.
class KaputteOps : public FileOps {
public:
    enum class Schritt { keiner, open, write, fsync, close, rename };
    Schritt schritt = Schritt::keiner;
    int error = EIO;
    std::size_t bytesBisVoll = 0;  // write: how much goes through before the disk is full
    // open: only paths starting with this prefix fail (empty: all).
    std::string nurUnter;

    int open(const char* path, int flags, mode_t mode) override {
        if (schritt == Schritt::open && std::string(path).rfind(nurUnter, 0) == 0) {
            errno = error;
            return -1;
        }
        return FileOps::open(path, flags, mode);
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        if (schritt != Schritt::write) return FileOps::write(fd, data, size);
        if (bytesBisVoll == 0) {
            errno = error;
            return -1;
        }
        std::size_t n = std::min(size, bytesBisVoll);
        bytesBisVoll -= n;
        return FileOps::write(fd, data, n);
    }
    int fsync(int fd) override { return fail(Schritt::fsync) ? -1 : FileOps::fsync(fd); }
    int close(int fd) override {
        int r = FileOps::close(fd);
        return fail(Schritt::close) ? -1 : r;
    }
    // access: the program directory reads as not writable.
    std::string nichtBeschreibbar;
    int access(const char* path, int mode) override {
        if (!nichtBeschreibbar.empty() && nichtBeschreibbar == path) {
            errno = EACCES;
            return -1;
        }
        return FileOps::access(path, mode);
    }
    int rename(const char* from, const char* to) override {
        return fail(Schritt::rename) ? -1 : FileOps::rename(from, to);
    }

private:
    bool fail(Schritt s) {
        if (schritt != s) return false;
        errno = error;
        return true;
    }
};

// A run's state: settings and rows with one entered result.
struct Lauf {
    StoredSettings storedSettings{false, 3};
    ScoreModel model;
    Lauf() {
        std::uint8_t mit = 255;
        eintragen(model, 212, "anna", "  hoch  ", mit, kHeute);
    }
};

class ScoreFileTest : public ::testing::Test {
protected:
    TempDir programm;
    TempDir home;
    Location location() const {
        return Location{programm.path(), home.path() / ".config" / "zorbu3"};
    }
    fs::path datei() const { return programm.path() / "ZB3_MRK"; }
    fs::path konfigDatei() const { return home.path() / ".config" / "zorbu3" / "ZB3_MRK"; }
};

TEST_F(ScoreFileTest, RoundTripKeepsForeignSections) {
    spit(datei(),
         "[Fenster]\nLinks=10\n\n[Setup]\nTon=1\nStf=1\nUnbekannt=ja\nP1=00050\n\n[Ende]\nx=1\n");
    ScoreFile file(location());
    StoredSettings e;
    ScoreModel model;
    file.lesen(e, model, kHeute);
    EXPECT_EQ(file.filePath(), datei());
    EXPECT_EQ(e.stufe, 1);
    EXPECT_EQ(model.text("P1"), "00050");

    std::uint8_t mit = 255;
    eintragen(model, 60, "anna", "niedrig", mit, kHeute);
    e.ton = false;
    ASSERT_TRUE(file.schreiben(e, model));

    std::string text = slurp(datei());
    EXPECT_EQ(text.rfind("[Fenster]\nLinks=10\n\n[Setup]\nTon=0\nStf=1\nUnbekannt=ja\nP1=00060\n"
                         "N1=anna.....................\nD1=03.02.2024\nS1=niedrig\nN2=",
                         0),
              0u)
        << text;
    EXPECT_THAT(text, ::testing::HasSubstr("P2=00050\n"));
    EXPECT_THAT(text, ::testing::EndsWith("S5=niedrig\n\n[Ende]\nx=1\n"));

    StoredSettings e2;
    ScoreModel model2;
    ScoreFile(location()).lesen(e2, model2, kHeute);
    EXPECT_FALSE(e2.ton);
    for (int i = 1; i <= 5; ++i) {
        for (char letter : ScoreModel::kLetters) {
            EXPECT_EQ(model2.text(letter, i), model.text(letter, i)) << letter << i;
        }
    }
}

TEST_F(ScoreFileTest, MissingFileGivesDefaultsAndIsNotCreated) {
    StoredSettings e;
    ScoreModel model;
    ScoreFile file(location());
    file.lesen(e, model, kHeute);
    EXPECT_EQ(e.stufe, 2);
    EXPECT_FALSE(file.filePath().has_value());
    EXPECT_TRUE(dateien(programm.path()).empty());
    EXPECT_FALSE(fs::exists(home.path() / ".config"));
}

TEST_F(ScoreFileTest, InterruptedWriteLeavesTheOldFileWhole) {
    using S = KaputteOps::Schritt;
    struct Case {
        const char* what;
        S schritt;
        int error;
        std::size_t bytesBisVoll;
    };
    const Case cases[] = {
        {"disk full at once", S::write, ENOSPC, 0},
        {"disk full midway", S::write, ENOSPC, 100},
        {"write error", S::write, EIO, 7},
        {"flush fails", S::fsync, EIO, 0},
        {"close fails", S::close, EIO, 0},
        {"rename fails", S::rename, EXDEV, 0},
        {"temp file cannot be made", S::open, ENOSPC, 0},
    };
    const std::string alt = "[Setup]\nTon=1\nStf=2\nN1=old one\n[Keep]\nk=v\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spit(datei(), alt);
        KaputteOps ops;
        ops.schritt = c.schritt;
        ops.error = c.error;
        ops.bytesBisVoll = c.bytesBisVoll;
        ScoreFile file(location(), ops);
        Lauf lauf;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(file.schreiben(lauf.storedSettings, lauf.model));
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(slurp(datei()), alt);
        EXPECT_EQ(dateien(programm.path()), std::vector<std::string>{"ZB3_MRK"});
        EXPECT_THAT(err, ::testing::HasSubstr(datei().string()));
        EXPECT_THAT(err, ::testing::HasSubstr(std::strerror(c.error)));
        // A device failure is not a refusal: nothing goes to the configuration directory.
        EXPECT_FALSE(fs::exists(konfigDatei()));
    }
}

TEST_F(ScoreFileTest, WriteKeepsTheFileMode) {
    Lauf lauf;
    ScoreFile file(location());
    ASSERT_TRUE(file.schreiben(lauf.storedSettings, lauf.model));
    EXPECT_EQ(modus(datei()), 0644u);
    ::chmod(datei().c_str(), 0640);
    ASSERT_TRUE(file.schreiben(lauf.storedSettings, lauf.model));
    EXPECT_EQ(modus(datei()), 0640u);
    EXPECT_EQ(dateien(programm.path()), std::vector<std::string>{"ZB3_MRK"});
}

TEST_F(ScoreFileTest, RefusedProgramDirectoryFallsBackToTheConfigDirectory) {
    for (int fehler : {EACCES, EPERM, EROFS}) {
        SCOPED_TRACE(std::strerror(fehler));
        fs::remove_all(home.path() / ".config");
        KaputteOps ops;
        ops.schritt = KaputteOps::Schritt::open;
        ops.error = fehler;
        ops.nurUnter = programm.path().string() + "/";
        Lauf lauf;
        ScoreFile file(location(), ops);
        ASSERT_TRUE(file.schreiben(lauf.storedSettings, lauf.model));
        EXPECT_EQ(file.filePath(), konfigDatei());
        EXPECT_TRUE(dateien(programm.path()).empty());
        EXPECT_EQ(modus(konfigDatei().parent_path()), 0700u);

        // The next run finds it there.
        StoredSettings e;
        ScoreModel model;
        ScoreFile(location()).lesen(e, model, kHeute);
        EXPECT_EQ(e.stufe, 3);
        EXPECT_EQ(model.text("P1"), "00212");
    }
}

TEST_F(ScoreFileTest, ReadOnlyProgramDirectory) {
    if (zorbu::test::rerunWithoutRootFileRights()) return;
    spit(datei(), "[Setup]\nStf=1\n");
    ::chmod(programm.path().c_str(), 0555);
    Lauf lauf;
    ScoreFile file(location());
    ASSERT_TRUE(file.schreiben(lauf.storedSettings, lauf.model));
    EXPECT_EQ(file.filePath(), konfigDatei());

    StoredSettings e;
    ScoreModel model;
    ScoreFile(location()).lesen(e, model, kHeute);
    EXPECT_EQ(e.stufe, 3);
}

TEST_F(ScoreFileTest, ProgramDirectoryIsReadFirst) {
    fs::create_directories(konfigDatei().parent_path());
    spit(konfigDatei(), "[Setup]\nStf=1\n");
    StoredSettings e;
    ScoreModel model;
    ScoreFile(location()).lesen(e, model, kHeute);
    EXPECT_EQ(e.stufe, 1);

    spit(datei(), "[Setup]\nStf=3\n");
    ScoreFile file(location());
    file.lesen(e, model, kHeute);
    EXPECT_EQ(e.stufe, 3);
    EXPECT_EQ(file.filePath(), datei());
}

// A read-only install with a file beside the program: results go to the configuration
// directory and must be read back from there, not from the stale file.
TEST_F(ScoreFileTest, ReadOnlyInstallReadsBackWhatItWrote) {
    spit(datei(), "[Setup]\nStf=1\nP1=00010\n");
    KaputteOps ops;
    ops.schritt = KaputteOps::Schritt::open;
    ops.error = EROFS;
    ops.nurUnter = programm.path().string() + "/";
    ops.nichtBeschreibbar = programm.path().string();

    StoredSettings e;
    ScoreModel model;
    ScoreFile erster(location(), ops);
    erster.lesen(e, model, kHeute);
    EXPECT_EQ(erster.filePath(), datei());  // nothing written yet: the file beside the program
    std::uint8_t mit = 255;
    eintragen(model, 300, "anna", "niedrig", mit, kHeute);
    ASSERT_TRUE(erster.schreiben(e, model));
    EXPECT_EQ(erster.filePath(), konfigDatei());

    StoredSettings e2;
    ScoreModel model2;
    ScoreFile zweiter(location(), ops);
    zweiter.lesen(e2, model2, kHeute);
    EXPECT_EQ(zweiter.filePath(), konfigDatei());
    EXPECT_EQ(model2.text("P1"), "00300");
    EXPECT_EQ(model2.text("P2"), "00010");
    EXPECT_EQ(slurp(datei()), "[Setup]\nStf=1\nP1=00010\n");
}

// An installed program names no program directory: a file lying beside it (here in a
// writable folder, as for root) is neither read nor written; the configuration directory
// is made and holds the file.
TEST_F(ScoreFileTest, InstalledProgramUsesTheConfigDirectoryAlone) {
    spit(datei(), "[Setup]\nStf=1\n");
    const Location installiert{{}, konfigDatei().parent_path()};
    StoredSettings e;
    ScoreModel model;
    ScoreFile erster(installiert);
    erster.lesen(e, model, kHeute);
    EXPECT_EQ(e.stufe, 2);  // the default: the file beside the program is not read
    EXPECT_FALSE(erster.filePath());
    Lauf lauf;
    ASSERT_TRUE(erster.schreiben(lauf.storedSettings, lauf.model));
    EXPECT_EQ(erster.filePath(), konfigDatei());
    EXPECT_EQ(fs::status(konfigDatei().parent_path()).permissions() & fs::perms::all,
              fs::perms::owner_all);
    EXPECT_EQ(slurp(datei()), "[Setup]\nStf=1\n");

    ScoreFile zweiter(installiert);
    zweiter.lesen(e, model, kHeute);
    EXPECT_EQ(zweiter.filePath(), konfigDatei());
    EXPECT_EQ(e.stufe, 3);
    EXPECT_FALSE(fs::exists(fs::path("ZB3_MRK")));  // nothing beside the working directory
}

TEST_F(ScoreFileTest, FailureEverywhereIsReported) {
    KaputteOps ops;
    ops.schritt = KaputteOps::Schritt::open;
    ops.error = EACCES;
    Lauf lauf;
    ScoreFile file(location(), ops);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(file.schreiben(lauf.storedSettings, lauf.model));
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, ::testing::HasSubstr(konfigDatei().string()));
    EXPECT_THAT(err, ::testing::HasSubstr(std::strerror(EACCES)));
    EXPECT_FALSE(file.filePath().has_value());
}

TEST_F(ScoreFileTest, ReadingIsBounded) {
    // Not a regular file: neither may stall or crash the start.
    ASSERT_EQ(::mkfifo(datei().c_str(), 0600), 0);
    StoredSettings e;
    ScoreModel model;
    ScoreFile(location()).lesen(e, model, kHeute);
    EXPECT_EQ(e.stufe, 2);
    fs::remove(datei());
    fs::create_directory(datei());
    ScoreFile(location()).lesen(e, model, kHeute);
    EXPECT_EQ(e.stufe, 2);
    fs::remove(datei());

    // A huge file: only its start is looked at.
    std::string huge = "[Setup]\nStf=1\n" + std::string(3 * IniFile::kMaxBytes, '\0') + "\nStf=9\n";
    spit(datei(), huge);
    FileContents contents = readSettingsFile(datei());
    EXPECT_EQ(contents.kind, FileContents::Kind::truncated);
    EXPECT_EQ(contents.bytes.size(), IniFile::kMaxBytes + 1);
    EXPECT_FALSE(contents.replaceable());
    ScoreFile(location()).lesen(e, model, kHeute);
    EXPECT_EQ(e.stufe, 1);

    // Exactly at the limit the file is still read whole.
    spit(datei(), huge.substr(0, IniFile::kMaxBytes));
    contents = readSettingsFile(datei());
    EXPECT_EQ(contents.kind, FileContents::Kind::whole);
    EXPECT_EQ(contents.bytes.size(), IniFile::kMaxBytes);
}

// What a file or folder looked like, to tell that it was neither replaced nor written.
struct Spur {
    bool da = false;
    ino_t ino = 0;
    mode_t mode = 0;
    off_t size = 0;
    long long mtime = 0;  // ns
    bool operator==(const Spur&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Spur& s) {
        if (!s.da) return out << "(none)";
        return out << "inode " << s.ino << ", mode " << std::oct << s.mode << std::dec << ", "
                   << s.size << " bytes, mtime " << s.mtime;
    }
};

Spur spur(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return {};
    return {true, info.st_ino, info.st_mode, info.st_size,
            info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec};
}

// Hostile files in the program's folder, each with what must hold after two runs that each
// read the file, enter a result and write. Either the settings file is replaced as usual
// (and what must go is gone, what must stay stays), or the file there is one we cannot read
// whole: then it is left exactly as it is, the results go to the configuration folder and
// are read back from there by the next run, and each run says so once on stderr.
TEST(ScoreFileHostile, NothingThatCouldNotBeReadIsLost) {
    if (zorbu::test::rerunWithoutRootFileRights()) return;
    const std::string alt = "[Setup]\nStf=1\nP1=00050\nN1=alt\n";
    struct Fall {
        const char* was;
        std::function<void(const fs::path& programm, const fs::path& home)> anlegen;
        bool ersetzt;                      // the file beside the program is written
        std::vector<std::string> bleiben;  // names in the program folder that must stay
        std::vector<std::string> gehen;    // names that must go
        const char* ausLesen = "00050";    // the old best row, as the first run reads it
        bool soleWriter = true;            // the runs hold the single-instance lock
    };
    // A temporary file last written this long ago is left from a killed save.
    auto veralten = [](const fs::path& p) {
        fs::last_write_time(
            p, fs::file_time_type::clock::now() - kStaleTempAge - std::chrono::seconds{5});
    };
    std::vector<Fall> faelle = {
        {"unreadable file (mode 0000)",
         [&](const fs::path& p, const fs::path&) {
             spit(p / "ZB3_MRK", alt);
             ::chmod((p / "ZB3_MRK").c_str(), 0);
         },
         false,
         {"ZB3_MRK"},
         {},
         "00000"},
        {"file over the read limit",
         [&](const fs::path& p, const fs::path&) {
             std::string gross = alt;
             while (gross.size() <= IniFile::kMaxBytes)
                 gross += "; " + std::string(98, 'x') + "\n";
             spit(p / "ZB3_MRK", gross + "Letzte=Zeile\n");
         },
         false,
         {"ZB3_MRK"},
         {}},
        {"folder in place of the file",
         [](const fs::path& p, const fs::path&) { fs::create_directory(p / "ZB3_MRK"); },
         false,
         {"ZB3_MRK"},
         {},
         "00000"},
        {"FIFO in place of the file",
         [](const fs::path& p, const fs::path&) { ::mkfifo((p / "ZB3_MRK").c_str(), 0600); },
         false,
         {"ZB3_MRK"},
         {},
         "00000"},
        {"stale temporary files of a killed save, also without the lock",
         [&](const fs::path& p, const fs::path&) {
             spit(p / "ZB3_MRK", alt);
             spit(p / "ZB3_MRK.tmp-abc12345", alt + "P2=00001\n");
             spit(p / "ZB3_MRK.tmp-00000000", "");
             veralten(p / "ZB3_MRK.tmp-abc12345");
             veralten(p / "ZB3_MRK.tmp-00000000");
         },
         true,
         {},
         {"ZB3_MRK.tmp-abc12345", "ZB3_MRK.tmp-00000000"},
         "00050",
         false},
        {"fresh temporary file without the lock: perhaps another copy's save",
         [&](const fs::path& p, const fs::path&) {
             spit(p / "ZB3_MRK", alt);
             spit(p / "ZB3_MRK.tmp-abc12345", alt);
         },
         true,
         {"ZB3_MRK.tmp-abc12345"},
         {},
         "00050",
         false},
        {"fresh temporary file while this run holds the lock",
         [&](const fs::path& p, const fs::path&) {
             spit(p / "ZB3_MRK", alt);
             spit(p / "ZB3_MRK.tmp-abc12345", alt);
         },
         true,
         {},
         {"ZB3_MRK.tmp-abc12345"}},
        {"temporary file dated ahead of the clock while this run holds the lock",
         [&](const fs::path& p, const fs::path&) {
             spit(p / "ZB3_MRK", alt);
             spit(p / "ZB3_MRK.tmp-abc12345", alt);
             fs::last_write_time(p / "ZB3_MRK.tmp-abc12345",
                                 fs::file_time_type::clock::now() + std::chrono::hours{1});
         },
         true,
         {},
         {"ZB3_MRK.tmp-abc12345"}},
        {"link in place of a temporary file",
         [&](const fs::path& p, const fs::path& h) {
             spit(p / "ZB3_MRK", alt);
             spit(h / "fremd", "not ours\n");
             fs::create_symlink(h / "fremd", p / "ZB3_MRK.tmp-zz99zz99");
             fs::create_symlink(h / "fehlt", p / "ZB3_MRK.tmp-zz99zz98");
         },
         true,
         {"ZB3_MRK.tmp-zz99zz99", "ZB3_MRK.tmp-zz99zz98"},
         {}},
        {"names that only look like ours",
         [&](const fs::path& p, const fs::path&) {
             spit(p / "ZB3_MRK", alt);
             for (const char* name :
                  {"ZB3_MRK.tmp-abc", "ZB3_MRK.tmp-ABCDEFGH", "ZB3_MRK.tmp-abcdefghi",
                   "ZB3_MRK.tmp-abcdefg~", "ANDERE.tmp-abcdefgh", "ZB3_MRK.tmp-abcdefgh.x"})
                 spit(p / name, "x");
             fs::create_directory(p / "ZB3_MRK.tmp-ordner00");
         },
         true,
         {"ZB3_MRK.tmp-abc", "ZB3_MRK.tmp-ABCDEFGH", "ZB3_MRK.tmp-abcdefghi",
          "ZB3_MRK.tmp-abcdefg~", "ANDERE.tmp-abcdefgh", "ZB3_MRK.tmp-abcdefgh.x",
          "ZB3_MRK.tmp-ordner00"},
         {}},
    };
    if (::geteuid() == 0) {
        // Only root can make a file that belongs to someone else.
        faelle.push_back({"temporary file of another user",
                          [&](const fs::path& p, const fs::path&) {
                              spit(p / "ZB3_MRK", alt);
                              spit(p / "ZB3_MRK.tmp-fremd000", "x");
                              ASSERT_EQ(::chown((p / "ZB3_MRK.tmp-fremd000").c_str(), 65534, 65534),
                                        0);
                          },
                          true,
                          {"ZB3_MRK.tmp-fremd000"},
                          {}});
    }

    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        TempDir programm;
        TempDir home;
        const Location location{programm.path(), home.path() / "zorbu3"};
        const fs::path datei = programm.path() / "ZB3_MRK";
        const fs::path konfig = home.path() / "zorbu3" / "ZB3_MRK";
        fall.anlegen(programm.path(), home.path());
        std::vector<Spur> vorher;
        for (const std::string& name : fall.bleiben)
            vorher.push_back(spur(programm.path() / name));
        const std::string fremd = slurp(home.path() / "fremd");

        for (int lauf = 1; lauf <= 2; ++lauf) {
            SCOPED_TRACE(lauf);
            ScoreFile file(location);
            file.setSoleWriter(fall.soleWriter);
            StoredSettings e;
            ScoreModel model;
            file.lesen(e, model, kHeute);
            std::uint8_t mit = 255;
            eintragen(model, lauf == 1 ? 212 : 100, "anna", "niedrig", mit, kHeute);
            if (lauf == 1) {
                EXPECT_EQ(model.text("P2"), fall.ausLesen);
            } else {
                EXPECT_EQ(model.text("P1"), "00212") << "the first run's result";
            }

            ::testing::internal::CaptureStderr();
            EXPECT_TRUE(file.schreiben(e, model));
            EXPECT_TRUE(
                file.schreiben(e, model));  // a second save in the same run says nothing new
            const std::string err = ::testing::internal::GetCapturedStderr();

            if (fall.ersetzt) {
                EXPECT_EQ(file.filePath(), datei);
                EXPECT_EQ(err, "");
                EXPECT_FALSE(fs::exists(konfig));
                StoredSettings e2;
                ScoreModel nachher;
                ScoreFile(location).lesen(e2, nachher, kHeute);
                EXPECT_EQ(nachher.text("P1"), "00212");
            } else {
                EXPECT_EQ(file.filePath(), konfig);
                const std::string meldung =
                    "zorbu3: cannot read the score file " + datei.string() + " (";
                EXPECT_EQ(err.find(meldung), 0u) << err;
                EXPECT_EQ(err.find(meldung, 1), std::string::npos) << "said once: " << err;
                EXPECT_THAT(err, ::testing::HasSubstr("it is left as it is\nzorbu3: this run's "
                                                      "results are kept in " +
                                                      konfig.string() + "\n"));
                EXPECT_THAT(slurp(konfig), ::testing::HasSubstr("P1=00212\n"));
            }
            for (std::size_t i = 0; i < fall.bleiben.size(); ++i)
                EXPECT_EQ(spur(programm.path() / fall.bleiben[i]), vorher[i]) << fall.bleiben[i];
            for (const std::string& name : fall.gehen)
                EXPECT_FALSE(spur(programm.path() / name).da) << name;
            EXPECT_EQ(slurp(home.path() / "fremd"), fremd);
        }
        if (!fall.ersetzt) {
            StoredSettings e;
            ScoreModel model;
            ScoreFile(location).lesen(e, model, kHeute);
            EXPECT_EQ(model.text("P1"), "00212");
            EXPECT_EQ(model.text("P2"), "00100");
        }
    }
}

// Neither file can be read: nothing is written anywhere, and the run says so.
TEST(ScoreFileHostile, NoFileThatCanBeWrittenLosesNothingAndSaysSo) {
    if (zorbu::test::rerunWithoutRootFileRights()) return;
    TempDir programm;
    TempDir home;
    const Location location{programm.path(), home.path() / "zorbu3"};
    fs::create_directory(home.path() / "zorbu3");
    for (const fs::path& p : {programm.path() / "ZB3_MRK", home.path() / "zorbu3" / "ZB3_MRK"}) {
        spit(p, "[Setup]\nStf=1\n");
        ::chmod(p.c_str(), 0);
    }
    const Spur a = spur(programm.path() / "ZB3_MRK");
    const Spur b = spur(home.path() / "zorbu3" / "ZB3_MRK");
    Lauf lauf;
    ScoreFile file(location);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(file.schreiben(lauf.storedSettings, lauf.model));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, ::testing::HasSubstr((programm.path() / "ZB3_MRK").string()));
    EXPECT_THAT(err, ::testing::HasSubstr((home.path() / "zorbu3" / "ZB3_MRK").string()));
    EXPECT_THAT(err, ::testing::EndsWith("zorbu3: this run's results could not be saved\n"));
    EXPECT_EQ(spur(programm.path() / "ZB3_MRK"), a);
    EXPECT_EQ(spur(home.path() / "zorbu3" / "ZB3_MRK"), b);
    EXPECT_EQ(dateien(programm.path()), std::vector<std::string>{"ZB3_MRK"});
}

TEST(Location, ConfigDirectoryFromTheEnvironment) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/x/conf", "/home/a", "/x/conf/zorbu3"},
        {nullptr, "/home/a", "/home/a/.config/zorbu3"},
        {"relative", "/home/a", "/home/a/.config/zorbu3"},
        {"", "/home/a", "/home/a/.config/zorbu3"},
    };
    auto merken = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto setzen = [](const char* name, const std::optional<std::string>& v) {
        if (v) {
            ::setenv(name, v->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    };
    auto xdg = merken("XDG_CONFIG_HOME");
    auto home = merken("HOME");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        setzen("XDG_CONFIG_HOME", c.xdg ? std::optional<std::string>(c.xdg) : std::nullopt);
        setzen("HOME", std::string(c.home));
        Location a = Location::fromEnvironment("/opt/zorbu3");
        EXPECT_EQ(a.programDir, fs::path("/opt/zorbu3"));
        EXPECT_EQ(a.configDir, fs::path(c.expected));
    }
    setzen("XDG_CONFIG_HOME", xdg);
    setzen("HOME", home);
}

}  // namespace
}  // namespace zorbu::scores
