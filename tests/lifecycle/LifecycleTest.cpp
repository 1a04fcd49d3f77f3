// The program's orderly end: window teardown order and signals.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/lifecycle/Lifecycle.h"
#include "controls/TPictBtn.h"
#include "notices/TForm3.h"
#include "notices/TForm4.h"
#include "scores/window/TForm5.h"
#include "tests/support/Parts.h"
#include "tests/support/SmallWindowTestHost.h"

// POSIX leaves this declaration to the program. startProbe passes it on, so that the probe gets
// the test's environment.
extern char** environ;

namespace zorbu::lifecycle {
namespace {

using smallwindow::test::mouse;
using smallwindow::test::releaseKey;
using smallwindow::test::TestHost;

// A window that notes its destruction.
class Witness : public QWidget {
public:
    Witness(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    ~Witness() override { log_.push_back(name_); }

private:
    // Only a reference, and it is written to in the destructor: the log has to be declared before
    // the Lifecycle that owns the window, so that it is destroyed later.
    std::vector<std::string>& log_;
    std::string name_;
};

TEST(Lifecycle, DestroysTheWindowsInTheReverseOrderOfTheirCreation) {
    std::vector<std::string> log;
    Lifecycle lc;
    // Takes its place in the same log as the windows, which shows that the teardown callback runs
    // before the first window goes.
    lc.onTeardown([&] { log.push_back("abbau"); });
    for (const char* name : {"Form2", "Form4", "Form5", "Form1", "Form3"}) {
        lc.create<Witness>(log, name);
    }
    // The timer fires only once the loop runs, so this is the ordinary way out, with end() called
    // from an event.
    QTimer::singleShot(0, [&] { lc.end(); });
    EXPECT_EQ(lc.run(), 0);
    EXPECT_EQ(log,
              (std::vector<std::string>{"abbau", "Form3", "Form1", "Form5", "Form4", "Form2"}));
    // The Lifecycle itself still exists here: it is run() that destroys the windows, not the
    // destructor.
    EXPECT_EQ(lc.windowCount(), 0u);
}

TEST(Lifecycle, EndingHidesEveryWindowAtOnce) {
    Lifecycle lc;
    QWidget& a = lc.create<QWidget>();
    QWidget& b = lc.create<QWidget>();
    a.show();
    b.show();
    // Starts as true, so the test also fails when the timer's function never runs.
    bool visibleAfterEnd = true;
    QTimer::singleShot(0, [&] {
        lc.end();
        // Read directly after end(), within the same event. After run() the two references would
        // no longer refer to living windows.
        visibleAfterEnd = a.isVisible() || b.isVisible();
    });
    lc.run();
    EXPECT_FALSE(visibleAfterEnd);
}

// An end asked for before the loop runs (a handler during start-up) is not lost.
TEST(Lifecycle, EndBeforeTheLoopRunsSkipsTheLoop) {
    std::vector<std::string> log;
    Lifecycle lc;
    lc.create<Witness>(log, "Form2");
    lc.end();
    // A second request must change nothing, neither the exit code nor the log.
    lc.end();
    bool looped = false;
    // Fires only if the loop is entered after all. The exit(1) then ends that loop, so a failure
    // shows up as a wrong result and not as a test that hangs.
    QTimer::singleShot(0, [&] {
        looped = true;
        QCoreApplication::exit(1);
    });
    EXPECT_EQ(lc.run(), 0);
    EXPECT_FALSE(looped);
    EXPECT_EQ(log, std::vector<std::string>{"Form2"});
    // The timer's function refers to the local variable "looped", so it has to run while that
    // variable still exists.
    QCoreApplication::processEvents();  // the pending timer, so it cannot reach the next test
}

// Qt by default quits when the last visible window is closed. Here the window closes at once and
// the second timer fires 20 ms later; if the loop had ended in between, stillThere would have
// remained false.
TEST(Lifecycle, ClosingTheLastWindowDoesNotEndTheProgram) {
    Lifecycle lc;
    QWidget& w = lc.create<QWidget>();
    w.show();
    bool stillThere = false;
    QTimer::singleShot(0, [&] { w.close(); });
    QTimer::singleShot(20, [&] {
        stillThere = true;
        lc.end();
    });
    lc.run();
    EXPECT_TRUE(stillThere);
}

// ---------------------------------------------------------------------------------------
// The program's windows: every way out writes the settings file exactly once.

// The program's windows in their creation order, with stand-ins for the start and game
// windows, ending through the lifecycle.
struct ProgramWindows {
    // Members are destroyed from the last to the first, so lc takes any remaining windows with it
    // before model and host go, which the windows were given when they were made.
    TestHost host;  // outlives the windows
    scores::ScoreModel model;
    Lifecycle lc;
    // The windows belong to lc. These three pointers are for use before and during runs();
    // afterwards the windows are destroyed and the pointers refer to nothing.
    notices::TForm4* form4 = nullptr;
    scorelist::TForm5* form5 = nullptr;
    notices::TForm3* form3 = nullptr;

