// The script reader, the invariant checker, the random player and the sure shot.
#include "game/sim/Players.h"

#include <array>
#include <charconv>
#include <sstream>

namespace zorbu::sim {

using game::Timer;

namespace {

constexpr std::array<std::pair<Action, const char*>, 9> kActions{{
    {Action::start, "start"},
    {Action::click, "click"},
    {Action::pause, "pause"},
    {Action::list, "list"},
    {Action::close, "close"},
    {Action::minimise, "minimise"},
    {Action::restore, "restore"},
    {Action::escape, "escape"},
    {Action::exit, "exit"},
}};

bool matches(const SimSession& s) {
    const game::GameState& st = s.game.state();
    return st.kugel(st.ss * 3 + 1, 0) == st.w3;
}

}  // namespace

const char* actionName(Action a) {
    for (const auto& [action, name] : kActions) {
        if (action == a) return name;
    }
    return "?";
}

const char* endingName(Ending e) {
    switch (e) {
        case Ending::none:
            return "none";
        case Ending::boardFull:
            return "board-full";
        case Ending::timeUp:
            return "time-up";
        case Ending::stopped:
            return "stopped";
        case Ending::escape:
            return "escape";
        case Ending::exit:
            return "exit";
    }
    return "?";
}

bool parseScript(const std::string& text, std::vector<ScriptLine>& lines, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        std::string time, word, extra;
        if (!(fields >> time)) continue;  // blank or comment only
        std::uint64_t ms = 0;
        const auto [end, ec] = std::from_chars(time.data(), time.data() + time.size(), ms);
        if (ec != std::errc() || end != time.data() + time.size()) {
            error = "line " + std::to_string(number) + ": bad time '" + time + "'";
            return false;
        }
        if (!(fields >> word)) {
            error = "line " + std::to_string(number) + ": action missing";
            return false;
        }
        if (fields >> extra) {
            error = "line " + std::to_string(number) + ": unexpected '" + extra + "'";
            return false;
        }
        bool found = false;
        for (const auto& [action, name] : kActions) {
            if (word == name) {
                lines.push_back(ScriptLine{ms, action});
                found = true;
            }
        }
        if (!found) {
            error = "line " + std::to_string(number) + ": unknown action '" + word + "'";
            return false;
        }
    }
    return true;
}

// --- Checks ---------------------------------------------------------------------------------

Checker::Checker(SimSession& s) : s_(s) {
    s_.loop.setAfterEvent([this] { check(); });
}

void Checker::violation(const std::string& what) {
    if (violations_.size() < 20) {
        violations_.push_back("at " + std::to_string(s_.loop.now()) + " ms: " + what);
    }
}

void Checker::record(Ending e) {
    const game::GameState& st = s_.game.state();
    result_ =
        Result{e, st.punkte, st.rowsAdded, st.hits, st.misses, s_.host.label3(), s_.loop.now()};
}

bool Checker::send(Action a) {
    SimHost& h = s_.host;
    const bool running = s_.game.state().lauf;
    const bool ready = h.button(game::TextButton::start).text == "Start";
    const bool begins = a == Action::start && !running && ready;
    if (begins) over_ = false;  // the game that begins now runs its timers
    // A game being stopped has not entered its result until the stop's own entry.
    const bool open = running || (stopping_ && h.entries().size() == entriesBeforeStop_);
    bool delivered = false;
    switch (a) {
        case Action::start:
            if (running) {
                stopping_ = true;
                entriesBeforeStop_ = h.entries().size();
            }
            delivered = h.keyUp(13);
            if (running) stopping_ = false;
            break;
        case Action::click:
            delivered = h.clickEmitter();
            break;
        case Action::pause:
            delivered = h.clickPause();
            break;
        case Action::list:
            delivered = h.clickScoreList();
            break;
        case Action::close:
            delivered = h.closeScoreList();
            break;
        case Action::minimise:
            delivered = h.clickMinimise();
            break;
        case Action::restore:
            delivered = h.clickRestore();
            break;
        case Action::escape:
            delivered = h.keyUp(27);
            if (delivered && !over_) record(Ending::escape);
            break;
        case Action::exit:
            delivered = h.clickExit();
            if (delivered && open) {
                ++entriesExpected_;
                record(Ending::exit);
            }
            break;
    }
    if (begins && delivered && s_.game.state().lauf) {
        checkNewGame();
    }
    check();
    return delivered;
}

