// Runs that save into hostile environments: a full file system, links of every kind, a
// file that cannot be read for a while. Two runs each enter a result, a third reads them
// back: no result may be lost or hidden, and stderr names each failure word for word.
#include "scores/ScoreFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

// Plays three program runs in a row against folders prepared to make saving hard, and compares the
// rows read, the text on stderr and the files left behind. Each Environment describes one case:
// how to build it, what changes between the runs and what is expected. The test gives each case
// new temporary folders, and runThrice makes a new ScoreFile for each run, so results can pass
// from run to run only through the disk. The full disk is a real small tmpfs in a child process
// where a mount is possible, and otherwise FullFolderOps imitates it.
constexpr Date kToday{2024, 2, 3};
// Its one row of 50 points is the "00050" in the expected lists. The cases whose link leads to no
// such file do not list it.
const std::string kOld = "[Setup]\nStf=1\nN1=alt\nD1=01.01.2024\nP1=00050\nS1=niedrig\n";

struct Paths {
    fs::path program;    // the program's folder
    fs::path config;     // the configuration folder (.../zorbu3)
    fs::path elsewhere;  // a folder of its own, for the targets of links
    fs::path file() const { return program / "ZB3_MRK"; }
    fs::path configFile() const { return config / "ZB3_MRK"; }
    // "{P}", "{C}" and "{X}" replaced by the three folders.
    std::string expand(std::string text) const {
        // The order of the marks does not matter, as each is replaced throughout the text before
        // the next is looked for.
        for (const auto& [mark, path] :
             {std::pair{"{P}", program}, std::pair{"{C}", config}, std::pair{"{X}", elsewhere}}) {
            // Each mark is three characters long, hence the 3. The search begins at the front
            // again after a replacement, so a folder path that itself contained the mark would
            // keep this loop running forever.
            for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
                text.replace(at, 3, path.string());
        }
        return text;
    }
};

// Fails the writes of every file under one folder with ENOSPC: the full disk where no file
// system can be mounted for it.
class FullFolderOps : public FileOps {
public:
    // The slash at the end keeps a neighbour out: "/tmp/a/" does not match "/tmp/ab/file".
    explicit FullFolderOps(std::string folder) : folder_(std::move(folder) + "/") {}
    int open(const char* path, int flags, mode_t mode) override {
        // Opening still succeeds, as it can on a full disk; only the writing fails. The expected
        // message therefore says "cannot write" and not "cannot create".
        const int fd = FileOps::open(path, flags, mode);
        // rfind with position 0 tests for a prefix. Only the descriptor opened last under the
        // folder is remembered.
        if (fd >= 0 && std::string(path).rfind(folder_, 0) == 0) full_ = fd;
        return fd;
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        if (fd != full_) return FileOps::write(fd, data, size);
        errno = ENOSPC;
        return -1;
    }
    int close(int fd) override {
        // Descriptor numbers are reused. If the number stayed marked, the file opened next in the
        // configuration folder could get it and fail as well.
        if (fd == full_) full_ = -1;
        return FileOps::close(fd);
    }

private:
    std::string folder_;
    int full_ = -1;
};

// The table fills this by position, so the order of the fields matters. An empty `between` means
// that nothing changes between the runs, and runThrice tests for that before calling it.
struct Environment {
    const char* what;
    std::function<void(const Paths&)> make;
    // Before run 2 (2) and before the third run (3).
    std::function<void(const Paths&, int run)> between;
    // What the saves of runs 1, 2 and 3 say on stderr ({P}, {C}, {X} as in Paths::expand).
    std::vector<std::string> said;
    // The points of the rows the third run reads, best first.
    std::vector<std::string> points;
    // Anything else that must hold in the end.
    std::function<void(const Paths&)> check;
    bool fullDisk = false;  // the program's folder lies on a full file system
};

// This line follows the message about the failed step. It does not appear when the program folder
// is read-only from the start, because the save then goes to the configuration folder without a
// failure.
const char* const kKeptInConfig = "zorbu3: this run's results are kept in {C}/ZB3_MRK\n";

