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
#include <thread>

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

// What the disk driver wrote: where sound starts and ends, in ms from the device's start.
struct Output {
    long firstMs = -1;
    long lastMs = -1;
    bool silent() const { return firstMs < 0; }
    long spanMs() const { return lastMs - firstMs; }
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

    CuePlayer& player() {
        if (!player_) {
            player_ = std::make_unique<CuePlayer>([this] { return ton_.load(); });
            rate_ = player_->ausgabeRate();
            channels_ = player_->ausgabeKanaele();
        }
        return *player_;
    }

    Output finish() {
        player_.reset();  // closes the device, which flushes the file
        QFile f(file_);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray raw = f.readAll();
        const auto* s = reinterpret_cast<const std::int16_t*>(raw.constData());
        const qsizetype n = raw.size() / 2;
        Output out;
        for (qsizetype i = 0; i < n; ++i) {
            if (std::abs(s[i]) > 200) {
                const long ms = static_cast<long>(i / channels_ * 1000 / rate_);
                if (out.firstMs < 0) out.firstMs = ms;
                out.lastMs = ms;
            }
        }
        return out;
    }

    std::atomic<bool> ton_{true};

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString file_;
    std::unique_ptr<CuePlayer> player_;
    int rate_ = 0, channels_ = 0;
};

TEST_F(DiskPlayback, AnAsynchronousCueReturnsAtOnceAndSoundsForItsLength) {
    ASSERT_TRUE(player().hatGeraet());
    const auto start = Clock::now();
    player().wave("schr", 1, false);
    EXPECT_LT(msSince(start), kAtOnceMs);
    std::this_thread::sleep_for(milliseconds(1400));
    const Output out = finish();
    ASSERT_FALSE(out.silent());
    EXPECT_NEAR(out.spanMs(), 984, 80);
}

TEST_F(DiskPlayback, ANewCueCutsOffTheOnePlaying) {
    player().wave("schr", 1, false);
    std::this_thread::sleep_for(milliseconds(200));
    player().wave("weg", 1, false);
    std::this_thread::sleep_for(milliseconds(900));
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
    std::this_thread::sleep_for(milliseconds(900));
    const Output out = finish();
    ASSERT_FALSE(out.silent());
    EXPECT_LT(out.spanMs(), 380);
}

TEST_F(DiskPlayback, SoundOffPlaysNothingAndSynchronousCuesReturnAtOnce) {
    ton_ = false;
    player();
    const auto start = Clock::now();
    player().wave("wi", 0, false);
    player().wave("schr", 1, false);
    EXPECT_LT(msSince(start), kAtOnceMs);
    std::this_thread::sleep_for(milliseconds(300));
    EXPECT_TRUE(finish().silent());
}

TEST_F(DiskPlayback, SwitchingTheSoundOffLetsTheCuePlayingFinish) {
    player().wave("zschl", 1, false);
    ton_ = false;
    std::this_thread::sleep_for(milliseconds(1200));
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
    std::this_thread::sleep_for(milliseconds(300));
    EXPECT_TRUE(finish().silent());
}

TEST_F(DiskPlayback, ASynchronousCueReturnsWhenItHasFinished) {
    player();
    std::this_thread::sleep_for(milliseconds(100));
    const auto start = Clock::now();
    player().wave("wi", 0, false);
    const long took = msSince(start);
    // Returns once the last sample is handed to the device and the cue's length has passed,
    // not before; the upper bound only says it does not hang (a busy machine may be slow).
    EXPECT_GE(took, 718);
    EXPECT_LT(took, 718 + 1500);
    // Whatever comes next starts after it, not over it.
    player().wave("weg", 0, false);
    std::this_thread::sleep_for(milliseconds(200));
    const Output out = finish();
    ASSERT_FALSE(out.silent());
    EXPECT_GE(out.spanMs(), 718);
}

// The program's last cue is played synchronously and the player goes right after it: the
// piece still queued in the device must sound before the device closes.
TEST_F(DiskPlayback, ASynchronousCueSoundsToItsEndWhenThePlayerGoesRightAfterIt) {
    player();
    std::this_thread::sleep_for(milliseconds(100));
    player().wave("beg", 0, false);
    const Output out = finish();
    ASSERT_FALSE(out.silent());
    EXPECT_GE(out.spanMs(), 434 - 30);
}

TEST_F(DiskPlayback, ASynchronousCueShorterThanTheDeviceBufferStillTakesItsLength) {
    player();
    std::this_thread::sleep_for(milliseconds(100));
    for (const char* name : {"kg3", "weg", "taste"}) {
        SCOPED_TRACE(name);
        const auto start = Clock::now();
        player().wave(name, 0, false);
        EXPECT_GE(msSince(start), findCue(name)->lengthMs);
    }
}

TEST_F(DiskPlayback, UpperCaseNamesFindTheirCue) {
    player().wave("WEG", 1, false);
    std::this_thread::sleep_for(milliseconds(300));
    EXPECT_FALSE(finish().silent());
}

// Without a usable device the game runs silently, but a synchronous cue still takes its
// length so the game keeps its pace. A driver the user chose is not replaced.
TEST(NoDevice, SynchronousCuesStillTakeTheirLength) {
    setenv("SDL_AUDIODRIVER", "keinsolchertreiber", 1);
    {
        CuePlayer player([] { return true; });
        EXPECT_FALSE(player.hatGeraet());
        auto start = Clock::now();
        player.wave("schr", 1, false);
        EXPECT_LT(msSince(start), kAtOnceMs);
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

// On a machine without sound SDL's own choice finds no device; the player then falls back
// to a silent driver without ALSA or SDL writing anything to stderr.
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
