// The command line, the display check and the install layout.
#include <gtest/gtest.h>

#include <QLoggingCategory>

#include <algorithm>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/launch/CommandLine.h"
#include "app/launch/Display.h"
#include "app/launch/Environment.h"
#include "app/launch/Install.h"
#include "tests/support/ScopedEnvironment.h"

namespace {

using zorbu::launch::readCommandLine;

// One call of the program and the answer wanted from it. An exitCode of nullopt means that
// readCommandLine leaves the program free to start; a number means that it has to end with that
// code, 0 after a request it answered and 1 after one it refused.
struct CommandCase {
    // The program's name comes first, as in argv, so a row is never empty; the loop below relies
    // on that.
    std::vector<const char*> args;
    std::optional<int> exitCode;
    // A fragment is enough here, but "" is strict: the stream must then be completely empty.
    const char* out;  // expected in stdout ("" for none)
    const char* err;  // expected in stderr ("" for none)
};

TEST(CommandLine, AnswersEachOptionWithoutStartingTheGame) {
    // A row holds one fragment for each stream, which is why --bogus stands here twice: once for
    // the message and once for the usage text. The --help row passes a full path, yet the usage
    // line has to name plain "zorbu3".
    const std::vector<CommandCase> cases = {
        {{"zorbu3"}, std::nullopt, "", ""},
        {{"/usr/games/zorbu3", "--help"}, 0, "Usage: zorbu3 [options]", ""},
        {{"zorbu3", "-h"}, 0, "--version", ""},
        {{"zorbu3", "--version"}, 0, "zorbu3 " ZORBU_VERSION "\n", ""},
        {{"zorbu3", "-v"}, 0, "zorbu3 ", ""},
        // Qt's own options stay for Qt (a session manager restarts the game with -session).
        {{"zorbu3", "-session", "1234abcd"}, std::nullopt, "", ""},
        {{"zorbu3", "-display", ":1"}, std::nullopt, "", ""},
        {{"zorbu3", "-geometry", "640x480+10+10"}, std::nullopt, "", ""},
        {{"zorbu3", "-title", "Zorbu"}, std::nullopt, "", ""},
        {{"zorbu3", "-platformtheme", "gtk3"}, std::nullopt, "", ""},
        {{"zorbu3", "-plugin", "evdevtouch"}, std::nullopt, "", ""},
        {{"zorbu3", "-qwindowgeometry", "100x100"}, std::nullopt, "", ""},
        {{"zorbu3", "-qwindowtitle", "Z"}, std::nullopt, "", ""},
        {{"zorbu3", "-platform", "xcb", "-name", "zb"}, std::nullopt, "", ""},
        {{"zorbu3", "-style", "fusion"}, std::nullopt, "", ""},
        {{"zorbu3", "-style=fusion"}, std::nullopt, "", ""},
        {{"zorbu3", "--style=fusion"}, std::nullopt, "", ""},
        {{"zorbu3", "-qmljsdebugger=port:1234"}, std::nullopt, "", ""},
        {{"zorbu3", "-reverse", "-nograb", "-sync"}, std::nullopt, "", ""},
        {{"zorbu3", "-dograb", "-widgetcount"}, std::nullopt, "", ""},
        {{"zorbu3", "--language", "de"}, std::nullopt, "", ""},
        {{"zorbu3", "--language=en"}, std::nullopt, "", ""},
        {{"zorbu3", "-bogus"}, 1, "", "zorbu3: Unknown option 'bogus'."},
        {{"zorbu3", "-geometry"}, 1, "", "Missing value after '-geometry'"},
        {{"zorbu3", "-reverse=yes"}, 1, "", "zorbu3: "},
        {{"zorbu3", "--bogus"}, 1, "", "zorbu3: Unknown option 'bogus'."},
        {{"zorbu3", "--bogus"}, 1, "", "Usage: zorbu3 [options]"},
        {{"zorbu3", "extra"}, 1, "", "Unexpected argument 'extra'"},
        {{"zorbu3", "-display"}, 1, "", "Missing value after '-display'"},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.args.back());
        // The texts in English; the language's own table is in tests/language.
        std::vector<const char*> args = c.args;
        // The pair goes directly behind the program's name and not at the end. The row {"zorbu3",
        // "-display"} becomes "zorbu3 --language en -display" and still ends without a value;
        // appended, "--language" would stand where the value is missing. Rows with a --language of
        // their own therefore pass the option twice.
        args.insert(args.begin() + 1, {"--language", "en"});
        const auto r = readCommandLine(static_cast<int>(args.size()), args.data());
        EXPECT_EQ(r.exitCode, c.exitCode);
        // Searching for "" succeeds in any text, so a row without expected output needs the
        // comparison with the empty string instead.
        if (*c.out) {
            EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
        } else {
            EXPECT_EQ(r.out, "");
        }
        if (*c.err) {
            EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        } else {
            EXPECT_EQ(r.err, "");
        }
    }
}

