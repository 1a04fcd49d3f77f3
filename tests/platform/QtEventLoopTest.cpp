// Tests of the Qt loop's wait for a timer to stop: woken by the stop wherever it comes
// from, after any wait nested inside it, and broken off when the application quits.
#include "platform/qt/QtEventLoop.h"

#include <QCoreApplication>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zorbu::platform {
namespace {

TEST(QtEventLoop, WaitUntilStoppedEndsWithTheStopAndNotBefore) {
    using Log = std::vector<std::string>;
    struct Case {
        const char* name;
        // Adds the timer waited for and arranges what happens during the wait.
        std::function<EventLoop::TimerId(QtEventLoop&, Log&)> arrange;
        bool result;
        Log order;  // up to the wait's return
    };
    const std::vector<Case> cases{
        {"its own tick stops it",
         [](QtEventLoop& loop, Log& log) {
             auto t = std::make_shared<EventLoop::TimerId>();
             auto ticks = std::make_shared<int>(0);
             *t = loop.addTimer([&loop, &log, t, ticks] {
                 if (++*ticks < 3) return;
                 loop.setInterval(*t, 0);
                 log.push_back("stopped");
             });
             loop.setInterval(*t, 20);
             return *t;
         },
         true, Log{"stopped", "returned"}},
        {"another handler stops it inside a pause of its own",
         [](QtEventLoop& loop, Log& log) {
             const auto t = loop.addTimer([] {});
             loop.setInterval(t, 100'000);
             QTimer::singleShot(10, [&loop, &log, t] {
                 QTimer::singleShot(20, [&loop, &log, t] {
                     loop.setInterval(t, 0);
                     log.push_back("stopped");
                 });
                 loop.pause(100);
                 log.push_back("handler done");
             });
             return t;
         },
         true, Log{"stopped", "handler done", "returned"}},
        {"the application quits",
         [](QtEventLoop& loop, Log& log) {
             const auto t = loop.addTimer([] {});
             loop.setInterval(t, 100'000);
             QTimer::singleShot(20, [&log] {
                 log.push_back("quit");
                 QCoreApplication::exit(0);
             });
             return t;
         },
         false, Log{"quit", "returned"}},
        {"stopped already: nothing is processed",
         [](QtEventLoop& loop, Log& log) {
             QTimer::singleShot(0, [&log] { log.push_back("queued event"); });
             return loop.addTimer([] {});
         },
         true, Log{"returned"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QtEventLoop loop;
        Log log, atReturn;
        bool result = !c.result;
        // The wait runs inside the application's loop, as the game's do.
        QTimer::singleShot(0, [&] {
            const EventLoop::TimerId t = c.arrange(loop, log);
            result = loop.waitUntilStopped(t);
            log.push_back("returned");
            atReturn = log;
            QCoreApplication::exit(0);
        });
        QCoreApplication::exec();
        QCoreApplication::processEvents();  // what a case left queued
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(atReturn, c.order);
    }
}

}  // namespace
}  // namespace zorbu::platform
