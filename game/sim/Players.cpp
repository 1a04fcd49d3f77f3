#include "game/sim/Players.h"

#include <array>
#include <charconv>
#include <sstream>

namespace zorbu::sim {

using game::Timer;

namespace {

constexpr std::array<std::pair<Aktion, const char*>, 9> kAktionen{{
    {Aktion::start, "start"},
    {Aktion::click, "click"},
    {Aktion::pause, "pause"},
    {Aktion::list, "list"},
    {Aktion::close, "close"},
    {Aktion::minimise, "minimise"},
    {Aktion::restore, "restore"},
    {Aktion::escape, "escape"},
    {Aktion::exit, "exit"},
}};

bool passt(const SimSession& s) {
    const game::GameState& st = s.game.state();
    return st.kugel(st.ss * 3 + 1, 0) == st.w3;
}

}  // namespace

const char* aktionName(Aktion a) {
    for (const auto& [aktion, name] : kAktionen) {
        if (aktion == a) return name;
    }
    return "?";
}

const char* endeName(Ende e) {
    switch (e) {
        case Ende::keins:
            return "none";
        case Ende::voll:
            return "board-full";
        case Ende::zeit:
            return "time-up";
        case Ende::abgebrochen:
            return "stopped";
        case Ende::escape:
            return "escape";
        case Ende::exit:
            return "exit";
    }
    return "?";
}

bool skriptLesen(const std::string& text, std::vector<SkriptZeile>& zeilen, std::string& fehler) {
    std::istringstream in(text);
    std::string zeile;
    int nr = 0;
    while (std::getline(in, zeile)) {
        ++nr;
        if (const auto hash = zeile.find('#'); hash != std::string::npos) zeile.erase(hash);
        std::istringstream teile(zeile);
        std::string zeit, wort, rest;
        if (!(teile >> zeit)) continue;  // blank or comment only
        std::uint64_t ms = 0;
        const auto [ende, ec] = std::from_chars(zeit.data(), zeit.data() + zeit.size(), ms);
        if (ec != std::errc() || ende != zeit.data() + zeit.size()) {
            fehler = "line " + std::to_string(nr) + ": bad time '" + zeit + "'";
            return false;
        }
        if (!(teile >> wort)) {
            fehler = "line " + std::to_string(nr) + ": action missing";
            return false;
        }
        if (teile >> rest) {
            fehler = "line " + std::to_string(nr) + ": unexpected '" + rest + "'";
            return false;
        }
        bool gefunden = false;
        for (const auto& [aktion, name] : kAktionen) {
            if (wort == name) {
                zeilen.push_back(SkriptZeile{ms, aktion});
                gefunden = true;
            }
        }
        if (!gefunden) {
            fehler = "line " + std::to_string(nr) + ": unknown action '" + wort + "'";
            return false;
        }
    }
    return true;
}

// --- Checks ---------------------------------------------------------------------------------

Pruefer::Pruefer(SimSession& s) : s_(s) {
    s_.loop.setAfterEvent([this] { pruefen(); });
}

void Pruefer::verstoss(const std::string& was) {
    if (verstoesse_.size() < 20) {
        verstoesse_.push_back("at " + std::to_string(s_.loop.now()) + " ms: " + was);
    }
}

void Pruefer::festhalten(Ende e) {
    const game::GameState& st = s_.game.state();
    ergebnis_ =
        Ergebnis{e, st.punkte, st.reihen, st.treffer, st.fehler, s_.host.label3(), s_.loop.now()};
}

bool Pruefer::senden(Aktion a) {
    SimHost& h = s_.host;
    const bool lief = s_.game.state().lauf;
    const bool bereit = h.knopf(game::TextButton::start).text == "Start";
    const bool beginnt = a == Aktion::start && !lief && bereit;
    if (beginnt) vorbei_ = false;  // the game that begins now runs its timers
    // A game being stopped has not entered its result until the stop's own entry.
    const bool offen = lief || (stoppt_ && h.eintraege().size() == vorStopp_);
    bool geschickt = false;
    switch (a) {
        case Aktion::start:
            if (lief) {
                stoppt_ = true;
                vorStopp_ = h.eintraege().size();
            }
            geschickt = h.taste(13);
            if (lief) stoppt_ = false;
            break;
        case Aktion::click:
            geschickt = h.klickEmitter();
            break;
        case Aktion::pause:
            geschickt = h.klickPause();
            break;
        case Aktion::list:
            geschickt = h.klickBest();
            break;
        case Aktion::close:
            geschickt = h.listeSchliessen();
            break;
        case Aktion::minimise:
            geschickt = h.klickMinimieren();
            break;
        case Aktion::restore:
            geschickt = h.wiederherstellen();
            break;
        case Aktion::escape:
            geschickt = h.taste(27);
            if (geschickt && !vorbei_) festhalten(Ende::escape);
            break;
        case Aktion::exit:
            geschickt = h.klickAus();
            if (geschickt && offen) {
                ++erwartet_;
                festhalten(Ende::exit);
            }
            break;
    }
    if (beginnt && geschickt && s_.game.state().lauf) {
        neuesSpielPruefen();
    }
    pruefen();
    return geschickt;
}

void Pruefer::naechstesSpiel() {
    SimHost& h = s_.host;
    auto laeuft = [&] {
        if (!h.beendet() && !s_.game.state().lauf) {
            verstoss("the next game does not start (start button reads '" +
                     h.knopf(game::TextButton::start).text + "')");
        }
    };
    senden(Aktion::close);
    // "Neu" clears the board and the next press starts; a board the player already
    // cleared starts at once (and the second press stops that game again).
    const bool neu = h.knopf(game::TextButton::start).text == "Neu";
    senden(Aktion::start);
    if (!neu) laeuft();
    senden(Aktion::start);
    if (neu) laeuft();
}

void Pruefer::neuesSpielPruefen() {
    const game::GameState& st = s_.game.state();
    SimHost& h = s_.host;
    vorbei_ = false;
    // The start input returned: the first row is in and nothing else has happened yet.
    if (st.stelle != 1 || st.punkte != 5 || st.reihen != 1 || st.value != 0) {
        verstoss("new game not clean: stelle " + std::to_string(st.stelle) + ", punkte " +
                 std::to_string(st.punkte) + ", value " + std::to_string(st.value));
    }
    if (h.labelP() != "00005" || h.label3() != "00:00" || h.panelSichtbar()) {
        verstoss("new game shows '" + h.labelP() + "' '" + h.label3() + "'");
    }
    for (int zeile = 0; zeile < game::hoch; ++zeile) {
        for (int spalte = 0; spalte < game::breit; ++spalte) {
            const Bild b = h.zelle(spalte, zeile);
            if (zeile == 0 ? (b < 0 || b > 2) : b != kLeer) {
                verstoss("new game: leftover at cell " + std::to_string(spalte) + "," +
                         std::to_string(zeile));
                return;
            }
        }
    }
    if (h.interval(Timer::Timer1) != game::geschw1 || h.interval(Timer::Timerx) != game::geschwx ||
        h.interval(Timer::Timerz) != game::geschwz) {
        verstoss("new game: timers not started");
    }
    if (st.bruch || st.vorbei || st.pausiert || st.sperre) verstoss("new game: flags left set");
}

void Pruefer::pruefen() {
    const game::GameState& st = s_.game.state();
    SimHost& h = s_.host;
    const std::string& shown = h.labelP();
    if (shown.empty() || shown.find_first_not_of("0123456789") != std::string::npos) {
        verstoss("score shown as '" + shown + "'");
    }
    if (st.stelle < 0 || st.stelle > game::hoch) {
        verstoss("stelle " + std::to_string(st.stelle));
    }
    reihenPruefen();
    if (h.listeGezeigt() != gezeigt_) {
        gezeigt_ = h.listeGezeigt();
        Ende e = Ende::keins;
        if (h.listenTitel() == " Spiel beendet ") e = Ende::voll;
        if (h.listenTitel() == " Zeit ist abgelaufen ") e = Ende::zeit;
        if (h.listenTitel() == " Spiel abgebrochen ") e = Ende::abgebrochen;
        if (e != Ende::keins) {
            if (vorbei_) verstoss("a second ending without a new game");
            vorbei_ = true;
            ++erwartet_;
            festhalten(e);
        }
    }
    if (vorbei_ && !h.beendet() && h.irgendeinTimer()) verstoss("timer running after the ending");
    // A finished game keeps the score it entered until "Neu" clears the board: nothing
    // still running in it may add or take points.
    if (vorbei_ && h.knopf(game::TextButton::start).text == "Neu" && !h.eintraege().empty() &&
        !shown.empty() && std::stoi(shown) != h.eintraege().back().punkte) {
        verstoss("score shown as " + shown + " after entering " +
                 std::to_string(h.eintraege().back().punkte));
    }
    if (h.eintraege().size() != erwartet_) {
        verstoss(std::to_string(h.eintraege().size()) + " score entries for " +
                 std::to_string(erwartet_) + " endings");
        erwartet_ = h.eintraege().size();  // report each mismatch once
    }
}

// A running game that nothing holds (not paused, minimised or halted by the score list)
// adds rows. The count runs only while the game is between its sequences (no row
// advance, prompt or shot processing under way) and starts again at every row and every
// shot: the row timer then ticks within `geschw1`, and a tick that finds a sequence
// running is seen here as one. A shot at a blocked ball restarts the timer afresh a
// moment after the shot is counted; twice the interval leaves room for that.
void Pruefer::reihenPruefen() {
    const game::GameState& st = s_.game.state();
    const SimHost& h = s_.host;
    const std::uint64_t jetzt = s_.loop.now();
    const bool frei = st.lauf && !st.pausiert && !h.minimiert() && !h.listeOffen() &&
                      !h.beendet() && !st.vorbei && !st.beischritt && !st.beistrahl &&
                      !st.beileucht;
    const int schritte = st.reihen + st.treffer + st.fehler;
    // The count starts at the first check that finds the game free: a halt may have lasted
    // until the event just delivered, with nothing checked in between.
    if (!frei || !warFrei_ || schritte != schritte_) {
        warFrei_ = frei;
        schritte_ = schritte;
        freiSeit_ = jetzt;
        stillGemeldet_ = false;
        return;
    }
    if (!stillGemeldet_ && jetzt - freiSeit_ > 2 * game::geschw1) {
        stillGemeldet_ = true;
        verstoss("no row for " + std::to_string(jetzt - freiSeit_) +
                 " ms while the game runs unpaused and unminimised, with the list closed");
    }
}

void Pruefer::schluss() {
    pruefen();
}

// --- Random player ----------------------------------------------------------------------------

ZufallsSpieler::ZufallsSpieler(SimSession& s, Pruefer& p, std::uint32_t seed)
    : s_(s), p_(p), rng_(seed ^ 0x5A17u) {
    s_.host.beiEmitter = [this] {
        const bool treffer = passt(s_);
        if (!chance(treffer ? 0.85 : 0.2)) return;
        planen(s_.loop.now() + zufall(20, 1300), Aktion::click);
    };
}

std::uint64_t ZufallsSpieler::zufall(std::uint64_t von, std::uint64_t bis) {
    return std::uniform_int_distribution<std::uint64_t>(von, bis)(rng_);
}

bool ZufallsSpieler::chance(double p) {
    return std::bernoulli_distribution(p)(rng_);
}

void ZufallsSpieler::planen(std::uint64_t ab, Aktion a) {
    s_.loop.schedule(ab, [this, a] {
        if (aktiv_) p_.senden(a);
    });
}

void ZufallsSpieler::spielen() {
    s_.game.settings().ton = chance(0.75);
    s_.schwierigkeit(static_cast<int>(zufall(1, 3)));

    const std::uint64_t t0 = s_.loop.now();
    // Now and then a double click: the second press arrives while the game is beginning.
    if (chance(0.05)) planen(t0 + zufall(1, 150), Aktion::start);
    p_.senden(Aktion::start);
    if (chance(0.3)) {
        const std::uint64_t t = t0 + zufall(500, 200000);
        planen(t, Aktion::pause);
        planen(t + zufall(100, 10000), Aktion::pause);
    }
    for (int n = static_cast<int>(zufall(0, 2)); n > 0; --n) {
        const std::uint64_t t = t0 + zufall(100, 250000);
        planen(t, Aktion::list);
        planen(t + zufall(50, 5000), Aktion::close);
    }
    for (int n = static_cast<int>(zufall(0, 2)); n > 0; --n) {
        const std::uint64_t t = t0 + zufall(100, 250000);
        planen(t, Aktion::minimise);
        planen(t + zufall(50, 5000), Aktion::restore);
    }
    if (chance(0.1)) planen(t0 + zufall(100, 300000), Aktion::start);  // Enter: stop
    if (chance(0.03)) planen(t0 + zufall(100, 300000), Aktion::escape);
    if (chance(0.03)) planen(t0 + zufall(100, 300000), Aktion::exit);
}

// --- Sure shot ----------------------------------------------------------------------------------

void schuetzeEinsetzen(SimSession& s, std::uint32_t verzug) {
    s.host.beiEmitter = [&s, verzug] {
        if (!passt(s)) return;
        s.loop.scheduleIn(verzug, [&s] { s.host.klickEmitter(); });
    };
}

}  // namespace zorbu::sim
