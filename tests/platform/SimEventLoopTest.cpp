// Tests of the virtual clock: interval semantics, ticks never nested in their handler,
// waits, input before timers, the tick-count wrap and quitting.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/SimEventLoop.h"

namespace zorbu::platform {
namespace {

// A loop with one timer whose ticks are logged with their virtual time.
struct Clock : ::testing::Test {
    SimEventLoop loop;
    std::vector<std::uint64_t> ticks;
    // Declared after loop and ticks because members are initialised in declaration order and this
    // initialiser already calls loop.addTimer.
    EventLoop::TimerId t = loop.addTimer([this] { ticks.push_back(loop.now()); });
};

TEST_F(Clock, IntervalZeroStopsSameValueKeepsCountdownNewValueRestarts) {
    struct Case {
        const char* name;
        std::uint32_t second;  // interval set again at 60 ms
        std::vector<std::uint64_t> expected;
    };
    const std::vector<Case> cases{
        {"same value keeps the countdown", 100, {100, 200, 300}},
        {"new value starts afresh", 50, {110, 160, 210, 260}},
        {"zero stops", 0, {}},
    };
    for (const Case& f : cases) {
        SCOPED_TRACE(f.name);
        // Each case gets its own loop, so the clock starts at 0 again and the expected times can
        // be absolute.
        SimEventLoop l;
        std::vector<std::uint64_t> got;
        const auto id = l.addTimer([&] { got.push_back(l.now()); });
        l.setInterval(id, 100);
        l.runUntil(60);
        // At 60 ms the first tick is 40 ms away. Setting 100 again leaves it due at 100; 50 counts
        // from now and gives 110, 160, 210 and 260, with 310 past the end; 0 cancels it.
        l.setInterval(id, f.second);
        l.runUntil(300);
        EXPECT_EQ(got, f.expected);
    }
}

TEST_F(Clock, TimerIsNotFiredInsideItsOwnHandlerAndCatchesUpOnce) {
    int depth = 0, maxDepth = 0;
    std::vector<std::uint64_t> got;
    const auto id = loop.addTimer([&] {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        got.push_back(loop.now());
        // pause delivers due events itself, so a tick let through here would run this handler
        // inside itself and raise maxDepth to 2.
        if (got.size() == 1) loop.pause(350);  // three more ticks fall due meanwhile
        --depth;
    });
    loop.setInterval(id, 100);
    loop.runUntil(700);
    EXPECT_EQ(maxDepth, 1);
    // Due at 200, 300, 400 while busy: delivered once when the handler returns at 450,
    // then every 100 ms from there.
    EXPECT_EQ(got, (std::vector<std::uint64_t>{100, 450, 550, 650}));
}

TEST_F(Clock, PauseDeliversDueEventsInOrderAndEndsOnItsDeadline) {
    std::vector<std::string> log;
    loop.setInterval(t, 40);
    // Scheduled in the wrong order on purpose: the log must follow the due times, 80 before 90,
    // not the order of the calls.
    loop.schedule(90, [&] { log.push_back("input@" + std::to_string(loop.now())); });
    loop.schedule(80, [&] { log.push_back("input@" + std::to_string(loop.now())); });
    loop.pause(100);
    EXPECT_EQ(loop.now(), 100u);
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{40, 80}));
    EXPECT_EQ(log, (std::vector<std::string>{"input@80", "input@90"}));
}

TEST_F(Clock, InputDueWithATimerComesFirst) {
    std::vector<std::string> order;
    const auto id = loop.addTimer([&] { order.push_back("timer"); });
    loop.setInterval(id, 50);
    // The timer was set up first, so the input can only lead because of its kind, not because it
    // was registered earlier.
    loop.schedule(50, [&] { order.push_back("input"); });
    loop.runUntil(50);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "timer"}));
}