// What a program the game starts would see: the environment of a child process.
std::string childEnvironment() {
    // The process id keeps test programs that run side by side from writing to the same file.
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("zorbu-env-" + std::to_string(::getpid()));
    // The shell and env inherit the environment as it is at this moment, so the caller has to
    // bring it into the wanted state first. The quotes keep a path with spaces in one piece.
    const std::string command = "env > '" + out.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(out);
    // With the newline in front, even the first variable can be found as "\nNAME=", and a longer
    // name that merely ends in NAME does not match.
    return "\n" + text;
}

// The variables set for Qt's start are there while Qt starts and gone again afterwards, so
// the document viewer the game starts gets the user's own values.
TEST(StartEnvironment, ChildrenGetTheUsersOwnValues) {
    // In the pointer fields nullptr and "" are different cases: a variable that is unset and one
    // that is set to nothing.
    struct Case {
        const char* what;
        const char* platform;  // the user's QT_QPA_PLATFORM, nullptr: unset
        const char* noShm;     // the user's QT_XCB_NO_MITSHM
        const char* display;
        const char* platformDuring;  // while Qt starts, nullptr: unset
    };
    // The last row shows the difference between the two variables. An empty QT_QPA_PLATFORM counts
    // as no choice, so it is "xcb" during the start and "" again afterwards. An empty
    // QT_XCB_NO_MITSHM is the user's own value and stays "" throughout.
    const Case cases[] = {
        {"nothing chosen, a display", nullptr, nullptr, ":0", "xcb"},
        {"nothing chosen, no display", nullptr, nullptr, nullptr, nullptr},
        {"the user's platform", "wayland", nullptr, ":0", "wayland"},
        {"the user's own shared-memory choice", nullptr, "0", ":0", "xcb"},
        {"set but empty", "", "", ":0", "xcb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zorbu::test::ScopedEnvironment env;
        env.set("QT_QPA_PLATFORM", c.platform);
        env.set("QT_XCB_NO_MITSHM", c.noShm);
        env.set("DISPLAY", c.display);
        // The value is copied because the pointer from getenv may become invalid when the variable
        // is changed, and restore() changes it between two readings. The optional keeps unset
        // apart from empty.
        auto value = [](const char* name) -> std::optional<std::string> {
            const char* v = std::getenv(name);
            return v ? std::optional<std::string>(v) : std::nullopt;
        };
        auto expected = [](const char* v) {
            return v ? std::optional<std::string>(v) : std::nullopt;
        };
        {
            // The user's values have to be in place before this object is made, since they decide
            // what it sets and what restore() brings back.
            zorbu::launch::StartEnvironment start;
            EXPECT_EQ(value("QT_QPA_PLATFORM"), expected(c.platformDuring));
            // The test is on the pointer and not on the text: unset gives "1", while "0" and ""
            // are expected unchanged.
            EXPECT_EQ(value("QT_XCB_NO_MITSHM"), expected(c.noShm ? c.noShm : "1"));
            start.restore();
            EXPECT_EQ(value("QT_QPA_PLATFORM"), expected(c.platform));
            EXPECT_EQ(value("QT_XCB_NO_MITSHM"), expected(c.noShm));
        }
        // This runs after the object's destructor, so it also shows that the end of its life
        // changes nothing more once restore() has been called.
        const std::string child = childEnvironment();
        for (const auto& [name, user] :
             {std::pair{"QT_QPA_PLATFORM", c.platform}, std::pair{"QT_XCB_NO_MITSHM", c.noShm}}) {
            const std::string line = "\n" + std::string(name) + "=";
            if (user) {
                // The newline at the end makes the whole value count: "0" would not match a line
                // with "01", and an empty value has to appear as "NAME=" followed directly by the
                // line's end.
                EXPECT_NE(child.find(line + user + "\n"), std::string::npos) << name;
            } else {
                EXPECT_EQ(child.find(line), std::string::npos) << name;
            }
        }
    }
}

// Qt's platform messages are held while the guard is on, from whatever thread they come,
// and handed on in full at release; other messages pass at once.
TEST(PlatformStartGuard, HoldsPlatformMessagesFromEveryThreadUntilRelease) {
    // A message handler is a plain function pointer, so the lambda below cannot capture anything;
    // static variables are within its reach without that.
    static std::mutex seenMutex;
    static std::vector<std::string> seen;
    // Static contents outlive the test, so a repeated run in the same process would otherwise
    // count the earlier messages too.
    seen.clear();
    // Installed before the guard is made, so that what the guard hands on arrives here. Messages
    // can come from several threads at once, hence the lock in the handler.
    const QtMessageHandler outer =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString&) {
            std::lock_guard lock(seenMutex);
            seen.emplace_back(context.category ? context.category : "");
        });
    // The threads use this category by reference. It may be a local variable because they are all
    // joined before it goes out of scope.
    const QLoggingCategory platform("qt.qpa.test");
    const QLoggingCategory other("zorbu.test");
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    {
        zorbu::launch::PlatformStartGuard guard;
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&] {
                for (int i = 0; i < kEach; ++i)
                    qCWarning(platform) << "platform" << i;
            });
        // Sent while the threads may still be writing, so a message of another category has to get
        // through in the middle of the held ones.
        qCWarning(other) << "passes at once";
        for (std::thread& t : threads)
            t.join();
        {
            std::lock_guard lock(seenMutex);
            // All threads are joined by now, so every platform message has been made. The exact
            // list proves two things: none of them slipped through, and the other message did not
            // wait for the release.
            EXPECT_EQ(seen, std::vector<std::string>{"zorbu.test"});
        }
        guard.release();
    }
    // The former handler comes back before the count, so later messages no longer change the list
    // and it can be read without the lock.
    qInstallMessageHandler(outer);
    // 4 threads with 200 messages each make 800; a smaller number would mean that messages were
    // lost when several threads wrote at once.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), std::string("qt.qpa.test")), kThreads * kEach);
}

