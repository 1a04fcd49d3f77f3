// The cue player on SDL's disk and missing drivers: what sounds, for how long, how cues cut
// each other off, and when the device opens and closes.
#include "assets/CuePlayer.h"
#include "assets/catalogue/Catalogue.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace zorbu::assets {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// "Returns at once": far below the length of any cue these tests time ("wi" 718 ms, "schr"
// 984 ms), with room for a busy machine. Timings start after the device is open.
constexpr long kAtOnceMs = 250;

long msSince(Clock::time_point start) {
    return static_cast<long>(
        std::chrono::duration_cast<milliseconds>(Clock::now() - start).count());
}

// Long enough for any cue to be handed out in full on a busy machine; a wait that takes it
// has failed.
constexpr milliseconds kPatience(3000);

// A clock that moves only when told: advance() or a thread sleeping on it. Waits on it wake
// when it moves past their time, so the device's closing for quiet is tested without
// waiting for it in real time.
class HandClock final : public CueClock {
public:
    time_point now() const override {
        std::lock_guard g(mutex_);
        return now_;
    }
    void sleepUntil(time_point t) override { moveTo(t); }
    void waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                   time_point t) override {
        {
            std::lock_guard g(mutex_);
            if (now_ >= t) return;
            waiters_.emplace_back(lock.mutex(), &cv);
        }
        // advance() takes the waiter's lock before it notifies, so a move between the check
        // above and this wait is not lost.
        cv.wait(lock);
        std::lock_guard g(mutex_);
        std::erase(waiters_, std::pair(lock.mutex(), &cv));
    }
    void advance(milliseconds d) { moveTo(now() + d); }

private:
    void moveTo(time_point t) {
        std::vector<std::pair<std::mutex*, std::condition_variable*>> waiters;
        {
            std::lock_guard g(mutex_);
            if (t > now_) now_ = t;
            waiters = waiters_;
        }
        for (auto [m, cv] : waiters) {
            { std::lock_guard g(*m); }
            cv->notify_all();
        }
    }

    mutable std::mutex mutex_;
    time_point now_ = std::chrono::steady_clock::now();
    std::vector<std::pair<std::mutex*, std::condition_variable*>> waiters_;
};

// What the disk driver wrote: where sound starts and ends, in ms from the device's start.
struct Output {
    long firstMs = -1;
    long lastMs = -1;
    bool silent() const { return firstMs < 0; }
    double spanMs() const { return static_cast<double>(lastMs - firstMs); }
};

// Runs a CuePlayer on SDL's disk driver, which writes the mixed output to a file in real
// time, and reads that file back once the player is gone.
class DiskPlayback : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tmp = std::getenv("ZORBU_TEST_TMP");
        dir_ = std::make_unique<QTemporaryDir>(QString::fromLocal8Bit(tmp ? tmp : "/tmp") +
                                               "/assets-cues-XXXXXX");
        ASSERT_TRUE(dir_->isValid());
        file_ = dir_->filePath("out.raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.toLocal8Bit().constData(), 1);
    }

    void TearDown() override {
        player_.reset();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    CuePlayer& player(milliseconds quietTime = std::chrono::seconds(3),
                      std::shared_ptr<CueClock> clock = nullptr,
                      milliseconds retry = std::chrono::seconds(2)) {
        if (!player_)
            player_ = std::make_unique<CuePlayer>([this] { return soundOn_.load(); }, quietTime,
                                                  retry, std::move(clock));
        return *player_;
    }

    // Points the disk driver at a file in a folder that does not exist: opening fails.
    void breakOutput() {
        setenv("SDL_DISKAUDIOFILE", dir_->filePath("missing/out.raw").toLocal8Bit().constData(), 1);
    }
    void repairOutput() { setenv("SDL_DISKAUDIOFILE", file_.toLocal8Bit().constData(), 1); }

    // The output since the device was last opened (the driver starts its file afresh);
    // silent when it never was.
    Output finish() {
        const int rate = player().outputRate();
        const int channels = player().outputChannels();
        player_.reset();  // closes the device, which flushes the file
        QFile f(file_);
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QByteArray raw = f.readAll();
        const auto* s = reinterpret_cast<const std::int16_t*>(raw.constData());
        const qsizetype n = raw.size() / 2;
        Output out;
        for (qsizetype i = 0; i < n; ++i) {
            if (std::abs(s[i]) > 200) {
                const long ms = static_cast<long>(i / channels * 1000 / rate);
                if (out.firstMs < 0) out.firstMs = ms;
                out.lastMs = ms;
            }
        }
        return out;
    }

    std::atomic<bool> soundOn_{true};

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString file_;
    std::unique_ptr<CuePlayer> player_;
};

TEST_F(DiskPlayback, AnAsynchronousCueReturnsAtOnceAndSoundsForItsLength) {
    const auto start = Clock::now();
    player().wave("schr", 1, false);
    EXPECT_LT(msSince(start), kAtOnceMs);
    ASSERT_TRUE(player().deviceOpen());
    ASSERT_TRUE(player().waitUntilQuiet(kPatience));
    const Output out = finish();
    ASSERT_FALSE(out.silent());
    EXPECT_NEAR(out.spanMs(), 984, 80);
}

