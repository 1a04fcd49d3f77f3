// The host interface of the game core: every window part, timer, sound, score and
// application operation the core drives, implemented by the game window and SimHost.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zorbu::game {

// A colour as the game stores it: 0x00BBGGRR, red in the low byte.
using Colour = std::uint32_t;

// The four interval timers of the game window.
enum class Timer { Timer1, Timerx, Timer2, Timerz };

// The two gradient text buttons and the two picture buttons the game drives.
enum class TextButton { start, pbtn };
enum class PictButton { ifo, best };

// Everything the game core needs from the rest of the program: the window's board
// canvas, labels, panel, emitter and beam images, running border and command
// buttons, the pointer and the key click, the timers, the sound cues, the score entry
// and list, the application, random numbers and the event loop.
//
// The Qt game window implements it for real; tests and the simulation driver implement
// it over a virtual clock. The core relies only on the effects described here.
class GameHost {
public:
    virtual ~GameHost() = default;

    // --- The board image `feld` (279 x 620), drawn into its own bitmap -------------------
    // Loads the named picture asset (for example "ku2", "kux") and draws it at (x, y).
    virtual void feldDraw(std::string_view picture, int x, int y) = 0;
    // Fills the rectangle (right and bottom exclusive) with the board's transparent
    // colour, so the board background shows through.
    virtual void feldClear(int left, int top, int right, int bottom) = 0;
    // The same for the whole clip rectangle of the board.
    virtual void feldClearAll() = 0;
    // Copies the board rectangle (0, 0, width, height) into the scratch bitmap `hlp`,
    // which takes that size.
    virtual void hlpCopy(int width, int height) = 0;
    // Draws `hlp` on the board with its top-left corner at (x, y) (y may be negative).
    virtual void hlpDraw(int x, int y) = 0;
    // Shows the board's current bitmap on screen now.
    virtual void feldRefresh() = 0;

    // --- Labels --------------------------------------------------------------------------
    virtual void labelPSetText(std::string_view text) = 0;  // score
    virtual void labelPSetColour(Colour colour) = 0;        // score font colour
    virtual void label3SetText(std::string_view text) = 0;  // game clock

    // --- Message panel `Panel1` ----------------------------------------------------------
    virtual void panel1SetText(std::string_view text) = 0;
    virtual void panel1SetColour(Colour colour) = 0;
    virtual void panel1SetVisible(bool visible) = 0;
    // Paints the panel's 7-pixel bevel frame: light on top and left, dark below and right.
    virtual void rahmen(Colour dark, Colour light) = 0;

    // --- The lit emitter `LBild` and the beams `str0`..`str2` ----------------------------
    virtual void lbildSetPicture(std::string_view picture) = 0;  // "zor0".."zor2"
    virtual void lbildSetLeft(int left) = 0;
    virtual void lbildSetVisible(bool visible) = 0;
    virtual bool lbildIsVisible() const = 0;
    // Beam of colour 0..2: position and height in window pixels, and visibility.
    virtual void beamPlace(int colour, int left, int top, int height) = 0;
    virtual void beamSetVisible(int colour, bool visible) = 0;

    // --- The running border `frand` ------------------------------------------------------
    virtual void frandSetVisible(bool visible) = 0;
    virtual void rand(int fase) = 0;  // draws the border at phase 0..13

    // --- Command buttons -----------------------------------------------------------------
    virtual void textButtonSetColour(TextButton button, Colour colour) = 0;      // `Colour`
    virtual void textButtonSetFontColour(TextButton button, Colour colour) = 0;  // font colour
    virtual void textButtonSetText(TextButton button, std::string_view text) = 0;
    virtual std::string textButtonFirstLine(TextButton button) const = 0;
    virtual void textButtonSetEnabled(TextButton button, bool enabled) = 0;
    virtual bool textButtonIsEnabled(TextButton button) const = 0;
    virtual void textButtonSetVisible(TextButton button, bool visible) = 0;
    virtual void textButtonRepaint(TextButton button) = 0;
    virtual void pictButtonSetPicture(PictButton button, std::string_view picture) = 0;  // `PictUp`
    virtual void pictButtonSetEnabled(PictButton button, bool enabled) = 0;
    virtual void pictButtonRepaint(PictButton button) = 0;
    // Places `start` alone (false) or `start` and `pbtn` side by side (true).
    // With true it also clears `pausiert`, so one pause is available again.
    virtual void platz(bool pl) = 0;

    // --- Pointer and key click -----------------------------------------------------------
    virtual void kursor() = 0;       // re-evaluates the pointer shape under the pointer
    virtual void tastet(int w) = 0;  // the key-click cue "taste"; w = 1 async, 0 sync

    // --- Timers --------------------------------------------------------------------------
    // 0 stops; a different value starts a fresh countdown; the same value changes nothing.
    virtual void setInterval(Timer timer, std::uint32_t ms) = 0;
    virtual std::uint32_t interval(Timer timer) const = 0;

    // --- Sound ---------------------------------------------------------------------------
    // Plays cue n: a = 1 asynchronously, a = 0 returns when it has finished; k stops any
    // cue and starts none. Nothing plays while the sound switch is off.
    virtual void wave(std::string_view n, int a, bool k) = 0;

    // --- Scores --------------------------------------------------------------------------
    virtual void eintragen() = 0;                    // enters the current result
    virtual void liste(std::string_view title) = 0;  // the score list window's title
    virtual void showScoreList() = 0;                // shows the score list window

    // --- Application ---------------------------------------------------------------------
    virtual void minimise() = 0;    // minimises the application (MyMinimize follows)
    virtual void endProgram() = 0;  // ends the program at once, through the orderly end
    // True once the program is ending (after endProgram() from anywhere): waits and message
    // processing then return at once and no timer fires, so the core stops its sequences.
    virtual bool isEnding() const = 0;

    // --- Random numbers ------------------------------------------------------------------
    virtual int random(int n) = 0;    // uniform 0..n-1
    virtual void reseedRandom() = 0;  // reseeds from the clock

    // --- Event loop ----------------------------------------------------------------------
    // Delivers the input and timer ticks due now and puts what was drawn on the screen.
    virtual void processMessages() = 0;
    // Waits ms milliseconds, processing messages; handlers due meanwhile run inside it.
    virtual void pause(std::uint32_t ms) = 0;
    // Waits, processing messages, until the timer is stopped; handlers due meanwhile run
    // inside it, and the screen shows what was drawn before it. Returns at once when the
    // timer is stopped already, and as soon as the program is ending.
    virtual void waitUntilStopped(Timer timer) = 0;
};

}  // namespace zorbu::game
