// The settings file's folders, reading, unreadable files and the atomic save.
#include "scores/ScoreFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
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

// Runs ScoreFile against temporary program and home folders and checks the rows read back, the
// chosen path, the text on stderr and what is left on disk. Faults come from FailingOps, which
// makes one chosen step fail for files under a given folder, or from real obstacles such as file
// modes, FIFOs, links and used-up descriptors. The usual course is to read, enter a result and
// save, and then to let a fresh ScoreFile read again, so that only the disk counts. The last test
// covers how Location finds the configuration folder from the environment.
constexpr Date kToday{2024, 2, 3};

// The order of a directory listing is not fixed, so the tests compare the result only with an
// empty list or a single name. Temporary files a save leaves behind would appear here too.
std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(dir))
        out.push_back(entry.path().filename());
    return out;
}

mode_t modeOf(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    // The mask drops the file type and keeps the permission bits together with setuid, setgid and
    // sticky. A path that cannot be looked up gives 0, because the struct starts out zeroed.
    return info.st_mode & 07777;
}

// File operations with one step made to fail, as a full disk or a failing device would;
// only for files under `onlyUnder` when it is set.
class FailingOps : public FileOps {
public:
    enum class Step { none, open, write, fsync, close, rename };
    Step step = Step::none;
    int error = EIO;
    std::size_t bytesUntilFull = 0;  // write: how much goes through before the disk is full
    // Compared as a plain prefix, so the tests add a "/" to keep out folders whose names merely
    // begin the same way. Left empty, it matches every path.
    std::string onlyUnder;

    int open(const char* path, int flags, mode_t mode) override {
        const bool under = std::string(path).rfind(onlyUnder, 0) == 0;
        // The real open is not called, so a refused open leaves no empty file behind.
        if (step == Step::open && under) {
            errno = error;
            return -1;
        }
        const int fd = FileOps::open(path, flags, mode);
        // write, fsync and close get only a number, so the descriptors that belong to the folder
        // are remembered here.
        if (fd >= 0 && under) failing_.insert(fd);
        return fd;
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        if (step != Step::write || !failing_.contains(fd)) return FileOps::write(fd, data, size);
        if (bytesUntilFull == 0) {
            errno = error;
            return -1;
        }
        // A disk that fills up first accepts part of the data. With 7 bytes left and 300 to write,
        // this call writes 7 and returns 7; the next one finds 0 left and fails. The caller must
        // therefore go on after a short write to meet the error.
        std::size_t n = std::min(size, bytesUntilFull);
        bytesUntilFull -= n;
        return FileOps::write(fd, data, n);
    }
    int fsync(int fd) override { return fail(Step::fsync, fd) ? -1 : FileOps::fsync(fd); }
    int close(int fd) override {
        // Asked before the erase below, because `fail` looks the descriptor up in the set. The
        // erase must follow, since the number may next belong to a file elsewhere.
        const bool failing = fail(Step::close, fd);
        failing_.erase(fd);
        // The descriptor is really closed even when a failure is reported, so the tests leak none.
        // errno is set again afterwards because this call may change it.
        const int r = FileOps::close(fd);
        if (failing) errno = error;
        return failing ? -1 : r;
    }
    // access: the program directory reads as not writable.
    std::string notWritable;
    // The path must match exactly and without a trailing slash, unlike `onlyUnder`. The folder
    // itself stays writable, so the tests also work under root.
    int access(const char* path, int mode) override {
        if (!notWritable.empty() && notWritable == path) {
            errno = EACCES;
            return -1;
        }
        return FileOps::access(path, mode);
    }
    int rename(const char* from, const char* to) override {
        // By the time of the rename there is no descriptor to look up, so the temporary file's
        // path decides.
        if (step == Step::rename && std::string(from).rfind(onlyUnder, 0) == 0) {
            errno = error;
            return -1;
        }
        return FileOps::rename(from, to);
    }

private:
    // Besides answering, this sets errno, so a caller that gets true has only to return -1.
    bool fail(Step s, int fd) {
        if (step != s || !failing_.contains(fd)) return false;
        errno = error;
        return true;
    }
    std::set<int> failing_;  // descriptors of files under onlyUnder
};

// A run's state: settings and rows with one entered result.
struct EnteredRun {
    // Sound off and level 3 both differ from the defaults, on and 2. A later reading that gives 3
    // must have found the saved file.
    StoredSettings storedSettings{false, 3};
    ScoreModel model;
    EnteredRun() {
        std::uint8_t mit = 255;
        // Entered into an empty table, the result becomes row 1 and is found as "P1=00212" in the
        // file.
        eintragen(model, 212, "anna", "  hoch  ", mit, kToday);
    }
};

// A program folder and a configuration folder, for tests that make them as they go.
struct Folders {
    TempDir program;
    TempDir home;
    // Members are initialised in the order they are declared, so the two folders must stay above
    // the paths made from them.
    Location location{program.path(), home.path() / "zorbu3"};
    fs::path settingsPath = program.path() / "ZB3_MRK";
    fs::path configPath = home.path() / "zorbu3" / "ZB3_MRK";
};

// Each test gets two new, empty folders. The configuration folder lies two levels below the home
// folder and does not exist yet, so a save that needs it has to create both levels.
class ScoreFileTest : public ::testing::Test {
protected:
    TempDir program;
    TempDir home;
    Location location() const {
        return Location{program.path(), home.path() / ".config" / "zorbu3"};
    }
    fs::path settingsPath() const { return program.path() / "ZB3_MRK"; }
    fs::path configPath() const { return home.path() / ".config" / "zorbu3" / "ZB3_MRK"; }
};