TEST_F(Clock, AdvanceMovesTheClockWithoutDelivering) {
    loop.setInterval(t, 10);
    // Nine or more due times (10, 20 and so on up to 90) go by unseen; they collapse into one
    // tick, logged with the late time 95.
    loop.advance(95);
    EXPECT_TRUE(ticks.empty());
    EXPECT_EQ(loop.now(), 95u);
    loop.processMessages();  // the one pending tick, late
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{95}));
}

// The wait for a timer's stop jumps from one due event to the next and returns at the
// moment of the stop, or once the handler that stopped it inside a pause of its own is done.
TEST(SimEventLoop, WaitUntilStoppedEndsAtTheStop) {
    enum class Input { plain, pauses300, stops, quits };
    struct Case {
        const char* name;
        std::uint32_t interval;  // the timer's; its tick stops it
        std::vector<std::pair<std::uint64_t, Input>> inputs;
        bool result;
        std::uint64_t returnsAt;
        std::vector<std::string> order;  // what was delivered during the wait
    };
    const std::vector<Case> cases{
        {"its own tick stops it", 170, {{100, Input::plain}}, true, 170, {"input@100", "tick@170"}},
        {"stopped inside an input's pause",
         1000,
         {{50, Input::pauses300}, {120, Input::stops}},
         true,
         350,
         {"input@50", "input@120"}},
        {"the loop quits", 1000, {{60, Input::quits}}, false, 60, {"input@60"}},
        {"stopped already: nothing is delivered", 0, {{0, Input::plain}}, true, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimEventLoop loop;
        std::vector<std::string> order;
        EventLoop::TimerId t = 0;
        t = loop.addTimer([&] {
            order.push_back("tick@" + std::to_string(loop.now()));
            loop.setInterval(t, 0);
        });
        loop.setInterval(t, c.interval);
        for (const auto& [at, input] : c.inputs) {
            loop.schedule(at, [&, input = input] {
                order.push_back("input@" + std::to_string(loop.now()));
                if (input == Input::pauses300) loop.pause(300);
                if (input == Input::stops) loop.setInterval(t, 0);
                if (input == Input::quits) loop.quit();
            });
        }
        EXPECT_EQ(loop.waitUntilStopped(t), c.result);
        EXPECT_EQ(loop.now(), c.returnsAt);
        EXPECT_EQ(order, c.order);
    }
}

TEST(SimEventLoop, PauseAcrossTheTickCountWrap) {
    // The first start wraps after 256 ms and the second after 1 ms, both inside the pause; the
    // third does not wrap. The unsigned difference below is 1000 in each case, and the fifth tick
    // falls exactly on the deadline.
    for (std::uint32_t start : {0xFFFFFF00u, 0xFFFFFFFFu, 0u}) {
        SimEventLoop loop(start);
        std::vector<std::uint32_t> ticks;
        const auto id = loop.addTimer([&] { ticks.push_back(loop.tickCount()); });
        loop.setInterval(id, 200);
        loop.pause(1000);
        EXPECT_EQ(loop.now(), 1000u) << "start " << start;
        EXPECT_EQ(static_cast<std::uint32_t>(loop.tickCount() - start), 1000u);
        EXPECT_EQ(ticks.size(), 5u);
    }
}

TEST(SimEventLoop, AfterQuitNothingIsDeliveredAndPauseReturnsAtOnce) {
    SimEventLoop loop;
    int ticks = 0;
    const auto id = loop.addTimer([&] { ++ticks; });
    loop.setInterval(id, 10);
    // Ticks come at 10 and 20; the quit at 25 precedes the one due at 30 and leaves the clock at
    // 25 instead of the pause's deadline.
    loop.schedule(25, [&] { loop.quit(); });
    loop.pause(1000);
    EXPECT_EQ(loop.now(), 25u);
    EXPECT_EQ(ticks, 2);
    loop.pause(1000);
    loop.processMessages();
    EXPECT_FALSE(loop.runNext());
    EXPECT_EQ(loop.now(), 25u);
    EXPECT_EQ(ticks, 2);
}

}  // namespace
}  // namespace zorbu::platform
