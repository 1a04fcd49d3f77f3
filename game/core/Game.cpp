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

bool Game::wait(std::uint32_t ms) {
    if (isEnding()) return false;
    host_.pause(ms);
    return !isEnding();
}

bool Game::playSync(std::string_view cue) {
    host_.wave(cue, 0, false);
    return !isEnding();
}

bool Game::waitUntilStopped(Timer timer) {
    if (host_.interval(timer) == 0) return true;
    if (isEnding()) return false;
    host_.waitUntilStopped(timer);
    return !isEnding();
}

void Game::endProgram() {
    host_.endProgram();
}

void Game::setTextButton(TextButton button, Colour colour, Colour fontColour,
                         std::string_view text) {
    host_.textButtonSetColour(button, colour);
    host_.textButtonSetFontColour(button, fontColour);
    host_.textButtonSetText(button, text);
}

void Game::setInfoButton(bool on) {
    host_.pictButtonSetPicture(PictButton::ifo, on ? infoUpPicture : infoDisabledPicture);
    host_.pictButtonSetEnabled(PictButton::ifo, on);
    host_.pictButtonRepaint(PictButton::ifo);
}

void Game::showPanel(const PanelLook& t) {
    host_.panel1SetColour(t.colour);
    host_.rahmen(t.dark, t.light);
    host_.panel1SetText(t.text);
}

// --- The start command --------------------------------------------------------------

void Game::gedrueckt() {
    if (s_.sperre || starting_ || ending_) return;
    host_.tastet(0);
    if (isEnding()) return;
    if (!s_.lauf) {
        starting_ = true;
        if (host_.textButtonFirstLine(TextButton::start) == "Neu") {
            host_.textButtonSetText(TextButton::start, "Start");
            klar();
            host_.textButtonRepaint(TextButton::start);
        } else {
            host_.platz(true);
            klar();
            anfang();
        }
        starting_ = false;
        return;
    }
    // Stop.
    ending_ = true;
    s_.lauf = false;
    s_.sperre = true;
    s_.vorbei = true;
    s_.bruch = true;
    anhalten();
    showPanel(panelStopped);
    host_.liste(panelStopped.text);
    host_.processMessages();
    if (isEnding()) return;
    fstart();
    host_.wave("abbr", 1, false);
    wait(500);
}

void Game::klar() {
    host_.reseedRandom();
    host_.panel1SetVisible(false);
    setInfoButton(false);
    leer();
    belegen();
    host_.feldClearAll();
    host_.processMessages();
    s_.nochnicht = 0;
    s_.value = 0;
    host_.label3SetText("00:00");
    s_.punkte = 0;
    anzeigen();
}

void Game::anfang() {
    s_.bruch = false;
    s_.lauf = false;
    s_.rowsAdded = 0;
    s_.hits = 0;
    s_.misses = 0;
    setTextButton(TextButton::start, pink, pinkFont, "Stoppen");
    s_.beischritt = false;
    s_.beileucht = false;
    s_.beistrahl = false;
    s_.umsch = 0;
    host_.setInterval(Timer::Timerz, geschwz);
    host_.frandSetVisible(true);
    TimerzTimer();
    Timer1Timer(Sender::Timer1);
    if (isEnding()) return;
    host_.setInterval(Timer::Timer1, geschw1);
    host_.setInterval(Timer::Timerx, geschwx);
    s_.lauf = true;
    setInfoButton(false);
}

void Game::fstart() {
    ending_ = true;
    s_.lauf = false;
    s_.bruch = true;
    ++generation_;
    if (s_.pausiert) {
        // Paused while the last row went in: the game is over, so the pause is too, or
        // the disabled start button and the paused list would lock the player out.
        s_.pausiert = false;
        host_.textButtonSetEnabled(TextButton::start, true);
        setTextButton(TextButton::pbtn, lightBlue, lightBlueFont, "1x Pause");
    }
    stoppen();
    ende();
    grau();
    host_.eintragen();
    host_.frandSetVisible(false);
    anzeigen();
    host_.panel1SetVisible(true);
    neu();
    strneu();
    setInfoButton(true);
    bl();
    ending_ = false;
}

void Game::strneu() {
    setTextButton(TextButton::start, lightBlue, lightBlueFont, "Neu");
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
        host_.beamSetVisible(c, false);
    host_.lbildSetVisible(false);
    host_.kursor();
}

