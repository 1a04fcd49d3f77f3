// Game control: start, stop, pause, the score-list halt, minimise and restore, the clock
// with its time limit, and the end of a game.

#include <cstdio>

#include "game/core/Game.h"
#include "game/core/Names.h"

namespace zorbu::game {

using namespace detail;

Game::Game(GameHost& host) : host_(host) {
    leer();
}

bool Game::warten(std::uint32_t ms) {
    if (beendet()) return false;
    host_.pause(ms);
    return !beendet();
}

bool Game::spielen(std::string_view cue) {
    host_.wave(cue, 0, false);
    return !beendet();
}

bool Game::wartenBisGestoppt(Timer timer) {
    while (host_.interval(timer) != 0) {
        if (!warten(1)) return false;
    }
    return true;
}

void Game::programmEnde() {
    host_.beenden();
}

void Game::textKnopf(TextButton button, Colour farbe, Colour schrift, std::string_view text) {
    host_.textKnopfFarbe(button, farbe);
    host_.textKnopfSchrift(button, schrift);
    host_.textKnopfText(button, text);
}

void Game::ifoKnopf(bool an) {
    host_.bildKnopfBild(PictButton::ifo, an ? "io" : "ig");
    host_.bildKnopfAktiv(PictButton::ifo, an);
    host_.bildKnopfNeuZeichnen(PictButton::ifo);
}

void Game::tafel(const Tafel& t) {
    host_.panelFarbe(t.farbe);
    host_.rahmen(t.dunkel, t.hell);
    host_.panelText(t.text);
}

// --- The start command --------------------------------------------------------------

void Game::gedrueckt() {
    if (s_.sperre || beginnt_ || endet_) return;
    host_.tastet(0);
    if (beendet()) return;
    if (!s_.lauf) {
        beginnt_ = true;
        if (host_.textKnopfErsteZeile(TextButton::start) == "Neu") {
            host_.textKnopfText(TextButton::start, "Start");
            klar();
            host_.textKnopfNeuZeichnen(TextButton::start);
        } else {
            host_.platz(true);
            klar();
            anfang();
        }
        beginnt_ = false;
        return;
    }
    // Stop.
    endet_ = true;
    s_.lauf = false;
    s_.sperre = true;
    s_.vorbei = true;
    s_.bruch = true;
    anhalten();
    tafel(tafelAbbruch);
    host_.liste(tafelAbbruch.text);
    host_.processMessages();
    if (beendet()) return;
    fstart();
    host_.wave("abbr", 1, false);
    warten(500);
}

void Game::klar() {
    host_.zufallSaeen();
    host_.panelSichtbar(false);
    ifoKnopf(false);
    leer();
    belegen();
    host_.feldLeerenGanz();
    host_.processMessages();
    s_.nochnicht = 0;
    s_.value = 0;
    host_.label3Text("00:00");
    s_.punkte = 0;
    anzeigen();
}

void Game::anfang() {
    s_.bruch = false;
    s_.lauf = false;
    s_.reihen = 0;
    s_.treffer = 0;
    s_.fehler = 0;
    textKnopf(TextButton::start, rosa, rosaSchrift, "Stoppen");
    s_.beischritt = false;
    s_.beileucht = false;
    s_.beistrahl = false;
    s_.umsch = 0;
    host_.setInterval(Timer::Timerz, geschwz);
    host_.frandSichtbar(true);
    TimerzTimer();
    Timer1Timer(Sender::Timer1);
    if (beendet()) return;
    host_.setInterval(Timer::Timer1, geschw1);
    host_.setInterval(Timer::Timerx, geschwx);
    s_.lauf = true;
    ifoKnopf(false);
}

void Game::fstart() {
    endet_ = true;
    s_.lauf = false;
    s_.bruch = true;
    ++partie_;
    if (s_.pausiert) {
        // Paused while the last row went in: the game is over, so the pause is too, or
        // the disabled start button and the paused list would lock the player out.
        s_.pausiert = false;
        host_.textKnopfAktiv(TextButton::start, true);
        textKnopf(TextButton::pbtn, hellblau, hellblauSchrift, "1x Pause");
    }
    stoppen();
    ende();
    grau();
    host_.eintragen();
    host_.frandSichtbar(false);
    anzeigen();
    host_.panelSichtbar(true);
    neu();
    strneu();
    ifoKnopf(true);
    bl();
    endet_ = false;
}

void Game::strneu() {
    textKnopf(TextButton::start, hellblau, hellblauSchrift, "Neu");
    host_.platz(false);
}

// --- Halting and resuming -----------------------------------------------------------

void Game::stoppen() {
    s_.vorbei = true;
    anhalten();
}

void Game::anhalten() {
    host_.setInterval(Timer::Timerx, 0);
    host_.setInterval(Timer::Timer1, 0);
    host_.setInterval(Timer::Timer2, 0);
    host_.setInterval(Timer::Timerz, 0);
    teil();
}

void Game::ende() {
    teil();
    s_.beistrahl = false;
    s_.beileucht = false;
}

void Game::teil() {
    for (int c = 0; c < 3; ++c)
        host_.strahlSichtbar(c, false);
    host_.lbildSichtbar(false);
    host_.kursor();
}

void Game::Timer2Timer() {
    host_.setInterval(Timer::Timer2, 0);
    ende();
}

void Game::wieder() {
    if (!s_.lauf || s_.pausiert || endet_) return;
    s_.vorbei = false;
    host_.setInterval(Timer::Timer1, geschw1);
    host_.setInterval(Timer::Timer2, geschw2);
    host_.setInterval(Timer::Timerx, geschwx);
    host_.setInterval(Timer::Timerz, geschwz);
}

void Game::pbtnMouseUp() {
    if (endet_) return;
    host_.tastet(1);
    s_.pausiert = !s_.pausiert;
    if (s_.pausiert) {
        stoppen();
        textKnopf(TextButton::pbtn, hellgruen, hellgruenSchrift, "Weiter");
        tafel(tafelPause);
        host_.panelSichtbar(true);
        beibest(false);
        ifoKnopf(true);  // the info document may be opened during a pause
        host_.textKnopfAktiv(TextButton::start, false);
    } else {
        host_.textKnopfAktiv(TextButton::start, true);
        host_.platz(false);  // one pause per game
        host_.panelSichtbar(false);
        textKnopf(TextButton::pbtn, hellblau, hellblauSchrift, "1x Pause");
        wieder();
        host_.textKnopfNeuZeichnen(TextButton::pbtn);
        ifoKnopf(false);
    }
}

// --- The clock ------------------------------------------------------------------------

void Game::TimerzTimer() {
    if (s_.umsch == 20) {
        s_.umsch = 0;
        ++s_.value;
        char text[16];
        std::snprintf(text, sizeof text, "%.2d:%.2d", s_.value / 60, s_.value % 60);
        host_.label3Text(text);
        if (s_.value == endzeit) {
            const unsigned partie = partie_;
            endet_ = true;
            s_.vorbei = true;
            s_.bruch = true;
            anhalten();
            host_.processMessages();
            if (beendet() || vorueber(partie)) return;  // ended meanwhile
            tafel(tafelZeit);
            host_.wave("schr", 1, false);
            host_.liste(tafelZeit.text);
            fstart();
            return;
        }
    }
    if (++s_.fase == lang) s_.fase = 0;
    host_.rand(s_.fase);
    ++s_.umsch;
}

// --- Buttons, keys and the application ---------------------------------------------------

void Game::startMouseUp() {
    gedrueckt();
}

void Game::FormKeyUp(int key) {
    if (key == 13) {
        if (host_.textKnopfIstAktiv(TextButton::start)) gedrueckt();
    } else if (key == 27) {
        programmEnde();  // no result is entered
    } else if (key == 32) {
        // Space fires the lit emitter, as a click on it does; the key click sounds in full
        // first, since the beam's cue would cut it off. With no emitter lit, or while its
        // beam flies, the key does nothing.
        if (!host_.lbildIstSichtbar() || s_.beistrahl) return;
        host_.tastet(0);
        if (beendet()) return;
        LBildMouseDown();
    }
}

void Game::bestMouseUp() {
    if (endet_) return;  // the ending shows the list itself
    host_.tastet(1);
    s_.bruch = true;
    stoppen();
    s_.mit = 250;
    host_.liste(" Bisherige Bestenliste ");
    bl();
}

void Game::beibest(bool b) {
    host_.bildKnopfBild(PictButton::best, b ? "vo" : "vg");
    host_.bildKnopfAktiv(PictButton::best, b);
    host_.bildKnopfNeuZeichnen(PictButton::best);
}

void Game::bl() {
    beibest(false);
    host_.zeigeListe();
}

void Game::ausMouseUp() {
    host_.tastet(0);
    if (beendet()) return;
    // The result of a running game is entered before the program ends, and so is that of
    // a game being stopped: the stop has cleared `lauf` but lets input in before fstart,
    // which enters the result without a wait, so an ending that lets the press in has not
    // entered it yet. A time limit or full board still has `lauf` set then.
    if (s_.lauf || endet_) host_.eintragen();
    host_.wave("beg", 0, false);
    programmEnde();
}

void Game::MyMinimize() {
    minimiert_ = true;
    stoppen();
}

void Game::MyRestore() {
    minimiert_ = false;
    host_.tastet(1);
    wieder();
}

void Game::listeGeschlossen() {
    // Closed while an ending runs: the ending shows the list again, and closing it then
    // does what closing does.
    if (endet_) return;
    if (s_.pausiert) {
        // The list's halt ends with the list even during a pause, or "Weiter" would restart
        // the timers into a game that stays broken off for good. Nothing else changes:
        // the game stays paused, and resuming restarts it.
        s_.bruch = false;
        return;
    }
    beibest(true);
    wieder();
    s_.bruch = false;
    s_.sperre = false;
    host_.textKnopfSichtbar(TextButton::start, true);
}

}  // namespace zorbu::game
