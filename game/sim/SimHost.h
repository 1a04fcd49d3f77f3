#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "game/core/Game.h"
#include "game/core/GameHost.h"
#include "platform/SimEventLoop.h"
#include "scores/Eintragen.h"

namespace zorbu::sim {

// What a cell of the fake board canvas shows.
enum Bild : std::int8_t { kLeer = -1, kKu0 = 0, kKu1, kKu2, kKu3, kKux = 10 };

// The game host without a window: a recording fake of everything the game core drives,
// over the simulated event loop. Tests read the fake's state; the optional log gets one
// line per call across the seam ("<virtual ms> <operation> <arguments>").
class SimHost final : public game::GameHost {
public:
    struct TextKnopf {
        std::string text;
        game::Colour farbe = 0;
        game::Colour schrift = 0;
        bool aktiv = true;
        bool sichtbar = true;
    };
    struct BildKnopf {
        std::string bild;
        bool aktiv = true;
    };
    struct Strahl {
        int left = 0, top = 0, height = 0;
        bool sichtbar = false;
    };
    struct Cue {
        std::uint64_t at;
        std::string name;
        int a;
        bool k;
    };
    struct Eintrag {
        int punkte;
        std::string stufe;
        std::uint8_t mit;
    };

    SimHost(platform::SimEventLoop& loop, std::uint32_t seed);

    // Routes the four timers to the game's handlers; the host also reads and writes the
    // game state where the real window does (sound switch, `pausiert`, `mit`).
    void bind(game::Game& game);

    // --- GameHost ---------------------------------------------------------------------
    void feldBild(std::string_view picture, int x, int y) override;
    void feldLeeren(int left, int top, int right, int bottom) override;
    void feldLeerenGanz() override;
    void hlpKopieren(int width, int height) override;
    void hlpZeichnen(int x, int y) override;
    void feldAuffrischen() override;
    void labelPText(std::string_view text) override;
    void labelPFarbe(game::Colour colour) override;
    void label3Text(std::string_view text) override;
    void panelText(std::string_view text) override;
    void panelFarbe(game::Colour colour) override;
    void panelSichtbar(bool visible) override;
    void rahmen(game::Colour dark, game::Colour light) override;
    void lbildBild(std::string_view picture) override;
    void lbildLinks(int left) override;
    void lbildSichtbar(bool visible) override;
    bool lbildIstSichtbar() const override;
    void strahlPlatz(int colour, int left, int top, int height) override;
    void strahlSichtbar(int colour, bool visible) override;
    void frandSichtbar(bool visible) override;
    void rand(int fase) override;
    void textKnopfFarbe(game::TextButton button, game::Colour colour) override;
    void textKnopfSchrift(game::TextButton button, game::Colour colour) override;
    void textKnopfText(game::TextButton button, std::string_view text) override;
    std::string textKnopfErsteZeile(game::TextButton button) const override;
    void textKnopfAktiv(game::TextButton button, bool enabled) override;
    bool textKnopfIstAktiv(game::TextButton button) const override;
    void textKnopfSichtbar(game::TextButton button, bool visible) override;
    void textKnopfNeuZeichnen(game::TextButton button) override;
    void bildKnopfBild(game::PictButton button, std::string_view picture) override;
    void bildKnopfAktiv(game::PictButton button, bool enabled) override;
    void bildKnopfNeuZeichnen(game::PictButton button) override;
    void platz(bool pl) override;
    void kursor() override;
    void tastet(int w) override;
    void setInterval(game::Timer timer, std::uint32_t ms) override;
    std::uint32_t interval(game::Timer timer) const override;
    void wave(std::string_view n, int a, bool k) override;
    void eintragen() override;
    void liste(std::string_view title) override;
    void zeigeListe() override;
    void minimieren() override;
    void beenden() override;
    bool beendet() const override { return beendet_; }
    int zufall(int n) override;
    void zufallSaeen() override;
    void processMessages() override;
    void pause(std::uint32_t ms) override;

    // --- Input, as the window delivers it; ignored when the control is hidden or
    // disabled, or once the program has ended. True when it was delivered. -----------
    bool klickStart();
    bool taste(int key);  // FormKeyUp: 13 Enter, 27 Escape, 32 Space
    bool klickPause();
    bool klickBest();
    bool klickAus();
    bool klickEmitter();
    bool listeSchliessen();
    bool klickMinimieren();   // the application is minimised (MyMinimize)
    bool wiederherstellen();  // and restored (MyRestore)

