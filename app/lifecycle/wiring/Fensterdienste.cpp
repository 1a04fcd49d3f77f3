/*
 * Passes calls between the small windows and the game window in both directions. Game-related
 * requests from a small window go through a Fensterdienste object to form1_; while that is null
 * they do nothing or fall back to a default. Requests from the game window go through the
 * callbacks that anschliessen stores, on to the score list or the info notice.
 */
#include "app/lifecycle/wiring/Fensterdienste.h"

#include "notices/TForm3.h"
#include "scores/window/TForm5.h"

namespace zorbu::lifecycle {

Fensterdienste::Fensterdienste(std::function<void()> schreiben)
    : schreiben_(std::move(schreiben)) {}

void Fensterdienste::wave(std::string_view n, int a, bool k) {
    if (form1_) form1_->wave(n, a, k);
}

void Fensterdienste::beenden() {
    if (ende_) ende_();
}

window::Drag& Fensterdienste::drag() {
    return form1_ ? form1_->drag() : eigenerDrag_;
}

QRect Fensterdienste::workArea() const {
    return window::workArea();
}

smallwindow::GameView Fensterdienste::gameState() const {
    if (!form1_) return {};
    const game::GameState& s = form1_->state();
    return {s.mit, s.punkte};
}

void Fensterdienste::wieder() {
    if (form1_) form1_->game().wieder();
}

void Fensterdienste::listeGeschlossen() {
    if (form1_) form1_->game().listeGeschlossen();
}

void Fensterdienste::schreiben() {
    if (schreiben_) schreiben_();
}

QWidget* Fensterdienste::opener() const {
    if (form1_ && form1_->isVisible()) return form1_;
    return form2_;
}

// The callbacks hold references to form5 and to the pointer variable form3, so both must outlive
// them; a notice assigned to form3 later is still found.
void anschliessen(window::Anschluesse& an, scorelist::TForm5& form5,
                  notices::TForm3* const& form3) {
    an.liste = [&form5](const std::string& title) { form5.liste(title); };
    an.zeigeListe = [&form5] { form5.zeigen(); };
    an.listeSchliessen = [&form5] { form5.requestClose(); };
    an.listeVorholen = [&form5] { form5.vorholen(); };
    an.infoHinweis = [&form3] {
        if (form3 != nullptr) form3->show();
    };
    an.infoHinweisSchliessen = [&form3] {
        if (form3 != nullptr) form3->requestClose();
    };
}

}  // namespace zorbu::lifecycle