TEST_F(ScoreFileTest, RoundTripKeepsForeignSections) {
    spit(settingsPath(),
         "[Fenster]\nLinks=10\n\n[Setup]\nTon=1\nStf=1\nUnbekannt=ja\nP1=00050\n\n[Ende]\nx=1\n");
    ScoreFile file(location());
    StoredSettings e;
    ScoreModel model;
    file.lesen(e, model, kToday);
    EXPECT_EQ(file.filePath(), settingsPath());
    EXPECT_EQ(e.stufe, 1);
    EXPECT_EQ(model.text("P1"), "00050");

    std::uint8_t mit = 255;
    // 60 beats the 50 from the file, which moves to row 2.
    eintragen(model, 60, "anna", "niedrig", mit, kToday);
    e.ton = false;
    ASSERT_TRUE(file.schreiben(e, model));

    std::string text = slurp(settingsPath());
    // Keys already in the section keep their place and get new values, which is why P1 stands
    // before N1 and the unknown key survives. The missing keys follow in the order N, D, S.
    // Comparing rfind at position 0 with 0 checks how the text begins.
    EXPECT_EQ(text.rfind("[Fenster]\nLinks=10\n\n[Setup]\nTon=0\nStf=1\nUnbekannt=ja\nP1=00060\n"
                         "N1=anna.....................\nD1=03.02.2024\nS1=niedrig\nN2=",
                         0),
              0u)
        << text;
    EXPECT_THAT(text, ::testing::HasSubstr("P2=00050\n"));
    // The new keys were put in before the blank line, so the gap in front of the next section is
    // still there.
    EXPECT_THAT(text, ::testing::EndsWith("S5=niedrig\n\n[Ende]\nx=1\n"));

    StoredSettings e2;
    ScoreModel model2;
    // A second ScoreFile reads the saved file, so nothing held in memory by the first can help.
    ScoreFile(location()).lesen(e2, model2, kToday);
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
    file.lesen(e, model, kToday);
    EXPECT_EQ(e.stufe, 2);
    // No path is set as long as no file has been found or written.
    EXPECT_FALSE(file.filePath().has_value());
    EXPECT_TRUE(filesIn(program.path()).empty());
    EXPECT_FALSE(fs::exists(home.path() / ".config"));
}

// Whatever step of the save fails, the old file stays whole and the results go to the
// configuration folder; stderr names the step and its error, and where the results went.
TEST_F(ScoreFileTest, AnyFailedWriteKeepsTheOldFileAndSavesElsewhere) {
    using S = FailingOps::Step;
    struct Case {
        S step;
        int error;
        std::size_t bytesUntilFull;
        const char* said;  // after "zorbu3: cannot ", with the program folder for {}
    };
    // The limits of 100 and 7 bytes leave a half-written temporary file, which has to be removed.
    // A failing fsync or close counts as a failed save too, because write errors may be reported
    // only then.
    const Case cases[] = {
        {S::write, ENOSPC, 0, "write a temporary file in {}: No space left on device"},
        {S::write, ENOSPC, 100, "write a temporary file in {}: No space left on device"},
        {S::write, EDQUOT, 0, "write a temporary file in {}: Disk quota exceeded"},
        {S::write, EIO, 7, "write a temporary file in {}: Input/output error"},
        {S::fsync, EIO, 0, "flush a temporary file in {}: Input/output error"},
        {S::close, EIO, 0, "close a temporary file in {}: Input/output error"},
        {S::rename, EXDEV, 0, "rename a temporary file over {}/ZB3_MRK: Invalid cross-device link"},
        {S::open, ENOSPC, 0, "create a temporary file in {}: No space left on device"},
        {S::open, EROFS, 0, "create a temporary file in {}: Read-only file system"},
    };
    const std::string old = "[Setup]\nTon=1\nStf=2\nN1=old one\n[Keep]\nk=v\n";
    for (const Case& c : cases) {
        std::string said = c.said;
        // Only the first "{}" is replaced, so each text may hold just one.
        said.replace(said.find("{}"), 2, program.path().string());
        SCOPED_TRACE(said);
        // Without this, the file saved by the case before would still lie in the configuration
        // folder and could hide a save that did not happen.
        fs::remove_all(configPath().parent_path());
        spit(settingsPath(), old);
        FailingOps ops;
        ops.step = c.step;
        ops.error = c.error;
        ops.bytesUntilFull = c.bytesUntilFull;
        // Only the program folder fails, so the same operations can still complete the save in the
        // configuration folder.
        ops.onlyUnder = program.path().string() + "/";
        ScoreFile file(location(), ops);
        EnteredRun run;
        ::testing::internal::CaptureStderr();
        // No lesen comes first: a save on a fresh ScoreFile has to deal with an existing file by
        // itself.
        EXPECT_TRUE(file.schreiben(run.storedSettings, run.model));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "zorbu3: cannot " + said + "\nzorbu3: this run's results are kept in " +
                      configPath().string() + "\n");
        EXPECT_EQ(slurp(settingsPath()), old);
        // The single name shows that no temporary file was left behind.
        EXPECT_EQ(filesIn(program.path()), std::vector<std::string>{"ZB3_MRK"});
        // After the fallback the path names the file that was really written.
        EXPECT_EQ(file.filePath(), configPath());
        EXPECT_THAT(slurp(configPath()), ::testing::HasSubstr("P1=00212\n"));
    }
}

