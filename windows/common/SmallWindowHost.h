// What the small windows need of the rest of the program (SmallWindowHost), and the little
// they read of the game (GameView).
#pragma once

#include <QRect>

#include <cstdint>
#include <string_view>

class QWidget;

namespace zorbu::window {
class Drag;
}

namespace zorbu::smallwindow {

// What the small windows read of the game: the rank of the result just entered (`mit`: 1..5,
// 250 for the list opened on request, 255 for none) and the score (`punkte`).
struct GameView {
    std::uint8_t mit = 255;
    int punkte = 0;
};

// What the score list window and the two notices need from the rest of the program: the
// sound cues, the orderly end, the shared drag state, the work area, and the game's side of
// closing them. The program implements it over the game, the cue player and the lifecycle;
// tests implement it with fakes. The windows call it only from their event handlers, never
// while they are being constructed, so the game may come into being after them.
class SmallWindowHost {
public:
    virtual ~SmallWindowHost() = default;

    // Plays cue n: a = 1 asynchronously, a = 0 returns when it has finished; k stops
    // whatever plays and starts nothing.
    virtual void wave(std::string_view n, int a, bool k) = 0;
    // The key click of every command.
    void tastet(int w) { wave("taste", w, false); }

    // Ends the program through its orderly end (the windows are destroyed afterwards).
    virtual void endProgram() = 0;

    // The one drag state all windows share, and the rectangle windows are kept in.
    virtual window::Drag& drag() = 0;
    virtual QRect workArea() const = 0;

    // The little of the game the windows read.
    virtual GameView gameState() const = 0;
    // Resumes a running, unpaused game (closing the info notice).
    virtual void wieder() = 0;
    // The game's part of closing the score list: nothing while paused, else the score-list
    // button enabled, the game resumed, `bruch` and `sperre` cleared, `start` shown.
    virtual void scoreListClosed() = 0;

    // Writes the settings and score file; the score list window calls it when it is
    // destroyed at program end.
    virtual void schreiben() = 0;

    // The window a small window is shown for (the game window, or the start window before
    // it): the small window stays transient for it, so the desktop lists the game once.
    virtual QWidget* opener() const { return nullptr; }
};

}  // namespace zorbu::smallwindow
