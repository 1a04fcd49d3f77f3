// The event loop of the game over Qt: precise timers, nested waits, screen flushes.
#include "platform/qt/QtEventLoop.h"

#include <xcb/xcb.h>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <cstdlib>

namespace zorbu::platform {

QtEventLoop::QtEventLoop(QObject* parent) : QObject(parent) {
    clock_.start();
}

QtEventLoop::~QtEventLoop() = default;

EventLoop::TimerId QtEventLoop::addTimer(std::function<void()> onTick) {
    auto slot = std::make_unique<Slot>();
    slot->timer = new QTimer(this);
    slot->timer->setTimerType(Qt::PreciseTimer);
    slot->onTick = std::move(onTick);
    const TimerId id = static_cast<TimerId>(slots_.size());
    QObject::connect(slot->timer, &QTimer::timeout, this, [this, id] { fire(id); });
    slots_.push_back(std::move(slot));
    return id;
}

void QtEventLoop::setInterval(TimerId timer, std::uint32_t ms) {
    Slot& slot = *slots_.at(static_cast<std::size_t>(timer));
    if (slot.interval == ms) return;
    slot.interval = ms;
    if (ms == 0) {
        slot.timer->stop();
        // Each wait returns once the handler running now (perhaps in a wait of its own) is
        // done, and the loops nested inside it have returned.
        for (Waiter* w : slot.waiters) {
            w->stopped = true;
            w->loop->quit();
        }
    } else {
        slot.timer->start(static_cast<int>(ms));
    }
}

std::uint32_t QtEventLoop::interval(TimerId timer) const {
    return slots_.at(static_cast<std::size_t>(timer))->interval;
}

std::uint32_t QtEventLoop::tickCount() const {
    return static_cast<std::uint32_t>(clock_.elapsed());
}

void QtEventLoop::processMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // The thread goes on running (and a wait sleeps in the event loop, which flushes the X
    // connection itself): the frame is sent, but nothing waits for the server to have it.
    sendPaints(false);
}

void QtEventLoop::sendPaints(bool wait) {
    // Repaints asked for while the messages were processed (a widget just shown, say) are
    // still queued, and what was painted may still sit in the client's buffer of the X
    // connection, which the event loop only flushes when it next goes to sleep. Only the
    // paints are sent: a click or a timer tick queued now must wait for the next
    // processMessages, never run inside a synchronous cue.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app == nullptr) return;
    // (The offscreen platform answers for X11 too, with no connection.)
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr;
    if (c == nullptr) return;
    xcb_flush(c);
    // A round trip to the X server: it has the frame before the caller blocks. The reply is
    // read here; nothing is dispatched.
    if (wait) std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

void QtEventLoop::pause(std::uint32_t ms) {
    const std::uint32_t start = tickCount();
    processMessages();
    for (;;) {
        const std::uint32_t passed = tickCount() - start;
        if (passed >= ms) return;
        QEventLoop loop;
        QTimer wake;
        wake.setTimerType(Qt::PreciseTimer);
        wake.setSingleShot(true);
        QObject::connect(&wake, &QTimer::timeout, &loop, &QEventLoop::quit);
        wake.start(static_cast<int>(ms - passed));
        // exec() refuses to run (-1) once the application is quitting: stop waiting then
        // rather than spin until the time is up.
        if (loop.exec() < 0) return;
    }
}

bool QtEventLoop::waitUntilStopped(TimerId timer) {
    Slot& slot = *slots_.at(static_cast<std::size_t>(timer));
    if (slot.interval == 0) return true;
    processMessages();  // the screen shows everything drawn before the wait
    // Stopped and started again before the nested loop got back to it: wait on.
    while (slot.interval != 0) {
        QEventLoop loop;
        Waiter waiter{&loop};
        slot.waiters.push_back(&waiter);
        loop.exec();
        std::erase(slot.waiters, &waiter);
        // Left for another reason: the application is quitting, which ends every event
        // loop (or refuses to start one).
        if (!waiter.stopped) return false;
    }
    return true;
}

void QtEventLoop::fire(TimerId id) {
    Slot& slot = *slots_.at(static_cast<std::size_t>(id));
    // Qt does not recurse a timer either, but a tick queued while the handler waits
    // would be delivered right after it; the guard keeps the handler strictly serial.
    if (slot.running || slot.interval == 0) return;
    slot.running = true;
    slot.onTick();
    slot.running = false;
}

}  // namespace zorbu::platform
