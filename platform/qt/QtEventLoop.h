// The game's event loop over Qt's timers and nested event loops.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <memory>
#include <vector>

#include "platform/EventLoop.h"

class QEventLoop;
class QTimer;

namespace zorbu::platform {

// Production event loop over Qt: precise QTimers, and waits that run a nested
// QEventLoop woken by a single-shot precise timer or by the awaited timer's stop, so an
// idle wait costs no CPU.
class QtEventLoop final : public QObject, public EventLoop {
public:
    explicit QtEventLoop(QObject* parent = nullptr);
    ~QtEventLoop() override;

    TimerId addTimer(std::function<void()> onTick) override;
    void setInterval(TimerId timer, std::uint32_t ms) override;
    std::uint32_t interval(TimerId timer) const override;
    std::uint32_t tickCount() const override;
    void processMessages() override;
    void pause(std::uint32_t ms) override;
    // Also false when the application quits during the wait.
    bool waitUntilStopped(TimerId timer) override;

    // Puts everything drawn so far on the screen: paints what waits to be repainted and
    // hands it to the window system, which has shown it when this returns. Call it before
    // the thread blocks, or the screen keeps the old frame for the whole wait.
    static void flushScreen() { sendPaints(true); }

private:
    // A waitUntilStopped in progress: its nested loop, quit when the timer stops.
    struct Waiter {
        QEventLoop* loop = nullptr;
        bool stopped = false;
    };
    struct Slot {
        QTimer* timer = nullptr;
        std::function<void()> onTick;
        std::uint32_t interval = 0;
        bool running = false;          // its handler is executing (possibly inside a nested wait)
        std::vector<Waiter*> waiters;  // the waits for its stop, innermost last
    };
    void fire(TimerId id);
    // Paints what waits to be repainted and sends it to the window system; with wait, also
    // waits until the window system has it (an X round trip).
    static void sendPaints(bool wait);

    QElapsedTimer clock_;
    std::vector<std::unique_ptr<Slot>> slots_;
};

}  // namespace zorbu::platform
