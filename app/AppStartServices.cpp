// The start window's services: showing the game window and notices, minimising, the
// pointer, and the end of the program.
#include "app/AppStartServices.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include "game/window/InfoOpener.h"
#include "game/window/TForm1.h"
#include "notices/GuideWindow.h"
#include "notices/TForm3.h"
#include "notices/TForm4.h"
#include "start/TForm2.h"

namespace zorbu::app {

AppStartServices::AppStartServices(scores::ScoreFile& scoreFile,
                                   scores::StoredSettings& storedSettings,
                                   scores::ScoreModel& model, std::function<void()> onEnd)
    : scoreFile_(scoreFile),
      storedSettings_(storedSettings),
      model_(model),
      onEnd_(std::move(onEnd)) {}

void AppStartServices::setWindows(start::TForm2* form2, window::TForm1* form1,
                                  notices::TForm3* form3, notices::TForm4* form4) {
    form2_ = form2;
    form1_ = form1;
    form3_ = form3;
    form4_ = form4;
}

void AppStartServices::setGuideMaker(std::function<notices::GuideWindow*()> make) {
    makeGuide_ = std::move(make);
    guide_ = nullptr;
}

game::Settings& AppStartServices::settings() {
    return form1_ ? form1_->settings() : noGameSettings_;
}

scores::StoredSettings AppStartServices::lesen() {
    scoreFile_.lesen(storedSettings_, model_, scores::todayLocal());
    return storedSettings_;
}

void AppStartServices::wave(std::string_view n, int a, bool k) {
    if (form1_) form1_->host().wave(n, a, k);
}

void AppStartServices::tastet(int w) {
    if (form1_) form1_->host().tastet(w);
}

void AppStartServices::pause(std::uint32_t ms) {
    if (form1_) {
        form1_->host().pause(ms);
    } else if (!ended_) {
        QThread::msleep(ms);
    }
}

void AppStartServices::processMessages() {
    if (form1_) {
        form1_->host().processMessages();
    } else if (!ended_) {
        QCoreApplication::processEvents();
    }
}

void AppStartServices::makebrett() {
    if (form1_) form1_->makebrett();
}

void AppStartServices::einstellen(bool b) {
    if (form1_) form1_->einstellen(b);
}

bool AppStartServices::Info() {
    return form1_ && form1_->Info();
}

void AppStartServices::stoppen() {
    if (form1_) form1_->game().stoppen();
}

void AppStartServices::reseedRandom() {
    if (form1_) form1_->host().reseedRandom();
}

void AppStartServices::resetPointer() {
    if (form1_) form1_->resetPointer();
}

void AppStartServices::showGameWindow() {
    if (form1_) form1_->show();
}

bool AppStartServices::gameWindowVisible() const {
    return form1_ && form1_->isVisible();
}

void AppStartServices::gameWindowZeroWidth() {
    // A window of width 0 does not exist on X11; hidden, it is gone from the screen all the same.
    if (form1_) form1_->hide();
}

void AppStartServices::festlegen(QWidget& tco, QPoint pointer) {
    if (form1_) form1_->drag().festlegen(tco, pointer);
}

void AppStartServices::verschieben(QWidget& tco, QPoint pointer) {
    if (form1_) form1_->drag().verschieben(tco, window::workArea(), pointer);
}

void AppStartServices::release() {
    if (form1_) form1_->drag().release();
}

void AppStartServices::showInfoNotice() {
    // The document is there but nothing could show it: the game shows its guide itself.
    // A missing or unreadable document keeps the notice.
    if (form1_ && form1_->infoOpener().readable()) {
        if (!guide_ && makeGuide_) guide_ = makeGuide_();
        if (guide_) {
            guide_->show();
            return;
        }
    }
    if (form3_) form3_->show();
}

void AppStartServices::closeInfoNotice() {
    // Closing resumes the game, so a notice that is not showing is left alone.
    if (form3_ && form3_->isVisible()) form3_->requestClose();
}

bool AppStartServices::displayNoticeVisible() const {
    return form4_ && form4_->isVisible();
}

void AppStartServices::showDisplayNotice() {
    if (form4_) form4_->show();
}

void AppStartServices::minimise() {
    // The whole program goes to the task bar: the start window and, once shown, the game.
    if (form2_ && form2_->isVisible()) form2_->showMinimized();
    if (form1_ && form1_->isVisible()) form1_->host().minimise();
}

void AppStartServices::endProgram() {
    if (ended_) return;
    ended_ = true;
    if (form1_) {
        form1_->host().endProgram();  // stops the game's timers and waits, then the orderly end
    } else if (onEnd_) {
        onEnd_();
    }
}

bool AppStartServices::isEnding() const {
    return ended_ || (form1_ && form1_->host().isEnding());
}

}  // namespace zorbu::app
