// The event loop on a virtual millisecond clock, for tests, benchmarks and zorbu-sim.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <queue>
#include <vector>

#include "platform/EventLoop.h"

namespace zorbu::platform {

// An event loop on a virtual millisecond clock, for tests, benchmarks and the simulation
// driver. Nothing happens between calls: time moves only inside pause(), advance() and
// the run helpers, so a run is fully reproducible.
//
// Timer semantics follow QTimer with Qt::PreciseTimer: a timer has one due time (so at
// most one tick is ever pending); when it fires, its next due time is the old one plus
// the interval, or now plus the interval when that has already passed. A timer is never
// fired while its own handler is still running (inside a nested wait); a tick that falls
// due meanwhile is delivered once, right after the handler has returned. Events due at
// the same moment are delivered scheduled events (input) first, then timers in the order
// they were added.
class SimEventLoop final : public EventLoop {
public:
    // startTick is the tick count at virtual time 0 (lets tests cross the 2^32 wrap).
    explicit SimEventLoop(std::uint32_t startTick = 0) : startTick_(startTick) {}

    TimerId addTimer(std::function<void()> onTick) override;
    void setInterval(TimerId timer, std::uint32_t ms) override;
    std::uint32_t interval(TimerId timer) const override;
    std::uint32_t tickCount() const override;
    void processMessages() override;
    void pause(std::uint32_t ms) override;
    // Moves the clock from one due event to the next until the timer is stopped; false
    // also when nothing is pending that could stop it.
    bool waitUntilStopped(TimerId timer) override;

    // Virtual milliseconds since construction (does not wrap).
    std::uint64_t now() const { return now_; }
    // Moves the clock on without delivering anything (a synchronous sound cue).
    void advance(std::uint32_t ms) { now_ += ms; }
    // A one-off event at virtual time `at` (delivered at once if that has passed).
    void schedule(std::uint64_t at, std::function<void()> fn);
    void scheduleIn(std::uint32_t delay, std::function<void()> fn) {
        schedule(now_ + delay, std::move(fn));
    }

    // The earliest moment something can be delivered, if anything is pending.
    std::optional<std::uint64_t> nextDue() const;
    // Advances to the next pending event and delivers everything due then; false when
    // nothing is pending or the loop has quit.
    bool runNext();
    // Runs events until virtual time t (inclusive) and leaves the clock at t.
    void runUntil(std::uint64_t t);

    // After quit() nothing is delivered any more and the waits return at once.
    void quit() { quit_ = true; }
    bool quitting() const { return quit_; }

    // Called after every delivered event, nested ones included (invariant checks).
    void setAfterEvent(std::function<void()> fn) { afterEvent_ = std::move(fn); }
    // Number of events delivered so far.
    std::uint64_t delivered() const { return delivered_; }

private:
    struct TimerSlot {
        std::function<void()> onTick;
        std::uint32_t interval = 0;
        std::uint64_t due = 0;
        bool running = false;
    };
    struct OneOff {
        std::uint64_t due;
        std::uint64_t seq;
        std::function<void()> fn;
    };
    struct Later {
        bool operator()(const OneOff& a, const OneOff& b) const {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };

    // Delivers one event due by now; false when none is.
    bool deliverOne();

    std::uint32_t startTick_;
    std::uint64_t now_ = 0;
    std::uint64_t seq_ = 0;
    std::uint64_t delivered_ = 0;
    bool quit_ = false;
    std::vector<TimerSlot> timers_;
    std::priority_queue<OneOff, std::vector<OneOff>, Later> oneOffs_;
    std::function<void()> afterEvent_;
};

}  // namespace zorbu::platform
