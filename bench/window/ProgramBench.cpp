// Measures the whole program from outside, as /proc sees it, next to a bare Qt program (one
// precise 50 ms timer repainting a 3-pixel strip, FloorProgram.cpp) run in the same rounds,
// interleaved. For each phase it prints the CPU share of one core, its ratio to the floor
// program, the wake-ups per second (voluntary context switches of all threads), the peak
// resident memory so far and, from /proc/PID/smaps_rollup at the phase's end, Rss, Pss and
// Private_Dirty (the memory that is the program's own); then the start-up time, and beside
// it the floor program's (exec to its first paint: what any Qt window costs to come up).
// Medians over the rounds.
//
// Phases of the game: the start window after its title animation, the game window with no
// game, a running game (shooting 150 ms after each prompt), a paused game (once what was
// under way when it paused has played to its end), the game running on with the sound
// switched off, and that game stopped, with the score list shown.
//
//   program_bench [-s SECONDS_PER_PHASE] [-r ROUNDS] [-p offscreen|xcb|both] [-v] [-u]
//                 [-a DRIVER] [-g PROGRAM]... [-b]
//
// -u measures the start-up alone: each round starts the game, waits for the start window and
// ends it with Escape, without the phases; the floor program only comes up and ends.
//
// -g adds another build's zorbu3_driven (repeatable): every program runs in every round, in
// turn with the others and the floor, and each gets its own table, so two builds are
// compared on the same machine at the same time.
//
// xcb runs on a private Xvfb. -a sets SDL's audio driver; "default" leaves the choice to SDL
// (on a machine without sound it probes its drivers and finds no device). Without -a,
// SDL_AUDIODRIVER stays as set, else "dummy", which plays in real time like a sound card.
// -v adds each thread's wake-ups and CPU share.
//
// -b runs everything with the desktop's accessibility bus on, as for a screen-reader user:
// in a D-Bus session of its own (dbus-run-session) with the AT-SPI bus and registry, Qt's
// bridge switched on, and a reader (python3-pyatspi) listening to every object, window and
// focus event. Without it the session bus is off, so Qt's accessibility is inactive.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "assets/catalogue/Catalogue.h"
#include "bench/window/Shown.h"
#include "tests/support/Xvfb.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::int64_t monotonicNs() {
    return zorbu::bench::nanoseconds(CLOCK_MONOTONIC);
}

