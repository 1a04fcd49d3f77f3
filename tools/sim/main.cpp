// zorbu-sim: plays seeded games on the simulated clock, with a random or a scripted
// player, checking the game's invariants after every event.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/sim/Players.h"
#include "game/sim/SimHost.h"

namespace {

using zorbu::sim::Action;
using zorbu::sim::Checker;
using zorbu::sim::Ending;
using zorbu::sim::ScriptLine;
using zorbu::sim::SimSession;

// Reads the options, an optional script and an optional log file, then plays the games one after
// another. Each game gets a fresh SimSession and a Checker on it; actions are sent through the
// checker, run() advances the virtual clock, and result and violations are read after finish().
// Bad input ends the program with 2 before the first game, while violations only set the exit
// status once the summary is out.
constexpr const char* kHelp =
    "Usage: zorbu-sim [options]\n"
    "Plays seeded games of Zorbu 3 without a window, on a virtual clock, and checks the\n"
    "game's invariants after every event. Prints one line per game; exits 1 on any\n"
    "violation, 2 on bad options or a bad script.\n"
    "\n"
    "  -n, --games N     number of games (default 1)\n"
    "  -s, --seed S      seed of the first game; game k uses S + k (default 1)\n"
    "  -f, --script FILE play FILE instead of the random player\n"
    "  -l, --log FILE    write every call across the game's seam to FILE\n"
    "  -q, --quiet       print only the summary and violations\n"
    "  -h, --help        this text\n"
    "\n"
    "Script: one action a line, '<virtual ms> <action>', '#' starts a comment.\n"
    "Actions: start (the start command, as Enter), click (the lit emitter; ignored when\n"
    "none is lit), pause (the pause button), list (the score-list button), close (close\n"
    "the score list), minimise, restore, escape, exit (the exit button). The sound is\n"
    "on and the difficulty is 1 for scripted games.\n"
    "\n"
    "Random player: starts a game at once, clicks the lit emitter after a random delay\n"
    "(mostly when it matches), sometimes pauses, opens the score list, minimises, stops,\n"
    "or leaves with Escape or the exit button. After a game that ended on its own or by\n"
    "Stoppen it closes the list, clears the board and starts again to check that the\n"
    "next game starts, and starts clean.\n";

// An empty script path selects the random player and an empty log path means no log.
struct Options {
    long games = 1;
    std::uint32_t seed = 1;
    std::string script;
    std::string log;
    bool quiet = false;
};

// The remainder is padded to three digits, so 61005 ms becomes "61.005 s" and not "61.5 s".
std::string clockText(std::uint64_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%llu.%03llu s", static_cast<unsigned long long>(ms / 1000),
                  static_cast<unsigned long long>(ms % 1000));
    return text;
}

// One game's line of the report.
void printGame(std::uint32_t seed, const zorbu::sim::Result& e) {
    std::cout << "seed " << seed << "  ending " << zorbu::sim::endingName(e.ending) << "  score "
              << e.punkte << "  rows " << e.rowsAdded << "  hits " << e.hits << "  misses "
              << e.misses << "  clock " << e.clock << "  at " << clockText(e.ms) << "\n";
}

