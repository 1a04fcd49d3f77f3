// The game core's host without a window: a recording fake of the game window over the
// simulated event loop, and SimSession, which wires loop, host and game together.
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
#include "game/core/Names.h"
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
    void feldDraw(std::string_view picture, int x, int y) override;
    void feldClear(int left, int top, int right, int bottom) override;
    void feldClearAll() override;
    void hlpCopy(int width, int height) override;
    void hlpDraw(int x, int y) override;
    void feldRefresh() override;
    void labelPSetText(std::string_view text) override;
    void labelPSetColour(game::Colour colour) override;
    void label3SetText(std::string_view text) override;
    void panel1SetText(std::string_view text) override;
    void panel1SetColour(game::Colour colour) override;
    void panel1SetVisible(bool visible) override;
    void rahmen(game::Colour dark, game::Colour light) override;
    void lbildSetPicture(std::string_view picture) override;
    void lbildSetLeft(int left) override;
    void lbildSetVisible(bool visible) override;
    bool lbildIsVisible() const override;
    void beamPlace(int colour, int left, int top, int height) override;
    void beamSetVisible(int colour, bool visible) override;
    void frandSetVisible(bool visible) override;
    void rand(int fase) override;
    void textButtonSetColour(game::TextButton button, game::Colour colour) override;
    void textButtonSetFontColour(game::TextButton button, game::Colour colour) override;
    void textButtonSetText(game::TextButton button, std::string_view text) override;
    std::string textButtonFirstLine(game::TextButton button) const override;
    void textButtonSetEnabled(game::TextButton button, bool enabled) override;
    bool textButtonIsEnabled(game::TextButton button) const override;
    void textButtonSetVisible(game::TextButton button, bool visible) override;
    void textButtonRepaint(game::TextButton button) override;
    void pictButtonSetPicture(game::PictButton button, std::string_view picture) override;
    void pictButtonSetEnabled(game::PictButton button, bool enabled) override;
    void pictButtonRepaint(game::PictButton button) override;
    void platz(bool pl) override;
    void kursor() override;
    void tastet(int w) override;
    void setInterval(game::Timer timer, std::uint32_t ms) override;
    std::uint32_t interval(game::Timer timer) const override;
    void wave(std::string_view n, int a, bool k) override;
    void eintragen() override;
    void liste(std::string_view title) override;
    void showScoreList() override;
    void minimise() override;
    void endProgram() override;
    bool isEnding() const override { return ended_; }
    int random(int n) override;
    void reseedRandom() override;
    void processMessages() override;
    void pause(std::uint32_t ms) override;
    void waitUntilStopped(game::Timer timer) override;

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
    CellPicture cell(int column, int screenRow) const {
        return canvas_[static_cast<std::size_t>(screenRow * game::breit + column)];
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
    game::Colour labelPColour_ = game::detail::scoreLight, panelColour_ = 0;  // as the window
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
    bool ended_ = false;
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
        const scores::Difficulty s = scores::machstring(stufe);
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
