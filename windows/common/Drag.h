// The one window-drag state every window shares, and where a dragged window may go.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace zorbu::window {

// Where a dragged window goes: the pointer minus the grip offset, kept inside the work
// area. The lower bound is tested first, so a window larger than the work area ends up
// at its top (left) edge whenever the pointer would put it above (left of) it, and at
// bottom - height (right - width) otherwise.
QPoint dragTarget(QPoint pointer, QPoint grip, QSize windowSize, const QRect& area);

// The work area of the primary screen (the screen minus panels and task bars).
QRect workArea();

// The one window-drag state shared by every window of the program: a press on a drag
// surface calls festlegen, a move calls verschieben, the release release(). There is one
// pointer, so one drag at a time.
class Drag {
public:
    // Begins a drag of tco at the pointer position (screen coordinates).
    void festlegen(const QWidget& tco, QPoint pointer);
    void festlegen(const QWidget& tco);  // at the current pointer position

    // Follows the pointer; nothing happens unless a drag was begun.
    void verschieben(QWidget& tco, const QRect& rct, QPoint pointer) const;
    void verschieben(QWidget& tco, const QRect& rct) const;  // current pointer position
    void verschieben(QWidget& tco) const;                    // primary work area

    void release() { isdown_ = false; }

    bool isdown() const { return isdown_; }
    int diffw() const { return diffw_; }
    int diffs() const { return diffs_; }

private:
    bool isdown_ = false;
    int diffw_ = 0;  // pointer x - window left at the press
    int diffs_ = 0;  // pointer y - window top at the press
};

}  // namespace zorbu::window
