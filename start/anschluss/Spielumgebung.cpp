/*
 * Passes the start window's requests on to the game window while there is one, and otherwise
 * answers with a default: nothing done, false, or the state in ohneSpiel_. form1_ is a QPointer
 * and turns null by itself when the game window is destroyed, so the calls test it afresh.
 * Settings and notices go through the std::function members, tested likewise because calling an
 * empty one throws.
 */
#include "start/anschluss/Spielumgebung.h"

#include <QApplication>

#include "game/window/Drag.h"

namespace zorbu::start {

// A reference taken before the game window was handed over keeps pointing at ohneSpiel_; nothing
// here carries its contents across.
game::GameState& Spielumgebung::zustand() {
    return form1_ ? form1_->state() : ohneSpiel_;
}

scores::Einstellungen Spielumgebung::lesen() {
    return beimLesen ? beimLesen() : scores::Einstellungen{};
}

void Spielumgebung::wave(std::string_view n, int a, bool k) {
    if (form1_) form1_->wave(n, a, k);
}
void Spielumgebung::tastet(int w) {
    if (form1_) form1_->tastet(w);
}
void Spielumgebung::pause(std::uint32_t ms) {
    if (form1_) form1_->pause(ms);
}
void Spielumgebung::processMessages() {
    if (form1_) form1_->processMessages();
}
void Spielumgebung::makebrett() {
    if (form1_) form1_->makebrett();
}
void Spielumgebung::einstellen(bool b) {
    if (form1_) form1_->einstellen(b);
}
bool Spielumgebung::Info() {
    return form1_ && form1_->Info();
}
void Spielumgebung::stoppen() {
    if (form1_) form1_->game().stoppen();
}
void Spielumgebung::zufallSaeen() {
    if (form1_) form1_->zufallSaeen();
}
void Spielumgebung::zeigerZuruecksetzen() {
    if (form1_) form1_->zeigerZuruecksetzen();
}

void Spielumgebung::spielfensterZeigen() {
    if (form1_) form1_->show();
}
bool Spielumgebung::spielfensterSichtbar() const {
    return form1_ && form1_->isVisible();
}
// The minimum size goes first, because Qt would otherwise hold the width at the old minimum.
void Spielumgebung::spielfensterBreiteNull() {
    if (!form1_) return;
    form1_->setMinimumSize(0, 0);
    form1_->resize(0, form1_->height());
}

void Spielumgebung::festlegen(QWidget& tco, QPoint zeiger) {
    if (form1_) form1_->drag().festlegen(tco, zeiger);
}
void Spielumgebung::verschieben(QWidget& tco, QPoint zeiger) {
    if (form1_) form1_->drag().verschieben(tco, window::arbeitsflaeche(), zeiger);
}
void Spielumgebung::loslassen() {
    if (form1_) form1_->drag().loslassen();
}

void Spielumgebung::infoHinweis() {
    if (infoHinweisAuf) infoHinweisAuf();
}
void Spielumgebung::infoHinweisSchliessen() {
    if (infoHinweisZu) infoHinweisZu();
}
bool Spielumgebung::anzeigeHinweisSichtbar() const {
    return anzeigeHinweisOffen && anzeigeHinweisOffen();
}
void Spielumgebung::anzeigeHinweisZeigen() {
    if (anzeigeHinweisAuf) anzeigeHinweisAuf();
}

void Spielumgebung::minimieren() {
    // Dialogs, tool windows and popups have another windowType() and stay as they are.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::Window) w->showMinimized();
}

void Spielumgebung::programmEnde() {
    if (form1_) {
        form1_->beenden();
    } else {
        // There is no game window to ask later, so ende_ keeps the answer for beendet().
        ende_ = true;
        QCoreApplication::exit(0);
    }
}
bool Spielumgebung::beendet() const {
    return form1_ ? form1_->beendet() : ende_;
}

}  // namespace zorbu::start
