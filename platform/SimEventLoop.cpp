// The virtual clock's timers, one-off events, waits and run helpers.
#include "platform/SimEventLoop.h"

#include <algorithm>

namespace zorbu::platform {

// The id is the slot's index. Slots are only ever appended, so an id stays valid as long as the
// loop; at() throws for an unknown one.
EventLoop::TimerId SimEventLoop::addTimer(std::function<void()> onTick) {
    timers_.push_back(TimerSlot{std::move(onTick), 0, 0, false});
    return static_cast<TimerId>(timers_.size() - 1);
}

void SimEventLoop::setInterval(TimerId timer, std::uint32_t ms) {
    TimerSlot& t = timers_.at(static_cast<std::size_t>(timer));
    // Repeating the current interval must leave the due time alone, or each repeat would push the
    // tick back.
    if (t.interval == ms) return;
    t.interval = ms;
    t.due = now_ + ms;
}

std::uint32_t SimEventLoop::interval(TimerId timer) const {
    return timers_.at(static_cast<std::size_t>(timer)).interval;
}

std::uint32_t SimEventLoop::tickCount() const {
    // The cast wraps modulo 2^32: with a start tick of 4294967290, virtual time 10 reads as 4.
    return static_cast<std::uint32_t>(startTick_ + now_);
}

void SimEventLoop::schedule(std::uint64_t at, std::function<void()> fn) {
    oneOffs_.push(OneOff{at, seq_++, std::move(fn)});
}

std::optional<std::uint64_t> SimEventLoop::nextDue() const {
    std::optional<std::uint64_t> next;
    if (!oneOffs_.empty()) next = oneOffs_.top().due;
    for (const TimerSlot& t : timers_) {
        // A running timer cannot fire before its handler returns, so a nested wait must not move
        // the clock to its due time.
        if (t.interval == 0 || t.running) continue;
        if (!next || t.due < *next) next = t.due;
    }
    return next;
}

bool SimEventLoop::deliverOne() {
    if (quit_) return false;
    // Input first, then timers: the same order Qt gives posted events and timers.
    if (!oneOffs_.empty() && oneOffs_.top().due <= now_) {
        // Only the function is moved out; due and seq, which order the queue, stay intact for
        // pop(). Popping before the call keeps a nested wait from delivering the event twice.
        std::function<void()> fn = std::move(const_cast<OneOff&>(oneOffs_.top()).fn);
        oneOffs_.pop();
        fn();
        ++delivered_;
        if (afterEvent_) afterEvent_();
        return true;
    }
    std::size_t best = timers_.size();
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        const TimerSlot& t = timers_[i];
        if (t.interval == 0 || t.running || t.due > now_) continue;
        // The strict comparison lets the timer added first win a tie.
        if (best == timers_.size() || t.due < timers_[best].due) best = i;
    }
    if (best == timers_.size()) return false;
    TimerSlot& t = timers_[best];
    // With interval 100 and due time 1000, firing at 1030 gives 1100; firing at 1250 gives 1350,
    // so missed ticks are not made up.
    t.due += t.interval;
    if (t.due <= now_) t.due = now_ + t.interval;
    t.running = true;
    // Copy: the handler may add timers, which can move the slots.
    std::function<void()> onTick = t.onTick;
    onTick();
    // Indexed afresh because t may refer to storage the handler's addTimer has replaced.
    timers_[best].running = false;
    ++delivered_;
    if (afterEvent_) afterEvent_();
    return true;
}

void SimEventLoop::processMessages() {
    while (deliverOne()) {
    }
}

void SimEventLoop::pause(std::uint32_t ms) {
    const std::uint32_t start = tickCount();
    for (;;) {
        processMessages();
        if (quit_) return;
        // Unsigned subtraction stays right across the wrap. Time spent in nested waits counts too,
        // so a handler may already have used up the pause.
        const std::uint32_t passed = tickCount() - start;
        if (passed >= ms) return;
        const std::uint64_t deadline = now_ + (ms - passed);
        const std::optional<std::uint64_t> next = nextDue();
        now_ = next ? std::clamp(*next, now_, deadline) : deadline;
    }
}

bool SimEventLoop::waitUntilStopped(TimerId timer) {
    while (!quit_ && interval(timer) != 0) {
        processMessages();
        if (quit_ || interval(timer) == 0) break;
        const std::optional<std::uint64_t> next = nextDue();
        if (!next) return false;  // the timer's own handler waits for it: it never stops
        now_ = std::max(now_, *next);
    }
    return !quit_;
}

bool SimEventLoop::runNext() {
    if (quit_) return false;
    const std::optional<std::uint64_t> next = nextDue();
    if (!next) return false;
    // A one-off event may be scheduled in the past; the clock must not follow it back.
    now_ = std::max(now_, *next);
    processMessages();
    return true;
}

void SimEventLoop::runUntil(std::uint64_t t) {
    for (;;) {
        if (quit_) break;
        const std::optional<std::uint64_t> next = nextDue();
        if (!next || *next > t) break;
        now_ = std::max(now_, *next);
        processMessages();
    }
    // A handler that waits can carry the clock beyond t, and it then stays there.
    now_ = std::max(now_, t);
}

}  // namespace zorbu::platform
