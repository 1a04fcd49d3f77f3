// What the start window needs of the rest of the program (StartServices).
#pragma once

#include <QPoint>
#include <cstdint>
#include <string_view>

#include "game/core/Settings.h"
#include "scores/ScoreFile.h"

class QWidget;

namespace zorbu::start {

// Everything the start window needs of the rest of the program: the game window's services
// (waits, sound, board background, sound switch, info document, drag state), the two
// notices and the application. The program implements it over the real windows; tests use
// a fake that records the calls.
class StartServices {
public:
    virtual ~StartServices() = default;

    // The game's settings, which the start window sets: `stufe`, `st`, `stufenstring`, `ton`.
    virtual game::Settings& settings() = 0;

    // Reads the settings and score file: the rows go to the score list, the two settings
    // are returned (defaults where the file has none).
    virtual scores::StoredSettings lesen() = 0;

    // Sound cue n, asynchronously (a 1) or synchronously (a 0); k stops what plays.
    virtual void wave(std::string_view n, int a, bool k) = 0;
    // The key click "taste" with w as its asynchronous flag.
    virtual void tastet(int w) = 0;
    // Waits ms milliseconds while events go on being handled.
    virtual void pause(std::uint32_t ms) = 0;
    // Handles the events that are pending now.
    virtual void processMessages() = 0;

    // The game window: board background for `stufe`, sound switch (b true toggles), info
    // document (true when it opened), halting a running game, a fresh random seed, the
    // pointer back to each part's own shape.
    virtual void makebrett() = 0;
    virtual void einstellen(bool b) = 0;
    virtual bool Info() = 0;
    virtual void stoppen() = 0;
    virtual void reseedRandom() = 0;
    virtual void resetPointer() = 0;

    // Showing the game window (starts its slide-in), whether it is visible, and shrinking
    // it to width 0 when the display settings change.
    virtual void showGameWindow() = 0;
    virtual bool gameWindowVisible() const = 0;
    virtual void gameWindowZeroWidth() = 0;

    // The one drag state of all windows; pointer in screen coordinates.
    virtual void festlegen(QWidget& tco, QPoint pointer) = 0;
    virtual void verschieben(QWidget& tco, QPoint pointer) = 0;
    virtual void release() = 0;

    // The notice "the info document was not found": show and close.
    virtual void showInfoNotice() = 0;
    virtual void closeInfoNotice() = 0;
    // The notice that the display settings changed: whether it shows, and showing it.
    virtual bool displayNoticeVisible() const = 0;
    virtual void showDisplayNotice() = 0;

    // The application: minimise, the orderly end, and whether that end has begun (every
    // sequence stops after a wait once it has).
    virtual void minimise() = 0;
    virtual void endProgram() = 0;
    virtual bool isEnding() const = 0;
};

}  // namespace zorbu::start