void sleepFor(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// What /proc says of every thread of a process at one moment.
struct Snapshot {
    struct Thread {
        std::string name;
        std::uint64_t cpuNs = 0;
        std::uint64_t voluntary = 0;
    };
    std::map<int, Thread> threads;
    std::int64_t at = 0;
};

std::string firstLine(const fs::path& p) {
    std::ifstream f(p);
    std::string s;
    std::getline(f, s);
    return s;
}

Snapshot snapshot(pid_t pid) {
    Snapshot s;
    s.at = monotonicNs();
    std::error_code ec;
    for (const auto& task :
         fs::directory_iterator(fs::path("/proc") / std::to_string(pid) / "task", ec)) {
        Snapshot::Thread t;
        t.name = firstLine(task.path() / "comm");
        std::istringstream(firstLine(task.path() / "schedstat")) >> t.cpuNs;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                t.voluntary = std::strtoull(line.c_str() + 24, nullptr, 10);
        s.threads[std::stoi(task.path().filename().string())] = t;
    }
    return s;
}

// Peak resident memory (VmHWM) in MiB.
double peakRssMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

// The process's resident memory now, from smaps_rollup, in MiB.
struct Memory {
    double rss = 0;
    double pss = 0;
    double privateDirty = 0;
};

Memory memoryOf(pid_t pid) {
    Memory m;
    std::ifstream f("/proc/" + std::to_string(pid) + "/smaps_rollup");
    for (std::string line; std::getline(f, line);) {
        const auto field = [&line](const char* name, double& to) {
            const std::size_t n = std::strlen(name);
            if (line.compare(0, n, name) == 0) to = std::strtod(line.c_str() + n, nullptr) / 1024.0;
        };
        field("Rss:", m.rss);
        field("Pss:", m.pss);
        field("Private_Dirty:", m.privateDirty);
    }
    return m;
}

struct Usage {
    double cpuPercent = 0;
    double wakeups = 0;   // per second
    std::string threads;  // each thread's wake-ups and CPU, the busiest first
};

// Threads that started in between count from zero; threads that ended are lost.
Usage between(const Snapshot& a, const Snapshot& b) {
    const double seconds = static_cast<double>(b.at - a.at) / 1e9;
    Usage u;
    std::map<std::string, std::pair<double, double>> byName;  // wake-ups/s, CPU %
    for (const auto& [tid, t] : b.threads) {
        const auto it = a.threads.find(tid);
        const Snapshot::Thread before = it != a.threads.end() ? it->second : Snapshot::Thread{};
        const double cpu = static_cast<double>(t.cpuNs - before.cpuNs) / 1e9 * 100.0 / seconds;
        const double w = static_cast<double>(t.voluntary - before.voluntary) / seconds;
        u.cpuPercent += cpu;
        u.wakeups += w;
        byName[t.name].first += w;
        byName[t.name].second += cpu;
    }
    std::vector<std::pair<std::pair<double, double>, std::string>> list;
    for (const auto& [name, v] : byName)
        if (v.first >= 0.05 || v.second >= 0.005) list.emplace_back(v, name);
    std::sort(list.rbegin(), list.rend());
    for (const auto& [v, name] : list) {
        char part[96];
        std::snprintf(part, sizeof part, "%s%s %.1f/s %.2f %%", u.threads.empty() ? "" : ", ",
                      name.c_str(), v.first, v.second);
        u.threads += part;
    }
    return u;
}

// A child with its standard input and output on pipes.
class Child {
public:
    Child(const std::vector<std::string>& argv) {
        int in[2];
        int out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
            std::perror("pipe");
            std::exit(1);
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        started_ = monotonicNs();
        if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) {
            std::perror(args[0]);
            std::exit(1);
        }
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        to_ = in[1];
        from_ = out[0];
    }
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(to_);
        close(from_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    std::int64_t started() const { return started_; }

    void send(const std::string& command) {
        const std::string line = command + "\n";
        if (write(to_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            std::perror("write");
    }

    // The next line the child prints, or nothing within the time.
    std::optional<std::string> line(double seconds) {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            if (const auto nl = buffer_.find('\n'); nl != std::string::npos) {
                std::string l = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return l;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd p{from_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char b[256];
            const ssize_t n = read(from_, b, sizeof b);
            if (n <= 0) return std::nullopt;
            buffer_.append(b, static_cast<std::size_t>(n));
        }
    }

    // Waits for the child to end; its exit code, or -1 when it had to be killed.
    int finish(double seconds) {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        while (Clock::now() < until) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            sleepFor(0.02);
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        return -1;
    }

    void terminate() {
        kill(pid_, SIGTERM);
        finish(5);
    }

private:
    pid_t pid_ = -1;
    int to_ = -1;
    int from_ = -1;
    std::int64_t started_ = 0;
    std::string buffer_;
};

// Samples the child's threads for a number of seconds.
Usage measure(const Child& c, double seconds) {
    const Snapshot a = snapshot(c.pid());
    sleepFor(seconds);
    return between(a, snapshot(c.pid()));
}

// Waits, at most `seconds`, until a second passes with the child hardly waking (at most 3
// wake-ups of all its threads).
void settle(const Child& c, double seconds) {
    for (double waited = 0; waited < seconds; waited += 1)
        if (measure(c, 1).wakeups <= 3) return;
}

struct Phase {
    std::vector<double> cpu, wakeups, peak, rss, pss, privateDirty;
    std::string threads;  // of the last round
    void add(const Usage& u, pid_t pid) {
        cpu.push_back(u.cpuPercent);
        wakeups.push_back(u.wakeups);
        peak.push_back(peakRssMiB(pid));
        const Memory m = memoryOf(pid);
        rss.push_back(m.rss);
        pss.push_back(m.pss);
        privateDirty.push_back(m.privateDirty);
        threads = u.threads;
    }
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Options {
    double seconds = 10;
    int rounds = 3;
    std::vector<std::string> platforms{"offscreen", "xcb"};
    bool verbose = false;
    bool startupOnly = false;
    std::vector<std::string> others;  // further games (-g), beside this build's
    bool accessibilityBus = false;    // -b
};

// The listening reader for -b: counts the events it gets and writes the count to the file
// named by its argument once a second.
constexpr const char* kReader = R"(
import sys, pyatspi
from gi.repository import GLib
seen = [0]
def count(event):
    seen[0] += 1
pyatspi.Registry.registerEventListener(count, "object", "window", "focus")
def save():
    with open(sys.argv[1], "w") as f:
        f.write(str(seen[0]))
    return True
GLib.timeout_add(1000, save)
pyatspi.Registry.start()
)";

struct Results {
    std::map<std::string, Phase> phases;
    std::vector<double> startupMs, startupCpuMs, exitCodes;
};

const char* const kPhases[] = {
    "floor program", "start window idle",       "game window idle",       "running game",
    "paused game",   "running game, sound off", "played game, list shown"};

// The child's first paint, from the "shown" line it says then: milliseconds since it was
// started, and of CPU time used until then.
struct FirstPaint {
    double ms = 0;
    double cpuMs = 0;
};
std::optional<FirstPaint> firstPaint(Child& c) {
    const auto line = c.line(30);
    long long at = 0;
    long long cpu = 0;
    if (!line || std::sscanf(line->c_str(), "shown %lld %lld", &at, &cpu) != 2) return std::nullopt;
    return FirstPaint{static_cast<double>(at - c.started()) / 1e6, static_cast<double>(cpu) / 1e6};
}

// A copy of a program, written out to the disk before it runs: pages of a file still waiting
// to be written count as the mapping process's Private_Dirty, which would add the program
// file's size to the memory it is measured to hold.
void copyProgram(const fs::path& from, const fs::path& to) {
    fs::copy_file(from, to);
    const int fd = open(to.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || fsync(fd) != 0) std::perror(to.c_str());
    if (fd >= 0) close(fd);
}

// One run of the game through every phase.
void playOnce(const Options& o, const fs::path& game, Results& r) {
    Child c({game.string()});
    const auto shown = firstPaint(c);
    if (!shown) {
        std::fprintf(stderr, "program_bench: the start window did not show\n");
        return;
    }
    // The start window plays its start cue and waits 300 ms before it first shows.
    const double designed = zorbu::assets::findCue("start")->lengthMs + 300.0;
    r.startupMs.push_back(shown->ms - designed);
    r.startupCpuMs.push_back(shown->cpuMs);
    if (o.startupOnly) {
        c.send("quit");
        r.exitCodes.push_back(c.finish(10));
        return;
    }

    sleepFor(3);  // the title animation ends about 1.6 s after the window shows
    r.phases["start window idle"].add(measure(c, o.seconds), c.pid());
    c.send("continue");
    sleepFor(2.5);
    r.phases["game window idle"].add(measure(c, o.seconds), c.pid());
    c.send("enter");
    sleepFor(1);
    r.phases["running game"].add(measure(c, o.seconds), c.pid());
    c.send("pause");
    sleepFor(1);
    // A sequence under way when the pause came plays to its end (a long one, such as many
    // balls going one by one with a cue each, takes seconds): the paused game is measured
    // once it has settled.
    settle(c, 30);
    r.phases["paused game"].add(measure(c, o.seconds), c.pid());
    c.send("pause");
    sleepFor(1);
    c.send("sound");  // off: the device closes once the last cue has been quiet for 3 s
    sleepFor(3.5);
    r.phases["running game, sound off"].add(measure(c, o.seconds), c.pid());
    c.send("enter");  // stop: the result goes into the list, which opens
    sleepFor(2);
    r.phases["played game, list shown"].add(measure(c, 1), c.pid());
    c.send("quit");
    r.exitCodes.push_back(c.finish(10));
}

// The floor's start-up is exec to its first paint; it has no designed wait.
void floorOnce(const Options& o, const fs::path& floor, Results& r) {
    Child c({floor.string()});
    if (const auto shown = firstPaint(c)) {
        r.startupMs.push_back(shown->ms);
        r.startupCpuMs.push_back(shown->cpuMs);
    }
    if (o.startupOnly) {
        c.terminate();
        return;
    }
    sleepFor(1);
    r.phases["floor program"].add(measure(c, o.seconds), c.pid());
    c.terminate();
}

void printRange(const char* what, const std::vector<double>& v) {
    if (v.empty()) return;
    std::printf("%s%.1f (%.1f to %.1f)", what, median(v), *std::min_element(v.begin(), v.end()),
                *std::max_element(v.begin(), v.end()));
}

void report(const std::string& platform, const std::string& game, const Options& o,
            const Results& floor, const Results& r) {
    const auto floorPhase = floor.phases.find("floor program");
    const double floorCpu = floorPhase != floor.phases.end() ? median(floorPhase->second.cpu) : 0.0;
    if (o.startupOnly) {
        std::printf("\n%s, %s, %d start-ups (medians, ranges)\n", platform.c_str(), game.c_str(),
                    o.rounds);
    } else {
        std::printf("\n%s, %s, %d rounds, %.0f s a phase (medians; memory in MiB)\n",
                    platform.c_str(), game.c_str(), o.rounds, o.seconds);
        std::printf("  %-28s %6s %7s %10s %6s %6s %6s %8s\n", "phase", "CPU %", "/ floor",
                    "wake-ups/s", "peak", "Rss", "Pss", "Pr.Dirty");
    }
    for (const char* name : kPhases) {
        const bool isFloor = std::strcmp(name, "floor program") == 0;
        const Results& from = isFloor ? floor : r;
        const auto it = from.phases.find(name);
        if (it == from.phases.end()) continue;
        const Phase& p = it->second;
        const double cpu = median(p.cpu);
        std::printf("  %-28s %6.2f %7.2f %10.1f %6.1f %6.1f %6.1f %8.2f\n", name, cpu,
                    floorCpu > 0 ? cpu / floorCpu : 0.0, median(p.wakeups), median(p.peak),
                    median(p.rss), median(p.pss), median(p.privateDirty));
        if (o.verbose && !p.threads.empty()) std::printf("    threads: %s\n", p.threads.c_str());
    }
    if (!r.startupMs.empty()) {
        printRange(
            "  start-up: real work (exec to the start window's first paint, less the "
            "start cue and the 300 ms wait) ",
            r.startupMs);
        printRange(" ms, CPU ", r.startupCpuMs);
        std::printf(" ms\n");
    }
    if (!floor.startupMs.empty()) {
        printRange("  floor program start-up: (exec to its first paint) ", floor.startupMs);
        printRange(" ms, CPU ", floor.startupCpuMs);
        std::printf(" ms\n");
    }
    if (!r.startupMs.empty() && !floor.startupMs.empty()) {
        const double over = median(r.startupMs) - median(floor.startupMs);
        std::vector<double> worst(r.startupMs);
        std::printf("  start-up over the floor: %+.1f ms (median), %+.1f ms (slowest)\n", over,
                    *std::max_element(worst.begin(), worst.end()) - median(floor.startupMs));
    }
    bool clean = true;
    for (double e : r.exitCodes)
        clean = clean && e == 0;
    if (!clean) std::printf("  the program did not always end cleanly with Escape\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Options o;
    const char* driver = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "-s" && i + 1 < argc) {
            o.seconds = std::max(1.0, std::atof(argv[++i]));
        } else if (a == "-r" && i + 1 < argc) {
            o.rounds = std::max(1, std::atoi(argv[++i]));
        } else if (a == "-p" && i + 1 < argc) {
            const std::string p = argv[++i];
            o.platforms = p == "both" ? std::vector<std::string>{"offscreen", "xcb"}
                                      : std::vector<std::string>{p};
        } else if (a == "-a" && i + 1 < argc) {
            driver = argv[++i];
        } else if (a == "-g" && i + 1 < argc) {
            o.others.emplace_back(argv[++i]);
        } else if (a == "-v") {
            o.verbose = true;
        } else if (a == "-u") {
            o.startupOnly = true;
        } else if (a == "-b") {
            o.accessibilityBus = true;
        } else {
            std::fprintf(stderr,
                         "usage: program_bench [-s SECONDS_PER_PHASE] [-r ROUNDS] "
                         "[-p offscreen|xcb|both] [-v] [-u] [-a DRIVER|default] [-g PROGRAM]... "
                         "[-b]\n");
            return 2;
        }
    }
    // -b: the whole run again inside a session bus of its own, which ends with it.
    if (o.accessibilityBus && std::getenv("ZORBU_BENCH_SESSION") == nullptr) {
        setenv("ZORBU_BENCH_SESSION", "1", 1);
        const std::string self = fs::read_symlink("/proc/self/exe").string();
        std::vector<char*> args{const_cast<char*>("dbus-run-session"), const_cast<char*>("--"),
                                const_cast<char*>(self.c_str())};
        for (int i = 1; i < argc; ++i)
            args.push_back(argv[i]);
        args.push_back(nullptr);
        execvp(args[0], args.data());
        std::perror("dbus-run-session");
        return 1;
    }
    char pattern[] = "/tmp/program_bench.XXXXXX";
    const char* tmp = mkdtemp(pattern);
    if (tmp == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path work(tmp);
    // The floor program and this build's game lie beside this one. Each game gets a copy of
    // its program in a private folder, so the settings file it writes beside itself starts
    // absent and the single-instance socket is its own.
    const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path floor = here / "floor_program";
    struct Game {
        std::string label;
        fs::path program;
        Results results;
    };
    std::vector<Game> games;
    std::vector<fs::path> sources{here / "zorbu3_driven"};
    for (const std::string& other : o.others)
        sources.push_back(fs::absolute(other));
    for (std::size_t g = 0; g < sources.size(); ++g) {
        const fs::path folder = work / ("game" + std::to_string(g));
        fs::create_directories(folder);
        copyProgram(sources[g], folder / "zorbu3");
        games.push_back({sources[g].string(), folder / "zorbu3", {}});
    }
    setenv("XDG_RUNTIME_DIR", tmp, 1);
    setenv("XDG_CONFIG_HOME", (work / "config").c_str(), 1);
    std::optional<Child> accessibilityBus;
    std::optional<Child> reader;
    const fs::path readerCount = work / "reader-events";
    if (o.accessibilityBus) {
        setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
        accessibilityBus.emplace(
            std::vector<std::string>{"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"});
        sleepFor(0.5);
        reader.emplace(
            std::vector<std::string>{"/usr/bin/python3", "-c", kReader, readerCount.string()});
        sleepFor(1);
    } else {
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    }
    if (driver != nullptr && std::strcmp(driver, "default") == 0)
        unsetenv("SDL_AUDIODRIVER");
    else
        setenv("SDL_AUDIODRIVER", driver != nullptr ? driver : "dummy", driver != nullptr);
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    std::printf("program_bench: %zu game(s) against the floor program; SDL audio driver %s\n",
                games.size(), chosen != nullptr && *chosen != '\0' ? chosen : "SDL's default");
    std::printf("program_bench: accessibility bus %s\n",
                o.accessibilityBus ? "on, a reader listening to every event" : "off");

    for (const std::string& platform : o.platforms) {
        std::optional<zorbu::test::Xvfb> x;
        if (platform == "xcb") {
            x.emplace(1920, 1080, (work / "xvfb.log").string());
            if (x->display().empty()) {
                std::ifstream f(work / "xvfb.log");
                std::printf("\nxcb: no Xvfb, skipped: %s\n",
                            std::string(std::istreambuf_iterator<char>(f), {}).c_str());
                continue;
            }
            setenv("DISPLAY", x->display().c_str(), 1);
        }
        setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
        Results floorResults;
        for (Game& g : games)
            g.results = {};
        for (int round = 0; round < o.rounds; ++round) {
            // Interleaved, the order turning each round, so a drift of the machine meets all.
            const std::size_t n = games.size() + 1;
            for (std::size_t k = 0; k < n; ++k) {
                const std::size_t which = (k + static_cast<std::size_t>(round)) % n;
                if (which == games.size()) {
                    floorOnce(o, floor, floorResults);
                    continue;
                }
                playOnce(o, games[which].program, games[which].results);
                std::error_code ec;
                fs::remove(games[which].program.parent_path() / "ZB3_MRK", ec);
            }
        }
        for (const Game& g : games)
            report(platform, g.label, o, floorResults, g.results);
    }
    if (o.accessibilityBus) {
        sleepFor(1.2);
        std::ifstream f(readerCount);
        long long events = 0;
        f >> events;
        std::printf("\nthe reader received %lld events from all programs of the run\n", events);
        // Asked to end, the launcher takes its bus down with it.
        reader->terminate();
        accessibilityBus->terminate();
    }
    std::error_code ec;
    fs::remove_all(work, ec);
    return 0;
}
