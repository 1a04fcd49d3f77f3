// What the player sees during the game's waits, read back from a real X server: a thread of
// the test takes pictures of the screen while the game's thread waits in a synchronous cue,
// in `pause` or for a timer to stop, and each picture must show everything drawn before
// that wait began.

#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <tuple>

#include "game/window/ImageSurface.h"
#include "platform/qt/QtEventLoop.h"
#include "tests/support/Parts.h"
#include "tests/support/ScreenGrab.h"
#include "tests/window/WindowFixture.h"

using zorbu::test::partOf;

namespace zorbu::test {
extern std::string x11Display;
}

namespace zorbu::window {
namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Records when the game shows and hides a beam, clears a board cell and has processed its
// messages; arms a callback for the moment an emitter lights.
class RecordingWindow : public TForm1 {
public:
    using TForm1::TForm1;

    std::vector<Clock::time_point> cleared;    // feldClear
    std::vector<Clock::time_point> processed;  // end of processMessages
    int farbe = -1;                            // of the beam shown
    Clock::time_point beamShown{}, beamHidden{};
    std::function<void()> onLit;
    std::function<void()> afterClear;

    void feldClear(int left, int top, int right, int bottom) override {
        TForm1::feldClear(left, top, right, bottom);
        cleared.push_back(Clock::now());
        if (afterClear) afterClear();
    }
    void processMessages() override {
        TForm1::processMessages();
        processed.push_back(Clock::now());
    }
    void beamSetVisible(int colour, bool visible) override {
        TForm1::beamSetVisible(colour, visible);
        ++beamChanges;
        if (visible) {
            farbe = colour;
            beamShown = Clock::now();
        } else if (colour == farbe && beamHidden == Clock::time_point{}) {
            beamHidden = Clock::now();
        }
    }
    void lbildSetVisible(bool visible) override {
        TForm1::lbildSetVisible(visible);
        if (visible && onLit) {
            auto f = std::move(onLit);
            onLit = nullptr;
            f();
        }
    }

    // Every wait of the game (a pause, a synchronous cue, a timer's stop) while `watched` is
    // set: what the window had drawn there when the wait began, and when the wait ran.
    struct Wait {
        Clock::time_point from, to;
        std::vector<QImage> drawn;  // each watched part
        // No other wait ran inside it (which may have drawn), nor the beam timer's tick,
        // which hides the beam during a wait.
        bool undisturbed = true;
    };
    std::vector<QRect> watched;  // in window coordinates
    std::vector<Wait> waits;
    int waitsBegun = 0;
    int beamChanges = 0;

    void pause(std::uint32_t ms) override {
        // A pause starts by processing the messages, which puts the frame on the screen:
        // doing that here first changes nothing and gives the wait a sharp start.
        recordWait(true, [&] { TForm1::pause(ms); });
    }
    void waitUntilStopped(game::Timer timer) override {
        // A wait only while the timer runs; a stopped one returns at once, processing nothing.
        if (interval(timer) == 0)
            TForm1::waitUntilStopped(timer);
        else
            recordWait(true, [&] { TForm1::waitUntilStopped(timer); });
    }
    void wave(std::string_view n, int a, bool k) override {
        if (a == 0 && !k && settings().ton && !isEnding())
            recordWait(false, [&] { TForm1::wave(n, a, k); });
        else
            TForm1::wave(n, a, k);
    }
    // A cue's own flush is what is tested: its wait is taken to start a little later.
    template <typename F>
    void recordWait(bool processFirst, F&& body) {
        if (watched.empty() || isEnding()) {
            body();
            return;
        }
        if (processFirst) loop().processMessages();
        Wait wait;
        for (const QRect& r : watched)
            wait.drawn.push_back(grab(r).toImage());
        const int begun = ++waitsBegun, beamBefore = beamChanges;
        wait.from =
            Clock::now() + (processFirst ? Clock::duration{} : std::chrono::milliseconds(10));
        body();
        wait.to = Clock::now();
        wait.undisturbed = waitsBegun == begun && beamChanges == beamBefore;
        waits.push_back(std::move(wait));
    }

