// The game window's construction and its events: the timers' wiring, the commands of the
// title bar's picture buttons, the slide-in, show, activation, minimise, close and the one
// event filter that sees the keys, the title bar's drag and the emitter's presses.
#include "game/window/TForm1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "assets/Assets.h"
#include "assets/CuePlayer.h"
#include "controls/Accelerator.h"
#include "controls/ScreenDensity.h"
#include "controls/TFarbButton.h"
#include "controls/TPictBtn.h"
#include "game/window/Emitter.h"
#include "game/window/ImageSurface.h"
#include "game/window/InfoOpener.h"
#include "game/window/Pointers.h"
#include "platform/qt/QtEventLoop.h"
#include "windows/common/Texts.h"

namespace zorbu::window {

TForm1::TForm1(QString programDir, WindowLinks links, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      windowLinks_(std::move(links)),
      loop_(std::make_unique<platform::QtEventLoop>()),
      waitPointer_(std::make_unique<AnimatedPointer>()) {
    assets::loadFonts();
    game_ = std::make_unique<game::Game>(*this);
    cues_ = std::make_unique<assets::CuePlayer>([this] { return game_->settings().ton; });
    // The guide in the player's language; the design's German one where that is missing.
    const QDir dir(programDir);
    QString info = dir.filePath(window::infoDocumentName());
    if (!QFile::exists(info) && QFile::exists(dir.filePath(QStringLiteral("Zorbu3INF.pdf"))))
        info = dir.filePath(QStringLiteral("Zorbu3INF.pdf"));
    info_ = new InfoOpener(info, this);
    info_->setLateFailure([this] {
        // The opener started but could not show the document: the same as a missing one.
        waitPointer_->reset();
        if (ending_) return;
        // Asked for from the start window (the game window is not in yet) the notice is all.
        if (!slidingIn_) game_->stoppen();
        if (windowLinks_.showInfoNotice) windowLinks_.showInfoNotice();
    });
    auto report = [this](game::Timer t) {
        if (tickObserver_) tickObserver_(t);
    };
    timer_[0] = loop_->addTimer([this, report] {
        report(game::Timer::Timer1);
        game_->Timer1Timer(game::Sender::Timer1);
    });
    timer_[1] = loop_->addTimer([this, report] {
        report(game::Timer::Timerx);
        game_->TimerxTimer();
    });
    timer_[2] = loop_->addTimer([this, report] {
        report(game::Timer::Timer2);
        game_->Timer2Timer();
    });
    timer_[3] = loop_->addTimer([this, report] {
        report(game::Timer::Timerz);
        game_->TimerzTimer();
    });
    reseedRandom();
    makeParts();

    connectCommands();
    describeParts();
    FormCreate();
}

void TForm1::connectCommands() {
    connect(start_, &controls::TFarbButton::OnMouseUp, this, [this] { game_->startMouseUp(); });
    connect(pbtn_, &controls::TFarbButton::OnMouseUp, this, [this] { game_->pbtnMouseUp(); });
    connect(best_, &controls::TPictBtn::OnMouseUp, this, [this] { game_->bestMouseUp(); });
    connect(aus_, &controls::TPictBtn::OnMouseUp, this, [this] { game_->ausMouseUp(); });
    connect(ifo_, &controls::TPictBtn::OnMouseUp, this, [this] { ifoMouseUp(); });
    connect(lsp_, &controls::TPictBtn::OnMouseUp, this, [this] { lspMouseUp(); });
    connect(min_, &controls::TPictBtn::OnMouseDown, this, [this] { minMouseDown(); });
    connect(min_, &controls::TPictBtn::OnMouseUp, this, [this] { minMouseUp(); });
    // Keyboard preview (the window sees every key first), and the title bar's and the
    // emitter's presses: one filter on the application sees every event once.
    qApp->installEventFilter(this);
}

TForm1::~TForm1() {
    qApp->removeEventFilter(this);
    waitPointer_->reset();
}

void TForm1::resetPointer() {
    waitPointer_->reset();
}

const QString& TForm1::infPath() const {
    return info_->path();
}

// --- Commands of the title bar ----------------------------------------------------------

void TForm1::einstellen(bool b) {
    game::Settings& s = settings();
    if (b) s.ton = !s.ton;
    const char* up = s.ton ? "lso" : "lgo";
    if (s.ton && b) tastet(1);
    lsp_->setBu(assets::picture(s.ton ? "lsu" : "lgu", dpr_));
    lsp_->setBo(assets::picture(up, dpr_));
    if (windowLinks_.setSoundPicture) windowLinks_.setSoundPicture(assets::picture(up, dpr_));
    if (b) {
        QAccessible::State changed;
        changed.checked = true;
        controls::tellStateChanged(lsp_, changed);
    }
}

bool TForm1::Info() {
    if (windowLinks_.startTimerp) windowLinks_.startTimerp();
    const bool ok = info_->open();
    if (ok) waitPointer_->show();
    return ok;
}

void TForm1::ifoMouseUp() {
    tastet(1);
    pause(100);
    if (ending_) return;
    if (!Info()) {
        game_->stoppen();
        if (windowLinks_.showInfoNotice) windowLinks_.showInfoNotice();
    }
}

void TForm1::minMouseDown() {
    if (windowLinks_.closeScoreList) windowLinks_.closeScoreList();
}

void TForm1::minMouseUp() {
    tastet(1);
    minimise();
}

void TForm1::FormShow() {
    // The whole line is one text, so another language orders its words as it needs.
    label6_->setText(window::shownText("Schwierigkeit " + settings().stufenstring));
    const QFontMetrics fm(label6_->font());
    label6_->resize(fm.horizontalAdvance(label6_->text()), label6_->height());
    label6_->move((width() - label6_->width()) / 2, label6_->y());
    einstellen(false);
    // The slide-in runs once.
    if (slidingIn_ && !ending_ && !slideInTimer_.isActive()) slideInTimer_.start();
}

void TForm1::startTimer() {
    const int startLeft = windowLinks_.startLeft ? windowLinks_.startLeft() : x();
    const auto [left, done] = slideInTick(x(), startLeft);
    move(left, y());
    if (!done) return;
    slideInTimer_.stop();
    slidingIn_ = false;
    if (windowLinks_.slideInDone) windowLinks_.slideInDone();
}

void TForm1::FormActivate() {
    if (windowLinks_.bringScoreListToFront) windowLinks_.bringScoreListToFront();
    if (windowLinks_.closeInfoNotice) windowLinks_.closeInfoNotice();
}

void TForm1::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    controls::drawPicture(p, event->region(), hig_);
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // The desktop's close (Alt+F4, a task bar menu) ends the program as Escape does: a
    // running game is left without an entry, and the window goes in the orderly end.
    event->ignore();
    if (!ending_) game_->FormKeyUp(27);
}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        const bool minimisedNow = (windowState() & Qt::WindowMinimized) != 0;
        if (minimisedNow && !minimised_) {
            minimised_ = true;
            game_->MyMinimize();
        } else if (!minimisedNow && minimised_) {
            minimised_ = false;
            game_->MyRestore();
        }
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        FormActivate();
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // The second press of a quick double click comes as a double-click event: it is a press
    // like any other, on the title bar as on the emitter.
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (watched == label1_) {
        // The title bar is the window's drag handle, for the left button.
        if (press && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            drag_.festlegen(*this, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        } else if (event->type() == QEvent::MouseMove) {
            drag_.verschieben(*this, workArea(),
                              static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            drag_.release();
        }
        return false;
    }
    if (watched == lbild_ && press) {
        // The emitter stays shown while its beam flies; a click then would fire a second
        // shot from the same prompt inside the first one.
        if (!ending_ && !state().beistrahl) game_->LBildMouseDown();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        const auto* k = static_cast<QKeyEvent*>(event);
        if (w == nullptr || w->window() != this) return false;
        // Enter, Space and Escape act on their release, for the game: a focused button does
        // not take them.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Space ||
            k->key() == Qt::Key_Escape)
            return true;
        // A typed letter is offered to the buttons as their accelerator.
        if (ending_ || k->text().isEmpty() || (k->modifiers() & Qt::ControlModifier) != 0)
            return false;
        return controls::offerDialogChar(this, k->text().front());
    }
    if (event->type() == QEvent::KeyRelease) {
        auto* w = qobject_cast<QWidget*>(watched);
        const auto* k = static_cast<QKeyEvent*>(event);
        if (w == nullptr || w->window() != this || k->isAutoRepeat()) return false;
        int code = 0;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) code = 13;
        if (k->key() == Qt::Key_Escape) code = 27;
        if (k->key() == Qt::Key_Space) code = 32;
        if (k->key() == Qt::Key_F1) {
            // Help: what the info button does, while it can be pressed.
            if (!ending_ && ifo_->isEnabled() && ifo_->isVisibleTo(this)) ifoMouseUp();
            return true;
        }
        if (code == 0) return false;
        if (!ending_) game_->FormKeyUp(code);
        return true;
    }
    return false;
}

}  // namespace zorbu::window
