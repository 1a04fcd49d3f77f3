#include "windows/common/Drag.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zorbu::window {

namespace {

// One axis of the clamp; hi is the exclusive far edge of the work area.
int klemmen(int v, int lo, int hi, int groesse) {
    if (v < lo) return lo;
    if (v > hi - groesse) return hi - groesse;
    return v;
}

}  // namespace

QPoint dragTarget(QPoint zeiger, QPoint griff, QSize fenster, const QRect& rct) {
    const int x = klemmen(zeiger.x() - griff.x(), rct.x(), rct.x() + rct.width(), fenster.width());
    const int y =
        klemmen(zeiger.y() - griff.y(), rct.y(), rct.y() + rct.height(), fenster.height());
    return {x, y};
}

QRect workArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

void Drag::festlegen(const QWidget& tco, QPoint zeiger) {
    diffw_ = zeiger.x() - tco.x();
    diffs_ = zeiger.y() - tco.y();
    isdown_ = true;
}

void Drag::festlegen(const QWidget& tco) {
    festlegen(tco, QCursor::pos());
}

void Drag::verschieben(QWidget& tco, const QRect& rct, QPoint zeiger) const {
    if (!isdown_) return;
    tco.move(dragTarget(zeiger, {diffw_, diffs_}, tco.size(), rct));
}

void Drag::verschieben(QWidget& tco, const QRect& rct) const {
    verschieben(tco, rct, QCursor::pos());
}

void Drag::verschieben(QWidget& tco) const {
    verschieben(tco, workArea());
}

}  // namespace zorbu::window