    // The first processMessages that ended after t.
    Clock::time_point processedAfter(Clock::time_point t) const {
        for (Clock::time_point p : processed)
            if (p >= t) return p;
        return Clock::time_point::max();
    }
};

// One picture of each watched part of the screen.
struct Capture {
    Clock::time_point requested, received;  // request sent, picture received
    std::vector<QImage> areas;              // in the order of the rectangles watched
};

// The game window on the X server, with a thread that takes pictures of parts of the screen.
class CaptureFixture : public WindowFixture {
public:
    using WindowFixture::waitUntil;  // for the sequences' own steps

protected:
    std::unique_ptr<TForm1> makeWindow(const QString& programDir,
                                       WindowLinks windowLinks) override {
        return std::make_unique<RecordingWindow>(programDir, std::move(windowLinks));
    }
    RecordingWindow& a() { return static_cast<RecordingWindow&>(*w); }

    void TearDown() override {
        stopPictures();
        WindowFixture::TearDown();
    }

    // Takes pictures of the given parts of the screen, one every few milliseconds, until
    // stop_; returns once the first one is taken.
    void startCapturing(std::vector<QRect> areas) {
        grabber_ = std::thread([this, areas = std::move(areas)] {
            test::ScreenGrab grab(test::x11Display);
            while (!stop_) {
                Capture b;
                b.requested = Clock::now();
                for (const QRect& r : areas)
                    b.areas.push_back(grab.grab(r));
                b.received = Clock::now();
                {
                    std::lock_guard lock(capturesMutex_);
                    captures_.push_back(std::move(b));
                }
                firstPicture_.notify_all();
                std::this_thread::sleep_for(std::chrono::milliseconds(3));
            }
            firstPicture_.notify_all();
        });
        std::unique_lock lock(capturesMutex_);
        firstPicture_.wait(lock, [this] { return !captures_.empty() || stop_; });
    }

    void stopPictures() {
        stop_ = true;
        if (grabber_.joinable()) grabber_.join();
    }

    // Pictures taken wholly inside [from, to].
    std::vector<const Capture*> takenBetween(Clock::time_point from, Clock::time_point to) {
        std::vector<const Capture*> out;
        for (const Capture& b : captures_)
            if (b.requested >= from && b.received <= to) out.push_back(&b);
        return out;
    }

    std::atomic<bool> stop_{false};
    std::thread grabber_;
    std::mutex capturesMutex_;
    std::condition_variable firstPicture_;
    std::vector<Capture> captures_;
};

class OnScreen : public CaptureFixture, public ::testing::WithParamInterface<bool> {};

// Share of the pixels that differ clearly from the reference picture.
double shareDifferent(const QImage& picture, const QImage& reference) {
    if (picture.size() != reference.size() || picture.isNull()) return 0;
    int differing = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y), q = reference.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                    std::abs(qBlue(p) - qBlue(q)) >
                60)
                ++differing;
        }
    }
    return static_cast<double>(differing) / (picture.width() * picture.height());
}