TEST_F(DiskPlayback, ANewCueCutsOffTheOnePlaying) {
    player().wave("schr", 1, false);
    std::this_thread::sleep_for(milliseconds(200));
    player().wave("weg", 1, false);
    ASSERT_TRUE(player().waitUntilQuiet(kPatience));
    const Output out = finish();
    ASSERT_FALSE(out.silent());
    // Up to 200 ms of "schr", then the 60 ms of "weg"; the rest of "schr" never sounds.
    EXPECT_GT(out.spanMs(), 60);
    EXPECT_LT(out.spanMs(), 420);
}

TEST_F(DiskPlayback, StopRequestSilencesTheCuePlayingAndStartsNothing) {
    player().wave("schr", 1, false);
    std::this_thread::sleep_for(milliseconds(200));
    player().wave("wi", 1, true);
    ASSERT_TRUE(player().waitUntilQuiet(kPatience));
    const Output out = finish();
    ASSERT_FALSE(out.silent());
    EXPECT_LT(out.spanMs(), 380);
}

TEST_F(DiskPlayback, SoundOffPlaysNothingAndSynchronousCuesReturnAtOnce) {
    soundOn_ = false;
    const auto clock = std::make_shared<HandClock>();
    player(milliseconds(150), clock);
    const auto start = Clock::now();
    player().wave("wi", 0, false);
    player().wave("schr", 1, false);
    player().wave("schr", 1, true);
    EXPECT_LT(msSince(start), kAtOnceMs);
    EXPECT_TRUE(player().waitUntilQuiet(kPatience));
    EXPECT_FALSE(player().deviceOpen()) << "the device is never opened while the sound is off";
    clock->advance(milliseconds(300));
    EXPECT_TRUE(player().waitUntilClosed(kPatience)) << "the driver kept while no cue comes";
    EXPECT_TRUE(finish().silent());
}

// An open device keeps SDL's audio thread waking: it closes once nothing has sounded for a
// while, and the next cue opens it again and sounds in full, without a noticeable delay.
TEST_F(DiskPlayback, TheDeviceClosesWhenQuietAndTheNextCueOpensItAndSoundsInFull) {
    const milliseconds quietTime(150);
    const auto clock = std::make_shared<HandClock>();
    player(quietTime, clock);
    EXPECT_FALSE(player().deviceOpen()) << "opened by the first cue, not before";
    player().wave("weg", 0, false);
    ASSERT_TRUE(player().deviceOpen());
    clock->advance(quietTime / 2);
    EXPECT_TRUE(player().deviceOpen()) << "closed too soon";
    clock->advance(quietTime);
    EXPECT_TRUE(player().waitUntilClosed(kPatience)) << "still open when quiet";
    EXPECT_FALSE(player().driverRunning()) << "SDL's driver still polling for devices";

    const auto start = Clock::now();
    player().wave("zschl", 1, false);
    EXPECT_LT(msSince(start), kAtOnceMs);
    EXPECT_TRUE(player().deviceOpen());
    // A cue playing keeps the device open even when it lasts longer than quietTime.
    clock->advance(milliseconds(1000));
    ASSERT_TRUE(player().waitUntilQuiet(kPatience));
    const Output out = finish();
    ASSERT_FALSE(out.silent());
    EXPECT_NEAR(out.spanMs(), 898, 80) << "cut";
    EXPECT_LT(out.firstMs, 60) << "delayed after the device opened";
}

// A device that opened once and cannot be opened again (a sound server restarting) keeps
// the game silent only for a while: a cue after the retry delay opens it again. A first
// open that fails leaves the player without a device.
TEST_F(DiskPlayback, AFailedReopenIsTriedAgainOnALaterCue) {
    // The hand clock jumps over a synchronous cue at once, while its samples are handed out
    // in real time: a quiet time longer than "wi" keeps the device open for the check below.
    const milliseconds quietTime(2000), retry(300);
    const auto clock = std::make_shared<HandClock>();
    player(quietTime, clock, retry).wave("weg", 0, false);
    ASSERT_TRUE(player().deviceOpen());
    clock->advance(quietTime * 3);
    ASSERT_TRUE(player().waitUntilClosed(kPatience));

    breakOutput();
    auto start = clock->now();
    player().wave("weg", 0, false);
    EXPECT_GE(clock->now() - start, milliseconds(60))
        << "a silent synchronous cue still takes its length";
    EXPECT_FALSE(player().deviceOpen());
    EXPECT_FALSE(player().noDevice()) << "silenced for good by one failed reopen";
    repairOutput();
    player().wave("weg", 1, false);
    EXPECT_FALSE(player().deviceOpen()) << "tried again before the retry delay";

    clock->advance(retry);
    player().wave("wi", 0, false);
    EXPECT_TRUE(player().deviceOpen());
    EXPECT_NEAR(finish().spanMs(), 718, 80) << "the cue after the delay sounds in full";
}