// The surroundings displayProblem() finds, and its answer. The two flags make the loop open real
// listening sockets, so the check has something to connect to.
struct DisplayCase {
    const char* platform;                // QT_QPA_PLATFORM, nullptr: unset
    const char* display;                 // DISPLAY
    bool compositor;                     // a socket listens at $XDG_RUNTIME_DIR/wayland-0
    std::optional<std::string> problem;  // expected part of the line, nullopt: usable
    bool server = false;                 // a socket listens where the X server of ":54321" would
};

TEST(Display, NamesWhatIsMissingInOneLine) {
    const std::filesystem::path runtimeDir =
        std::filesystem::temp_directory_path() / ("zorbu-launch-" + std::to_string(::getpid()));
    // All rows share this directory. A row that puts a socket into it has to take it out again, or
    // the next row would not start without a compositor.
    std::filesystem::create_directories(runtimeDir);
    // A display number no server uses: its socket path does not exist.
    const char* deadDisplay = ":54321";
    // In a list such as "wayland;xcb" one usable entry is enough: with a compositor the dead X
    // display does not matter, and without one the message is about the first entry. What follows
    // a colon, as in "xcb:nograb", does not change which display is checked. ":54321" and
    // "unix:54321.0" mean the same local server.
    const std::vector<DisplayCase> cases = {
        {nullptr, nullptr, false, "DISPLAY is not set"},
        {nullptr, deadDisplay, false, "cannot connect to the X11 display \":54321\""},
        {nullptr, deadDisplay, false, std::nullopt, true},
        {nullptr, "unix:54321.0", false, std::nullopt, true},
        {nullptr, "unix:54321.0", false, "cannot connect"},
        // Only Qt's own connection can check a display elsewhere.
        {nullptr, "far.example:3", false, std::nullopt},
        {"xcb", nullptr, false, "DISPLAY is not set (QT_QPA_PLATFORM=xcb)"},
        {"xcb:nograb", deadDisplay, false, "cannot connect"},
        {"wayland", nullptr, false, "no Wayland compositor at "},
        {"wayland", nullptr, true, std::nullopt},
        {"wayland;xcb", deadDisplay, false, "no Wayland compositor at "},
        {"wayland;xcb", deadDisplay, true, std::nullopt},
        // Platforms without a server are Qt's business.
        {"offscreen", nullptr, false, std::nullopt},
        {"wayland;offscreen", nullptr, false, std::nullopt},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(std::string(c.platform ? c.platform : "(unset)") + " / " +
                     (c.display ? c.display : "(unset)") + (c.compositor ? " / compositor" : ""));
        zorbu::test::ScopedEnvironment env;
        env.set("QT_QPA_PLATFORM", c.platform);
        env.set("DISPLAY", c.display);
        // Without this variable the Wayland socket has its default name, wayland-0, in
        // XDG_RUNTIME_DIR; a value from the tester's own session would lead the check elsewhere.
        env.set("WAYLAND_DISPLAY", nullptr);
        env.set("XDG_RUNTIME_DIR", runtimeDir.c_str());
        const std::string socketPath = (runtimeDir / "wayland-0").string();
        int fd = -1;
        // Binding creates the file and listening makes connections possible. Nobody has to accept
        // them: a connection already succeeds when it enters the queue.
        if (c.compositor) {
            fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            // std::string::copy writes no terminating zero. The structure starts zeroed and its
            // last byte is left out, so the path stays terminated.
            socketPath.copy(addr.sun_path, sizeof addr.sun_path - 1);
            ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
            ASSERT_EQ(::listen(fd, 1), 0);
        }
        int x = -1;
        if (c.server) {
            // An abstract socket, as X servers on Linux offer beside the file.
            x = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            const std::string name = "/tmp/.X11-unix/X54321";
            // An abstract name begins with a zero byte, so the text starts at index 1 and index 0
            // keeps its zero.
            name.copy(addr.sun_path + 1, sizeof addr.sun_path - 2);
            // The length has to be exact, because in an abstract name every byte counts, trailing
            // zeros included. With 2 bytes before sun_path, the zero byte and 21 characters it is
            // 24; sizeof addr would bind a different name.
            const auto length =
                static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
            ASSERT_EQ(::bind(x, reinterpret_cast<const sockaddr*>(&addr), length), 0);
            ASSERT_EQ(::listen(x, 1), 0);
        }
        // Asked while the sockets still listen. They are closed before the first check, because
        // the checks may leave the round early.
        const std::optional<std::string> problem = zorbu::launch::displayProblem();
        if (x >= 0) ::close(x);
        // Closing alone leaves the socket's file behind, and the next bind to that path would
        // fail. The abstract socket above has no file and disappears with its descriptor.
        if (fd >= 0) {
            ::close(fd);
            ::unlink(socketPath.c_str());
        }
        if (!c.problem) {
            // What follows << is evaluated only when the check fails, which is exactly when there
            // is a text to show.
            EXPECT_FALSE(problem) << *problem;
            continue;
        }
        // This has to stop the test, since the lines below dereference the value.
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(*c.problem), std::string::npos) << *problem;
        // rfind with start position 0 can match only at the very beginning, so this asks for a
        // prefix.
        EXPECT_EQ(problem->rfind("zorbu3: ", 0), 0u) << *problem;
        EXPECT_NE(problem->find("The game needs an X11 display."), std::string::npos);
        // The first newline has to be the last character: the message is a single line, and it is
        // terminated.
        EXPECT_EQ(problem->find('\n'), problem->size() - 1) << "one line";
    }
    std::filesystem::remove_all(runtimeDir);
}

}  // namespace

