// The game window TForm1: its parts, the links to the other windows and the game core's
// host operations. Creation and layout, overlays, host and events live in TForm1*.cpp.
#pragma once

#include <QImage>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/core/Game.h"
#include "game/window/Layout.h"
#include "platform/EventLoop.h"
#include "windows/common/Drag.h"

class QEventLoop;

namespace zorbu::assets {
class CuePlayer;
}
namespace zorbu::platform {
class QtEventLoop;
}

namespace zorbu::controls {
class TPictBtn;
class TFarbButton;
}  // namespace zorbu::controls

namespace zorbu::window {

class AnimatedPointer;
class Emitter;
class ImageSurface;
class InfoOpener;

// What the game window needs of the other windows. Each is optional: an unset one does
// nothing (the score list stand-in closes at once, see showScoreList).
struct WindowLinks {
    // The start window: its left edge in screen coordinates (where the slide-in stops),
    // its one-second pointer reset, its sound picture, and what it does once the game window
    // has slid in (it frees most of its parts and shrinks to width 0).
    std::function<int()> startLeft;
    std::function<void()> startTimerp;
    std::function<void(const QImage&)> setSoundPicture;
    std::function<void()> slideInDone;
    // The score list window: enter the result, set its title, show it, close it, and bring
    // it to the front when the game window is activated while it is open.
    std::function<void()> eintragen;
    std::function<void(const std::string&)> liste;
    std::function<void()> showScoreList;
    std::function<void()> closeScoreList;
    std::function<void()> bringScoreListToFront;
    // The info notice ("the info document was not found"): show and close.
    std::function<void()> showInfoNotice;
    std::function<void()> closeInfoNotice;
    // The orderly end of the program; unset, the application's event loop is left with 0.
    std::function<void()> endProgram;
};

// The game window: a borderless 420 x 960 window in which the game is played. It lays out
// the board, emitters, beams, clock, score, running border, message panel and command
// buttons, and is the game core's host: timers, drawing, sound, pointer and application.
class TForm1 : public QWidget, public game::GameHost {
public:
    // programDir: where the info document lies (the program's directory).
    explicit TForm1(QString programDir, WindowLinks links = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    game::Game& game() { return *game_; }
    game::GameState& state() { return game_->state(); }
    game::Settings& settings() { return game_->settings(); }
    Drag& drag() { return drag_; }
    platform::QtEventLoop& loop() { return *loop_; }
    WindowLinks& windowLinks() { return windowLinks_; }

    // Board background for the current difficulty; the start window calls it before showing.
    void makebrett();
    // The sound switch: b toggles it, false only shows the current state.
    void einstellen(bool b);
    // Opens the info document; true when the opener accepted it.
    bool Info();
    void ifoMouseUp();
    void lspMouseUp() { einstellen(true); }
    void minMouseDown();
    void minMouseUp();
    // Drag of any window by its drag surface (the start window and the small windows use it).
    void festlegen(QWidget& tco) { drag_.festlegen(tco); }
    void verschieben(QWidget& tco) { drag_.verschieben(tco, workArea()); }
    // Back to the widgets' own pointer shapes (the start window's pointer reset).
    void resetPointer();

    // Paths and pointer shapes.
    const QString& infPath() const;
    const AnimatedPointer& waitPointer() const { return *waitPointer_; }
    InfoOpener& infoOpener() { return *info_; }
    const std::string& usr() const { return usr_; }

    // Read-outs for the other windows and the tests, which find the parts themselves by
    // their object names (the design's part names).
    const QImage& hig() const { return hig_; }
    // The board picture at the window's density, as the hardest board background shows it.
    QImage boardPicture() const;
    const BorderSize& borderSize() const { return borderSize_; }
    bool isSlidingIn() const { return slidingIn_; }
    // Told of every timer tick before its handler runs (for measuring tools).
    void setTickObserver(std::function<void(game::Timer)> f) { tickObserver_ = std::move(f); }

    // The window as the game core's host: what the core, the other windows and the tests
    // ask of it (feldDraw, wave, pause, endProgram, ...).
    game::GameHost& host() { return *this; }
    const game::GameHost& host() const { return *this; }

protected:
    // --- GameHost: reached through host(); subclasses in tests may watch the calls ------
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
    bool isEnding() const override { return ending_; }
    int random(int n) override;
    void reseedRandom() override;
    void processMessages() override;
    void pause(std::uint32_t ms) override;
    void waitUntilStopped(game::Timer timer) override;

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Creation (TForm1Layout.cpp): the parts in their stacking order.
    void makeParts();
    void makeBeams();
    void makeLabels();
    void makePictButtons();
    void makePanel();
    void styleTextButtons();
    void connectCommands();
    void describeParts();
    // FormCreate's layout steps, in their order.
    void FormCreate();
    void setUpSlideIn();
    void makelines();
    void setUpPointers();
    void lad();
    void styleTitleBar();
    void placeTitleBar();
    void placeOnScreen();
    static QSize boardPictureSize();
    void paintTexture();
    void makeBoardOverlay();
    void paintFrames();
    void placeTextButtons();
    void placeEmitters();
    void placePanel();
    void placeClockAndScore();
    void makeBorderOverlay();
    QRegion borderStrips() const;
    void makePanelBevel();

    static QString text(std::string_view s);
    void FormShow();
    void FormActivate();
    void startTimer();
    controls::TFarbButton* textButton(game::TextButton b) const;
    controls::TPictBtn* pictButton(game::PictButton b) const;
    const QImage& keyedPicture(std::string_view name);

    WindowLinks windowLinks_;
    std::unique_ptr<platform::QtEventLoop> loop_;
    std::array<platform::EventLoop::TimerId, 4> timer_{};
    std::unique_ptr<game::Game> game_;
    std::unique_ptr<assets::CuePlayer> cues_;
    Drag drag_;
    std::unique_ptr<AnimatedPointer> waitPointer_;
    InfoOpener* info_ = nullptr;
    std::mt19937 rng_;

    // Static background: everything drawn once goes into this bitmap.
    QImage hig_;
    QImage hlp_;     // in the board overlay's own pixels
    QSize hlpSize_;  // its logical size
    QImage bwaag_;
    QImage bsenk_;
    std::map<std::string, QImage, std::less<>> keyed_;

    QLabel* label1_ = nullptr;
    controls::TPictBtn* ifo_ = nullptr;
    controls::TPictBtn* best_ = nullptr;
    controls::TPictBtn* lsp_ = nullptr;
    controls::TPictBtn* min_ = nullptr;
    controls::TPictBtn* aus_ = nullptr;
    ImageSurface* feld_ = nullptr;
    ImageSurface* image1_ = nullptr;
    std::array<ImageSurface*, 3> str_{};
    Emitter* lbild_ = nullptr;
    ImageSurface* frand_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* labelP_ = nullptr;
    QLabel* label4_ = nullptr;
    QLabel* label5_ = nullptr;
    QLabel* label6_ = nullptr;
    controls::TFarbButton* start_ = nullptr;
    controls::TFarbButton* pbtn_ = nullptr;
    QLabel* panel1_ = nullptr;
    ImageSurface* image2_ = nullptr;

    qreal dpr_ = 1;  // the screen's device pixel ratio, which pictures and bitmaps are made for
    int overlayRatio_ = 1;   // pixels per logical pixel of the board, border and panel overlays
    int blks_ = 0;           // board left
    int oben_ = 0;           // emitters' top
    BorderSize borderSize_;  // the running border's dash counts and picture size
    QRegion strips_;         // the running border's strips, the part of it that changes
    std::string usr_;
    // The German words the game gave the start and pause buttons, which it reads back.
    std::string startWords_, pbtnWords_;
    bool slidingIn_ = true;  // until the slide-in has ended
    QTimer slideInTimer_;    // the slide-in's ticks
    bool ending_ = false;
    bool minimised_ = false;
    std::vector<QEventLoop*> waits_;  // the pauses now running, innermost last
    std::function<void(game::Timer)> tickObserver_;
};

}  // namespace zorbu::window
