#include "start/anschluss/Spielumgebung.h"

#include <QApplication>

#include "game/window/Drag.h"
#include "game/window/TForm1.h"

namespace zorbu::start {

game::GameState& Spielumgebung::zustand() {
    return form1_.state();
}

scores::Einstellungen Spielumgebung::lesen() {
    return beimLesen ? beimLesen() : scores::Einstellungen{};
}

void Spielumgebung::wave(std::string_view n, int a, bool k) {
    form1_.wave(n, a, k);
}
void Spielumgebung::tastet(int w) {
    form1_.tastet(w);
}
void Spielumgebung::pause(std::uint32_t ms) {
    form1_.pause(ms);
}
void Spielumgebung::processMessages() {
    form1_.processMessages();
}
void Spielumgebung::makebrett() {
    form1_.makebrett();
}
void Spielumgebung::einstellen(bool b) {
    form1_.einstellen(b);
}
bool Spielumgebung::Info() {
    return form1_.Info();
}
void Spielumgebung::stoppen() {
    form1_.game().stoppen();
}
void Spielumgebung::zufallSaeen() {
    form1_.zufallSaeen();
}
void Spielumgebung::zeigerZuruecksetzen() {
    form1_.zeigerZuruecksetzen();
}

void Spielumgebung::spielfensterZeigen() {
    form1_.show();
}
bool Spielumgebung::spielfensterSichtbar() const {
    return form1_.isVisible();
}
void Spielumgebung::spielfensterBreiteNull() {
    form1_.setMinimumSize(0, 0);
    form1_.resize(0, form1_.height());
}

void Spielumgebung::festlegen(QWidget& tco, QPoint zeiger) {
    form1_.drag().festlegen(tco, zeiger);
}
void Spielumgebung::verschieben(QWidget& tco, QPoint zeiger) {
    form1_.drag().verschieben(tco, window::arbeitsflaeche(), zeiger);
}
void Spielumgebung::loslassen() {
    form1_.drag().loslassen();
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
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::Window) w->showMinimized();
}

void Spielumgebung::programmEnde() {
    form1_.beenden();
}
bool Spielumgebung::beendet() const {
    return form1_.beendet();
}

}  // namespace zorbu::start
