// The small windows' services over the game window, and the game window's links to them.
#include "app/lifecycle/wiring/SmallWindowServices.h"

#include "notices/TForm3.h"
#include "scores/window/TForm5.h"

namespace zorbu::lifecycle {

// Passes the small windows' requests on to the game window or to the two callbacks, and in the
// other direction fills the game window's links with calls to the score list and info notice. The
// window pointers are QPointers, which turn null when their window is destroyed, so a request
// arriving during teardown finds null instead of a dangling pointer.
SmallWindowServices::SmallWindowServices(std::function<void()> schreiben)
    : schreiben_(std::move(schreiben)) {}

void SmallWindowServices::wave(std::string_view n, int a, bool k) {
    if (form1_) form1_->host().wave(n, a, k);
}

void SmallWindowServices::endProgram() {
    if (end_) end_();
}

window::Drag& SmallWindowServices::drag() {
    // The answer changes when the game window comes or goes, so a kept reference can go stale.
    return form1_ ? form1_->drag() : ownDrag_;
}

QRect SmallWindowServices::workArea() const {
    return window::workArea();
}

smallwindow::GameView SmallWindowServices::gameState() const {
    if (!form1_) return {};
    const game::GameState& s = form1_->state();
    return {s.mit, s.punkte};
}

void SmallWindowServices::wieder() {
    if (form1_) form1_->game().wieder();
}

void SmallWindowServices::scoreListClosed() {
    if (form1_) form1_->game().scoreListClosed();
}

void SmallWindowServices::schreiben() {
    if (schreiben_) schreiben_();
}

QWidget* SmallWindowServices::opener() const {
    // A hidden game window counts as absent; the result is null when the start window is gone too.
    if (form1_ && form1_->isVisible()) return form1_;
    return form2_;
}

void connectWindows(window::WindowLinks& windowLinks, scorelist::TForm5& form5,
                    notices::TForm3* const& form3) {
    windowLinks.liste = [&form5](const std::string& title) { form5.liste(title); };
    windowLinks.showScoreList = [&form5] { form5.showList(); };
    windowLinks.closeScoreList = [&form5] { form5.requestClose(); };
    windowLinks.bringScoreListToFront = [&form5] { form5.bringToFront(); };
    // Captures the caller's pointer variable itself, which must therefore outlive these links.
    windowLinks.showInfoNotice = [&form3] {
        if (form3 != nullptr) form3->show();
    };
    windowLinks.closeInfoNotice = [&form3] {
        if (form3 != nullptr) form3->requestClose();
    };
}

}  // namespace zorbu::lifecycle
