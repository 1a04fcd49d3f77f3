// Plays 30 s of a real game in the real game window with the production timers and waits,
// shooting every lit emitter whose colour matches its column (and the others while the stack
// is low), and reports what it cost:
// CPU time as a share of one core, peak resident memory, the game clock against the wall
// clock and how far each row came from its 2.8 s.
//
//   window_bench [seconds] [--no-sound]

#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "bench/window/Shooter.h"
#include "game/window/ImageSurface.h"
#include "game/window/TForm1.h"

namespace {

using zorbu::game::Timer;

double cpuSeconds(int who = RUSAGE_SELF) {
    rusage u{};
    getrusage(who, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The window with its clock and row timer watched.
class MeasuredWindow : public zorbu::window::TForm1 {
public:
    using TForm1::TForm1;

    QElapsedTimer sinceStart;
    std::vector<std::pair<qint64, std::string>> clockTexts;  // clock label changes
    qint64 timer1Started = -1;                               // Timer1 last (re)started
    std::vector<double> lateness;                            // row tick - its due time, ms

    void label3SetText(std::string_view t) override {
        clockTexts.emplace_back(sinceStart.nsecsElapsed(), std::string(t));
        TForm1::label3SetText(t);
    }
    void setInterval(Timer t, std::uint32_t ms) override {
        if (t == Timer::Timer1 && ms != 0 && ms != interval(t))
            timer1Started = sinceStart.nsecsElapsed();
        if (t == Timer::Timer1 && ms == 0) timer1Started = -1;
        TForm1::setInterval(t, ms);
    }
    // Called when an emitter lights up, so the shooter needs no polling timer of its own.
    std::function<void()> onLit;
    void lbildSetVisible(bool visible) override {
        TForm1::lbildSetVisible(visible);
        if (visible && onLit) onLit();
    }
    void tick(Timer t) {
        if (t != Timer::Timer1 || timer1Started < 0) return;
        // A tick that finds a shot in progress does nothing and the timer runs on, so the
        // next one is due a whole interval later: compare with the nearest multiple.
        const double ms = static_cast<double>(sinceStart.nsecsElapsed() - timer1Started) / 1e6;
        const double due = 2800.0 * std::max(1.0, std::round(ms / 2800.0));
        lateness.push_back(ms - due);
    }
};

}  // namespace

int main(int argc, char** argv) {
    int seconds = 30;
    bool ton = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-sound") == 0) {
            ton = false;
        } else {
            seconds = std::max(5, std::atoi(argv[i]));
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    // Qt warns when XDG_RUNTIME_DIR is unset, as on a build machine; a private one stands in.
    QTemporaryDir runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtimeDir.isValid())
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    QApplication app(argc, argv);
    QTemporaryDir dir;

    zorbu::window::WindowLinks windowLinks;
    windowLinks.startLeft = [] { return 0; };
    windowLinks.endProgram = [] { QCoreApplication::exit(0); };
    MeasuredWindow w(dir.path(), std::move(windowLinks));
    w.setTickObserver([&w](Timer t) { w.tick(t); });
    w.settings().ton = ton;
    w.settings().stufe = 3;
    w.settings().st = 2;
    w.makebrett();
    w.show();
    while (w.isSlidingIn())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    // The shooter fires 150 ms after an emitter lights up (see Shooter.h).
    int shots = 0;
    QTimer shooter;
    shooter.setSingleShot(true);
    shooter.setTimerType(Qt::PreciseTimer);
    shooter.setInterval(150);
    w.onLit = [&shooter] { shooter.start(); };
    QObject::connect(&shooter, &QTimer::timeout, [&] {
        if (zorbu::bench::shoot(w)) ++shots;
    });
    QTimer endTimer;
    endTimer.setSingleShot(true);
    endTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&endTimer, &QTimer::timeout, [&] { w.host().endProgram(); });

    const double cpu0 = cpuSeconds();
    const double ui0 = cpuSeconds(RUSAGE_THREAD);
    QElapsedTimer wall;
    wall.start();
    w.sinceStart.start();
    w.game().gedrueckt();  // start, inside the running event loop below
    endTimer.start(seconds * 1000);
    app.exec();
    const double wallS = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    const double cpuS = cpuSeconds() - cpu0;
    const double uiS = cpuSeconds(RUSAGE_THREAD) - ui0;

    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("window_bench: %d s of play, sound %s, %d shots (%d hits, %d misses), %d rows\n",
                seconds, ton ? "on (SDL dummy device)" : "off", shots, w.state().hits,
                w.state().misses, w.state().rowsAdded);
    std::printf("CPU time:            %.3f s of %.3f s wall = %.2f %% of one core\n", cpuS, wallS,
                100.0 * cpuS / wallS);
    std::printf("  of it the UI thread: %.3f s = %.2f %% (the rest: SDL's audio thread)\n", uiS,
                100.0 * uiS / wallS);
    std::printf("peak resident memory: %.1f MB\n", static_cast<double>(u.ru_maxrss) / 1024.0);
    if (w.clockTexts.size() >= 3) {
        // From the first clock update to the last: game seconds against wall time.
        const auto& a = w.clockTexts[1];
        const auto& b = w.clockTexts.back();
        auto secondsOf = [](const std::string& t) {
            return std::stoi(t.substr(0, 2)) * 60 + std::stoi(t.substr(3, 2));
        };
        const double gameMs = (secondsOf(b.second) - secondsOf(a.second)) * 1000.0;
        const double realMs = static_cast<double>(b.first - a.first) / 1e6;
        std::printf("game clock:          %s..%s = %.0f ms against %.1f ms wall, drift %.3f %%\n",
                    a.second.c_str(), b.second.c_str(), gameMs, realMs,
                    100.0 * (realMs - gameMs) / gameMs);
    }
    if (!w.lateness.empty()) {
        const auto [lo, hi] = std::minmax_element(w.lateness.begin(), w.lateness.end());
        std::printf(
            "row intervals:       %zu ticks, %+.2f .. %+.2f ms from 2800 ms after the last "
            "row\n",
            w.lateness.size(), *lo, *hi);
    }
    return 0;
}
