#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/sim/SimHost.h"

namespace zorbu::sim {

// The player's actions, as a script or the random player sends them.
enum class Aktion { start, click, pause, list, close, minimise, restore, escape, exit };

const char* aktionName(Aktion a);

struct SkriptZeile {
    std::uint64_t ms;
    Aktion aktion;
};

// A script: one action a line, "<virtual ms> <action>", '#' starts a comment.
// On a malformed line returns false and sets `fehler` to "line N: ...".
bool skriptLesen(const std::string& text, std::vector<SkriptZeile>& zeilen, std::string& fehler);

// How a game ended, as far as the checks see it.
enum class Ende { keins, voll, zeit, abgebrochen, escape, exit };
const char* endeName(Ende e);

// What a game looked like when it ended.
struct Ergebnis {
    Ende ende = Ende::keins;
    int punkte = 0;
    int reihen = 0;
    int treffer = 0;
    int fehler = 0;
    std::string uhr = "00:00";
    std::uint64_t ms = 0;
};

// Checks the game's invariants after every event of a session and records the ending:
// the shown score never below 0, `stelle` within 0..20, rows coming while the game runs
// and nothing holds it, no timer running after an ending and the shown score staying the
// entered one, exactly one score entry per ending (Escape none, the exit button one
// while a game runs or is being stopped), and a new game starting clean.
class Pruefer {
public:
    explicit Pruefer(SimSession& s);

    // Sends an action as the player would (ignored when its control is not usable) and
    // keeps the books on what it must lead to. True when it was delivered.
    bool senden(Aktion a);

    // After an ending: closes the list and presses start twice ("Neu", then "Start"); the
    // game that begins must begin clean, and one that does not begin is a violation too.
    void naechstesSpiel();

    void pruefen();  // after every event (installed as the loop's hook)
    void schluss();  // at the end of the session

    const std::vector<std::string>& verstoesse() const { return verstoesse_; }
    const Ergebnis& ergebnis() const { return ergebnis_; }
    bool spielVorbei() const { return vorbei_; }

private:
    void verstoss(const std::string& was);
    void neuesSpielPruefen();
    void festhalten(Ende e);
    void reihenPruefen();

    SimSession& s_;
    std::vector<std::string> verstoesse_;
    Ergebnis ergebnis_;
    int gezeigt_ = 0;           // score list showings seen so far
    std::size_t erwartet_ = 0;  // score entries the endings so far call for
    bool vorbei_ = false;       // a game has ended and no new one has begun
    bool stoppt_ = false;       // a stop command is being delivered
    std::size_t vorStopp_ = 0;  // score entries before it
    // Rows and shots so far, and since when the game has run free without either.
    int schritte_ = 0;
    bool warFrei_ = false;
    std::uint64_t freiSeit_ = 0;
    bool stillGemeldet_ = false;  // that stretch is reported already
};

// A random player: clicks the lit emitter after a random delay (mostly when its column
// matches, sometimes when it does not), and now and then double-clicks Start, pauses,
// opens the score list, minimises, stops, or leaves with Escape or the exit button.
class ZufallsSpieler {
public:
    ZufallsSpieler(SimSession& s, Pruefer& p, std::uint32_t seed);
    // Starts a game and plans the player's other actions for it.
    void spielen();
    // Stops: actions still planned are dropped.
    void aufhoeren() { aktiv_ = false; }

private:
    void planen(std::uint64_t ab, Aktion a);
    std::uint64_t zufall(std::uint64_t von, std::uint64_t bis);
    bool chance(double p);

    SimSession& s_;
    Pruefer& p_;
    std::mt19937 rng_;
    bool aktiv_ = true;
};

// A sure shot: fires at every lit emitter whose column matches, after `verzug` ms, so the
// board stays short and a game runs to the time limit.
void schuetzeEinsetzen(SimSession& s, std::uint32_t verzug);

}  // namespace zorbu::sim
