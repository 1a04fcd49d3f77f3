// The small windows' base: frame, background, title box, centring, keys, drag, pictures.
#include "windows/common/SmallWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QShowEvent>
#include <QWindow>

#include <chrono>
#include <thread>

#include "controls/Accelerator.h"
#include "controls/Colour.h"
#include "controls/KeyColour.h"
#include "controls/ScreenDensity.h"
#include "windows/common/Drag.h"

namespace zorbu::smallwindow {

PictureBox::PictureBox(QWidget* parent, const char* name) : QWidget(parent) {
    if (name != nullptr) setObjectName(QString::fromLatin1(name));
}

void PictureBox::setPicture(const QImage& picture) {
    picture_ = controls::keyedOutBottomLeft(picture);
    if (!picture_.isNull()) resize(controls::logicalSize(picture_));
    update();
}

void PictureBox::press(bool down) {
    if (down == pressed_) return;
    pressed_ = down;
    move(pos() + (down ? QPoint(1, 1) : QPoint(-1, -1)));
}

void PictureBox::partPress() {
    if (onMouseDown) onMouseDown();
    if (onMouseUp) onMouseUp();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    if (picture_.isNull()) return;
    QPainter p(this);
    controls::drawPicture(p, event->region(), picture_);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    if (!ownsMouse()) {
        event->ignore();
        return;
    }
    event->accept();
    if (onMouseDown) onMouseDown();
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    if (ownsMouse()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    if (!ownsMouse()) {
        event->ignore();
        return;
    }
    event->accept();
    if (onMouseUp) onMouseUp();
}

SmallWindow::SmallWindow(SmallWindowHost& host, QSize client, bool draggable, Qt::WindowFlags extra)
    // A dialog window, so the desktop takes it as belonging to the window it is transient
    // for and gives it no task-bar entry of its own.
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint | extra),
      host_(host),
      draggable_(draggable) {
    setWindowTitle(QCoreApplication::translate("zorbu3", "Zorbu 3"));
    setFixedSize(client);
    setFocusPolicy(Qt::StrongFocus);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    setPalette(pal);
}

void SmallWindow::requestClose() {
    FormClose();
    hide();
}

QRect SmallWindow::frameOuter(QSize client) {
    return QRect(QPoint(1, 1), QPoint(client.width() - 2, client.height() - 2));
}

QRect SmallWindow::frameInner(QSize client) {
    return QRect(QPoint(6, 6), QPoint(client.width() - 7, client.height() - 7));
}

void SmallWindow::centre() {
    const QRect wa = host_.workArea();
    move(wa.x() + (wa.width() - width()) / 2, wa.y() + (wa.height() - height()) / 2);
}

void SmallWindow::keyPreview() {
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

QLabel* SmallWindow::titleBox(QRect box, int px, bool drag) {
    const QFont font = window::hintedPixelFont(QStringLiteral("Arial"), px, true, true);
    const QString title = QCoreApplication::translate("zorbu3", "    ZORBU 3    ");
    if (drag) {
        return window::newLabel(this, "Label4", title, box.topLeft(), box.size(), font, Qt::white,
                                controls::toQColor(kNavy), Qt::AlignCenter);
    }
    return window::newLabel<window::ClickLabel>(this, "Label4", title, box.topLeft(), box.size(),
                                                font, Qt::white, controls::toQColor(kNavy),
                                                Qt::AlignCenter);
}

void SmallWindow::closePictureReleased(PictureBox& picture) {
    if (!picture.isPressed()) return;
    host_.tastet(1);
    picture.press(false);
    // Let the released picture show before the window goes away.
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    requestClose();
}

void SmallWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kBackground);
    const QRect outer = frameOuter(size());
    const QRect inner = frameInner(size());
    const QColor navy = controls::toQColor(kNavy);
    p.fillRect(QRect(outer.left(), outer.top(), outer.width(), inner.top() - outer.top()), navy);
    p.fillRect(
        QRect(outer.left(), inner.bottom() + 1, outer.width(), outer.bottom() - inner.bottom()),
        navy);
    p.fillRect(QRect(outer.left(), inner.top(), inner.left() - outer.left(), inner.height()), navy);
    p.fillRect(QRect(inner.right() + 1, inner.top(), outer.right() - inner.right(), inner.height()),
               navy);
}

void SmallWindow::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the desktop (a restored window), not from a show.
    if (!event->spontaneous()) {
        // Set before the window is mapped, which follows this event.
        QWidget* opener = host_.opener();
        if (opener != nullptr && opener != this && windowHandle() != nullptr)
            windowHandle()->setTransientParent(opener->window()->windowHandle());
        FormShow();
    }
    QWidget::showEvent(event);
}

void SmallWindow::closeEvent(QCloseEvent* event) {
    // The window is only ever hidden; it lives until the program ends.
    event->ignore();
    requestClose();
}

void SmallWindow::keyPressEvent(QKeyEvent* event) {
    // A typed letter is offered to the window's buttons as their accelerator.
    if (!event->text().isEmpty() && (event->modifiers() & Qt::ControlModifier) == 0 &&
        controls::offerDialogChar(this, event->text().front()))
        return;
    QWidget::keyPressEvent(event);
}

void SmallWindow::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;
    FormKeyUp(keyCode(*event));
}

void SmallWindow::mousePressEvent(QMouseEvent* event) {
    // The left button drags (a double click's second press arrives here too).
    if (!draggable_ || event->button() != Qt::LeftButton) return;
    host_.drag().festlegen(*this, event->globalPosition().toPoint());
}

void SmallWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!draggable_) return;
    host_.drag().verschieben(*this, host_.workArea(), event->globalPosition().toPoint());
}

void SmallWindow::mouseReleaseEvent(QMouseEvent*) {
    if (!draggable_) return;
    host_.drag().release();
}

bool SmallWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease && watched != this) {
        // The window handles the key in the child's place, so it is not seen twice when the
        // child passes it on.
        keyReleaseEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

int keyCode(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        default:
            // Letters and digits have the desktop's codes; Qt's other keys lie far above
            // both codes the windows test.
            return event.key();
    }
}

}  // namespace zorbu::smallwindow