TEST_F(ScoreFileTest, WriteKeepsTheFileMode) {
    EnteredRun run;
    ScoreFile file(location());
    ASSERT_TRUE(file.schreiben(run.storedSettings, run.model));
    EXPECT_EQ(modeOf(settingsPath()), 0644u);
    ::chmod(settingsPath().c_str(), 0640);
    // The save puts a new file in the old one's place, so the mode has to be carried over.
    // Otherwise 0640 would turn back into the 0644 of a new file.
    ASSERT_TRUE(file.schreiben(run.storedSettings, run.model));
    EXPECT_EQ(modeOf(settingsPath()), 0640u);
    EXPECT_EQ(filesIn(program.path()), std::vector<std::string>{"ZB3_MRK"});
}

TEST_F(ScoreFileTest, RefusedProgramDirectoryFallsBackToTheConfigDirectory) {
    for (int error : {EACCES, EPERM, EROFS}) {
        SCOPED_TRACE(std::strerror(error));
        // Each round starts without the folder, so that its creation, and the mode checked below,
        // are tested for every error.
        fs::remove_all(home.path() / ".config");
        FailingOps ops;
        ops.step = FailingOps::Step::open;
        ops.error = error;
        ops.onlyUnder = program.path().string() + "/";
        EnteredRun run;
        ScoreFile file(location(), ops);
        ASSERT_TRUE(file.schreiben(run.storedSettings, run.model));
        EXPECT_EQ(file.filePath(), configPath());
        EXPECT_TRUE(filesIn(program.path()).empty());
        // A configuration folder made by the save is open to its owner alone.
        EXPECT_EQ(modeOf(configPath().parent_path()), 0700u);

        // The next run finds it there.
        StoredSettings e;
        ScoreModel model;
        ScoreFile(location()).lesen(e, model, kToday);
        // 3 comes from the saved file; the default would be 2.
        EXPECT_EQ(e.stufe, 3);
        EXPECT_EQ(model.text("P1"), "00212");
    }
}

TEST_F(ScoreFileTest, ReadOnlyProgramDirectory) {
    // Root could write into the folder in spite of its mode, and the fallback would never be
    // reached.
    if (zorbu::test::rerunWithoutRootFileRights()) return;
    // Must happen before the folder loses its write permission.
    spit(settingsPath(), "[Setup]\nStf=1\n");
    ::chmod(program.path().c_str(), 0555);
    EnteredRun run;
    ScoreFile file(location());
    ASSERT_TRUE(file.schreiben(run.storedSettings, run.model));
    EXPECT_EQ(file.filePath(), configPath());

    StoredSettings e;
    ScoreModel model;
    ScoreFile(location()).lesen(e, model, kToday);
    // The program folder's file still says 1. Because that folder cannot be written to, the
    // configuration folder's file has to win.
    EXPECT_EQ(e.stufe, 3);
}

TEST_F(ScoreFileTest, ProgramDirectoryIsReadFirst) {
    fs::create_directories(configPath().parent_path());
    // With no file in the program folder, the one in the configuration folder is used.
    spit(configPath(), "[Setup]\nStf=1\n");
    StoredSettings e;
    ScoreModel model;
    ScoreFile(location()).lesen(e, model, kToday);
    EXPECT_EQ(e.stufe, 1);

    spit(settingsPath(), "[Setup]\nStf=3\n");
    ScoreFile file(location());
    file.lesen(e, model, kToday);
    EXPECT_EQ(e.stufe, 3);
    // With both files present and the program folder writable, the path names the program folder's
    // file, and so the next save goes there.
    EXPECT_EQ(file.filePath(), settingsPath());
}

// A read-only install with a file beside the program: results go to the configuration
// directory and must be read back from there, not from the stale file.
TEST_F(ScoreFileTest, ReadOnlyInstallReadsBackWhatItWrote) {
    spit(settingsPath(), "[Setup]\nStf=1\nP1=00010\n");
    FailingOps ops;
    ops.step = FailingOps::Step::open;
    ops.error = EROFS;
    ops.onlyUnder = program.path().string() + "/";
    // access has to refuse as well. The second run must prefer the configuration folder while
    // reading, before any attempt to write has failed.
    ops.notWritable = program.path().string();

    StoredSettings e;
    ScoreModel model;
    ScoreFile first(location(), ops);
    // Reading works although `open` is set to fail under this folder; the refusal is met by the
    // save.
    first.lesen(e, model, kToday);
    EXPECT_EQ(first.filePath(),
              settingsPath());  // nothing written yet: the file beside the program
    std::uint8_t mit = 255;
    eintragen(model, 300, "anna", "niedrig", mit, kToday);
    ASSERT_TRUE(first.schreiben(e, model));
    EXPECT_EQ(first.filePath(), configPath());

    StoredSettings e2;
    ScoreModel model2;
    ScoreFile second(location(), ops);
    second.lesen(e2, model2, kToday);
    EXPECT_EQ(second.filePath(), configPath());
    EXPECT_EQ(model2.text("P1"), "00300");
    // The first run had read the old row, so it went along to the configuration folder with the
    // new one.
    EXPECT_EQ(model2.text("P2"), "00010");
    // The file beside the program keeps its old bytes, since it can be read but not replaced.
    EXPECT_EQ(slurp(settingsPath()), "[Setup]\nStf=1\nP1=00010\n");
}