// Runs the session until the program ends, the game is over and nothing the player
// planned is left, or the virtual clock reaches `until`.
void run(SimSession& s, const Checker& p, std::uint64_t until, std::uint64_t lastAction) {
    while (s.loop.now() < until && !s.host.isEnding()) {
        // A finished game alone does not end the run: a script may hold later actions, such as
        // another start, and a running timer may still have work to do.
        if (p.gameOver() && s.loop.now() >= lastAction && !s.host.anyTimerRunning()) break;
        // When runNext reports false the loop gives up, since now() might otherwise never reach
        // the limit.
        if (!s.loop.runNext()) break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Captures i by reference and advances it, so the loop does not read the value as an
        // option: for "-n 5" it returns "5" and parsing goes on after it. It must be called just
        // once per option.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "zorbu-sim: " << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        try {
            if (a == "-h" || a == "--help") {
                std::cout << kHelp;
                return 0;
            } else if (a == "-n" || a == "--games") {
                o.games = std::stol(value());
            } else if (a == "-s" || a == "--seed") {
                o.seed = static_cast<std::uint32_t>(std::stoul(value()));
            } else if (a == "-f" || a == "--script") {
                o.script = value();
            } else if (a == "-l" || a == "--log") {
                o.log = value();
            } else if (a == "-q" || a == "--quiet") {
                o.quiet = true;
            } else {
                std::cerr << "zorbu-sim: unknown option " << a << " (see --help)\n";
                return 2;
            }
        } catch (const std::exception&) {
            // std::stol and std::stoul throw on text that is no number or is out of range; both
            // exceptions end up here.
            std::cerr << "zorbu-sim: bad value for " << a << "\n";
            return 2;
        }
    }
    // This check also keeps the mean at the end from dividing by zero.
    if (o.games < 1) {
        std::cerr << "zorbu-sim: --games must be at least 1\n";
        return 2;
    }

    // Stays empty without --script, which is what selects the random player in the game loop.
    std::vector<ScriptLine> script;
    if (!o.script.empty()) {
        std::ifstream in(o.script);
        if (!in) {
            std::cerr << "zorbu-sim: cannot read " << o.script << "\n";
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (!zorbu::sim::parseScript(text.str(), script, error)) {
            std::cerr << "zorbu-sim: " << o.script << ": " << error << "\n";
            return 2;
        }
    }
    // Lives outside the game loop because each session's host is handed the raw pointer; the
    // stream has to outlast them all.
    std::unique_ptr<std::ofstream> log;
    if (!o.log.empty()) {
        log = std::make_unique<std::ofstream>(o.log);
        if (!*log) {
            std::cerr << "zorbu-sim: cannot write " << o.log << "\n";
            return 2;
        }
    }

    long withViolations = 0;
    long scoreSum = 0;
    for (long k = 0; k < o.games; ++k) {
        // With -s 10 -n 3 the games use seeds 10, 11 and 12. The sum is unsigned, so it wraps to 0
        // after 4294967295.
        const std::uint32_t seed = o.seed + static_cast<std::uint32_t>(k);
        SimSession s(seed);
        s.host.recordCues(false);
        if (log) {
            *log << "# game " << k + 1 << " seed " << seed << "\n";
            s.host.setLog(log.get());
        }
        // Declared after the session it works on, so it is destroyed first.
        Checker p(s);

        if (script.empty()) {
            zorbu::sim::RandomPlayer player(s, p, seed);
            player.play();
            // The limit is one hour of virtual time. A lastAction of 0 lets the run stop as soon
            // as the game is over and no timer is running.
            run(s, p, 3'600'000, 0);
            // Kept as a copy because the follow-up game below changes what p.result() reports.
            const zorbu::sim::Result first = p.result();
            if (!s.host.isEnding() && p.gameOver()) {
                // The next game must start clean: close the list, clear, start, leave.
                s.host.onEmitterShown = nullptr;
                // The hook and the player are shut off before the next game starts, so that the
                // player does not act in it.
                player.stop();
                p.nextGame();
                p.send(Action::escape);
            } else if (!s.host.isEnding() && !p.gameOver()) {
                p.send(Action::escape);
                // first was taken before the escape was sent, so that escape cannot pass for an
                // ending of the game's own.
                if (first.ending == Ending::none)
                    std::cerr << "seed " << seed << ": game stalled\n";
            }
            p.finish();
            // An escape that merely closed the follow-up game must not replace the real result: if
            // the first game had an ending and the last one is escape, the first is reported. If
            // the first had none, the escape's result stands.
            const auto& e = p.result().ending == Ending::escape && first.ending != Ending::none
                                ? first
                                : p.result();
            scoreSum += e.punkte;
            if (!o.quiet) printGame(seed, e);
        } else {
            s.setDifficulty(1);
            std::uint64_t last = 0;
            for (const ScriptLine& z : script) {
                const Action a = z.action;
                // The action is captured by value; p is captured by reference and must outlive the
                // run() below, which plays the scheduled calls.
                s.loop.schedule(z.ms, [&p, a] { p.send(a); });
                // Takes the latest time whatever the order of the lines: 500 followed by 200 gives
                // 500.
                last = std::max(last, z.ms);
            }
            // Leaves an hour of virtual time after the last action; with last = 5000 the limit is
            // 3605000.
            run(s, p, last + 3'600'000, last);
            p.finish();
            const auto& e = p.result();
            scoreSum += e.punkte;
            if (!o.quiet) printGame(seed, e);
        }
        if (!p.violations().empty()) {
            // Counts games, not violations: a game with three of them adds one here and prints
            // three lines, even with --quiet.
            ++withViolations;
            for (const std::string& v : p.violations()) {
                std::cout << "seed " << seed << "  VIOLATION " << v << "\n";
            }
        }
        // Flushed after each game, so the log of finished games is written out even if a later one
        // crashes.
        if (log) log->flush();
    }
    // The mean is an integer division that drops the fraction: a sum of 7 over 2 games prints 3.
    std::cout << o.games << " games, " << withViolations << " with violations, mean score "
              << scoreSum / o.games << "\n";
    return withViolations == 0 ? 0 : 1;
}