    // --- What the fake window shows -----------------------------------------------------
    // Picture at a cell position of the board canvas (screen row 0 at the top).
    Bild zelle(int spalte, int bildzeile) const {
        return canvas_[static_cast<std::size_t>(bildzeile * game::breit + spalte)];
    }
    // Number of cell positions showing a ball picture (ku0..ku3).
    int baelle() const;
    const std::string& labelP() const { return labelP_; }
    game::Colour labelPFarbe() const { return labelPFarbe_; }
    const std::string& label3() const { return label3_; }
    const std::string& panel() const { return panelText_; }
    game::Colour panelFarbe() const { return panelFarbe_; }
    bool panelSichtbar() const { return panelSichtbar_; }
    std::pair<game::Colour, game::Colour> rahmenFarben() const { return rahmen_; }
    const std::string& lbild() const { return lbild_; }
    int lbildLinks() const { return lbildLinks_; }
    const Strahl& strahl(int c) const { return strahlen_[static_cast<std::size_t>(c)]; }
    bool frand() const { return frand_; }
    int randSchritte() const { return randSchritte_; }
    const TextKnopf& knopf(game::TextButton b) const {
        return textKnoepfe_[static_cast<std::size_t>(b)];
    }
    const BildKnopf& knopf(game::PictButton b) const {
        return bildKnoepfe_[static_cast<std::size_t>(b)];
    }
    const std::vector<Cue>& cues() const { return cues_; }
    void cuesLeeren() { cues_.clear(); }
    void cuesAufzeichnen(bool on) { cuesAufzeichnen_ = on; }
    const std::vector<Eintrag>& eintraege() const { return eintraege_; }
    const std::string& listenTitel() const { return listenTitel_; }
    bool listeOffen() const { return listeOffen_; }
    int listeGezeigt() const { return listeGezeigt_; }
    bool minimiert() const { return minimiert_; }
    bool laeuftTimer(game::Timer t) const {
        return loop_.interval(timers_[static_cast<std::size_t>(t)]) != 0;
    }
    bool irgendeinTimer() const;

    // Called when the emitter is shown (a player reacts to it).
    std::function<void()> beiEmitter;

    void setLog(std::ostream* log) { log_ = log; }
    platform::SimEventLoop& loop() { return loop_; }

private:
    template <typename... Args>
    void log(const char* op, const Args&... args) const;

    platform::SimEventLoop& loop_;
    game::Game* game_ = nullptr;
    std::uint32_t seed_;
    std::mt19937 rng_;
    std::array<platform::EventLoop::TimerId, 4> timers_{};
    std::ostream* log_ = nullptr;

    std::array<Bild, game::breit * game::hoch> canvas_{};
    std::vector<Bild> hlp_;  // rows of the scratch copy, breit cells each
    int hlpZeilen_ = 0;
    std::string labelP_, label3_ = "00:00", panelText_, lbild_, listenTitel_;
    game::Colour labelPFarbe_ = 16573398, panelFarbe_ = 0;
    std::pair<game::Colour, game::Colour> rahmen_{0, 0};
    bool panelSichtbar_ = false;
    bool lbildSichtbar_ = false;
    int lbildLinks_ = 0;
    std::array<Strahl, 3> strahlen_{};
    bool frand_ = false;
    int randSchritte_ = 0;
    std::array<TextKnopf, 2> textKnoepfe_;
    std::array<BildKnopf, 2> bildKnoepfe_;
    std::vector<Cue> cues_;
    bool cuesAufzeichnen_ = true;
    std::vector<Eintrag> eintraege_;
    scores::ScoreModel bestenliste_;
    bool listeOffen_ = false;
    int listeGezeigt_ = 0;
    bool minimiert_ = false;
    bool beendet_ = false;
};

// One simulated program: the loop, the host and the game, wired together.
struct SimSession {
    explicit SimSession(std::uint32_t seed, std::uint32_t startTick = 0)
        : loop(startTick), host(loop, seed), game(host) {
        host.bind(game);
    }
    // Chooses the difficulty as the start window does before play: the rows a hit removes
    // and the difficulty text come with it.
    void schwierigkeit(int stufe) {
        const scores::Stufe s = scores::machstring(stufe);
        game::Settings& set = game.settings();
        set.stufe = stufe;
        set.st = s.st;
        set.stufenstring = s.stufenstring;
    }
    platform::SimEventLoop loop;
    SimHost host;
    game::Game game;
};

}  // namespace zorbu::sim
