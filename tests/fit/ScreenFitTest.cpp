// The scale factor for small work areas, over screen sizes and Qt factors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/fit/ScreenFit.h"

namespace zorbu::fit {
namespace {

// The logical work area Qt reports for a device size under a total factor (it rounds).
long logical(int device, double total) {
    // Halves round away from zero: 1366 device pixels at a total factor of 0.8 are 1707.5,
    // reported as 1708.
    return std::lround(device / total);
}

// The factor returned replaces the user's own and is multiplied by the screen factor. At 1920 x
// 1080 with a user factor of 1.5 the result is 1080 / 960 = 1.125, with no trace of the 1.5.
TEST(FittingFactor, ScalesOnlyWorkAreasTooSmallForTheWindows) {
    const struct {
        const char* name;
        int w, h;
        double screen, user;
        double expected;  // 0: nothing changes
    } cases[] = {
        {"full HD", 1920, 1080, 1, 1, 0},
        {"exactly the game window's height", 1024, 960, 1, 1, 0},
        {"1366 x 768 with a 32-pixel panel", 1366, 736, 1, 1, 736.0 / 960},
        {"1366 x 768 without a panel", 1366, 768, 1, 1, 0.8},
        {"1280 x 720 with a 32-pixel panel", 1280, 688, 1, 1, 688.0 / 960},
        {"one pixel too low", 1920, 959, 1, 1, 959.0 / 960},
        {"narrower than the score list", 800, 1200, 1, 1, 800.0 / 848},
        {"narrow and low: the tighter side wins", 700, 900, 1, 1, 700.0 / 848},
        {"the user's own larger factor no longer fits", 1920, 1080, 1, 1.5, 1080.0 / 960},
        {"the user's own factor that fits is kept", 1920, 1080, 1, 0.9, 0},
        {"a 4K screen at factor 2 fits", 3840, 2120, 2, 1, 0},
        {"Xft.dpi 144 on 1366 x 736", 1366, 736, 1.5, 1, 736.0 / 960 / 1.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto f = fittingFactor(c.w, c.h, c.screen, c.user);
        if (c.expected == 0) {
            // The streamed value is evaluated only when the check fails, and then f does hold one.
            EXPECT_FALSE(f.has_value()) << *f;
            continue;
        }
        // Must be an ASSERT, because the lines below dereference f; a failure ends the test and
        // leaves out the remaining cases.
        ASSERT_TRUE(f.has_value());
        EXPECT_NEAR(*f, c.expected, 1e-12);
        // What Qt then reports holds the windows, and the game window fills the height
        // whenever the height is what limits.
        const double total = *f * c.screen;
        EXPECT_GE(logical(c.w, total), kNeededWidth);
        EXPECT_GE(logical(c.h, total), kNeededHeight);
        // One side has to come out exactly, or the windows were shrunk more than needed. For 700 x
        // 900 the factor 700 / 848 gives a width of 848 and a height of 1090.
        EXPECT_TRUE(logical(c.h, total) == kNeededHeight || logical(c.w, total) == kNeededWidth);
    }
    EXPECT_FALSE(fittingFactor(0, 0, 1, 1).has_value()) << "an unknown work area: no change";
}

// The factor is dpi / 96, then rounded by the policy; an empty policy keeps the fraction.
// RoundPreferFloor takes 168 / 96 = 1.75 up to 2 but 160 / 96 = 1.67 down to 1. A dpi of 0, or
// scaling disabled, gives 1.
TEST(FittingFactor, ScreenFactorFollowsXftDpiAndTheRoundingPolicy) {
    const struct {
        double dpi;
        const char* policy;
        bool enabled;
        double expected;
    } cases[] = {
        {0, "", true, 1},
        {96, "", true, 1},
        {144, "", true, 1.5},
        {120, "PassThrough", true, 1.25},
        {144, "Round", true, 2},
        {120, "Round", true, 1},
        {120, "Ceil", true, 2},
        {144, "Floor", true, 1},
        {168, "RoundPreferFloor", true, 2},
        {160, "RoundPreferFloor", true, 1},
        {72, "Round", true, 1},
        {72, "", true, 0.75},
        {144, "", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dpi) + " " + c.policy);
        EXPECT_DOUBLE_EQ(screenFactor(c.dpi, c.policy, c.enabled), c.expected);
    }
}

// Text that is no number, zero and negative values count as no factor, which is 1.
TEST(FittingFactor, UserFactorAsQtReadsIt) {
    EXPECT_DOUBLE_EQ(userFactor(""), 1);
    EXPECT_DOUBLE_EQ(userFactor("1.5"), 1.5);
    EXPECT_DOUBLE_EQ(userFactor("0.75"), 0.75);
    EXPECT_DOUBLE_EQ(userFactor("zwei"), 1);
    EXPECT_DOUBLE_EQ(userFactor("0"), 1);
    EXPECT_DOUBLE_EQ(userFactor("-2"), 1);
}

TEST(ScaleForScreen, LeavesOtherPlatformsAndTheEnvironmentAlone) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("QT_SCALE_FACTOR", "1.25", 1);
    {
        // The inner scope ends before the variable is checked, so both restore() and the
        // destructor have had their chance to change it.
        ScaleForScreen s;
        EXPECT_FALSE(s.factor().has_value());
        s.restore();
    }
    EXPECT_STREQ(std::getenv("QT_SCALE_FACTOR"), "1.25");
    ::unsetenv("QT_SCALE_FACTOR");
}

}  // namespace
}  // namespace zorbu::fit
