// A SmallWindowHost for tests over a simulated game, with mouse and key helpers.
#pragma once

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRect>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "game/sim/SimHost.h"
#include "windows/common/Drag.h"
#include "windows/common/SmallWindowHost.h"

namespace zorbu::smallwindow::test {

// The rest of the program for the small windows: a real game on the simulated host, a
// real drag state, a fixed work area, and records of the cues, ends and file writes.
class TestHost final : public SmallWindowHost {
public:
    struct Cue {
        std::string name;
        int a;
        bool k;
    };

    TestHost() : session(1) {}

    void wave(std::string_view n, int a, bool k) override {
        cues.push_back({std::string(n), a, k});
    }
    void endProgram() override {
        ++endCalls;
        if (onEnd) onEnd();
    }
    window::Drag& drag() override { return drag_; }
    QRect workArea() const override { return area; }
    GameView gameState() const override {
        const game::GameState& s = session.game.state();
        return {s.mit, s.punkte};
    }
    void wieder() override {
        ++wiederCalls;
        session.game.wieder();
    }
    void scoreListClosed() override {
        ++listClosedCalls;
        session.game.scoreListClosed();
    }
    void schreiben() override {
        ++writeCalls;
        if (onWrite) onWrite();
    }
    QWidget* opener() const override { return openerWindow; }

    game::GameState& state() { return session.game.state(); }
    int cueCount(std::string_view name) const {
        int n = 0;
        for (const Cue& c : cues)
            n += c.name == name ? 1 : 0;
        return n;
    }

    sim::SimSession session;
    QRect area{0, 0, 1280, 1000};
    QWidget* openerWindow = nullptr;
    std::vector<Cue> cues;
    int endCalls = 0;
    int wiederCalls = 0;
    int listClosedCalls = 0;
    int writeCalls = 0;
    std::function<void()> onEnd;
    std::function<void()> onWrite;

private:
    window::Drag drag_;
};

// The window as it is drawn now, one image pixel per client pixel.
inline QImage capture(QWidget& w) {
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Runs a game on the simulated loop until `done` holds or `ms` virtual milliseconds pass.
inline void runUntil(sim::SimSession& s, const std::function<bool()>& done, std::uint64_t ms) {
    const std::uint64_t deadline = s.loop.now() + ms;
    while (!done() && s.loop.now() < deadline)
        s.loop.runUntil(s.loop.now() + 10);
}

// Points that tell the 5-pixel frame apart from the background around and inside it: the
// frame covers columns and rows 1..5 and size-6..size-2.
struct FramePoint {
    int x, y;
    bool navy;
};
inline std::vector<FramePoint> framePoints(QSize s) {
    const int w = s.width(), h = s.height();
    return {
        {0, 0, false},         {1, 1, true},          {5, 5, true},         {6, 6, false},
        {0, h / 2, false},     {1, h / 2, true},      {5, h / 2, true},     {6, h / 2, false},
        {w - 7, h / 2, false}, {w - 6, h / 2, true},  {w - 2, h / 2, true}, {w - 1, h / 2, false},
        {w / 2, 0, false},     {w / 2, 1, true},      {w / 2, h - 2, true}, {w / 2, h - 1, false},
        {w - 2, h - 2, true},  {w - 1, h - 1, false}, {w / 2, h - 6, true}, {w / 2, h - 7, false}};
}

// Sends a mouse event to w at its local point p as the desktop would: it goes on to the
// parents while nobody accepts it.
inline void mouse(QWidget* w, QEvent::Type type, QPoint p,
                  Qt::MouseButton button = Qt::LeftButton) {
    const bool release = type == QEvent::MouseButtonRelease;
    const Qt::MouseButtons held = release ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)),
                  type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A key released in w.
inline void releaseKey(QWidget* w, Qt::Key key) {
    QKeyEvent e(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

}  // namespace zorbu::smallwindow::test
