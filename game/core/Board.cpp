// The board: dealing, drawing, greying out, the score display and the row advance.

#include <cstdio>

#include "game/core/Game.h"
#include "game/core/Names.h"

namespace zorbu::game {

using namespace detail;

void Game::belegen() {
    for (int y = 0; y < hoch; ++y) {
        for (int x = 0; x < breit; ++x) {
            s_.kugel(x, y) = static_cast<std::uint8_t>(host_.random(3));
        }
    }
}

void Game::zeichnen(int w) {
    if (w < 0) return;
    if (w >= hoch) w = hoch - 1;  // never beyond the top of the board
    for (int y = w; y >= 0; --y) {
        for (int x = 0; x < breit; ++x) {
            const std::uint8_t v = s_.kugel(x, w - y);
            // Emptied cells keep whatever the canvas showed there.
            if (v <= 10) host_.feldDraw(ballPictures[v], x * kbreit, y * khoch);
        }
    }
    host_.processMessages();
}

void Game::grau() {
    if (!waitUntilStopped(Timer::Timer1)) return;
    for (int y = hoch - 1; y >= 0; --y) {
        for (int x = 0; x < breit; ++x)
            host_.feldDraw(greyBallPicture, x * kbreit, y * khoch);
    }
}

void Game::neu() {
    s_.stelle = 0;
    s_.merk = 255;
}

void Game::leer() {
    s_.img = 0;
    neu();
    s_.vorbei = false;
}

int Game::RDN() {
    int w = 0;
    do {
        w = host_.random(3);
    } while (w == s_.merk);
    s_.merk = w;
    return w;
}

void Game::anzeigen() {
    if (s_.punkte < 0) s_.punkte = 0;
    char text[16];
    std::snprintf(text, sizeof text, "%.5d", s_.punkte);
    host_.labelPSetText(text);
}

void Game::Timer1Timer(Sender sender) {
    if (s_.beischritt || s_.vorbei || s_.beistrahl || s_.beileucht || s_.bruch) return;
    host_.setInterval(Timer::Timer1, 0);
    if (s_.vorbei) return;
    const unsigned generation = generation_;
    s_.beischritt = true;
    ende();
    const bool refill = sender == Sender::Window;
    if (!s_.bruch && !refill) host_.wave("zsch", 1, false);
    if (!wait(100)) return;
    // Ended while we waited (stopped, time up): the row of a finished game is not added.
    if (gameEnded(generation)) return;
    if (!s_.bruch) {
        zeichnen(s_.stelle);
        if (isEnding() || gameEnded(generation)) return;
        if (refill && !playSync("frg")) return;
    }
    ++s_.stelle;
    ++s_.rowsAdded;
    if (!refill) s_.nochnicht = 1;
    s_.vorbei = s_.stelle == hoch;
    if (s_.vorbei) {
        ending_ = true;
        s_.bruch = true;
        anhalten();
        host_.processMessages();
        if (isEnding() || gameEnded(generation)) return;  // ended meanwhile
        // The panel keeps its colour while the fanfare plays and turns dark blue after it.
        host_.panel1SetText(panelBoardFull.text);
        if (!playSync("wi")) return;
        host_.liste(panelBoardFull.text);
        host_.panel1SetColour(panelBoardFull.colour);
        host_.rahmen(panelBoardFull.dark, panelBoardFull.light);
        fstart();
        return;  // beischritt stays set until the next game begins
    }
    s_.punkte += 5;
    anzeigen();
    s_.beischritt = false;
    if (!s_.vorbei && !s_.beileucht && !s_.bruch && !halted()) {
        if (s_.darf) beibest(true);
        s_.darf = false;
        host_.setInterval(Timer::Timer1, geschw1);
    }
}

}  // namespace zorbu::game
