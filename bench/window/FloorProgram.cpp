// The floor the game's CPU use is measured against: the least a Qt window can do to show
// something moving, one precise 50 ms timer repainting a 3-pixel strip of a window the game
// window's size. program_bench runs it beside the game. Its first paint prints "shown" with
// the monotonic clock and the CPU time so far, as the game's remote control does, so the
// start-up of a bare Qt window is measured the same way.

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "bench/window/Shown.h"

namespace {

class Strip : public QWidget {
public:
    Strip() {
        setFixedSize(420, 960);
        setAttribute(Qt::WA_OpaquePaintEvent);
        tick_.setTimerType(Qt::PreciseTimer);
        tick_.setInterval(50);
        connect(&tick_, &QTimer::timeout, this, [this] {
            ++phase_;
            update(0, 0, width(), 3);
        });
        tick_.start();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (!shown_) {
            shown_ = true;
            zorbu::bench::sayShown();
        }
        QPainter p(this);
        p.fillRect(event->rect(), (phase_ % 2) != 0 ? QColor(176, 176, 232) : QColor(0, 0, 128));
    }

private:
    QTimer tick_;
    int phase_ = 0;
    bool shown_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Strip w;
    w.show();
    return QApplication::exec();
}