// A hit on a row of nine balls of the emitter's colour, with the sound on (a synchronous
// "zorbu" shows the beam, one "weg" paces each ball) and off (the game waits for the beam
// timer and in `pause` instead). The beam must be on the screen for the whole wait, and
// while the game waits after clearing a ball, the screen shows exactly the balls cleared
// so far.
TEST_P(OnScreen, BeamAndEachRemovedBallAreOnTheScreenDuringTheWaitThatFollows) {
    const bool ton = GetParam();
    ASSERT_FALSE(test::x11Display.empty());
    w->show();
    ASSERT_TRUE(waitUntil([&] { return slidIn == 1; }, 8000));
    game::GameState& s = w->state();
    w->settings().ton = ton;

    QRect beamStrip, rowStrip;
    bool shot = false;
    a().onLit = [&] {
        // Inside the prompt's wait: a row of balls of the emitter's colour, drawn and given
        // time to reach the screen, then the click.
        for (int x = 0; x < game::breit; ++x) {
            for (int z = 1; z < s.stelle; ++z)
                s.kugel(x, z) = static_cast<std::uint8_t>((s.w3 + 1) % 3);
            s.kugel(x, 0) = static_cast<std::uint8_t>(s.w3);
            w->host().feldDraw("ku" + std::to_string(s.w3), x * game::kbreit,
                               (s.stelle - 1) * game::khoch);
        }
        w->host().feldRefresh();
        QTimer::singleShot(200, w.get(), [&] {
            const QPoint feld = partOf<window::ImageSurface>(*w, "feld").mapToGlobal(QPoint(0, 0));
            const int links = s.lft[static_cast<std::size_t>(s.ss)] + 22;
            const int oben = partOf<window::ImageSurface>(*w, "feld").y() + s.stelle * game::khoch;
            const int bottom = partOf<window::ImageSurface>(*w, "LBild").y();
            beamStrip = QRect(w->mapToGlobal(QPoint(links, oben)), QSize(5, bottom - oben));
            rowStrip = QRect(feld + QPoint(0, (s.stelle - 1) * game::khoch),
                             QSize(game::breit * game::kbreit, game::khoch));
            startCapturing({beamStrip, rowStrip});  // the reference picture first
            a().afterClear = [&] {
                if (a().cleared.size() == game::breit) {
                    // The last ball is cleared: a few more pictures, then enough.
                    QTimer::singleShot(150, w.get(), [&] { stop_ = true; });
                }
            };
            QTest::mousePress(&partOf<window::ImageSurface>(*w, "LBild"), Qt::LeftButton, {},
                              QPoint(25, 40));
            QTest::mouseRelease(&partOf<window::ImageSurface>(*w, "LBild"), Qt::LeftButton, {},
                                QPoint(25, 40));
            shot = true;
        });
    };
    w->game().gedrueckt();
    ASSERT_TRUE(s.lauf);
    ASSERT_TRUE(waitUntil([&] { return shot; }, 15000)) << "no emitter lit";
    stopPictures();
    ASSERT_EQ(a().cleared.size(), static_cast<std::size_t>(game::breit)) << "all nine cleared";
    ASSERT_FALSE(captures_.empty());

    // The first picture was taken before the beam: the reference for both strips.
    const Capture& first = captures_.front();
    ASSERT_GT(ms(a().beamShown - first.received), 0);

    // The beam: from the message processing right after it was shown until it was hidden.
    const Clock::time_point beamOn = a().processedAfter(a().beamShown);
    const auto beamPictures = takenBetween(beamOn, a().beamHidden);
    EXPECT_GE(ms(a().beamHidden - beamOn), ton ? 147 : 170)
        << "shown for the cue or the beam timer";
    ASSERT_FALSE(beamPictures.empty()) << "no picture taken while the beam was shown";
    int withBeam = 0;
    for (const Capture* b : beamPictures) {
        const bool beamThere = shareDifferent(b->areas[0], first.areas[0]) > 0.5;
        withBeam += beamThere ? 1 : 0;
        EXPECT_TRUE(beamThere) << "beam missing at +" << ms(b->requested - beamOn) << " ms of "
                               << ms(a().beamHidden - beamOn);
    }
    std::printf(
        "beam shown for %.1f ms: on the screen in %d of %zu pictures taken from +%.1f to "
        "+%.1f ms\n",
        ms(a().beamHidden - beamOn), withBeam, beamPictures.size(),
        ms(beamPictures.front()->requested - beamOn), ms(beamPictures.back()->received - beamOn));

    // The balls: after the k-th was cleared and the messages processed, and before the next
    // one is cleared, the screen shows exactly k gone.
    auto countGone = [&](const QImage& row) {
        int gone = 0;
        for (int x = 0; x < game::breit; ++x) {
            const QRect cell(x * game::kbreit + 8, 8, game::kbreit - 16, game::khoch - 16);
            if (shareDifferent(row.copy(cell), first.areas[1].copy(cell)) > 0.5) ++gone;
        }
        return gone;
    };
    std::size_t seen = 0;
    const auto& cleared = a().cleared;
    for (std::size_t k = 1; k < cleared.size(); ++k) {
        for (const Capture* b : takenBetween(a().processedAfter(cleared[k - 1]), cleared[k])) {
            ++seen;
            EXPECT_EQ(countGone(b->areas[1]), static_cast<int>(k))
                << "at +" << ms(b->requested - cleared[k - 1]) << " ms after ball " << k;
        }
    }
    EXPECT_GE(seen, cleared.size() - 1) << "too few pictures during the removal";

    // One ball for each "weg" (60 ms) with the sound on, every 80 ms without; the device's
    // buffer and the drawing may add a little, never a second cue's worth.
    const double step =
        ms(cleared.back() - cleared.front()) / static_cast<double>(cleared.size() - 1);
    const double expected = ton ? 60 : 80;
    std::printf("%zu balls cleared one every %.1f ms; %zu pictures in the waits between\n",
                cleared.size(), step, seen);
    EXPECT_GE(step, expected);
    EXPECT_LT(step, expected + 22);
}

