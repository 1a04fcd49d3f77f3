// Runs a test's body in a child without root's file rights.
#include "tests/support/OrdinaryUser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <linux/capability.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zorbu::test {

namespace {

// Set in the child: give up the rights before anything else runs (no thread exists yet).
constexpr char kDrop[] = "ZORBU_TEST_WITHOUT_ROOT_FILE_RIGHTS";
// Set in the child: the file it creates to show that the test did run there.
constexpr char kMark[] = "ZORBU_TEST_RERUN_MARK";

constexpr std::uint32_t kRights = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool capabilities(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

// Whether a program this process starts as uid 0 could get the rights back: they are still
// in the bounding set.
bool inBoundingSet() {
    return ::prctl(PR_CAPBSET_READ, CAP_DAC_OVERRIDE, 0, 0, 0) != 0 ||
           ::prctl(PR_CAPBSET_READ, CAP_DAC_READ_SEARCH, 0, 0, 0) != 0;
}

void dropRootFileRights() {
    // From the bounding set first, so that programs this process starts cannot get them back
    // (this needs CAP_SETPCAP; where it fails, the check below stops the child).
    ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
    ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
    ::prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0);
    __user_cap_data_struct data[2]{};
    if (!capabilities(data)) return;
    data[0].effective &= ~kRights;
    data[0].permitted &= ~kRights;
    data[0].inheritable &= ~kRights;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    ::syscall(SYS_capset, &header, data);
}

[[maybe_unused]] const bool dropped = [] {
    if (std::getenv(kDrop) == nullptr) return false;
    dropRootFileRights();
    // A test run with the rights still reachable would test nothing: stop, so that the
    // parent's test fails.
    if (hasRootFileRights() || inBoundingSet()) {
        std::fputs("cannot give up root's file rights for good (no CAP_SETPCAP?)\n", stderr);
        std::abort();
    }
    return true;
}();

}  // namespace

bool hasRootFileRights() {
    __user_cap_data_struct data[2]{};
    return capabilities(data) && (data[0].effective & kRights) != 0;
}

bool rerunWithoutRootFileRights() {
    if (!hasRootFileRights()) {
        if (const char* mark = std::getenv(kMark)) std::ofstream{mark} << "ran\n";
        return false;
    }
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter =
        std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    const char* tmp = std::getenv("ZORBU_TEST_TMP");
    const std::filesystem::path mark =
        (tmp != nullptr ? std::filesystem::path(tmp) : std::filesystem::temp_directory_path()) /
        ("rerun-" + std::to_string(::getpid()));
    std::filesystem::remove(mark);

    std::vector<std::string> env{std::string(kDrop) + "=1",
                                 std::string(kMark) + "=" + mark.string()};
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, kDrop, std::strlen(kDrop)) != 0 &&
            std::strncmp(*e, kMark, std::strlen(kMark)) != 0)
            env.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe";
    std::string filterArg = filter;
    char* argv[] = {self.data(), filterArg.data(), nullptr};

    std::fflush(stdout);
    std::fflush(stderr);
    pid_t child = 0;
    int status = 0;
    if (::posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, envp.data()) != 0 ||
        ::waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "cannot start the test without root's file rights";
        return true;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the test failed without root's file rights (status " << status << ")";
    EXPECT_TRUE(std::filesystem::exists(mark)) << "the child did not run " << filter;
    std::filesystem::remove(mark);
    return true;
}

}  // namespace zorbu::test