// An installed program names no program directory: a file lying beside it (here in a
// writable folder, as for root) is neither read nor written; the configuration directory
// is made and holds the file.
TEST_F(ScoreFileTest, InstalledProgramUsesTheConfigDirectoryAlone) {
    spit(settingsPath(), "[Setup]\nStf=1\n");
    // An empty program folder in Location stands for an installed program.
    const Location installed{{}, configPath().parent_path()};
    StoredSettings e;
    ScoreModel model;
    ScoreFile first(installed);
    first.lesen(e, model, kToday);
    EXPECT_EQ(e.stufe, 2);  // the default: the file beside the program is not read
    EXPECT_FALSE(first.filePath());
    EnteredRun run;
    ASSERT_TRUE(first.schreiben(run.storedSettings, run.model));
    EXPECT_EQ(first.filePath(), configPath());
    // Only the owner's three bits may be set. The mask leaves out special bits such as setgid,
    // which a new folder can inherit from its parent.
    EXPECT_EQ(fs::status(configPath().parent_path()).permissions() & fs::perms::all,
              fs::perms::owner_all);
    EXPECT_EQ(slurp(settingsPath()), "[Setup]\nStf=1\n");

    ScoreFile second(installed);
    second.lesen(e, model, kToday);
    EXPECT_EQ(second.filePath(), configPath());
    EXPECT_EQ(e.stufe, 3);
    // An empty folder joined with the file name gives the relative path "ZB3_MRK", which would end
    // up in the working directory.
    EXPECT_FALSE(fs::exists(fs::path("ZB3_MRK")));  // nothing beside the working directory
}

TEST_F(ScoreFileTest, FailureEverywhereIsReported) {
    FailingOps ops;
    ops.step = FailingOps::Step::open;
    // With `onlyUnder` left empty, every open through these operations fails, in both folders.
    ops.error = EACCES;
    EnteredRun run;
    ScoreFile file(location(), ops);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(file.schreiben(run.storedSettings, run.model));
    // Each folder reports its own failure in the order tried, and the last line sums up. The
    // second message is about the temporary file, so the configuration folder itself had been
    // created by then.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "zorbu3: cannot create a temporary file in " + program.path().string() +
                  ": Permission denied\n"
                  "zorbu3: cannot create a temporary file in " +
                  configPath().parent_path().string() +
                  ": Permission denied\n"
                  "zorbu3: this run's results could not be saved\n");
    EXPECT_FALSE(file.filePath().has_value());
}

TEST_F(ScoreFileTest, ReadingIsBounded) {
    // Not a regular file: neither may stall or crash the start.
    ASSERT_EQ(::mkfifo(settingsPath().c_str(), 0600), 0);
    StoredSettings e;
    ScoreModel model;
    // A plain open of a FIFO for reading would wait for a writer that never comes.
    ScoreFile(location()).lesen(e, model, kToday);
    EXPECT_EQ(e.stufe, 2);
    fs::remove(settingsPath());
    fs::create_directory(settingsPath());
    // A folder can be opened for reading but not read like a file, so this is a different failure
    // with the same result, the defaults.
    ScoreFile(location()).lesen(e, model, kToday);
    EXPECT_EQ(e.stufe, 2);
    fs::remove(settingsPath());

    // A huge file: only its start is looked at.
    std::string huge = "[Setup]\nStf=1\n" + std::string(3 * IniFile::kMaxBytes, '\0') + "\nStf=9\n";
    // The second Stf lies behind three times the limit in NUL bytes, so a reader that went too far
    // would show 9.
    spit(settingsPath(), huge);
    FileContents contents = readSettingsFile(settingsPath());
    EXPECT_EQ(contents.kind, FileContents::Kind::truncated);
    // The one byte past the limit is what tells a longer file from one that ends exactly there.
    EXPECT_EQ(contents.bytes.size(), IniFile::kMaxBytes + 1);
    // Writing back a file known only in part would drop the rest, so it must not be replaced.
    EXPECT_FALSE(contents.replaceable());
    ScoreFile(location()).lesen(e, model, kToday);
    EXPECT_EQ(e.stufe, 1);

    // Exactly at the limit the file is still read whole.
    spit(settingsPath(), huge.substr(0, IniFile::kMaxBytes));
    contents = readSettingsFile(settingsPath());
    // With exactly kMaxBytes there is no extra byte to find, so the file counts as complete and
    // loses nothing.
    EXPECT_EQ(contents.kind, FileContents::Kind::whole);
    EXPECT_EQ(contents.bytes.size(), IniFile::kMaxBytes);
}

// What a file or folder looked like, to tell that it was neither replaced nor written.
struct Footprint {
    bool exists = false;
    // A save that renames a new file into place changes the inode, so a replacement is noticed
    // even when the contents are equal.
    ino_t ino = 0;
    mode_t mode = 0;
    off_t size = 0;
    long long mtime = 0;  // ns
    // Compares every field, so two missing files are equal, and a file that has vanished differs
    // from one that was there.
    bool operator==(const Footprint&) const = default;
    // googletest uses this to print readable values when a comparison fails. The stream is set
    // back to decimal after the mode, or the numbers behind it would appear in octal.
    friend std::ostream& operator<<(std::ostream& out, const Footprint& s) {
        if (!s.exists) return out << "(none)";
        return out << "inode " << s.ino << ", mode " << std::oct << s.mode << std::dec << ", "
                   << s.size << " bytes, mtime " << s.mtime;
    }
};