// A long sequence of the game: how to bring it about once the game runs, and which part of
// the window shows it.
struct Sequence {
    const char* name;
    std::vector<QRect> (*parts)(TForm1& w);
    // Runs the sequence to its end; the pictures are taken from `watch` on.
    void (*run)(CaptureFixture& f, TForm1& w, const std::function<void()>& watch);
};

// Lights an emitter at once and shoots it at a lowest row all of the emitter's colour
// (hit) or all of the next colour (miss); returns when the shot is done.
bool shoot(TForm1& w, bool hit, const std::function<void()>& watch) {
    game::GameState& s = w.state();
    bool lit = false;
    auto& probe = static_cast<RecordingWindow&>(w);
    probe.onLit = [&] {
        lit = true;
        for (int x = 0; x < game::breit; ++x) {
            for (int z = 1; z < s.stelle; ++z)
                s.kugel(x, z) = static_cast<std::uint8_t>((s.w3 + 2) % 3);
            s.kugel(x, 0) = static_cast<std::uint8_t>(hit ? s.w3 : (s.w3 + 1) % 3);
            w.host().feldDraw("ku" + std::to_string(s.kugel(x, 0)), x * game::kbreit,
                              (s.stelle - 1) * game::khoch);
        }
        w.host().feldRefresh();
        // The click comes inside the prompt's wait, as a player's does.
        QTimer::singleShot(0, &w, [&] {
            watch();
            QTest::mousePress(&partOf<window::ImageSurface>(w, "LBild"), Qt::LeftButton, {},
                              QPoint(25, 40));
            QTest::mouseRelease(&partOf<window::ImageSurface>(w, "LBild"), Qt::LeftButton, {},
                                QPoint(25, 40));
        });
    };
    s.nochnicht = 0;
    w.host().setInterval(game::Timer::Timerx, 20);
    if (!CaptureFixture::waitUntil([&] { return lit; }, 5000)) return false;
    return CaptureFixture::waitUntil(
        [&] { return s.hits + s.misses == 1 && !s.beistrahl && !s.vorbei; }, 15000);
}

QRect areaOf(QWidget& child) {
    return QRect(child.mapTo(child.window(), QPoint(0, 0)), child.size());
}

const Sequence kSequences[] = {
    // Each ball removed, the board shrinking and sliding up, the fresh deal.
    {"Hit", [](TForm1& w) { return std::vector{areaOf(partOf<window::ImageSurface>(w, "feld"))}; },
     [](CaptureFixture&, TForm1& w, const std::function<void()>& watch) {
         w.settings().st = 3;  // a slide of two rows
         w.state().stelle = 4;
         ASSERT_TRUE(shoot(w, true, watch));
         EXPECT_EQ(w.state().hits, 1);
     }},
    // The penalty row, the score label's flicker and the score draining away.
    {"Miss",
     [](TForm1& w) {
         return std::vector{areaOf(partOf<QLabel>(w, "LabelP")),
                            areaOf(partOf<window::ImageSurface>(w, "feld"))};
     },
     [](CaptureFixture&, TForm1& w, const std::function<void()>& watch) {
         w.state().punkte = 0;  // 5 after the penalty row: five steps of the drain
         ASSERT_TRUE(shoot(w, false, watch));
         EXPECT_EQ(w.state().misses, 1);
     }},
    // The last row and the fanfare that ends the game.
    {"FullBoard",
     [](TForm1& w) { return std::vector{areaOf(partOf<window::ImageSurface>(w, "feld"))}; },
     [](CaptureFixture&, TForm1& w, const std::function<void()>& watch) {
         w.host().setInterval(game::Timer::Timer1, 0);
         w.state().stelle = game::hoch - 1;
         watch();
         w.game().Timer1Timer(game::Sender::Timer1);
         EXPECT_FALSE(w.state().lauf);
     }},
    // Stopping the game: the end panel over the greyed board.
    {"EndPanel",
     [](TForm1& w) {
         return std::vector{areaOf(partOf<window::ImageSurface>(w, "feld")),
                            areaOf(partOf<QWidget>(w, "Panel1"))};
     },
     [](CaptureFixture&, TForm1& w, const std::function<void()>& watch) {
         watch();
         w.game().gedrueckt();
         EXPECT_FALSE(w.state().lauf);
         EXPECT_TRUE(partOf<QWidget>(w, "Panel1").isVisible());
     }},
};

