// The game window as the game core's host: labels, panel, emitter, beams and command
// buttons set by name, the timers, sound, random numbers, waits and the program's end.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cstdlib>

#include "assets/Assets.h"
#include "assets/CuePlayer.h"
#include "controls/Colour.h"
#include "controls/TFarbButton.h"
#include "controls/TPictBtn.h"
#include "game/window/Emitter.h"
#include "game/window/ImageSurface.h"
#include "game/window/Pointers.h"
#include "game/window/TForm1.h"
#include "platform/qt/QtEventLoop.h"
#include "windows/common/Texts.h"

namespace zorbu::window {

using game::Colour;

QString TForm1::text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

void TForm1::labelPSetText(std::string_view t) {
    labelP_->setText(text(t));
}

void TForm1::labelPSetColour(Colour colour) {
    QPalette p = labelP_->palette();
    p.setColor(QPalette::WindowText, controls::toQColor(colour));
    labelP_->setPalette(p);
}

void TForm1::label3SetText(std::string_view t) {
    label3_->setText(text(t));
}

void TForm1::panel1SetText(std::string_view t) {
    panel1_->setText(window::shownText(t));
}

void TForm1::panel1SetColour(Colour colour) {
    QPalette p = panel1_->palette();
    p.setColor(QPalette::Window, controls::toQColor(colour));
    p.setColor(QPalette::WindowText, Qt::white);
    panel1_->setPalette(p);
}

void TForm1::panel1SetVisible(bool visible) {
    panel1_->setVisible(visible);
}

void TForm1::lbildSetPicture(std::string_view picture) {
    lbild_->setBitmap(assets::picture(picture, dpr_));
    // The emitter pictures are named by their colour digit.
    if (!picture.empty() && picture.back() >= '0' && picture.back() <= '2')
        lbild_->setColour(picture.back() - '0');
}

void TForm1::lbildSetLeft(int left) {
    lbild_->move(left, lbild_->y());
    // Which of the three places, for the reader: the nearest.
    const auto& lft = state().lft;
    int place = 0;
    for (int p = 1; p < 3; ++p)
        if (std::abs(lft[static_cast<std::size_t>(p)] - left) <
            std::abs(lft[static_cast<std::size_t>(place)] - left))
            place = p;
    lbild_->setPlace(place);
}

void TForm1::lbildSetVisible(bool visible) {
    const bool was = !lbild_->isHidden();
    lbild_->setVisible(visible);
    if (was != visible) {
        QAccessible::State changed;
        changed.active = true;
        controls::tellStateChanged(lbild_, changed);
    }
}

bool TForm1::lbildIsVisible() const {
    return !lbild_->isHidden();
}

void TForm1::beamPlace(int colour, int left, int top, int height) {
    str_.at(static_cast<std::size_t>(colour))->setGeometry(left, top, 5, std::max(height, 0));
}

void TForm1::beamSetVisible(int colour, bool visible) {
    str_.at(static_cast<std::size_t>(colour))->setVisible(visible);
}

controls::TFarbButton* TForm1::textButton(game::TextButton b) const {
    return b == game::TextButton::start ? start_ : pbtn_;
}

controls::TPictBtn* TForm1::pictButton(game::PictButton b) const {
    return b == game::PictButton::ifo ? ifo_ : best_;
}

void TForm1::textButtonSetColour(game::TextButton b, Colour c) {
    textButton(b)->setfarbe(c);
}

void TForm1::textButtonSetFontColour(game::TextButton b, Colour c) {
    textButton(b)->setFontColor(c);
}

void TForm1::textButtonSetText(game::TextButton b, std::string_view t) {
    // The button shows the words in the player's language; the game reads back its own.
    (b == game::TextButton::start ? startWords_ : pbtnWords_) = std::string(t);
    textButton(b)->setWords(window::shownText(t));
}

std::string TForm1::textButtonFirstLine(game::TextButton b) const {
    const std::string& words = b == game::TextButton::start ? startWords_ : pbtnWords_;
    return words.substr(0, words.find('\n'));
}

void TForm1::textButtonSetEnabled(game::TextButton b, bool enabled) {
    textButton(b)->setEnabled(enabled);
}

bool TForm1::textButtonIsEnabled(game::TextButton b) const {
    return textButton(b)->isEnabled();
}

void TForm1::textButtonSetVisible(game::TextButton b, bool visible) {
    textButton(b)->setVisible(visible);
}

void TForm1::textButtonRepaint(game::TextButton b) {
    textButton(b)->repaint();
}

void TForm1::pictButtonSetPicture(game::PictButton b, std::string_view picture) {
    pictButton(b)->setBo(assets::picture(picture, dpr_));
}

void TForm1::pictButtonSetEnabled(game::PictButton b, bool enabled) {
    pictButton(b)->setEnabled(enabled);
}

void TForm1::pictButtonRepaint(game::PictButton b) {
    pictButton(b)->repaint();
}

void TForm1::platz(bool pl) {
    const auto [startLeft, pbtnLeft] = buttonLefts(pl, width(), start_->width(), pbtn_->width());
    start_->move(startLeft, start_->y());
    if (pl) {
        pbtn_->move(pbtnLeft, pbtn_->y());
        pbtn_->show();
        state().pausiert = false;
    } else {
        pbtn_->hide();
    }
}

void TForm1::kursor() {
    // Nothing to do: whenever a widget under the resting pointer is shown or hidden (the lit
    // emitter), Qt sends it and the widget below the matching enter and leave, which set the
    // pointer shape. Warping the pointer onto its own position would not help; Qt drops such
    // a move.
}

void TForm1::tastet(int w) {
    wave("taste", w, false);
}

void TForm1::setInterval(game::Timer timer, std::uint32_t ms) {
    if (ending_ && ms != 0) return;
    loop_->setInterval(timer_[static_cast<std::size_t>(timer)], ms);
}

std::uint32_t TForm1::interval(game::Timer timer) const {
    return loop_->interval(timer_[static_cast<std::size_t>(timer)]);
}

void TForm1::wave(std::string_view n, int a, bool k) {
    if (ending_ && !k) return;
    // A synchronous cue blocks the thread: what was drawn before it must be on the screen
    // while it sounds.
    if (a == 0 && !k && settings().ton) loop_->flushScreen();
    cues_->wave(n, a, k);
}

void TForm1::eintragen() {
    if (windowLinks_.eintragen) windowLinks_.eintragen();
}

void TForm1::liste(std::string_view title) {
    if (windowLinks_.liste) windowLinks_.liste(std::string(title));
}

void TForm1::showScoreList() {
    if (windowLinks_.showScoreList) {
        windowLinks_.showScoreList();
        return;
    }
    // Without a score list window the list counts as closed at once.
    QTimer::singleShot(0, this, [this] {
        if (!ending_) game_->scoreListClosed();
    });
}

void TForm1::minimise() {
    showMinimized();
}

void TForm1::endProgram() {
    if (ending_) return;
    ending_ = true;
    for (platform::EventLoop::TimerId t : timer_)
        loop_->setInterval(t, 0);  // which also ends every wait for a timer's stop
    slideInTimer_.stop();
    waitPointer_->reset();
    for (QEventLoop* w : waits_)
        w->quit();  // every wait returns at once
    if (windowLinks_.endProgram) {
        windowLinks_.endProgram();
    } else {
        QCoreApplication::exit(0);
    }
}

int TForm1::random(int n) {
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(rng_);
}

void TForm1::reseedRandom() {
    rng_.seed(static_cast<std::mt19937::result_type>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
}

void TForm1::processMessages() {
    if (!ending_) loop_->processMessages();
}

void TForm1::pause(std::uint32_t ms) {
    if (ending_) return;
    const std::uint32_t begin = loop_->tickCount();
    loop_->processMessages();
    // Sleeps in a nested event loop woken by a precise single-shot timer: no spinning, and
    // the program's end breaks the wait off at once.
    while (!ending_) {
        const std::uint32_t elapsed = loop_->tickCount() - begin;
        if (elapsed >= ms) return;
        QEventLoop wait;
        QTimer alarm;
        alarm.setTimerType(Qt::PreciseTimer);
        alarm.setSingleShot(true);
        bool woken = false;
        QObject::connect(&alarm, &QTimer::timeout, &wait, [&] {
            woken = true;
            wait.quit();
        });
        alarm.start(static_cast<int>(ms - elapsed));
        waits_.push_back(&wait);
        wait.exec();
        waits_.pop_back();
        // Left before its time from outside (the application is quitting, which ends every
        // event loop): this is the program's end, whoever began it.
        if (!woken && !ending_) endProgram();
    }
}

void TForm1::waitUntilStopped(game::Timer timer) {
    if (ending_) return;
    // A nested loop that the timer's stop quits. endProgram stops every timer, so the
    // program's end breaks it off at once too; the application quitting does as well.
    if (!loop_->waitUntilStopped(timer_[static_cast<std::size_t>(timer)]) && !ending_) endProgram();
}

}  // namespace zorbu::window
