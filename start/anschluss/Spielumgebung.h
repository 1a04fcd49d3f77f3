#pragma once

#include <QPointer>
#include <functional>

#include "game/window/TForm1.h"
#include "start/StartUmgebung.h"

namespace zorbu::start {

// The start window's environment over the real game window. The start window is made
// before the game window, so the game window is handed over once it exists; until then (and
// once it has gone) the calls that need it do nothing, waits included. What the game window
// does not provide (reading the settings file, the two notices) is handed in as functions;
// an unset one does nothing (reading then gives the values the program has before the file
// is read, the notices count as closed).
class Spielumgebung final : public StartUmgebung {
public:
    Spielumgebung() = default;
    explicit Spielumgebung(window::TForm1& form1) : form1_(&form1) {}
    void spielfenster(window::TForm1* form1) { form1_ = form1; }

    std::function<scores::Einstellungen()> beimLesen;
    std::function<void()> infoHinweisAuf;       // the info notice: show
    std::function<void()> infoHinweisZu;        // and close
    std::function<bool()> anzeigeHinweisOffen;  // the display notice: is it showing
    std::function<void()> anzeigeHinweisAuf;    // and show it

    game::GameState& zustand() override;
    scores::Einstellungen lesen() override;
    void wave(std::string_view n, int a, bool k) override;
    void tastet(int w) override;
    void pause(std::uint32_t ms) override;
    void processMessages() override;
    void makebrett() override;
    void einstellen(bool b) override;
    bool Info() override;
    void stoppen() override;
    void zufallSaeen() override;
    void zeigerZuruecksetzen() override;
    void spielfensterZeigen() override;
    bool spielfensterSichtbar() const override;
    void spielfensterBreiteNull() override;
    void festlegen(QWidget& tco, QPoint zeiger) override;
    void verschieben(QWidget& tco, QPoint zeiger) override;
    void loslassen() override;
    void infoHinweis() override;
    void infoHinweisSchliessen() override;
    bool anzeigeHinweisSichtbar() const override;
    void anzeigeHinweisZeigen() override;
    // Minimises every visible window of the program (the application).
    void minimieren() override;
    // The game window's orderly end, which ends every wait and then the program.
    void programmEnde() override;
    bool beendet() const override;

private:
    QPointer<window::TForm1> form1_;
    game::GameState ohneSpiel_;  // the state seen while there is no game window
    bool ende_ = false;          // ended while there was no game window
};

}  // namespace zorbu::start
