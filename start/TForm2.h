// The start window (TForm2).
#pragma once

#include <QImage>
#include <QLabel>
#include <QRegion>
#include <QString>
#include <QTime>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string_view>

#include "assets/catalogue/Pictures.h"
#include "platform/EventLoop.h"
#include "scores/ScoreFile.h"
#include "start/StartPicture.h"
#include "start/StartServices.h"

namespace zorbu::start {

// The clock's text: 24-hour time with two digits each, "09:05:07".
QString clockText(QTime time);

// The start window: a borderless oval of 500 x 501 pixels with the title animation (three
// balls roll out of a sideways emitter, the title is typed out of it and slides left, the
// continue button comes up in a glow), the difficulty choice, the sound switch, info,
// minimise, exit, continue, a clock, the version and the maker's name. It reaches the game
// window, the notices and the application only through its StartServices.
class TForm2 : public QWidget, public scores::StartDisplay {
public:
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 501;
    static constexpr std::uint32_t geschw = 10;    // ball ticks, ms
    static constexpr std::uint32_t typeTick = 30;  // letter and slide ticks, ms

    // loop: where the window's timers run; none: a precise Qt event loop of its own.
    explicit TForm2(StartServices& services, platform::EventLoop* loop = nullptr,
                    QWidget* parent = nullptr);
    ~TForm2() override;

    // --- Handlers -----------------------------------------------------------------------
    void FormActivate();
    void FormKeyUp(int key);  // 13 Enter, 27 Escape
    bool nein(const StartPicture* sender) const;
    void einsMouseDown(StartPicture& sender);
    void einsMouseUp(StartPicture& sender);
    void stshow();
    void ausMouseDown(StartPicture& sender);
    void ausMouseUp(StartPicture& sender);
    void ifoMouseUp(StartPicture& sender);
    void Image3MouseDown(StartPicture& sender);
    void Image3MouseUp(StartPicture& sender);
    void weiter();
    void nullen();
    void Timer1Timer();
    void myTimer();
    void Timer2Timer();
    void TimerpTimer();
    // The display settings changed: the program has to end, through the display notice.
    void WMDisplayChange();
    // Connects WMDisplayChange to Qt's screen signals (a screen added or removed, a
    // geometry or primary screen change), the stand-in for the system's display message.
    void watchDisplay();

    // --- For the game window -------------------------------------------------------------
    // The info document was asked for: one second later the pointer goes back to normal.
    void startTimerp();
    // The sound switch's picture ("lso" or "lgo").
    void setSoundPicture(const QImage& picture);
    // The game window has slid in: most parts go, the window shrinks to width 0.
    void slideInDone();

    // --- scores::StartDisplay -----------------------------------------------------------
    void showDifficulty(std::string_view stufenstring) override;
    void showSoundPicture(std::string_view bitmap) override;

    // --- State, for the tests (they find the parts by object name) ----------------------
    const QRegion& r1() const { return r1_; }
    const StartPicture* img() const { return img_; }
    int lb() const { return lb_; }
    bool typing() const { return typing_; }  // Timer1 drives the title instead of the balls
    std::uint32_t timer1() const;
    std::uint32_t timer2() const;
    std::uint32_t timerp() const;

    static constexpr std::string_view txt = "ZORBU 3 ";
    static constexpr int links = assets::pictures::kTitleBallSpot.x;  // where each ball starts
    static constexpr int oben = assets::pictures::kTitleBallSpot.y;   // the ball row
    static constexpr int ziel = -20;  // a ball left of this has rolled out

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void describeParts();
    void FormShow();
    void lesen();
    void setTitle(const QString& text);  // Label1's text, its right edge kept
    StartPicture* makePicture(std::string_view name, bool transparent, int tag, int x, int y);
    void makeDragSurface(QWidget* w);
    template <class T>
    void release(T*& member);

    StartServices& env_;
    std::unique_ptr<platform::EventLoop> ownLoop_;
    platform::EventLoop& loop_;
    platform::EventLoop::TimerId timer1_ = 0;
    platform::EventLoop::TimerId timer2_ = 0;
    platform::EventLoop::TimerId timerp_ = 0;

    StartPicture* image1_ = nullptr;
    StartPicture* aus_ = nullptr;
    StartPicture* min_ = nullptr;
    StartPicture* gelb_ = nullptr;
    QLabel* label1_ = nullptr;
    StartPicture* image2_ = nullptr;
    StartPicture* rot_ = nullptr;
    StartPicture* blau_ = nullptr;
    QLabel* label2_ = nullptr;
    StartPicture* drei_ = nullptr;
    StartPicture* zwei_ = nullptr;
    StartPicture* eins_ = nullptr;
    StartPicture* einsr_ = nullptr;
    StartPicture* zweir_ = nullptr;
    StartPicture* dreir_ = nullptr;
    StartPicture* ifo_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* label4_ = nullptr;
    StartPicture* glow_ = nullptr;
    StartPicture* wei_ = nullptr;
    QLabel* label5_ = nullptr;
    QLabel* label6_ = nullptr;
    StartPicture* image3_ = nullptr;

    StartPicture* img_ = nullptr;  // the ball now rolling
    int lb_ = 0;                   // letters shown plus one while the title is typed
    bool typing_ = false;          // Timer1's handler is myTimer
    bool glowGone_ = false;        // the glow was hidden by a command and stays hidden
    bool shown_ = false;           // FormShow has run
    QRegion r1_;
};

}  // namespace zorbu::start
