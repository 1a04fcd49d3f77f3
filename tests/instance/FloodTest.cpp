// The real program under a flood of silent connections to its single-instance socket: it
// keeps its descriptors, and the session's SIGTERM still saves the results.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Has to match the name the program gives its socket, since the test finds the socket by this
// path; the user id is appended below.
constexpr char kName[] = "0CB49894-20260807-QVX-3E58B9D5207C";
// More than the 1024 descriptors the game is allowed, so keeping every connection open would
// exhaust them.
constexpr int kFlood = 1100;
constexpr int kPerFlooder = 400;  // each flooding process stays within a normal limit

// A file that cannot be opened reads as an empty string, which then fails the substring checks.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are written out before the
// game starts.
void spit(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

int openDescriptors(pid_t pid) {
    std::error_code ec;
    int n = 0;
    // The error_code overloads keep a process that has just ended from throwing here; an
    // unreadable directory counts as 0.
    for (auto it = fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec);
         !ec && it != fs::directory_iterator(); it.increment(ec))
        ++n;
    return n;
}

// A process that makes `count` connections to `socketPath`, says nothing on them and holds
// them until it is killed. Writes one byte to `ready` once they are all made (or failed).
pid_t flooder(const std::string& socketPath, int count, int ready) {
    // The child never returns from here, otherwise it would run the rest of the test as a second
    // copy.
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size());
    std::vector<int> held;
    for (int i = 0; i < count; ++i) {
        // Non-blocking, so that a full backlog makes connect fail at once instead of hanging the
        // flooder.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (fd < 0) break;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            // A failed connection is not retried; it leaves held shorter than count, and the byte
            // reported below becomes 0.
            continue;
        }
        held.push_back(fd);
    }
    const char made = static_cast<char>(held.size() == static_cast<std::size_t>(count));
    [[maybe_unused]] const ssize_t n = ::write(ready, &made, 1);
    for (;;)
        ::pause();
}

TEST(Flood, SilentConnectionsNeitherTakeTheDescriptorsNorCostTheSave) {
    const char* base = std::getenv("ZORBU_TEST_TMP");
    fs::path root = base ? fs::path(base) : fs::temp_directory_path();
    fs::create_directories(root);
    // mkdtemp replaces the X's in place, so the string itself holds the folder's name afterwards.
    std::string pattern = (root / "flood-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const fs::path program = dir / "prog";
    const fs::path runtime = dir / "run";
    const fs::path config = dir / "config" / "zorbu3";
    fs::create_directories(program);
    fs::create_directories(config);
    fs::create_directories(dir / "home");
    fs::create_directory(runtime);
    // The program listens only in a runtime directory private to its user; with wider rights no
    // socket would appear.
    fs::permissions(runtime, fs::perms::owner_all);
    // The program runs from a copy, so the score list beside it is the test's own.
    fs::copy_file(ZORBU_PROGRAM, program / "zorbu3");

    // An old list beside the program and a result kept in the configuration folder by a run
    // that could not write there: this run merges them and must save the merged list.
    spit(program / "ZB3_MRK",
         "[Setup]\nTon=1\nStf=1\nN1=alt\nD1=01.01.2024\nP1=00050\nS1=niedrig\n");
    spit(config / "ZB3_MRK",
         "[Setup]\nTon=1\nStf=1\nN1=anna\nD1=01.02.2024\nP1=00212\nS1=niedrig\n");

    const std::string errPath = (dir / "stderr").string();
    const pid_t game = ::fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        // As in a desktop session: 1024 descriptors.
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        // The soft limit may not exceed the hard one, which can be below 1024.
        limit.rlim_cur = std::min<rlim_t>(1024, limit.rlim_max);
        ::setrlimit(RLIMIT_NOFILE, &limit);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(err, STDERR_FILENO);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        ::setenv("HOME", (dir / "home").c_str(), 1);
        const std::string exe = (program / "zorbu3").string();
        ::execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }

    const std::string socketPath =
        (runtime / (std::string(kName) + "-" + std::to_string(::getuid()))).string();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    struct stat info {};
    // While stat fails, info keeps its zeros, so a timeout shows up in the check below as
    // something that is no socket.
    while (::stat(socketPath.c_str(), &info) != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(S_ISSOCK(info.st_mode)) << "the game does not listen";

    // Created after the game was forked, so the game does not inherit the pipe and its descriptor
    // count stays its own.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    std::vector<pid_t> flooders;
    // 1100 connections make three processes, with 400, 400 and 300.
    for (int made = 0; made < kFlood; made += kPerFlooder)
        flooders.push_back(flooder(socketPath, std::min(kPerFlooder, kFlood - made), ready[1]));
    bool allMade = true;
    for (std::size_t i = 0; i < flooders.size(); ++i) {
        char made = 0;
        // The read stands first in the condition, so each flooder's byte is waited for even after
        // one has reported a failure.
        allMade = ::read(ready[0], &made, 1) == 1 && made && allMade;
    }
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_TRUE(allMade) << "not every connection could be made";

    // Long enough for several rounds of calls that time out.
    int most = 0;
    for (int i = 0; i < 25; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // The peak counts, not the last sample: calls are opened and dropped in turn during these
        // 2.5 seconds.
        most = std::max(most, openDescriptors(game));
    }
    EXPECT_LT(most, 100) << "the calls take the game's descriptors";

    ::kill(game, SIGTERM);
    // -1 reads as neither exited nor signalled, which is how a game still running after the
    // deadline is recognised below.
    int status = -1;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (::waitpid(game, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!WIFEXITED(status) && !WIFSIGNALED(status)) {
        ::kill(game, SIGKILL);
        ::waitpid(game, &status, 0);
    }
    // The flooders live until the game has ended, so its shutdown and save happen with the
    // connections still pressing.
    for (pid_t pid : flooders) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }

    // A game that did not handle SIGTERM would be reported as signalled, not as exited with 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    const std::string saved = slurp(program / "ZB3_MRK");
    // The two lists are merged by points: the kept 212 takes first place and the old 50 moves to
    // second.
    EXPECT_THAT(saved, ::testing::HasSubstr("P1=00212\n"));
    EXPECT_THAT(saved, ::testing::HasSubstr("P2=00050\n"));
    // Once merged, the kept result is cleared from the configuration folder's file.
    EXPECT_THAT(slurp(config / "ZB3_MRK"), ::testing::HasSubstr("P1=00000\n"));
    const std::string err = slurp(errPath);
    EXPECT_THAT(err, ::testing::HasSubstr("zorbu3: merged 1 result kept in " +
                                          (config / "ZB3_MRK").string() + " into " +
                                          (program / "ZB3_MRK").string() + "\n"));
    // The system's message for EMFILE: it would show that the game ran out of descriptors between
    // two samples.
    EXPECT_THAT(err, ::testing::Not(::testing::HasSubstr("Too many open files")));
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