class LongSequenceOnScreen
    : public CaptureFixture,
      public ::testing::WithParamInterface<std::tuple<const Sequence*, bool>> {};

// Whatever the game waits in (a pause, a synchronous cue), every picture of the screen taken
// during the wait shows what the window had drawn when the wait began: nothing drawn before
// it is left in a buffer while the game's thread waits.
TEST_P(LongSequenceOnScreen, EachWaitShowsWhatWasDrawnBeforeIt) {
    const auto [sequence, ton] = GetParam();
    ASSERT_FALSE(test::x11Display.empty());
    w->show();
    ASSERT_TRUE(waitUntil([&] { return slidIn == 1; }, 8000));
    w->settings().ton = ton;
    w->game().gedrueckt();
    ASSERT_TRUE(w->state().lauf);

    const std::vector<QRect> parts = sequence->parts(*w);
    sequence->run(*this, *w, [&] {
        a().watched = parts;
        std::vector<QRect> onScreen;
        for (const QRect& r : parts)
            onScreen.emplace_back(w->mapToGlobal(r.topLeft()), r.size());
        startCapturing(onScreen);
    });
    a().watched = {};
    stopPictures();

    int checked = 0, waits = 0;
    double worst = 0;
    for (const auto& wait : a().waits) {
        if (!wait.undisturbed) continue;
        const auto pictures = takenBetween(wait.from, wait.to);
        waits += pictures.empty() ? 0 : 1;
        for (const Capture* b : pictures) {
            ++checked;
            double off = 0;
            for (std::size_t i = 0; i < parts.size(); ++i)
                off = std::max(off, shareDifferent(b->areas[i], wait.drawn[i]));
            worst = std::max(worst, off);
            EXPECT_LT(off, 0.002) << "picture at +" << ms(b->requested - wait.from) << " ms of a "
                                  << ms(wait.to - wait.from) << " ms wait differs";
        }
    }
    std::printf("%s: %d pictures in %d of %zu waits, at most %.4f of the pixels off\n",
                sequence->name, checked, waits, a().waits.size(), worst);
    // A slow build takes few pictures of a large part (the full board has one 100 ms wait
    // without sound): at least one, or nothing was checked.
    EXPECT_GE(checked, 1) << "no picture taken during the waits";
}

INSTANTIATE_TEST_SUITE_P(Sequences, LongSequenceOnScreen,
                         ::testing::Combine(::testing::ValuesIn([] {
                                                std::vector<const Sequence*> all;
                                                for (const Sequence& q : kSequences)
                                                    all.push_back(&q);
                                                return all;
                                            }()),
                                            ::testing::Bool()),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param)->name) +
                                    (std::get<1>(test.param) ? "WithSound" : "Silent");
                         });

// A widget that counts the clicks it is given.
class ClickCounter : public QWidget {
public:
    int clicks = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++clicks; }
};

// A synchronous cue blocks the thread and runs nothing: a click and a timer tick queued just
// before it wait for the next message processing (they used to run inside the cue, where a
// click on "Stoppen" ended the game in the middle of a hit).
TEST_F(WindowFixture, NothingQueuedRunsInsideASynchronousCue) {
    ASSERT_FALSE(test::x11Display.empty());
    w->show();
    ASSERT_TRUE(waitUntil([&] { return slidIn == 1; }, 8000));
    w->settings().ton = true;
    ClickCounter target;
    target.resize(20, 20);
    target.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));

    bool ticked = false;
    QTimer::singleShot(0, w.get(), [&] { ticked = true; });
    const QPoint at(5, 5);
    QCoreApplication::postEvent(
        &target, new QMouseEvent(QEvent::MouseButtonPress, at, target.mapToGlobal(at),
                                 Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    w->host().wave("weg", 0, false);
    EXPECT_FALSE(ticked) << "a timer ran inside the cue";
    EXPECT_EQ(target.clicks, 0) << "a click ran inside the cue";

    w->host().processMessages();
    EXPECT_TRUE(ticked);
    EXPECT_EQ(target.clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Sound, OnScreen, ::testing::Values(true, false),
                         [](const auto& test) { return test.param ? "on" : "off"; });

}  // namespace
}  // namespace zorbu::window