// What each of the three saves says when the program folder's file fails the same way.
std::vector<std::string> keptInConfigEveryRun(const std::string& failure) {
    // Each run has its own ScoreFile, so each reports the failure anew, even the third one, which
    // enters no result.
    const std::string said = failure + kKeptInConfig;
    return {said, said, said};
}

std::vector<std::string> pointsOf(const ScoreModel& model) {
    std::vector<std::string> out;
    // Rows that still hold the default points count as empty and are skipped, so the list has one
    // entry for each result, in row order.
    for (int row = 1; row <= ScoreModel::kRows; ++row) {
        if (model.text('P', row) != ScoreModel::kPoints) out.push_back(model.text('P', row));
    }
    return out;
}

bool isLinkTo(const fs::path& link, const fs::path& target) {
    // read_symlink gives the text stored in the link, one step deep and not resolved, and fails on
    // anything that is not a link; is_symlink therefore comes first.
    return fs::is_symlink(link) && fs::read_symlink(link) == target;
}

// Two runs that each enter a result and save, and a third that reads and saves.
void runThrice(const Environment& env, const Paths& paths, FileOps* ops) {
    const Location location{paths.program, paths.config};
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // Run 1 finds what `make` has built, so changes start with run 2.
        if (run > 1 && env.between) env.between(paths, run);
        // Both branches build the object in place. Without `ops`, ScoreFile uses its own file
        // operations.
        ScoreFile file = ops ? ScoreFile(location, *ops) : ScoreFile(location);
        StoredSettings settings;
        ScoreModel model;
        file.lesen(settings, model, kToday);
        // This checks what the first two runs left on disk, before the third save can change
        // anything.
        if (run == 3) {
            EXPECT_EQ(pointsOf(model), env.points);
        }
        std::uint8_t mit = 255;
        // 212 and then 100, so with the old 50 the rows end up as 212, 100, 50. The third run
        // enters nothing, and its save only writes what it has read.
        if (run < 3) eintragen(model, run == 1 ? 212 : 100, "anna", "niedrig", mit, kToday);
        ::testing::internal::CaptureStderr();
        // True is expected in every case, since the configuration folder takes the results when
        // the program's folder cannot. Capturing starts after lesen, so the text compared comes
        // from the save alone.
        EXPECT_TRUE(file.schreiben(settings, model));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  paths.expand(env.said[static_cast<std::size_t>(run - 1)]));
    }
    // What the third run saved holds everything.
    StoredSettings settings;
    ScoreModel model;
    // A further reading without the special file operations checks the bytes the last save left.
    ScoreFile(location).lesen(settings, model, kToday);
    EXPECT_EQ(pointsOf(model), env.points);
    if (env.check) env.check(paths);
}

// Runs `body` in a child with a mount namespace of its own, where a small tmpfs filled to
// the brim lies over the program's folder. False when no mount namespace can be had here.
bool inFullFileSystem(const Paths& paths, const std::function<void()>& body) {
    // The child sends one byte through this pipe once the mount is in place and full. It writes
    // the old file itself, because anything the parent had put in the folder would be hidden under
    // the mount.
    int ready[2];
    if (::pipe(ready) != 0) return false;
    // Text still in the buffer would be copied by fork and printed twice.
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        // The private propagation must be set before the tmpfs is mounted, or the mount could
        // spread to the namespace outside. The parent judges by the missing byte, not by this exit
        // status.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", paths.program.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0)
            ::_exit(77);
        // Ours, with the old file, and then full.
        if (::chown(paths.program.c_str(), ::geteuid(), ::getegid()) != 0) ::_exit(1);
        // The old file has to come before the filler, as afterwards there is no room for it.
        spit(paths.file(), kOld);
        const int fd = ::open((paths.program / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
        static const char block[4096] = {};
        // A short write is still above zero, so the loop goes on until not a single further byte
        // fits.
        while (::write(fd, block, sizeof block) > 0) {
        }
        ::close(fd);
        // Sent only now, so a parent that reads the byte knows that the folder is mounted and
        // full.
        [[maybe_unused]] const ssize_t n = ::write(ready[1], "1", 1);
        const auto* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
        // Failures in `body` are recorded only in the child's copy of the test result. The count
        // taken before and after turns them into an exit status the parent can see.
        const int before = result->total_part_count();
        body();
        // _exit does not flush the stdio buffers, and the failure texts would be lost without
        // this.
        std::fflush(stdout);
        ::_exit(result->total_part_count() == before ? 0 : 1);
    }
    ::close(ready[1]);
    char byte = 0;
    // When the child ends without sending, read returns 0. That works only because the parent has
    // closed its own writing end just above; otherwise it would wait forever.
    const bool mounted = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!mounted) return false;
    // The function still returns true when the runs failed: they did take place, and the caller
    // must not repeat them with the simulation.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the runs on the full file system failed (status " << status << ")";
    return true;
}

