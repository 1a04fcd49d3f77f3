// The event loop interface the game runs on: interval timers, the tick count, pending
// events processed on demand and waits that keep processing them.
#pragma once

#include <cstdint>
#include <functional>

namespace zorbu::platform {

// The event loop seen by the game: interval timers, a millisecond tick count,
// processing of pending events on demand and waits that keep processing them.
//
// Two implementations exist: QtEventLoop (production, over QTimer) and SimEventLoop
// (a virtual millisecond clock for tests, benchmarks and the simulation driver).
// Both deliver a timer's ticks one at a time: a timer whose handler is still running
// (inside a nested wait) is not fired again until that handler has returned, and at
// most one tick per timer is pending.
class EventLoop {
public:
    using TimerId = int;

    virtual ~EventLoop() = default;

    // Registers a timer, stopped (interval 0). onTick runs on every tick.
    virtual TimerId addTimer(std::function<void()> onTick) = 0;

    // 0 stops the timer; a value different from the current one starts a fresh
    // countdown; the value it already has changes nothing.
    virtual void setInterval(TimerId timer, std::uint32_t ms) = 0;
    virtual std::uint32_t interval(TimerId timer) const = 0;

    // Milliseconds since some fixed moment, wrapping modulo 2^32.
    virtual std::uint32_t tickCount() const = 0;

    // Delivers everything that is due now, each handler running to completion.
    virtual void processMessages() = 0;

    // Waits at least ms milliseconds (the difference of two tick counts, modulo 2^32)
    // while processing events; handlers due in between run inside the wait.
    virtual void pause(std::uint32_t ms) = 0;

    // Waits while processing events until the timer is stopped (interval 0); handlers due
    // in between run inside the wait. Returns at once, processing nothing, when the timer is
    // stopped already. False when the wait is broken off first (the loop is quitting).
    virtual bool waitUntilStopped(TimerId timer) = 0;
};

}  // namespace zorbu::platform
