// A picture of the start window: drawing with its key colour and its press handlers.
#include "start/StartPicture.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "controls/KeyColour.h"
#include "controls/ScreenDensity.h"

namespace zorbu::start {

// Draws one image as a widget and turns left-button presses and releases, or a screen reader's
// press, into calls of two optional handlers. The image passes through setPicture, which derives
// the copy that paintEvent draws. The role, the checked callback and the handlers together decide
// what assistive technology is told and whether it may press.
StartPicture::StartPicture(const QImage& picture, bool transparent, int tag, QWidget* parent)
    : QWidget(parent), transparent_(transparent), tag_(tag) {
    setPicture(picture);
}

void StartPicture::setPicture(const QImage& picture) {
    picture_ = picture;
    // Both images are kept: picture_ stays as given, while the key colour is cut out of shown_
    // alone.
    shown_ = transparent_ ? controls::keyedOutBottomLeft(picture) : picture;
    resize(controls::logicalSize(picture));
    update();
}

void StartPicture::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    controls::drawPicture(p, event->region(), shown_);
}

void StartPicture::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !onPress_) {
        // Ignoring the event passes it on to the parent widget.
        event->ignore();
        return;
    }
    onPress_(*this);
}

void StartPicture::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !onRelease_) {
        event->ignore();
        return;
    }
    onRelease_(*this);
}

}  // namespace zorbu::start

namespace zorbu::start {

void StartPicture::setChoice(QAccessible::Role role, std::function<bool()> checked) {
    role_ = role;
    checked_ = std::move(checked);
}

QAccessible::Role StartPicture::partRole() const {
    if (showsOnly_) return QAccessible::Graphic;
    return onPress_ || onRelease_ ? role_ : QAccessible::Client;
}

void StartPicture::addPartStates(QAccessible::State& state) const {
    if (!checked_) return;
    state.checkable = true;
    state.checked = checked_();
}

bool StartPicture::pressable() const {
    if (showsOnly_ || !(onPress_ || onRelease_)) return false;
    // Unlike a radio button, a checked check box stays pressable, so that it can be switched off.
    return !(role_ == QAccessible::RadioButton && checked_ && checked_());
}

void StartPicture::partPress() {
    if (onPress_) onPress_(*this);
    if (onRelease_) onRelease_(*this);
}

}  // namespace zorbu::start
