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
enum CellPicture : std::int8_t { kEmpty = -1, kKu0 = 0, kKu1, kKu2, kKu3, kKux = 10 };

// The game host without a window: a recording fake of everything the game core drives,
// over the simulated event loop. Tests read the fake's state; the optional log gets one
// line per call across the seam ("<virtual ms> <operation> <arguments>").
class SimHost final : public game::GameHost {
public:
    struct TextButtonState {
        std::string text;
        game::Colour colour = 0;
        game::Colour fontColour = 0;
        bool enabled = true;
        bool visible = true;
    };
    struct PictButtonState {
        std::string picture;
        bool enabled = true;
    };
    struct BeamState {
        int left = 0, top = 0, height = 0;
        bool visible = false;
    };
    struct Cue {
        std::uint64_t at;
        std::string name;
        int a;
        bool k;
    };
    struct Entry {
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
    bool clickStart();
    bool keyUp(int key);  // FormKeyUp: 13 Enter, 27 Escape, 32 Space
    bool clickPause();
    bool clickScoreList();
    bool clickExit();
    bool clickEmitter();
    bool closeScoreList();
    bool clickMinimise();  // the application is minimised (MyMinimize)
    bool clickRestore();   // and restored (MyRestore)

    // --- What the fake window shows -----------------------------------------------------
    // Picture at a cell position of the board canvas (screen row 0 at the top).
    CellPicture cell(int spalte, int bildzeile) const {
        return canvas_[static_cast<std::size_t>(bildzeile * game::breit + spalte)];
    }
    // Number of cell positions showing a ball picture (ku0..ku3).
    int ballCount() const;
    const std::string& labelP() const { return labelP_; }
    game::Colour labelPColour() const { return labelPColour_; }
    const std::string& label3() const { return label3_; }
    const std::string& panel() const { return panelText_; }
    game::Colour panelColour() const { return panelColour_; }
    bool panelVisible() const { return panelVisible_; }
    std::pair<game::Colour, game::Colour> rahmenColours() const { return rahmen_; }
    const std::string& lbild() const { return lbild_; }
    int lbildLeft() const { return lbildLeft_; }
    const BeamState& beam(int c) const { return beams_[static_cast<std::size_t>(c)]; }
    bool frand() const { return frand_; }
    int randSteps() const { return randSteps_; }
    const TextButtonState& button(game::TextButton b) const {
        return textButtons_[static_cast<std::size_t>(b)];
    }
    const PictButtonState& button(game::PictButton b) const {
        return pictButtons_[static_cast<std::size_t>(b)];
    }
    const std::vector<Cue>& cues() const { return cues_; }
    void clearCues() { cues_.clear(); }
    void recordCues(bool on) { recordCues_ = on; }
    const std::vector<Entry>& entries() const { return entries_; }
    const std::string& scoreListTitle() const { return scoreListTitle_; }
    bool scoreListOpen() const { return scoreListOpen_; }
    int scoreListShown() const { return scoreListShown_; }
    bool minimised() const { return minimised_; }
    bool timerRunning(game::Timer t) const {
        return loop_.interval(timers_[static_cast<std::size_t>(t)]) != 0;
    }
    bool anyTimerRunning() const;

    // Called when the emitter is shown (a player reacts to it).
    std::function<void()> onEmitterShown;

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

    std::array<CellPicture, game::breit * game::hoch> canvas_{};
    std::vector<CellPicture> hlp_;  // rows of the scratch copy, breit cells each
    int hlpRows_ = 0;
    std::string labelP_, label3_ = "00:00", panelText_, lbild_, scoreListTitle_;
    game::Colour labelPColour_ = 16573398, panelColour_ = 0;
    std::pair<game::Colour, game::Colour> rahmen_{0, 0};
    bool panelVisible_ = false;
    bool lbildVisible_ = false;
    int lbildLeft_ = 0;
    std::array<BeamState, 3> beams_{};
    bool frand_ = false;
    int randSteps_ = 0;
    std::array<TextButtonState, 2> textButtons_;
    std::array<PictButtonState, 2> pictButtons_;
    std::vector<Cue> cues_;
    bool recordCues_ = true;
    std::vector<Entry> entries_;
    scores::ScoreModel scores_;
    bool scoreListOpen_ = false;
    int scoreListShown_ = 0;
    bool minimised_ = false;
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
    void setDifficulty(int stufe) {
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