namespace {

// Which parts of an installation exist below a scratch prefix, and what installLayout() has to
// make of them.
struct LayoutCase {
    const char* what;
    bool dataDir;    // <prefix>/share/zorbu3 exists
    bool pdfInData;  // the info document lies there
    bool pdfBeside;  // the info document lies beside the program
    bool installed;
    const char* info;  // expected info document, relative to <prefix>
};

TEST(InstallLayout, InstalledByItsDataFolderAndTheInfoDocumentBesideFirst) {
    // The data folder alone decides about "installed", even when the document is missing from it.
    // A document beside the program wins over the one in the data folder. When there is none at
    // all, the path beside the program is still the answer, so getting a path does not mean that
    // the file exists.
    const std::vector<LayoutCase> cases = {
        {"installed", true, true, false, true, "share/zorbu3/Zorbu3INF.pdf"},
        {"installed, a copy beside", true, true, true, true, "bin/Zorbu3INF.pdf"},
        {"portable copy", false, false, true, false, "bin/Zorbu3INF.pdf"},
        {"installed, document gone", true, false, false, true, "bin/Zorbu3INF.pdf"},
        {"nothing at all", false, false, false, false, "bin/Zorbu3INF.pdf"},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path prefix =
            std::filesystem::temp_directory_path() / ("zorbu-layout-" + std::to_string(::getpid()));
        std::filesystem::remove_all(prefix);
        std::filesystem::create_directories(prefix / "bin");
        // The folder has to come before the document, because an ofstream creates no directories;
        // a row with pdfInData therefore sets dataDir as well.
        if (c.dataDir) std::filesystem::create_directories(prefix / "share/zorbu3");
        auto pdf = [](const std::filesystem::path& p) { std::ofstream(p) << "%PDF-1.4\n"; };
        if (c.pdfInData) pdf(prefix / "share/zorbu3/Zorbu3INF.pdf");
        if (c.pdfBeside) pdf(prefix / "bin/Zorbu3INF.pdf");

        // The argument is the program's own folder, <prefix>/bin, and not the prefix.
        const auto layout =
            zorbu::launch::installLayout(QString::fromStdString((prefix / "bin").string()));
        EXPECT_EQ(layout.installed(), c.installed);
        // Compared as text, so a path such as "bin/../share/zorbu3" would fail although it leads
        // to the same file.
        EXPECT_EQ(layout.infoDocument().toStdString(), (prefix / c.info).string());
        std::filesystem::remove_all(prefix);
    }
}

}  // namespace