Footprint footprint(const fs::path& path) {
    struct stat info {};
    // lstat looks at the link itself, so a dangling link still counts as existing and a link
    // swapped for its target is noticed.
    if (::lstat(path.c_str(), &info) != 0) return {};
    // Seconds and nanoseconds are joined into one number; the LL constant makes the multiplication
    // at least 64 bits wide.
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
    const std::string old = "[Setup]\nStf=1\nP1=00050\nN1=alt\n";
    struct Case {
        const char* what;
        std::function<void(const fs::path& program, const fs::path& home)> make;
        bool replaced;                     // the file beside the program is written
        std::vector<std::string> kept;     // names in the program folder that must stay
        std::vector<std::string> removed;  // names that must go
        const char* bestRead = "00050";    // the old best row, as the first run reads it
        bool soleWriter = true;            // the runs hold the single-instance lock
    };
    // A temporary file last written this long ago is left from a killed save.
    auto makeStale = [](const fs::path& p) {
        // Five seconds past the limit, so the file is clearly stale. It has to be called after the
        // file is written, as writing sets the time anew.
        fs::last_write_time(
            p, fs::file_time_type::clock::now() - kStaleTempAge - std::chrono::seconds{5});
    };
    // Not const, because a case that needs root is appended below.
    std::vector<Case> cases = {
        {"unreadable file (mode 0000)",
         [&](const fs::path& p, const fs::path&) {
             spit(p / "ZB3_MRK", old);
             ::chmod((p / "ZB3_MRK").c_str(), 0);
         },
         false,
         {"ZB3_MRK"},
         {},
         "00000"},
        {"file over the read limit",
         [&](const fs::path& p, const fs::path&) {
             std::string big = old;
             // Adds comment lines of 101 bytes until the text passes the limit. The old rows stand
             // at the front, so they can still be read, but the last line lies beyond the limit
             // and would be lost if the file were written back.
             while (big.size() <= IniFile::kMaxBytes)
                 big += "; " + std::string(98, 'x') + "\n";
             spit(p / "ZB3_MRK", big + "Letzte=Zeile\n");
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
             spit(p / "ZB3_MRK", old);
             // The additional row in this leftover must never reach the table; only the file under
             // its full name is read.
             spit(p / "ZB3_MRK.tmp-abc12345", old + "P2=00001\n");
             spit(p / "ZB3_MRK.tmp-00000000", "");
             makeStale(p / "ZB3_MRK.tmp-abc12345");
             makeStale(p / "ZB3_MRK.tmp-00000000");
         },
         true,
         {},
         {"ZB3_MRK.tmp-abc12345", "ZB3_MRK.tmp-00000000"},
         "00050",
         false},
        {"fresh temporary file without the lock: perhaps another copy's save",
         [&](const fs::path& p, const fs::path&) {
             spit(p / "ZB3_MRK", old);
             // Without the lock, age is the only sign, and this file is too young to be called a
             // leftover.
             spit(p / "ZB3_MRK.tmp-abc12345", old);
         },
         true,
         {"ZB3_MRK.tmp-abc12345"},
         {},
         "00050",
         false},
        {"fresh temporary file while this run holds the lock",
         [&](const fs::path& p, const fs::path&) {
             spit(p / "ZB3_MRK", old);
             // With the lock held no other copy can be saving, so even a new temporary file must
             // be a leftover.
             spit(p / "ZB3_MRK.tmp-abc12345", old);
         },
         true,
         {},
         {"ZB3_MRK.tmp-abc12345"}},
        {"temporary file dated ahead of the clock while this run holds the lock",
         [&](const fs::path& p, const fs::path&) {
             spit(p / "ZB3_MRK", old);
             spit(p / "ZB3_MRK.tmp-abc12345", old);
             // A time in the future gives a negative age, so by age alone the file would pass as
             // fresh. The lock decides instead.
             fs::last_write_time(p / "ZB3_MRK.tmp-abc12345",
                                 fs::file_time_type::clock::now() + std::chrono::hours{1});
         },
         true,
         {},
         {"ZB3_MRK.tmp-abc12345"}},
        {"link in place of a temporary file",
         [&](const fs::path& p, const fs::path& h) {
             spit(p / "ZB3_MRK", old);
             spit(h / "fremd", "not ours\n");
             // Both names fit the pattern, but they are links, one with a target and one without.
             // They must stay, and the target's contents are compared after each run.
             fs::create_symlink(h / "fremd", p / "ZB3_MRK.tmp-zz99zz99");
             fs::create_symlink(h / "fehlt", p / "ZB3_MRK.tmp-zz99zz98");
         },
         true,
         {"ZB3_MRK.tmp-zz99zz99", "ZB3_MRK.tmp-zz99zz98"},
         {}},
        {"names that only look like ours",
         [&](const fs::path& p, const fs::path&) {
             spit(p / "ZB3_MRK", old);
             // A name of ours is the file name, ".tmp-" and exactly eight lower-case letters or
             // digits. These miss by length, capitals, another character, another file name or an
             // added ending.
             for (const char* name :
                  {"ZB3_MRK.tmp-abc", "ZB3_MRK.tmp-ABCDEFGH", "ZB3_MRK.tmp-abcdefghi",
                   "ZB3_MRK.tmp-abcdefg~", "ANDERE.tmp-abcdefgh", "ZB3_MRK.tmp-abcdefgh.x"})
                 spit(p / name, "x");
             // Here the name fits, but it is a folder, and only regular files may be removed.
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
        cases.push_back({"temporary file of another user",
                         [&](const fs::path& p, const fs::path&) {
                             spit(p / "ZB3_MRK", old);
                             spit(p / "ZB3_MRK.tmp-fremd000", "x");
                             // A failing ASSERT_EQ leaves only this lambda, not the test, and
                             // compiles here because the lambda returns nothing.
                             ASSERT_EQ(::chown((p / "ZB3_MRK.tmp-fremd000").c_str(), 65534, 65534),
                                       0);
                         },
                         true,
                         {"ZB3_MRK.tmp-fremd000"},
                         {}});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Folders f;
        c.make(f.program.path(), f.home.path());
        std::vector<Footprint> before;
        // Taken after `make` and before the first run, in the order of `kept`, so that the same
        // index can be used for the comparison below.
        for (const std::string& name : c.kept)
            before.push_back(footprint(f.program.path() / name));
        const std::string foreign = slurp(f.home.path() / "fremd");

        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE(run);
            ScoreFile file(f.location);
            // Set before the file is used. With false, only the age of a temporary file speaks for
            // its removal.
            file.setSoleWriter(c.soleWriter);
            StoredSettings e;
            ScoreModel model;
            file.lesen(e, model, kToday);
            std::uint8_t mit = 255;
            // 212 and then 100: the second run can show 212 in row 1 only if it read back what the
            // first one saved.
            eintragen(model, run == 1 ? 212 : 100, "anna", "niedrig", mit, kToday);
            if (run == 1) {
                // The new 212 has pushed the old best row down, so row 2 shows what lesen found:
                // "00050", or the empty "00000" when the file could not be read at all.
                EXPECT_EQ(model.text("P2"), c.bestRead);
            } else {
                EXPECT_EQ(model.text("P1"), "00212") << "the first run's result";
            }

            ::testing::internal::CaptureStderr();
            EXPECT_TRUE(file.schreiben(e, model));
            EXPECT_TRUE(
                file.schreiben(e, model));  // a second save in the same run says nothing new
            const std::string err = ::testing::internal::GetCapturedStderr();

            if (c.replaced) {
                EXPECT_EQ(file.filePath(), f.settingsPath);
                EXPECT_EQ(err, "");
                // A normal save leaves no trace in the configuration folder.
                EXPECT_FALSE(fs::exists(f.configPath));
                StoredSettings e2;
                ScoreModel after;
                ScoreFile(f.location).lesen(e2, after, kToday);
                EXPECT_EQ(after.text("P1"), "00212");
            } else {
                EXPECT_EQ(file.filePath(), f.configPath);
                // Said once, word for word, with the step that failed and its own error.
                const std::string reason =
                    std::string(c.what).starts_with("unreadable")
                        ? "open the score file " + f.settingsPath.string() + ": Permission denied"
                    : std::string(c.what).starts_with("file over")
                        ? "read the score file " + f.settingsPath.string() +
                              " whole: longer than 1048576 bytes"
                        : "read the score file " + f.settingsPath.string() + ": not a regular file";
                // The comparison is exact, so a repeated message from the second save would make
                // it fail. Each run is a new ScoreFile and speaks up again.
                EXPECT_EQ(err,
                          "zorbu3: cannot " + reason +
                              "; it is left as it is\nzorbu3: this run's results are kept in " +
                              f.configPath.string() + "\n");
                EXPECT_THAT(slurp(f.configPath), ::testing::HasSubstr("P1=00212\n"));
            }
            // Checked after each run, so damage done by the first cannot go unnoticed until the
            // end.
            for (std::size_t i = 0; i < c.kept.size(); ++i)
                EXPECT_EQ(footprint(f.program.path() / c.kept[i]), before[i]) << c.kept[i];
            for (const std::string& name : c.removed)
                EXPECT_FALSE(footprint(f.program.path() / name).exists) << name;
            EXPECT_EQ(slurp(f.home.path() / "fremd"), foreign);
        }
        if (!c.replaced) {
            StoredSettings e;
            ScoreModel model;
            ScoreFile(f.location).lesen(e, model, kToday);
            EXPECT_EQ(model.text("P1"), "00212");
            // Both results have gathered in the configuration folder, although the second run
            // again met the unreadable file.
            EXPECT_EQ(model.text("P2"), "00100");
        }
    }
}

// Neither file can be read: nothing is written anywhere, and the run says so.
TEST(ScoreFileHostile, NoFileThatCanBeWrittenLosesNothingAndSaysSo) {
    if (zorbu::test::rerunWithoutRootFileRights()) return;
    const Folders f;
    fs::create_directory(f.home.path() / "zorbu3");
    // Both files lose every permission, so neither can be read. Neither may be replaced then, and
    // no place remains for the results.
    for (const fs::path& p : {f.settingsPath, f.configPath}) {
        spit(p, "[Setup]\nStf=1\n");
        ::chmod(p.c_str(), 0);
    }
    // Taken after the chmod, since the mode is part of what is compared.
    const Footprint a = footprint(f.settingsPath);
    const Footprint b = footprint(f.configPath);
    EnteredRun run;
    ScoreFile file(f.location);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(file.schreiben(run.storedSettings, run.model));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, ::testing::HasSubstr((f.settingsPath).string()));
    EXPECT_THAT(err, ::testing::HasSubstr((f.configPath).string()));
    EXPECT_THAT(err, ::testing::EndsWith("zorbu3: this run's results could not be saved\n"));
    EXPECT_EQ(footprint(f.settingsPath), a);
    EXPECT_EQ(footprint(f.configPath), b);
    // Not even a temporary file may remain from the attempt.
    EXPECT_EQ(filesIn(f.program.path()), std::vector<std::string>{"ZB3_MRK"});
}

