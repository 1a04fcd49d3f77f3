// The one window-drag state of the program and the work area windows are kept in.
#include "windows/common/Drag.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zorbu::window {

namespace {

// One axis of the clamp; hi is the exclusive far edge of the work area.
int clampAxis(int v, int lo, int hi, int size) {
    if (v < lo) return lo;
    if (v > hi - size) return hi - size;
    return v;
}

}  // namespace

QPoint dragTarget(QPoint pointer, QPoint grip, QSize windowSize, const QRect& rct) {
    const int x =
        clampAxis(pointer.x() - grip.x(), rct.x(), rct.x() + rct.width(), windowSize.width());
    const int y =
        clampAxis(pointer.y() - grip.y(), rct.y(), rct.y() + rct.height(), windowSize.height());
    return {x, y};
}

QRect workArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

void Drag::festlegen(const QWidget& tco, QPoint pointer) {
    diffw_ = pointer.x() - tco.x();
    diffs_ = pointer.y() - tco.y();
    isdown_ = true;
}

void Drag::festlegen(const QWidget& tco) {
    festlegen(tco, QCursor::pos());
}

void Drag::verschieben(QWidget& tco, const QRect& rct, QPoint pointer) const {
    if (!isdown_) return;
    tco.move(dragTarget(pointer, {diffw_, diffs_}, tco.size(), rct));
}

void Drag::verschieben(QWidget& tco, const QRect& rct) const {
    verschieben(tco, rct, QCursor::pos());
}

void Drag::verschieben(QWidget& tco) const {
    verschieben(tco, workArea());
}

}  // namespace zorbu::window