void Game::Timer2Timer() {
    host_.setInterval(Timer::Timer2, 0);
    ende();
}

void Game::wieder() {
    if (!s_.lauf || s_.pausiert || ending_) return;
    s_.vorbei = false;
    host_.setInterval(Timer::Timer1, geschw1);
    host_.setInterval(Timer::Timer2, geschw2);
    host_.setInterval(Timer::Timerx, geschwx);
    host_.setInterval(Timer::Timerz, geschwz);
}

void Game::pbtnMouseUp() {
    if (ending_) return;
    host_.tastet(1);
    s_.pausiert = !s_.pausiert;
    if (s_.pausiert) {
        stoppen();
        setTextButton(TextButton::pbtn, lightGreen, lightGreenFont, "Weiter");
        showPanel(panelPause);
        host_.panel1SetVisible(true);
        beibest(false);
        setInfoButton(true);  // the info document may be opened during a pause
        host_.textButtonSetEnabled(TextButton::start, false);
    } else {
        host_.textButtonSetEnabled(TextButton::start, true);
        host_.platz(false);  // one pause per game
        host_.panel1SetVisible(false);
        setTextButton(TextButton::pbtn, lightBlue, lightBlueFont, "1x Pause");
        wieder();
        host_.textButtonRepaint(TextButton::pbtn);
        setInfoButton(false);
    }
}

// --- The clock ------------------------------------------------------------------------

void Game::TimerzTimer() {
    if (s_.umsch == 20) {
        s_.umsch = 0;
        ++s_.value;
        char text[16];
        std::snprintf(text, sizeof text, "%.2d:%.2d", s_.value / 60, s_.value % 60);
        host_.label3SetText(text);
        if (s_.value == endzeit) {
            const unsigned generation = generation_;
            ending_ = true;
            s_.vorbei = true;
            s_.bruch = true;
            anhalten();
            host_.processMessages();
            if (isEnding() || gameEnded(generation)) return;  // ended meanwhile
            showPanel(panelTimeUp);
            host_.wave("schr", 1, false);
            host_.liste(panelTimeUp.text);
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
        if (host_.textButtonIsEnabled(TextButton::start)) gedrueckt();
    } else if (key == 27) {
        endProgram();  // no result is entered
    } else if (key == 32) {
        // Space fires the lit emitter, as a click on it does; the key click sounds in full
        // first, since the beam's cue would cut it off. With no emitter lit, or while its
        // beam flies, the key does nothing.
        if (!host_.lbildIsVisible() || s_.beistrahl) return;
        host_.tastet(0);
        if (isEnding()) return;
        LBildMouseDown();
    }
}

void Game::bestMouseUp() {
    if (ending_) return;  // the ending shows the list itself
    host_.tastet(1);
    s_.bruch = true;
    stoppen();
    s_.mit = 250;
    host_.liste(" Bisherige Bestenliste ");
    bl();
}

void Game::beibest(bool b) {
    host_.pictButtonSetPicture(PictButton::best, b ? listUpPicture : listDisabledPicture);
    host_.pictButtonSetEnabled(PictButton::best, b);
    host_.pictButtonRepaint(PictButton::best);
}

void Game::bl() {
    beibest(false);
    host_.showScoreList();
}

void Game::ausMouseUp() {
    host_.tastet(0);
    if (isEnding()) return;
    // The result of a running game is entered before the program ends, and so is that of
    // a game being stopped: the stop has cleared `lauf` but lets input in before fstart,
    // which enters the result without a wait, so an ending that lets the press in has not
    // entered it yet. A time limit or full board still has `lauf` set then.
    if (s_.lauf || ending_) host_.eintragen();
    host_.wave("beg", 0, false);
    endProgram();
}

void Game::MyMinimize() {
    minimised_ = true;
    stoppen();
}

void Game::MyRestore() {
    minimised_ = false;
    host_.tastet(1);
    wieder();
}

void Game::scoreListClosed() {
    // Closed while an ending runs: the ending shows the list again, and closing it then
    // does what closing does.
    if (ending_) return;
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
    host_.textButtonSetVisible(TextButton::start, true);
}

}  // namespace zorbu::game