// Two files with settings of their own: the one changed last says what the player chose.
TEST_F(ScoreFileTest, MergedFilesTakeTheSettingsOfTheNewerOne) {
    fs::create_directories(configPath().parent_path());
    for (bool configNewer : {true, false}) {
        SCOPED_TRACE(configNewer ? "configuration folder's newer" : "program folder's newer");
        spit(settingsPath(), "[Setup]\nTon=1\nStf=1\nP1=00050\n");
        spit(configPath(), "[Setup]\nTon=0\nStf=3\nP1=00212\n");
        const auto now = fs::file_time_type::clock::now();
        // Both files were written within moments of each other, so one is dated an hour back to
        // make the order certain.
        fs::last_write_time(configNewer ? settingsPath() : configPath(),
                            now - std::chrono::hours(1));
        StoredSettings e;
        ScoreModel model;
        ScoreFile(location()).lesen(e, model, kToday);
        EXPECT_EQ(e.stufe, configNewer ? 3 : 1);
        // The configuration folder's file has the sound off, so the sound is on exactly when the
        // other file is newer.
        EXPECT_EQ(e.ton, !configNewer);
        // Only the settings depend on which file is newer. The rows come from both and are sorted
        // by points.
        EXPECT_EQ(model.text("P1"), "00212");
        EXPECT_EQ(model.text("P2"), "00050");
    }
}

