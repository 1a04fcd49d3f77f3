// What the score list and the notices get from the program (SmallWindowServices), and how
// the game window is connected to them (connectWindows).
#pragma once

#include <QPointer>

#include <functional>

#include "game/window/TForm1.h"
#include "windows/common/Drag.h"
#include "windows/common/SmallWindowHost.h"

namespace zorbu::notices {
class TForm3;
}
namespace zorbu::scorelist {
class TForm5;
}

namespace zorbu::lifecycle {

// The program's side of the score list window and the two notices, over the game window:
// its cue player, its game and its drag state. Made before the first small window and kept
// until the last one is gone (declare it before the Lifecycle that owns the windows). The
// game window comes later than the score list, so it is handed over once it exists; until
// then, and once it has gone, the game-facing calls do nothing.
class SmallWindowServices final : public smallwindow::SmallWindowHost {
public:
    // schreiben: writes the settings file.
    explicit SmallWindowServices(std::function<void()> schreiben);

    // The orderly end (Lifecycle::end), once the lifecycle exists.
    void setEnd(std::function<void()> end) { end_ = std::move(end); }
    void setGameWindow(window::TForm1* form1) { form1_ = form1; }
    void setStartWindow(QWidget* form2) { form2_ = form2; }

    void wave(std::string_view n, int a, bool k) override;
    void endProgram() override;
    window::Drag& drag() override;
    QRect workArea() const override;
    smallwindow::GameView gameState() const override;
    void wieder() override;
    void scoreListClosed() override;
    void schreiben() override;
    QWidget* opener() const override;

private:
    std::function<void()> end_;
    std::function<void()> schreiben_;
    QPointer<window::TForm1> form1_;
    QPointer<QWidget> form2_;
    window::Drag ownDrag_;  // only while there is no game window
};

// Connects the game window to the score list (title, show, close, bring to the front) and
// to the info notice (show, close). form3 is read at every call, since the info notice is
// made after the game window.
void connectWindows(window::WindowLinks& windowLinks, scorelist::TForm5& form5,
                    notices::TForm3* const& form3);

}  // namespace zorbu::lifecycle