void Checker::nextGame() {
    SimHost& h = s_.host;
    auto mustRun = [&] {
        if (!h.isEnding() && !s_.game.state().lauf) {
            violation("the next game does not start (start button reads '" +
                      h.button(game::TextButton::start).text + "')");
        }
    };
    send(Action::close);
    // "Neu" clears the board and the next press starts; a board the player already
    // cleared starts at once (and the second press stops that game again).
    const bool cleared = h.button(game::TextButton::start).text == "Neu";
    send(Action::start);
    if (!cleared) mustRun();
    send(Action::start);
    if (cleared) mustRun();
}

void Checker::checkNewGame() {
    const game::GameState& st = s_.game.state();
    SimHost& h = s_.host;
    over_ = false;
    // The start input returned: the first row is in and nothing else has happened yet.
    if (st.stelle != 1 || st.punkte != 5 || st.rowsAdded != 1 || st.value != 0) {
        violation("new game not clean: stelle " + std::to_string(st.stelle) + ", punkte " +
                  std::to_string(st.punkte) + ", value " + std::to_string(st.value));
    }
    if (h.labelP() != "00005" || h.label3() != "00:00" || h.panelVisible()) {
        violation("new game shows '" + h.labelP() + "' '" + h.label3() + "'");
    }
    for (int line = 0; line < game::hoch; ++line) {
        for (int column = 0; column < game::breit; ++column) {
            const CellPicture b = h.cell(column, line);
            if (line == 0 ? (b < 0 || b > 2) : b != kEmpty) {
                violation("new game: leftover at cell " + std::to_string(column) + "," +
                          std::to_string(line));
                return;
            }
        }
    }
    if (h.interval(Timer::Timer1) != game::geschw1 || h.interval(Timer::Timerx) != game::geschwx ||
        h.interval(Timer::Timerz) != game::geschwz) {
        violation("new game: timers not started");
    }
    if (st.bruch || st.vorbei || st.pausiert || st.sperre) violation("new game: flags left set");
}

void Checker::check() {
    const game::GameState& st = s_.game.state();
    SimHost& h = s_.host;
    const std::string& shown = h.labelP();
    if (shown.empty() || shown.find_first_not_of("0123456789") != std::string::npos) {
        violation("score shown as '" + shown + "'");
    }
    if (st.stelle < 0 || st.stelle > game::hoch) {
        violation("stelle " + std::to_string(st.stelle));
    }
    checkRowsCome();
    if (h.scoreListShown() != listShown_) {
        listShown_ = h.scoreListShown();
        Ending e = Ending::none;
        if (h.scoreListTitle() == " Spiel beendet ") e = Ending::boardFull;
        if (h.scoreListTitle() == " Zeit ist abgelaufen ") e = Ending::timeUp;
        if (h.scoreListTitle() == " Spiel abgebrochen ") e = Ending::stopped;
        if (e != Ending::none) {
            if (over_) violation("a second ending without a new game");
            over_ = true;
            ++entriesExpected_;
            record(e);
        }
    }
    if (over_ && !h.isEnding() && h.anyTimerRunning()) violation("timer running after the ending");
    // A finished game keeps the score it entered until "Neu" clears the board: nothing
    // still running in it may add or take points.
    if (over_ && h.button(game::TextButton::start).text == "Neu" && !h.entries().empty() &&
        !shown.empty() && std::stoi(shown) != h.entries().back().punkte) {
        violation("score shown as " + shown + " after entering " +
                  std::to_string(h.entries().back().punkte));
    }
    if (h.entries().size() != entriesExpected_) {
        violation(std::to_string(h.entries().size()) + " score entries for " +
                  std::to_string(entriesExpected_) + " endings");
        entriesExpected_ = h.entries().size();  // report each mismatch once
    }
}