// The rows merged in stay where they are when their file cannot be emptied, and say so:
// the next run finds them in both files, once.
TEST(ScoreFileMerge, ARowsFileThatCannotBeEmptiedKeepsThemAndSaysSo) {
    if (zorbu::test::rerunWithoutRootFileRights()) return;
    const Folders f;
    fs::create_directories(f.configPath.parent_path());
    spit(f.settingsPath, "[Setup]\nP1=00050\nN1=alt\nD1=01.01.2024\n");
    // This file stays readable but cannot be replaced once its folder has mode 0555, so its row
    // can be copied and not cleared.
    spit(f.configPath, "[Setup]\nP1=00212\nN1=anna\nD1=01.02.2024\n");
    ::chmod(f.configPath.parent_path().c_str(), 0555);
    // Two rounds with one expected text each. In the first the row is new to the program folder's
    // file; in the second it is in both files and is reported as already there.
    for (const std::string& said : {"zorbu3: merged 1 result kept in " + f.configPath.string() +
                                        " into " + f.settingsPath.string() + "\n",
                                    "zorbu3: the results kept in " + f.configPath.string() +
                                        " were already in " + f.settingsPath.string() + "\n"}) {
        StoredSettings e;
        ScoreModel model;
        ScoreFile file(f.location);
        file.lesen(e, model, kToday);
        EXPECT_EQ(model.text("P1"), "00212");
        EXPECT_EQ(model.text("P2"), "00050");
        // In the second round 212 stands in both files. An empty row 3 shows that it was counted
        // once.
        EXPECT_EQ(model.text("P3"), "00000");
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(file.schreiben(e, model));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  said + "zorbu3: cannot create a temporary file in " +
                      f.configPath.parent_path().string() +
                      ": Permission denied; the rows stay in " + f.configPath.string() +
                      " as well\n");
        // The copy stays because it could not be cleared, which is what the second message
        // announces.
        EXPECT_THAT(slurp(f.configPath), ::testing::HasSubstr("P1=00212\n"));
    }
    ::chmod(f.configPath.parent_path().c_str(), 0755);
}

// Holds every descriptor this process may still open, down to a limit of 64, until it goes.
class AllDescriptorsTaken {
public:
    // The old limit is stored first so that the destructor can restore it.
    AllDescriptorsTaken() {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit low = saved_;
        // Only the soft limit is lowered, which a process may raise again up to the hard one. A
        // limit already below 64 is kept, and the small number keeps the loop short.
        low.rlim_cur = std::min<rlim_t>(saved_.rlim_cur, 64);
        ::setrlimit(RLIMIT_NOFILE, &low);
        // Runs until open fails, so any gaps among the lower numbers are filled as well.
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            fds_.push_back(fd);
    }
    ~AllDescriptorsTaken() {
        for (int fd : fds_)
            ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &saved_);
    }
    // A copy would close the same descriptors a second time, perhaps after their numbers had been
    // given to other files.
    AllDescriptorsTaken(const AllDescriptorsTaken&) = delete;
    AllDescriptorsTaken& operator=(const AllDescriptorsTaken&) = delete;

private:
    rlimit saved_{};
    std::vector<int> fds_;
};

