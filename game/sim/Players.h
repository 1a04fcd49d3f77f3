// Players for the simulated game: the script reader, the invariant checker, the random
// player and the sure shot, as used by zorbu-sim, the recorded games and the tests.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/sim/SimHost.h"

namespace zorbu::sim {

// The player's actions, as a script or the random player sends them.
enum class Action { start, click, pause, list, close, minimise, restore, escape, exit };

const char* actionName(Action a);

struct ScriptLine {
    std::uint64_t ms;
    Action action;
};

// A script: one action a line, "<virtual ms> <action>", '#' starts a comment.
// On a malformed line returns false and sets `error` to "line N: ...".
bool parseScript(const std::string& text, std::vector<ScriptLine>& lines, std::string& error);

// How a game ended, as far as the checks see it.
enum class Ending { none, boardFull, timeUp, stopped, escape, exit };
const char* endingName(Ending e);

// What a game looked like when it ended.
struct Result {
    Ending ending = Ending::none;
    int punkte = 0;
    int rowsAdded = 0;
    int hits = 0;
    int misses = 0;
    std::string clock = "00:00";
    std::uint64_t ms = 0;
};

// Checks the game's invariants after every event of a session and records the ending:
// the shown score never below 0, `stelle` within 0..20, rows coming while the game runs
// and nothing holds it, no timer running after an ending and the shown score staying the
// entered one, exactly one score entry per ending (Escape none, the exit button one
// while a game runs or is being stopped), and a new game starting clean.
class Checker {
public:
    explicit Checker(SimSession& s);

    // Sends an action as the player would (ignored when its control is not usable) and
    // keeps the books on what it must lead to. True when it was delivered.
    bool send(Action a);

    // After an ending: closes the list and presses start twice ("Neu", then "Start"); the
    // game that begins must begin clean, and one that does not begin is a violation too.
    void nextGame();

    void check();   // after every event (installed as the loop's hook)
    void finish();  // at the end of the session

    const std::vector<std::string>& violations() const { return violations_; }
    const Result& result() const { return result_; }
    bool gameOver() const { return over_; }

private:
    void violation(const std::string& what);
    void checkNewGame();
    void record(Ending e);
    void checkRowsCome();

    SimSession& s_;
    std::vector<std::string> violations_;
    Result result_;
    int listShown_ = 0;                  // score list showings seen so far
    std::size_t entriesExpected_ = 0;    // score entries the endings so far call for
    bool over_ = false;                  // a game has ended and no new one has begun
    bool stopping_ = false;              // a stop command is being delivered
    std::size_t entriesBeforeStop_ = 0;  // score entries before it
    // Rows and shots so far, and since when the game has run free without either.
    int steps_ = 0;
    bool wasFree_ = false;
    std::uint64_t freeSince_ = 0;
    bool stallReported_ = false;  // that stretch is reported already
};

// A random player: clicks the lit emitter after a random delay (mostly when its column
// matches, sometimes when it does not), and now and then double-clicks Start, pauses,
// opens the score list, minimises, stops, or leaves with Escape or the exit button.
class RandomPlayer {
public:
    RandomPlayer(SimSession& s, Checker& p, std::uint32_t seed);
    // Starts a game and plans the player's other actions for it.
    void play();
    // Stops: actions still planned are dropped.
    void stop() { active_ = false; }

private:
    void plan(std::uint64_t from, Action a);
    std::uint64_t uniform(std::uint64_t from, std::uint64_t to);
    bool chance(double p);

    SimSession& s_;
    Checker& p_;
    std::mt19937 rng_;
    bool active_ = true;
};

// A sure shot: fires at every lit emitter whose column matches, after `delay` ms, so the
// board stays short and a game runs to the time limit.
void attachSureShot(SimSession& s, std::uint32_t delay);

}  // namespace zorbu::sim
