// The animated waiting pointer and the game window's table of pointer shapes.
#include "game/window/Pointers.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include "assets/Assets.h"
#include "assets/CursorFile.h"
#include "game/window/AniFile.h"

namespace zorbu::window {

// Plays a waiting animation by replacing the application's override cursor from a single-shot
// timer that is started anew for each step. Loading fills the tables, showing enters step 0, and
// each timeout moves on for as long as the override cursor is still the one set here. A step of -1
// means not running.
AnimatedPointer::AnimatedPointer(QObject* parent) : QObject(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { advance(); });
}

bool AnimatedPointer::load(const QByteArray& raw) {
    cursors_.clear();
    sequence_.clear();
    durations_.clear();
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(raw.data()),
                                              static_cast<std::size_t>(raw.size()));
    const auto ani = parseAni(bytes);
    if (!ani) return false;
    // On a screen of high density the frames come from their twice-size drawing, one strip
    // of them side by side; the file gives the hot spot and the timing.
    const qreal ratio = assets::pointerRatio();
    const QImage doubled = ratio > 1 ? assets::pictureDoubleSize("ei") : QImage();
    // Collected locally, so a frame that can't be parsed leaves cursors_ empty and the pointer
    // counts as not loaded.
    std::vector<QCursor> cursors;
    for (const auto& frame : ani->frames) {
        const auto b = assets::parseCursor(frame);
        if (!b) return false;
        const int i = static_cast<int>(cursors.size());
        // The frame's cell in the strip: for 32 x 32 frames, frame 2 starts at x = 128 and is 64 x
        // 64. If the cell isn't wholly inside the picture, the file's own image is used.
        const QRect fine(2 * b->width * i, 0, 2 * b->width, 2 * b->height);
        if (!doubled.isNull() && doubled.rect().contains(fine)) {
            cursors.push_back(assets::pointerFor(doubled.copy(fine), b->hotX, b->hotY, ratio));
            continue;
        }
        cursors.emplace_back(QPixmap::fromImage(assets::toQImage(*b)), b->hotX, b->hotY);
    }
    cursors_ = std::move(cursors);
    for (std::size_t i = 0; i < ani->sequence.size(); ++i) {
        sequence_.push_back(static_cast<int>(ani->sequence[i]));
        // Rates are in 1/60 s; a zero rate would spin, so every step lasts at least 1/60 s.
        const std::uint32_t jiffies = ani->rate[i] == 0 ? 1 : ani->rate[i];
        // The cap keeps the product within 32 bits and a step within 100 seconds. A rate of 10
        // gives 10 * 1000 / 60 = 166 ms.
        durations_.push_back(static_cast<int>(std::min<std::uint32_t>(jiffies, 6000) * 1000 / 60));
    }
    return true;
}

const QCursor& AnimatedPointer::cursor(int step) const {
    return cursors_.at(static_cast<std::size_t>(sequence_.at(static_cast<std::size_t>(step))));
}

int AnimatedPointer::durationMs(int step) const {
    return durations_.at(static_cast<std::size_t>(step));
}

void AnimatedPointer::show() {
    if (!isLoaded()) return;
    // Qt stacks override cursors. While ours is on top it is changed in place rather than pushed
    // again, so the single restore in reset() is enough. isOurs() needs the old step, hence step_
    // is set only afterwards.
    if (isRunning() && isOurs()) {
        step_ = 0;
        QGuiApplication::changeOverrideCursor(cursor(0));
    } else {
        step_ = 0;
        QGuiApplication::setOverrideCursor(cursor(0));
    }
    timer_.start(durationMs(0));
}

void AnimatedPointer::reset() {
    timer_.stop();
    // Restores only our own cursor, since otherwise somebody else's entry would be popped. This
    // must come before step_ is cleared, because isOurs() looks up the current step.
    if (isRunning() && isOurs()) QGuiApplication::restoreOverrideCursor();
    step_ = -1;
}

bool AnimatedPointer::isOurs() const {
    const QCursor* c = QGuiApplication::overrideCursor();
    // The pixmap's cache key identifies the image, so another bitmap cursor isn't taken for ours.
    // The step test comes before cursor(step_), which would throw for -1.
    return c != nullptr && step_ >= 0 && c->shape() == Qt::BitmapCursor &&
           c->pixmap().cacheKey() == cursor(step_).pixmap().cacheKey();
}

void AnimatedPointer::advance() {
    if (!isRunning()) return;
    if (!isOurs()) {  // restored or replaced elsewhere: the animation is over
        step_ = -1;
        return;
    }
    // Wraps to the start: with 8 steps, step 7 is followed by step 0.
    step_ = (step_ + 1) % stepCount();
    QGuiApplication::changeOverrideCursor(cursor(step_));
    timer_.start(durationMs(step_));
}

QCursor pointerShape(int id, const AnimatedPointer* animated) {
    switch (id) {
        case pointerDark:
            return assets::pointer("black");
        case pointerHand:
            return assets::pointer("hand");
        case pointerBlue:
            return assets::pointer("blue");
        case pointerWait:
            // A widget's shape doesn't follow the timer, so it gets the cursor of step 0, which is
            // the frame the sequence names first.
            if (animated != nullptr && animated->isLoaded()) return animated->cursor(0);
            return QCursor(Qt::BusyCursor);
        default:
            return QCursor(Qt::ArrowCursor);
    }
}

}  // namespace zorbu::window