// A run that has used up its descriptors still saves: the file keeps a few for that.
TEST_F(ScoreFileTest, NoDescriptorsLeftStillSaves) {
    EnteredRun run;
    // Has to be built before the descriptors are taken, because it sets its own aside while there
    // are still some.
    ScoreFile file(location());
    {
        AllDescriptorsTaken taken;
        // Makes sure that none is left; otherwise the save below would prove nothing.
        ASSERT_LT(::open("/dev/null", O_RDONLY), 0);
        EXPECT_TRUE(file.schreiben(run.storedSettings, run.model));
        // Held again for another save.
        EXPECT_LT(::open("/dev/null", O_RDONLY), 0);
        EXPECT_TRUE(file.schreiben(run.storedSettings, run.model));
    }
    EXPECT_EQ(file.filePath(), settingsPath());
    // Read outside the block, as opening the file here needs a descriptor too.
    EXPECT_THAT(slurp(settingsPath()), ::testing::HasSubstr("P1=00212\n"));
}

// Each message names the step that failed and that step's own error.
TEST(ScoreFileMessages, NameTheStepThatFailedAndItsOwnError) {
    if (zorbu::test::rerunWithoutRootFileRights()) return;
    TempDir program;
    TempDir home;
    const std::string p = program.path().string();
    const std::string h = home.path().string();
    EnteredRun run;
    FailingOps refused;
    refused.step = FailingOps::Step::open;
    refused.error = EACCES;
    // Only the program folder refuses, so the save moves on to the configuration folder and meets
    // the real obstacle there.
    refused.onlyUnder = p + "/";

    // No configuration folder set, and a home folder we may not write into.
    ::chmod(home.path().c_str(), 0555);
    {
        // Two folder levels are missing. The message names the first that cannot be made, .config,
        // and not the zorbu3 below it.
        ScoreFile file(Location{program.path(), home.path() / ".config" / "zorbu3"}, refused);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(file.schreiben(run.storedSettings, run.model));
        EXPECT_EQ(
            ::testing::internal::GetCapturedStderr(),
            "zorbu3: cannot create a temporary file in " + p +
                ": Permission denied\n"
                "zorbu3: cannot create the folder " +
                h + "/.config: Permission denied\nzorbu3: this run's results could not be saved\n");
    }
    ::chmod(home.path().c_str(), 0755);

    // A name in the way of the configuration folder.
    spit(home.path() / "datei", "");
    {
        // A plain file stands where a folder is needed, so the error is "Not a directory" and the
        // message names that file.
        ScoreFile file(Location{program.path(), home.path() / "datei" / "zorbu3"}, refused);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(file.schreiben(run.storedSettings, run.model));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "zorbu3: cannot create a temporary file in " + p +
                      ": Permission denied\n"
                      "zorbu3: cannot create the folder " +
                      h +
                      "/datei: Not a directory\nzorbu3: this run's results could not be saved\n");
    }

    // Out of descriptors from the start, so none could be held back: reading the old files
    // fails for want of one, and says so.
    fs::create_directories(home.path() / "zorbu3");
    ::testing::internal::CaptureStderr();
    {
        // The reverse of the order in NoDescriptorsLeftStillSaves: here ScoreFile is built when
        // nothing is left to set aside.
        AllDescriptorsTaken taken;
        ScoreFile file(Location{program.path(), home.path() / "zorbu3"});
        // Neither file exists, but without a descriptor that cannot be found out. Both are treated
        // as unreadable, so nothing is written.
        EXPECT_FALSE(file.schreiben(run.storedSettings, run.model));
    }
    // Fetched after the block, when descriptors are available again.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "zorbu3: cannot open the score file " + p +
                  "/ZB3_MRK: Too many open files; it is left as it is\n"
                  "zorbu3: cannot open the score file " +
                  h +
                  "/zorbu3/ZB3_MRK: Too many open files; it is left as it is\n"
                  "zorbu3: this run's results could not be saved\n");
}

TEST(Location, ConfigDirectoryFromTheEnvironment) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // XDG_CONFIG_HOME counts only as an absolute path. A relative or empty value is treated like a
    // missing one, and .config under HOME is used.
    const Case cases[] = {
        {"/x/conf", "/home/a", "/x/conf/zorbu3"},
        {nullptr, "/home/a", "/home/a/.config/zorbu3"},
        {"relative", "/home/a", "/home/a/.config/zorbu3"},
        {"", "/home/a", "/home/a/.config/zorbu3"},
    };
    auto current = [](const char* name) {
        const char* v = std::getenv(name);
        // Copied into a string because setenv may invalidate the pointer. An empty optional means
        // not set, which differs from set but empty.
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto setOrUnset = [](const char* name, const std::optional<std::string>& v) {
        if (v) {
            ::setenv(name, v->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    };
    auto xdg = current("XDG_CONFIG_HOME");
    auto home = current("HOME");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The null entry really removes the variable; setting it to "" would only repeat the last
        // case.
        setOrUnset("XDG_CONFIG_HOME", c.xdg ? std::optional<std::string>(c.xdg) : std::nullopt);
        setOrUnset("HOME", std::string(c.home));
        Location a = Location::fromEnvironment("/opt/zorbu3");
        // The program folder is passed through unchanged and does not depend on the environment.
        EXPECT_EQ(a.programDir, fs::path("/opt/zorbu3"));
        EXPECT_EQ(a.configDir, fs::path(c.expected));
    }
    // The environment belongs to the whole process, so both variables are put back for other
    // tests, and one that was not set is removed again.
    setOrUnset("XDG_CONFIG_HOME", xdg);
    setOrUnset("HOME", home);
}

}  // namespace
}  // namespace zorbu::scores
