// The small windows' base (SmallWindow) and their picture box (PictureBox): the looks and
// behaviour the score list and the notices share.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

#include "assets/catalogue/Colours.h"
#include "controls/Accessible.h"
#include "controls/Colour.h"
#include "windows/common/Labels.h"
#include "windows/common/SmallWindowHost.h"

namespace zorbu::smallwindow {

// Colours as the desktop gives them (blue in the high byte).
inline constexpr std::uint32_t kNavy = assets::colours::kNavy;
inline const QColor kBackground = controls::toQColor(assets::colours::kSmallWindowGround);

// A picture box. Without handlers the mouse goes on to the window (a drag surface); with
// onMouseDown or onMouseUp set the picture keeps it, and a screen reader finds a push button
// named by its tool tip whose press runs both handlers.
class PictureBox : public QWidget, public controls::AccessiblePart {
public:
    explicit PictureBox(QWidget* parent, const char* name = nullptr);

    // Shows the picture at its own size; drawn transparent (bottom-left colour left out).
    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

    std::function<void()> onMouseDown;
    std::function<void()> onMouseUp;

    // The pressed look of a close picture: down moves it one pixel right and down, up moves
    // it back; each only from the other state, so an unmatched release moves nothing.
    void press(bool down);
    bool isPressed() const { return pressed_; }

    QAccessible::Role partRole() const override {
        return ownsMouse() ? QAccessible::PushButton : QAccessible::Graphic;
    }
    QString partName() const override { return toolTip(); }
    bool pressable() const override { return ownsMouse(); }
    void partPress() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool ownsMouse() const { return onMouseDown || onMouseUp; }
    QImage picture_;
    bool pressed_ = false;
};

// Base of the score list window and the two notices: a borderless window of a fixed client
// size on the light blue background, with the 5-pixel navy frame, centred in the work area
// whenever it is shown, and keyboard preview (every key released in it reaches FormKeyUp).
// Draggable windows move with presses on their background and labels.
class SmallWindow : public QWidget {
public:
    SmallWindow(SmallWindowHost& host, QSize client, bool draggable,
                Qt::WindowFlags extra = Qt::WindowFlags());

    // A close request: runs FormClose, also when the window is already hidden, and hides it.
    void requestClose();

    // The frame the window paints: everything inside frameOuter and outside frameInner. It is
    // what a 5-pixel pen covers when a rectangle is drawn from (3, 3) to
    // (width - 3, height - 3) with the right and bottom edge one pixel inside, as the
    // desktop's rectangle call draws it: columns 1..5 and width-6..width-2, and the same
    // rows, leaving a one-pixel margin of background all round.
    static QRect frameOuter(QSize client);
    static QRect frameInner(QSize client);

protected:
    virtual void FormShow() {}
    virtual void FormClose() {}
    // Key codes of the desktop: 27 Escape, 13 Enter; other keys give other codes.
    virtual void FormKeyUp(int key) { (void)key; }

    // Centres the window in the work area.
    void centre();
    // Passes keys released in any child to the window first (call after adding them).
    void keyPreview();
    // The "    ZORBU 3    " box, white text on navy, centred in `box`; a drag surface or not.
    QLabel* titleBox(QRect box, int px, bool drag);
    // The release on a close picture: the key click, the picture back in place, a short
    // wait so the player sees it, then the window closes. Nothing for an unmatched release.
    void closePictureReleased(PictureBox& picture);

    SmallWindowHost& host_;

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool draggable_;
};

// The desktop's key code of a Qt key event.
int keyCode(const QKeyEvent& event);

}  // namespace zorbu::smallwindow
