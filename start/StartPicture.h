// A picture of the start window (StartPicture), transparent by its key colour.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "controls/Accessible.h"

namespace zorbu::start {

// A picture of the start window: drawn at its top-left corner, transparent pictures leave
// out every pixel of the colour of their bottom-left pixel (a picture with an alpha channel
// is transparent by it). It takes the picture's logical size.
// Presses and releases of the left button go to the handlers given (none: the picture
// ignores the pointer's buttons, and a press reaches the window below only for drag
// surfaces, which the window watches itself).
//
// For screen readers a picture with handlers is a push button named by its tool tip (or the
// name set with setAccessibleName); the window may make it a check box or radio button with
// a state it reads at query time. A picture without handlers is decoration.
class StartPicture : public QWidget, public controls::AccessiblePart {
public:
    using Handler = std::function<void(StartPicture&)>;

    StartPicture(const QImage& picture, bool transparent, int tag, QWidget* parent);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    // The picture as drawn: the key colour cut out for transparent pictures.
    const QImage& shown() const { return shown_; }

    int tag() const { return tag_; }
    void setOnPress(Handler h) { onPress_ = std::move(h); }
    void setOnRelease(Handler h) { onRelease_ = std::move(h); }

    // A check box or radio button whose checked state `checked` answers; a radio button that
    // is checked already has nothing to press.
    void setChoice(QAccessible::Role role, std::function<bool()> checked);
    // A picture that only shows a state (no press action of its own).
    void setShowsOnly() { showsOnly_ = true; }

    // AccessiblePart: the press runs the press and release handlers, as a click does.
    QAccessible::Role partRole() const override;
    QString partName() const override { return toolTip(); }
    void addPartStates(QAccessible::State& state) const override;
    bool pressable() const override;
    void partPress() override;

    // Pressed pictures move one pixel right and down; back on release.
    void pressIn() { move(x() + 1, y() + 1); }
    void pressOut() { move(x() - 1, y() - 1); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    QImage shown_;
    bool transparent_;
    int tag_;
    Handler onPress_;
    Handler onRelease_;
    QAccessible::Role role_ = QAccessible::PushButton;
    std::function<bool()> checked_;
    bool showsOnly_ = false;
};

}  // namespace zorbu::start
