// The emitter prompt and the shot: lighting an emitter, the beam, a hit with its
// removals, shrink, slide and fresh deal, and a wrong shot with its penalty row and drain.

#include <algorithm>

#include "game/core/Game.h"
#include "game/core/Names.h"

namespace zorbu::game {

using namespace detail;

void Game::TimerxTimer() {
    host_.lbildSetVisible(false);
    host_.kursor();
    if (s_.nochnicht > 0) {
        --s_.nochnicht;
        host_.processMessages();
        return;
    }
    if (s_.bruch || s_.beischritt || s_.vorbei || s_.beistrahl || s_.beileucht) return;
    if (s_.stelle < 1) return;
    host_.setInterval(Timer::Timerx, 0);
    s_.beileucht = true;
    Labelset(RDN());
    host_.processMessages();
    // The emitter is clickable now; a click runs the whole shot inside this wait.
    if (!wait(pausex)) return;
    if (!s_.vorbei && !s_.bruch && s_.lauf) host_.setInterval(Timer::Timerx, geschwx);
    s_.nochnicht = 1;
    s_.beileucht = false;
}

void Game::Labelset(int w) {
    if (host_.lbildIsVisible() || s_.vorbei) return;
    s_.w3 = w;
    s_.img = w;
    host_.lbildSetPicture(emitterPictures[static_cast<std::size_t>(w)]);
    s_.ss = host_.random(3);
    host_.lbildSetLeft(s_.lft[static_cast<std::size_t>(s_.ss)]);
    host_.wave("click", 1, false);
    host_.lbildSetVisible(true);
    host_.kursor();
}

void Game::LBildMouseDown() {
    s_.beistrahl = true;
    strahl();
}

void Game::strahl() {
    const unsigned generation = generation_;
    host_.beamPlace(s_.img, s_.lft[static_cast<std::size_t>(s_.ss)] + 22, btop + s_.stelle * khoch,
                    feldHeight + 5 - s_.stelle * khoch);
    host_.beamSetVisible(s_.img, true);
    host_.processMessages();
    if (!playSync("zorbu")) return;

    // With sound the cue was the beam's time; without it the beam timer's tick ends it.
    host_.setInterval(Timer::Timer2, geschw2);
    if (settings_.ton) {
        ende();
    } else if (!waitUntilStopped(Timer::Timer2)) {
        return;
    }

    const int i = s_.ss * 3 + 1;
    if (s_.kugel(i, 0) == s_.w3) {
        ++s_.hits;
        shotHit(i, generation);
    } else {
        ++s_.misses;
        shotMiss(i, generation);
    }
    s_.vorbei = halted();
}

void Game::shotHit(int i, unsigned generation) {
    host_.setInterval(Timer::Timer1, 0);
    host_.setInterval(Timer::Timerx, 0);
    s_.darf = true;
    beibest(false);
    s_.vorbei = true;  // no rows or prompts until the shot is done
    ende();
    host_.processMessages();
    if (!settings_.ton && !wait(300)) return;

    // A game that ended meanwhile has entered its result: the shot ball scores nothing.
    if (!gameEnded(generation)) fuellen(i);
    if (isEnding()) return;
    anzeigen();
    s_.kugel(i, 0) = emptyCell;  // the shot ball is counted once

    // Every ball of the beam's colour in the displayed rows, in a serpentine from the
    // bottom right.
    const int rows = s_.stelle;
    for (int z = 0; z < rows; ++z) {
        if (brokenOff(generation)) {
            anzeigen();
            break;
        }
        const bool upwards = z % 2 == 1;
        for (int n = 0; n < breit; ++n) {
            const int x = upwards ? n : breit - 1 - n;
            if (brokenOff(generation)) {
                anzeigen();
                break;
            }
            if (s_.kugel(x, z) == s_.w3) {
                kuwe(x, z);
                if (isEnding()) return;
            }
        }
    }

    // Shrink, then slide the old picture up so its lowest row ends where the lowest row
    // of the stack will be once the refill row is in.
    const int before = s_.stelle;
    s_.stelle = std::max(0, s_.stelle - settings_.st);
    const int hlpHeight = before * khoch + khoch;
    host_.hlpCopy(feldWidth, hlpHeight);
    if (!wait(300)) return;
    if (!brokenOff(generation)) host_.wave("zschl", 1, false);
    const int steps = std::min(settings_.st * khoch, hlpHeight);
    for (int k = 1; k <= steps - khoch; ++k) {
        if (brokenOff(generation)) {
            anzeigen();
            break;
        }
        host_.hlpDraw(0, -k);
        host_.feldRefresh();
        if (!wait(5)) return;
    }

    belegen();
    if (!wait(400)) return;
    s_.vorbei = false;
    if (gameEnded(generation)) return;  // an ended game gets no new stack
    if (halted()) {
        // Paused or minimised meanwhile: the new stack is shown, the timers stay stopped.
        Timer1Timer(Sender::Timer1);
    } else if (!s_.bruch) {
        s_.nochnicht = 2;
        Timer1Timer(Sender::Window);
        // The refill row waits; a game that ended inside it keeps its timers stopped.
        if (isEnding() || brokenOff(generation)) return;
        host_.setInterval(Timer::Timer1, geschw1);
        host_.setInterval(Timer::Timerx, geschwx);
    }
}

void Game::fuellen(int i) {
    if (!playSync("weg")) return;
    const int y = (s_.stelle - 1) * khoch;
    host_.feldClear(i * kbreit, y, i * kbreit + kbreit, y + khoch);
    s_.punkte += kugelpunkt;
    anzeigen();
    host_.processMessages();
    if (!settings_.ton) wait(100);
}

void Game::kuwe(int x, int z) {
    s_.kugel(x, z) = emptyCell;
    if (!playSync("weg")) return;
    const int m = s_.stelle - z - 1;
    host_.feldClear(x * kbreit, m * khoch, x * kbreit + kbreit, m * khoch + khoch);
    s_.punkte += kugelpunkt;
    anzeigen();
    host_.processMessages();
    if (!settings_.ton) wait(80);
}

void Game::shotMiss(int i, unsigned generation) {
    beibest(false);
    host_.setInterval(Timer::Timer1, 0);
    const bool bei3 = s_.kugel(i, 0) == 3;
    s_.kugel(i, 0) = bei3 ? static_cast<std::uint8_t>(s_.w3) : 3;
    ende();
    host_.processMessages();
    if (isEnding()) return;

    if (bei3) {
        // A blocked ball takes the beam's colour; nothing else changes.
        host_.wave("a6", 1, false);
        host_.feldDraw(ballPictures[static_cast<std::size_t>(s_.w3)], i * kbreit,
                       (s_.stelle - 1) * khoch);
    } else {
        Timer1Timer(Sender::Timer1);  // the penalty row
        if (isEnding()) return;
        s_.vorbei = true;
        host_.wave("a6", 1, false);
        if (!wait(300)) return;
        Flicker(generation);
        if (isEnding()) return;
    }

    s_.beistrahl = false;
    s_.beileucht = false;
    if (!wait(300)) return;
    if (!s_.beileucht && !brokenOff(generation) && !halted()) {
        host_.setInterval(Timer::Timer1, geschw1);
    }
    host_.labelPSetColour(scoreNormal);
    // While the score list is open its button stays disabled; closing the list enables it.
    beibest(!s_.pausiert && !s_.bruch);
}

void Game::Flicker(unsigned generation) {
    for (int step = 0; step < 10; ++step) {
        host_.labelPSetColour(scoreNavy);
        if (!brokenOff(generation)) host_.wave("aus", 1, false);
        if (!wait(150)) return;
        host_.labelPSetColour(scoreLight);
        if (!brokenOff(generation)) host_.wave("aus", 1, false);
        if (!wait(150)) return;
        if (!brokenOff(generation)) {
            --s_.punkte;
            anzeigen();
        }
        if (s_.punkte == 0 || brokenOff(generation)) return;
    }
}

}  // namespace zorbu::game