    ProgramWindows() {
        host.onEnd = [this] { lc.end(); };
        lc.create<QWidget>();  // the start window's place
        form4 = &lc.create<notices::TForm4>(host);
        form5 = &lc.create<scorelist::TForm5>(host, model);
        lc.create<QWidget>();  // the game window's place
        form3 = &lc.create<notices::TForm3>(host);
    }

    // Runs the program with `action` as its first event; false when it did not end.
    bool runs(std::function<void()> action) {
        // The failsafe leaves the loop after 5 s, so a program that does not end makes one test
        // fail and does not block the others. The flag is needed because a return from lc.run()
        // alone does not tell which way the loop was left.
        bool hung = false;
        QTimer::singleShot(0, std::move(action));
        QTimer failsafe;
        failsafe.setSingleShot(true);
        QObject::connect(&failsafe, &QTimer::timeout, [&] {
            hung = true;
            QCoreApplication::exit(9);
        });
        failsafe.start(5000);
        lc.run();
        return !hung;
    }
};

TEST(ProgramEnd, EscapeInEachWindowWritesTheFileOnce) {
    struct Case {
        const char* windowName;
        // Returns the widget that gets the key, which may be a child of the window. It is a
        // function because the windows do not exist yet when the table is built.
        std::function<QWidget*(ProgramWindows&)> target;
    };
    const Case cases[] = {
        {"score list", [](ProgramWindows& p) -> QWidget* { return p.form5; }},
        {"score list, key in a label",
         [](ProgramWindows& p) { return p.form5->findChild<QWidget*>(QStringLiteral("N1")); }},
        {"info notice", [](ProgramWindows& p) -> QWidget* { return p.form3; }},
        {"display notice", [](ProgramWindows& p) -> QWidget* { return p.form4; }},
        {"display notice, key in its exit button",
         [](ProgramWindows& p) -> QWidget* {
             return &test::partOf<controls::TPictBtn>(*p.form4, "aus");
         }},
    };
    for (const Case& f : cases) {
        SCOPED_TRACE(f.windowName);
        ProgramWindows p;
        QWidget* target = f.target(p);
        ASSERT_NE(target, nullptr);
        // The target may be a label or a button, so its whole window is shown.
        target->window()->show();
        // Both keys arrive within one event, before the loop can act on the first request to end.
        EXPECT_TRUE(p.runs([target] {
            releaseKey(target, Qt::Key_Escape);
            releaseKey(target, Qt::Key_Escape);  // a second Escape before the end
        }));
        // Both keys reach the host as a request to end, but only one of them may lead to a write:
        // 2 calls, 1 file. A second write would mean that the window does not remember having
        // ended already.
        EXPECT_EQ(p.host.endCalls, 2);
        EXPECT_EQ(p.host.writeCalls, 1);
        EXPECT_EQ(p.lc.windowCount(), 0u);
    }
}

TEST(ProgramEnd, DisplayNoticeExitButtonWritesTheFileOnce) {
    ProgramWindows p;
    p.form4->show();
    // A click consists of a press and a release at the same point of the button. If it has no
    // effect, runs() gives false after its failsafe and the test stops here.
    ASSERT_TRUE(p.runs([&p] {
        mouse(&test::partOf<controls::TPictBtn>(*p.form4, "aus"), QEvent::MouseButtonPress,
              {20, 20});
        mouse(&test::partOf<controls::TPictBtn>(*p.form4, "aus"), QEvent::MouseButtonRelease,
              {20, 20});
    }));
    EXPECT_EQ(p.host.writeCalls, 1);
}

TEST(ProgramEnd, TheFileIsWrittenWhileTheStartWindowStillExists) {
    std::vector<std::string> log;
    bool startStillThere = false;
    TestHost h;
    scores::ScoreModel m;
    Lifecycle l;
    // The log stays empty for as long as this window lives, so it can serve as a sign of life.
    // That is why the windows are made by hand here and not through ProgramWindows.
    l.create<Witness>(log, "Form2");  // the first window made: the start window's place
    l.create<scorelist::TForm5>(h, m);
    // Looks at the log at the very moment of the write; after run() the window is gone in any
    // case.
    h.onWrite = [&] { startStillThere = log.empty(); };
    h.onEnd = [&] { l.end(); };
    QTimer::singleShot(0, [&] { h.endProgram(); });
    l.run();
    EXPECT_EQ(h.writeCalls, 1);
    EXPECT_TRUE(startStillThere);
    EXPECT_EQ(log, std::vector<std::string>{"Form2"});
}

// ---------------------------------------------------------------------------------------
// The desktop session ends the program with a signal: the probe program writes its file once.

std::string readAll(const std::filesystem::path& p) {
    // A file that does not exist gives an empty text, so the comparison in the test fails with a
    // readable message.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh directory for each probe, removed together with its contents when the object goes out of
// scope, also when an ASSERT leaves the test early.
class ScratchDir {
public:
    ScratchDir() {
        const char* base = std::getenv("ZORBU_TEST_TMP");
        std::filesystem::path root = base ? base : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(root);
        // mkdtemp replaces the six X in place, so it needs a writable string, and that string
        // afterwards holds the real name.
        std::string pattern = (root / "lifecycle-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
        path_ = pattern;
    }
    ~ScratchDir() {
        // The variant with an error code does not throw for a failed removal, as an exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Starts the probe and waits until its event loop runs; the pid, or -1.
pid_t startProbe(const std::filesystem::path& dir) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // These steps take place in the child: its standard output becomes the pipe's writing end, and
    // the reading end, which belongs to the test, is closed there.
    posix_spawn_file_actions_adddup2(&fa, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    // argv wants writable characters, hence the two local strings. The probe insists on exactly
    // one argument and returns 2 otherwise.
    std::string probe = LIFECYCLE_PROBE;
    std::string arg = dir.string();
    char* argv[] = {probe.data(), arg.data(), nullptr};
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, probe.c_str(), &fa, nullptr, argv, environ);
    // The parent then has to close its own writing end as well; otherwise a probe that dies early
    // would never show as the end of the data, and the loop below would wait for its timeout.
    posix_spawn_file_actions_destroy(&fa);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        return -1;
    }
    std::string received;
    pollfd p{fds[0], POLLIN, 0};
    // The line may arrive in pieces, so the search covers everything received so far. The 15 s
    // hold for each wait and not for the whole loop; poll gives 0 when they run out and -1 on an
    // error, and both end the loop.
    while (received.find("bereit\n") == std::string::npos && ::poll(&p, 1, 15000) > 0) {
        char buf[64];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        received.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    // Without the line the probe is of no use. It is killed and also waited for, so that no zombie
    // process stays behind.
    if (received.find("bereit\n") == std::string::npos) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
    // From here on the caller has to wait for the process. The pipe is closed already, so the
    // probe must not print anything after "bereit": writing to a pipe without a reader raises
    // SIGPIPE.
    return pid;
}

// Waits up to 15 s for the process; its wait status, or -1 when it had to be killed.
int waitFor(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        // With WNOHANG the call gives 0 while the process still runs and its pid once it has
        // ended; between two tries the loop sleeps for 10 ms.
        if (::waitpid(pid, &status, WNOHANG) == pid) return status;
        ::usleep(10000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

TEST(Signals, EachSessionSignalEndsTheProgramInOrderAndWritesTheFileOnce) {
    struct Case {
        const char* name;
        // Sent one directly after the other, without waiting for an effect in between.
        std::vector<int> sent;
    };
    const Case cases[] = {
        {"SIGTERM", {SIGTERM}},
        {"SIGHUP", {SIGHUP}},
        {"SIGINT", {SIGINT}},
        {"SIGTERM twice", {SIGTERM, SIGTERM}},
    };
    for (const Case& f : cases) {
        SCOPED_TRACE(f.name);
        ScratchDir dir;
        const pid_t pid = startProbe(dir.path());
        ASSERT_GT(pid, 0);
        for (int sig : f.sent)
            ::kill(pid, sig);
        const int status = waitFor(pid);
        ASSERT_NE(status, -1) << "the probe did not end";
        // Tells an orderly return from main apart from death by the signal's default action, which
        // is what a signal that was not redirected would cause.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // The probe appends a line for every write, so a second write would show as a second line
        // and no write at all as an empty text.
        EXPECT_EQ(readAll(dir.path() / "protokoll"), "schreiben\n");
        EXPECT_NE(readAll(dir.path() / "ZB3_MRK").find("[Setup]"), std::string::npos);
    }
}

TEST(Signals, OnlyOneLifecycleTakesTheSignalsAndGivesThemBack) {
    struct sigaction before {};
    // With nullptr as the new action the call only reads the present one.
    sigaction(SIGTERM, nullptr, &before);
    {
        Lifecycle a;
        Lifecycle b;
        EXPECT_TRUE(a.redirectSignals());
        // Asking again is allowed for the one that already has the signals; a second Lifecycle is
        // refused for as long as the first one holds them.
        EXPECT_TRUE(a.redirectSignals());
        EXPECT_FALSE(b.redirectSignals());
    }
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    // Both objects are gone by now, so the handler from before the block has to be back, and the
    // next Lifecycle can take the signals again.
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    Lifecycle c;
    EXPECT_TRUE(c.redirectSignals());
}

// The signal arrives while the loop runs: the end goes through the loop, not the handler.
TEST(Signals, ASignalInTheProcessEndsTheLoop) {
    std::vector<std::string> log;
    Lifecycle lc;
    ASSERT_TRUE(lc.redirectSignals());
    lc.create<Witness>(log, "Form2");
    // raise() returns only after the handler has run, so the signal arrives in the middle of a
    // timer event.
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    QTimer failsafe;
    failsafe.setSingleShot(true);
    QObject::connect(&failsafe, &QTimer::timeout, [] { QCoreApplication::exit(9); });
    // If the signal never reached the loop, nothing else would end it and the test would wait for
    // ever.
    failsafe.start(5000);
    EXPECT_EQ(lc.run(), 0);
    EXPECT_TRUE(lc.ended());
    EXPECT_EQ(log, std::vector<std::string>{"Form2"});
}

}  // namespace
}  // namespace zorbu::lifecycle