TEST(SaveEnvironments, NoResultIsLostOrHidden) {
    // Root passes the permission checks, so the cases built with chmod would show nothing under
    // its rights.
    if (zorbu::test::rerunWithoutRootFileRights()) return;
    const std::string old = kOld;
    const std::vector<Environment> environments = {
        {"program folder on a full file system",
         [&](const Paths& p) { spit(p.file(), old); },
         {},
         keptInConfigEveryRun(
             "zorbu3: cannot write a temporary file in {P}: No space left on device\n"),
         {"00212", "00100", "00050"},
         [&](const Paths& p) { EXPECT_EQ(slurp(p.file()), old); },
         true},
        {"program folder read-only: the configuration folder comes first",
         [&](const Paths& p) {
             // The file is written first, as a folder with mode 0555 would no longer take it.
             spit(p.file(), old);
             ::chmod(p.program.c_str(), 0555);
         },
         {},
         {"", "", ""},
         {"00212", "00100", "00050"},
         [&](const Paths& p) { EXPECT_EQ(slurp(p.file()), old); }},
        {"file unreadable in run 1, readable from run 2 on",
         [&](const Paths& p) {
             // Run 1 cannot read this file, so its 212 goes to the configuration folder. Run 2
             // reads both files and moves the one row over, which gives "merged 1 result".
             spit(p.file(), old);
             ::chmod(p.file().c_str(), 0);
         },
         [](const Paths& p, int run) {
             if (run == 2) ::chmod(p.file().c_str(), 0644);
         },
         {"zorbu3: cannot open the score file {P}/ZB3_MRK: Permission denied; it is left as it "
          "is\n" +
              std::string(kKeptInConfig),
          "zorbu3: merged 1 result kept in {C}/ZB3_MRK into {P}/ZB3_MRK\n", ""},
         {"00212", "00100", "00050"},
         [](const Paths& p) {
             // After the merge the configuration folder's file is still there, but its rows are
             // blank, so the third run has nothing left to merge.
             EXPECT_THAT(slurp(p.configFile()), ::testing::HasSubstr("P1=00000\n"));
             EXPECT_THAT(slurp(p.file()), ::testing::HasSubstr("P1=00212\n"));
         }},
        {"file readable in run 1, unreadable in run 2, readable again",
         [&](const Paths& p) { spit(p.file(), old); },
         [](const Paths& p, int run) { ::chmod(p.file().c_str(), run == 2 ? 0 : 0644); },
         {"",
          "zorbu3: cannot open the score file {P}/ZB3_MRK: Permission denied; it is left as it "
          "is\n" +
              std::string(kKeptInConfig),
          "zorbu3: merged 1 result kept in {C}/ZB3_MRK into {P}/ZB3_MRK\n"},
         {"00212", "00100", "00050"},
         [](const Paths& p) {
             // Here the 100 of run 2 was the row kept aside, and the third save moved it over.
             EXPECT_THAT(slurp(p.configFile()), ::testing::HasSubstr("P1=00000\n"));
         }},
        {"link to a file in another folder",
         [&](const Paths& p) {
             spit(p.elsewhere / "ZB3_MRK", old);
             fs::create_symlink(p.elsewhere / "ZB3_MRK", p.file());
         },
         {},
         {"", "", ""},
         {"00212", "00100", "00050"},
         [](const Paths& p) {
             // The save has to write to the link's target. Renaming a new file over the link
             // itself would cut the connection and leave the target old.
             EXPECT_TRUE(isLinkTo(p.file(), p.elsewhere / "ZB3_MRK"));
             EXPECT_THAT(slurp(p.elsewhere / "ZB3_MRK"), ::testing::HasSubstr("P2=00100\n"));
             // Nothing failed, so the configuration folder was never needed and never made.
             EXPECT_FALSE(fs::exists(p.config));
         }},
        {"relative link to a relative link to a file",
         [&](const Paths& p) {
             spit(p.elsewhere / "ZB3_MRK", old);
             fs::create_symlink("ZB3_MRK", p.elsewhere / "zwischen");
             // A relative link is resolved from the folder it lies in, so the path is computed
             // from the program folder. The link made above is likewise resolved inside its own
             // folder.
             fs::create_symlink(fs::relative(p.elsewhere / "zwischen", p.program), p.file());
         },
         {},
         {"", "", ""},
         {"00212", "00100", "00050"},
         [](const Paths& p) {
             EXPECT_TRUE(fs::is_symlink(p.file()));
             EXPECT_TRUE(isLinkTo(p.elsewhere / "zwischen", "ZB3_MRK"));
             EXPECT_THAT(slurp(p.elsewhere / "ZB3_MRK"), ::testing::HasSubstr("P2=00100\n"));
         }},
        {"link to the file in the configuration folder: one file, nothing to merge",
         [&](const Paths& p) {
             fs::create_directories(p.config);
             spit(p.configFile(), old);
             // Both locations now lead to one file. Counted as two files, its rows would have to
             // be merged with themselves.
             fs::create_symlink(p.configFile(), p.file());
         },
         {},
         {"", "", ""},
         {"00212", "00100", "00050"},
         [](const Paths& p) {
             EXPECT_TRUE(isLinkTo(p.file(), p.configFile()));
             EXPECT_THAT(slurp(p.configFile()), ::testing::HasSubstr("P2=00100\n"));
         }},
        {"dangling link",
         [](const Paths& p) { fs::create_symlink(p.elsewhere / "fehlt", p.file()); },
         {},
         keptInConfigEveryRun(
             "zorbu3: cannot follow the link {P}/ZB3_MRK to {X}/fehlt: No such file or "
             "directory\n"),
         {"00212", "00100"},
         [](const Paths& p) {
             EXPECT_TRUE(isLinkTo(p.file(), p.elsewhere / "fehlt"));
             // The save must not bring the missing target into being either.
             EXPECT_FALSE(fs::exists(p.elsewhere / "fehlt"));
         }},
        {"loop of links",
         [](const Paths& p) {
             // The two links name each other, so following them never reaches a file, and the
             // message can name no target.
             fs::create_symlink(p.file(), p.elsewhere / "schleife");
             fs::create_symlink(p.elsewhere / "schleife", p.file());
         },
         {},
         keptInConfigEveryRun(
             "zorbu3: cannot follow the link {P}/ZB3_MRK: Too many levels of symbolic links\n"),
         {"00212", "00100"},
         [](const Paths& p) { EXPECT_TRUE(isLinkTo(p.file(), p.elsewhere / "schleife")); }},
        {"link to a file we may read but not write",
         [&](const Paths& p) {
             spit(p.elsewhere / "ZB3_MRK", old);
             ::chmod((p.elsewhere / "ZB3_MRK").c_str(), 0444);
             // The target's folder is writable, so renaming a new file over the target would
             // succeed in spite of mode 0444. The save has to respect the file's own mode, and the
             // old bytes must remain.
             fs::create_symlink(p.elsewhere / "ZB3_MRK", p.file());
         },
         {},
         keptInConfigEveryRun("zorbu3: cannot write the score file {X}/ZB3_MRK (linked from "
                              "{P}/ZB3_MRK): Permission "
                              "denied\n"),
         {"00212", "00100", "00050"},
         [&](const Paths& p) {
             EXPECT_TRUE(isLinkTo(p.file(), p.elsewhere / "ZB3_MRK"));
             EXPECT_EQ(slurp(p.elsewhere / "ZB3_MRK"), old);
         }},
        {"link into a folder we may not write",
         [&](const Paths& p) {
             fs::create_directory(p.elsewhere / "fest");
             // Here the file is writable but its folder is not. The expected message names this
             // folder because the temporary file is made beside the link's target, not beside the
             // link.
             spit(p.elsewhere / "fest" / "ZB3_MRK", old);
             ::chmod((p.elsewhere / "fest").c_str(), 0555);
             fs::create_symlink(p.elsewhere / "fest" / "ZB3_MRK", p.file());
         },
         {},
         keptInConfigEveryRun(
             "zorbu3: cannot create a temporary file in {X}/fest: Permission denied\n"),
         {"00212", "00100", "00050"},
         [&](const Paths& p) {
             // After this comparison the folder becomes writable again so that its contents can be
             // removed.
             EXPECT_EQ(slurp(p.elsewhere / "fest" / "ZB3_MRK"), old);
             ::chmod((p.elsewhere / "fest").c_str(), 0755);
         }},
        {"link to /dev/zero",
         [](const Paths& p) { fs::create_symlink("/dev/zero", p.file()); },
         {},
         keptInConfigEveryRun(
             "zorbu3: cannot read the score file {P}/ZB3_MRK: not a regular file; it is left as it "
             "is\n"),
         {"00212", "00100"},
         [](const Paths& p) { EXPECT_TRUE(isLinkTo(p.file(), "/dev/zero")); }},
        {"link to a FIFO",
         [](const Paths& p) {
             ::mkfifo((p.elsewhere / "fifo").c_str(), 0600);
             // Opening a FIFO to read normally waits for a writer, so a run that did not check the
             // type would hang here.
             fs::create_symlink(p.elsewhere / "fifo", p.file());
         },
         {},
         keptInConfigEveryRun(
             "zorbu3: cannot read the score file {P}/ZB3_MRK: not a regular file; it is left as it "
             "is\n"),
         {"00212", "00100"},
         [](const Paths& p) {
             EXPECT_TRUE(isLinkTo(p.file(), p.elsewhere / "fifo"));
             EXPECT_TRUE(fs::is_fifo(p.elsewhere / "fifo"));
         }},
    };

    for (const Environment& env : environments) {
        SCOPED_TRACE(env.what);
        TempDir program;
        TempDir home;
        TempDir elsewhere;
        // The configuration folder is only named here, not made, so a save that falls back to it
        // has to create it.
        const Paths paths{program.path(), home.path() / "zorbu3", elsewhere.path()};
        if (env.fullDisk) {
            // The runs in the child count as done, whether they passed or not. Only a missing
            // mount leads on to the simulation.
            if (inFullFileSystem(paths, [&] { runThrice(env, paths, nullptr); })) continue;
            // No mount namespace here: the same runs over file operations that find the
            // program's folder full.
            std::printf("no mount namespace: the full file system is simulated\n");
            // Needed only on this path, since the child sets up its own file on the tmpfs.
            env.make(paths);
            FullFolderOps full(paths.program.string());
            runThrice(env, paths, &full);
            continue;
        }
        // `make` may take away the program folder's write permission; the chmod after the runs
        // gives it back.
        env.make(paths);
        runThrice(env, paths, nullptr);
        ::chmod(paths.program.c_str(), 0755);
    }
}

}  // namespace
}  // namespace zorbu::scores
