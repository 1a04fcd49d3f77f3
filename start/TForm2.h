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

#include "platform/EventLoop.h"
#include "scores/ScoreFile.h"
#include "start/StartBild.h"
#include "start/StartUmgebung.h"

namespace zorbu::start {

// The clock's text: 24-hour time with two digits each, "09:05:07".
QString uhrText(QTime zeit);

// The start window: a borderless oval of 500 x 501 pixels with the title animation (three
// balls roll out of a sideways emitter, the title is typed out of it and slides left, the
// continue button comes up in a glow), the difficulty choice, the sound switch, info,
// minimise, exit, continue, a clock, the version and the maker's name. It reaches the game
// window, the notices and the application only through its StartUmgebung.
class TForm2 : public QWidget, public scores::StartAnzeige {
public:
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 501;
    static constexpr std::uint32_t geschw = 10;    // ball ticks, ms
    static constexpr std::uint32_t tippTakt = 30;  // letter and slide ticks, ms

    // loop: where the window's timers run; none: a precise Qt event loop of its own.
    explicit TForm2(StartUmgebung& umgebung, platform::EventLoop* loop = nullptr,
                    QWidget* parent = nullptr);
    ~TForm2() override;

    // --- Handlers -----------------------------------------------------------------------
    void FormActivate();
    void FormKeyUp(int key);  // 13 Enter, 27 Escape
    bool nein(const StartBild* sender) const;
    void einsMouseDown(StartBild& sender);
    void einsMouseUp(StartBild& sender);
    void stshow();
    void ausMouseDown(StartBild& sender);
    void ausMouseUp(StartBild& sender);
    void ifoMouseUp(StartBild& sender);
    void Image3MouseDown(StartBild& sender);
    void Image3MouseUp(StartBild& sender);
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
    void anzeigeBeobachten();

    // --- For the game window -------------------------------------------------------------
    // The info document was asked for: one second later the pointer goes back to normal.
    void timerpStarten();
    // The sound switch's picture ("lso" or "lgo").
    void setTonBild(const QImage& bild);
    // The game window has slid in: most parts go, the window shrinks to width 0.
    void einfahrtBeendet();

    // --- scores::StartAnzeige -----------------------------------------------------------
    void stufeZeigen(std::string_view stufenstring) override;
    void tonBild(std::string_view bitmap) override;

    // --- Parts, for the tests (freed parts are null after the slide-in) -----------------
    StartBild* image1() const { return image1_; }
    StartBild* ausBild() const { return aus_; }
    StartBild* minBild() const { return min_; }
    StartBild* ifoBild() const { return ifo_; }
    StartBild* gelb() const { return gelb_; }
    StartBild* rot() const { return rot_; }
    StartBild* blau() const { return blau_; }
    StartBild* image2() const { return image2_; }
    StartBild* eins() const { return eins_; }
    StartBild* zwei() const { return zwei_; }
    StartBild* drei() const { return drei_; }
    StartBild* einsr() const { return einsr_; }
    StartBild* zweir() const { return zweir_; }
    StartBild* dreir() const { return dreir_; }
    StartBild* glow() const { return glow_; }
    StartBild* wei() const { return wei_; }
    StartBild* image3() const { return image3_; }
    QLabel* label1() const { return label1_; }
    QLabel* label2() const { return label2_; }
    QLabel* label3() const { return label3_; }
    QLabel* label4() const { return label4_; }
    QLabel* label5() const { return label5_; }
    QLabel* label6() const { return label6_; }
    const QRegion& r1() const { return r1_; }
    const StartBild* img() const { return img_; }
    int lb() const { return lb_; }
    bool tippt() const { return tippen_; }  // Timer1 drives the title instead of the balls
    std::uint32_t timer1() const;
    std::uint32_t timer2() const;
    std::uint32_t timerp() const;

    static constexpr std::string_view txt = "ZORBU 3 ";
    static constexpr int links = 347;  // where each ball starts
    static constexpr int oben = 160;   // the ball row
    static constexpr int ziel = -20;   // a ball left of this has rolled out

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void lesen();
    void titel(const QString& text);  // Label1's text, its right edge kept
    StartBild* bildAnlegen(std::string_view name, bool transparent, int tag, int x, int y);
    void ziehflaeche(QWidget* w);
    template <class T>
    void freigeben(T*& teil);

    StartUmgebung& env_;
    std::unique_ptr<platform::EventLoop> eigeneLoop_;
    platform::EventLoop& loop_;
    platform::EventLoop::TimerId timer1_ = 0;
    platform::EventLoop::TimerId timer2_ = 0;
    platform::EventLoop::TimerId timerp_ = 0;

    StartBild* image1_ = nullptr;
    StartBild* aus_ = nullptr;
    StartBild* min_ = nullptr;
    StartBild* gelb_ = nullptr;
    QLabel* label1_ = nullptr;
    StartBild* image2_ = nullptr;
    StartBild* rot_ = nullptr;
    StartBild* blau_ = nullptr;
    QLabel* label2_ = nullptr;
    StartBild* drei_ = nullptr;
    StartBild* zwei_ = nullptr;
    StartBild* eins_ = nullptr;
    StartBild* einsr_ = nullptr;
    StartBild* zweir_ = nullptr;
    StartBild* dreir_ = nullptr;
    StartBild* ifo_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* label4_ = nullptr;
    StartBild* glow_ = nullptr;
    StartBild* wei_ = nullptr;
    QLabel* label5_ = nullptr;
    QLabel* label6_ = nullptr;
    StartBild* image3_ = nullptr;

    StartBild* img_ = nullptr;  // the ball now rolling
    int lb_ = 0;                // letters shown plus one while the title is typed
    bool tippen_ = false;       // Timer1's handler is myTimer
    bool glowWeg_ = false;      // the glow was hidden by a command and stays hidden
    bool gezeigt_ = false;      // FormShow has run
    QRegion r1_;
};

}  // namespace zorbu::start