TEST_F(DiskPlayback, AFailedFirstOpenLeavesThePlayerWithoutADevice) {
    const auto clock = std::make_shared<HandClock>();
    breakOutput();
    player(std::chrono::seconds(3), clock).wave("weg", 0, false);
    EXPECT_TRUE(player().noDevice());
    EXPECT_TRUE(player().waitUntilClosed(kPatience)) << "the driver kept without a device";
    repairOutput();
    clock->advance(std::chrono::seconds(10));
    player().wave("weg", 0, false);
    EXPECT_FALSE(player().deviceOpen());
}

TEST_F(DiskPlayback, SwitchingTheSoundOffLetsTheCuePlayingFinish) {
    player().wave("zschl", 1, false);
    soundOn_ = false;
    ASSERT_TRUE(player().waitUntilQuiet(kPatience));
    const Output out = finish();
    ASSERT_FALSE(out.silent());
    EXPECT_NEAR(out.spanMs(), 898, 80);
}

TEST_F(DiskPlayback, AMissingNamePlaysNothing) {
    player();
    const auto start = Clock::now();
    player().wave("gibtsnicht", 0, false);
    player().wave("", 1, false);
    EXPECT_LT(msSince(start), kAtOnceMs);
    EXPECT_TRUE(player().waitUntilQuiet(kPatience));
    EXPECT_TRUE(finish().silent());
}

TEST_F(DiskPlayback, ASynchronousCueReturnsWhenItHasFinished) {
    player();
    const auto start = Clock::now();
    player().wave("wi", 0, false);
    const long took = msSince(start);
    // Returns once the last sample is handed to the device and the cue's length has passed,
    // not before; the upper bound only says it does not hang (a busy machine may be slow).
    EXPECT_GE(took, 718);
    EXPECT_LT(took, 718 + 1500);
    // Whatever comes next starts after it, not over it.
    player().wave("weg", 0, false);
    EXPECT_TRUE(player().waitUntilQuiet(kPatience));
    const Output out = finish();
    ASSERT_FALSE(out.silent());
    EXPECT_GE(out.spanMs(), 718);
}

// The program's last cue is played synchronously and the player goes right after it: the
// piece still queued in the device must sound before the device closes.
TEST_F(DiskPlayback, ASynchronousCueSoundsToItsEndWhenThePlayerGoesRightAfterIt) {
    player();
    player().wave("beg", 0, false);
    const Output out = finish();
    ASSERT_FALSE(out.silent());
    EXPECT_GE(out.spanMs(), 434 - 30);
}

// Short synchronous cues pace the game (one ball per "weg"): each takes its length, and
// back to back they keep that pace rather than waiting a device buffer more each.
TEST_F(DiskPlayback, ShortSynchronousCuesTakeTheirLengthAndKeepThatPace) {
    player().wave("taste", 0, false);
    for (const char* name : {"kg3", "weg", "taste"}) {
        SCOPED_TRACE(name);
        const int lengthMs = findCue(name)->lengthMs;
        const auto start = Clock::now();
        constexpr int kTimes = 6;
        for (int i = 0; i < kTimes; ++i) {
            const auto begun = Clock::now();
            player().wave(name, 0, false);
            EXPECT_GE(msSince(begun), lengthMs);
        }
        // A busy machine may add to the mean, but not a whole cue's worth.
        EXPECT_LT(msSince(start) / kTimes, lengthMs + 25);
    }
}

TEST_F(DiskPlayback, UpperCaseNamesFindTheirCue) {
    player().wave("WEG", 1, false);
    ASSERT_TRUE(player().waitUntilQuiet(kPatience));
    EXPECT_FALSE(finish().silent());
}

// Without a usable device the game runs silently, but a synchronous cue still takes its
// length so the game keeps its pace. A driver the user chose is not replaced.
TEST(NoDevice, SynchronousCuesStillTakeTheirLength) {
    setenv("SDL_AUDIODRIVER", "keinsolchertreiber", 1);
    {
        CuePlayer player([] { return true; });
        auto start = Clock::now();
        player.wave("schr", 1, false);
        EXPECT_LT(msSince(start), kAtOnceMs);
        EXPECT_TRUE(player.noDevice());
        start = Clock::now();
        player.wave("wi", 0, false);
        EXPECT_GE(msSince(start), 718);
        EXPECT_LT(msSince(start), 718 + 1500);
        start = Clock::now();
        player.wave("gibtsnicht", 0, false);
        EXPECT_LT(msSince(start), kAtOnceMs);
    }
    {
        CuePlayer player([] { return false; });
        const auto start = Clock::now();
        player.wave("wi", 0, false);
        EXPECT_LT(msSince(start), kAtOnceMs);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace zorbu::assets

namespace zorbu::assets {
namespace {

// On a machine without sound SDL's own choice finds no device; the player then stays silent
// without ALSA or SDL writing anything to stderr.
TEST(DefaultDriver, OpensWithoutWritingToStderr) {
    unsetenv("SDL_AUDIODRIVER");
    ::testing::internal::CaptureStderr();
    {
        CuePlayer player([] { return true; });
        const auto start = Clock::now();
        player.wave("weg", 0, false);
        EXPECT_GE(msSince(start), 50);
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(err, "");
}

}  // namespace
}  // namespace zorbu::assets