// A running game that nothing holds (not paused, minimised or halted by the score list)
// adds rows. The count runs only while the game is between its sequences (no row
// advance, prompt or shot processing under way) and starts again at every row and every
// shot: the row timer then ticks within `geschw1`, and a tick that finds a sequence
// running is seen here as one. A shot at a blocked ball restarts the timer afresh a
// moment after the shot is counted; twice the interval leaves room for that.
void Checker::checkRowsCome() {
    const game::GameState& st = s_.game.state();
    const SimHost& h = s_.host;
    const std::uint64_t now = s_.loop.now();
    const bool free = st.lauf && !st.pausiert && !h.minimised() && !h.scoreListOpen() &&
                      !h.isEnding() && !st.vorbei && !st.beischritt && !st.beistrahl &&
                      !st.beileucht;
    const int steps = st.rowsAdded + st.hits + st.misses;
    // The count starts at the first check that finds the game free: a halt may have lasted
    // until the event just delivered, with nothing checked in between.
    if (!free || !wasFree_ || steps != steps_) {
        wasFree_ = free;
        steps_ = steps;
        freeSince_ = now;
        stallReported_ = false;
        return;
    }
    if (!stallReported_ && now - freeSince_ > 2 * game::geschw1) {
        stallReported_ = true;
        violation("no row for " + std::to_string(now - freeSince_) +
                  " ms while the game runs unpaused and unminimised, with the list closed");
    }
}

void Checker::finish() {
    check();
}

// --- Random player ----------------------------------------------------------------------------

RandomPlayer::RandomPlayer(SimSession& s, Checker& p, std::uint32_t seed)
    : s_(s), p_(p), rng_(seed ^ 0x5A17u) {
    s_.host.onEmitterShown = [this] {
        const bool onTarget = matches(s_);
        if (!chance(onTarget ? 0.85 : 0.2)) return;
        plan(s_.loop.now() + uniform(20, 1300), Action::click);
    };
}

std::uint64_t RandomPlayer::uniform(std::uint64_t from, std::uint64_t to) {
    return std::uniform_int_distribution<std::uint64_t>(from, to)(rng_);
}

bool RandomPlayer::chance(double p) {
    return std::bernoulli_distribution(p)(rng_);
}

void RandomPlayer::plan(std::uint64_t at, Action a) {
    s_.loop.schedule(at, [this, a] {
        if (active_) p_.send(a);
    });
}

void RandomPlayer::play() {
    s_.game.settings().ton = chance(0.75);
    s_.setDifficulty(static_cast<int>(uniform(1, 3)));

    const std::uint64_t t0 = s_.loop.now();
    // Now and then a double click: the second press arrives while the game is beginning.
    if (chance(0.05)) plan(t0 + uniform(1, 150), Action::start);
    p_.send(Action::start);
    if (chance(0.3)) {
        const std::uint64_t t = t0 + uniform(500, 200000);
        plan(t, Action::pause);
        plan(t + uniform(100, 10000), Action::pause);
    }
    for (int n = static_cast<int>(uniform(0, 2)); n > 0; --n) {
        const std::uint64_t t = t0 + uniform(100, 250000);
        plan(t, Action::list);
        plan(t + uniform(50, 5000), Action::close);
    }
    for (int n = static_cast<int>(uniform(0, 2)); n > 0; --n) {
        const std::uint64_t t = t0 + uniform(100, 250000);
        plan(t, Action::minimise);
        plan(t + uniform(50, 5000), Action::restore);
    }
    if (chance(0.1)) plan(t0 + uniform(100, 300000), Action::start);  // Enter: stop
    if (chance(0.03)) plan(t0 + uniform(100, 300000), Action::escape);
    if (chance(0.03)) plan(t0 + uniform(100, 300000), Action::exit);
}

// --- Sure shot ----------------------------------------------------------------------------------

void attachSureShot(SimSession& s, std::uint32_t delay) {
    s.host.onEmitterShown = [&s, delay] {
        if (!matches(s)) return;
        s.loop.scheduleIn(delay, [&s] { s.host.clickEmitter(); });
    };
}

}  // namespace zorbu::sim
