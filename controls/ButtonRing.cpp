// Tab among a window's buttons, and Space or Enter pressing the focused one.
#include "controls/ButtonRing.h"

#include <QKeyEvent>

#include "controls/Accessible.h"

namespace zorbu::controls {

// The ring becomes a child of window, so it is destroyed with it and window_ stays valid for the
// ring's life; window and each button must be non-null here.
ButtonRing::ButtonRing(QWidget* window, const QList<QWidget*>& buttons, Keys keys)
    : QObject(window), window_(window), keys_(keys) {
    window->installEventFilter(this);
    for (QWidget* b : buttons) {
        buttons_.push_back(b);
        b->installEventFilter(this);
    }
}

QWidget* ButtonRing::next(bool forward) const {
    const qsizetype n = buttons_.size();
    if (n == 0) return nullptr;
    // The window's focus, which it keeps while another window is active.
    const QWidget* focus = window_->focusWidget();
    qsizetype at = -1;
    // Deleted buttons leave null entries, tested first because a null focus would otherwise match
    // one of them.
    for (qsizetype i = 0; i < n; ++i)
        if (buttons_[i] && buttons_[i] == focus) at = i;
    // Step n comes back to the focused button itself, so a lone usable button is still found.
    // Adding n before the second % keeps the index non-negative: with n = 3 and at = 0, backward
    // gives (-1 % 3 + 3) % 3 = 2.
    for (qsizetype step = 1; step <= n; ++step) {
        // From no focus, forward starts at the first button and backward at the last.
        const qsizetype i = at < 0 ? (forward ? step - 1 : n - step)
                                   : ((at + (forward ? step : -step)) % n + n) % n;
        QWidget* b = buttons_[i];
        if (b && b->isVisibleTo(window_) && b->isEnabled() && !b->isHidden()) return b;
    }
    return nullptr;
}

bool ButtonRing::presses(int key) const {
    if (key == Qt::Key_Space) return keys_ != Keys::tabOnly;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return keys_ == Keys::spaceAndEnter;
    return false;
}

bool ButtonRing::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<QKeyEvent*>(event);
    // Keypad Enter carries KeypadModifier, which would otherwise make it count as a modified key.
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    if (k->key() == Qt::Key_Backtab || (k->key() == Qt::Key_Tab && mods == Qt::ShiftModifier) ||
        (k->key() == Qt::Key_Tab && mods == Qt::NoModifier)) {
        const bool forward = k->key() == Qt::Key_Tab && mods == Qt::NoModifier;
        if (QWidget* b = next(forward))
            b->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        // Consumed even when next() finds no button, so Qt's own focus chain does not move.
        return true;
    }
    if (watched == window_ || mods != Qt::NoModifier || !presses(k->key())) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    auto* part = dynamic_cast<AccessiblePart*>(watched);
    if (w == nullptr || part == nullptr || window_->focusWidget() != w) return false;
    // A held key presses once: repeats, like keys on a button that is not pressable, are swallowed
    // without effect.
    if (!k->isAutoRepeat() && w->isEnabled() && part->pressable()) part->partPress();
    return true;
}

}  // namespace zorbu::controls
