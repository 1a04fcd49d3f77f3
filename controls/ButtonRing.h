#pragma once

// The keyboard among a window's buttons: Tab and Shift+Tab move the focus around them, and
// where the window lets them, Space and Enter press the focused one.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace zorbu::controls {

// Watches a window and its buttons (widgets that are AccessibleParts). Tab moves the focus
// to the next button in the given order that is visible and enabled, Shift+Tab to the one
// before, round the ring. With pressKeys, Space and Enter on a focused button press it
// (AccessiblePart::partPress); without, these keys keep the window's own meaning. Buttons
// deleted meanwhile drop out of the ring.
class ButtonRing : public QObject {
public:
    enum class Keys { tabOnly, space, spaceAndEnter };

    ButtonRing(QWidget* window, const QList<QWidget*>& buttons, Keys keys);

    // The button Tab would focus next from the current focus (null: none can take it).
    QWidget* next(bool forward) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool presses(int key) const;

    QWidget* window_;
    QList<QPointer<QWidget>> buttons_;
    Keys keys_;
};

}  // namespace zorbu::controls
