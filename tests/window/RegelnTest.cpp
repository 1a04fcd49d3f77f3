/*
 * Checks the window's geometry rules against fixed pixel values: the running border's size and
 * dashes, the bevel mask, the button positions and the slide-in. The functions are called with
 * plain numbers and no window is created, so the tests share no state and can run in any order.
 * Only the dash test chains two rules, feeding the computed border size into the dash positions.
 * Dashes and slide-in run from tables of cases, the others from values in the test body.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/window/Regeln.h"

namespace zorbu::window {
namespace {

// Both sizes are the periods times 14 plus the 3 pixels of a strip's thickness, for example 3 * 14
// + 3 = 45.
TEST(RandMasse, DesignedLabelsGiveSeventeenByThreePeriods) {
    const RandMasse m = randMasse(100, 320, 34);
    EXPECT_EQ(m.waagerecht, 17);
    EXPECT_EQ(m.senkrecht, 3);
    EXPECT_EQ(m.breite, 241);
    EXPECT_EQ(m.hoehe, 45);
}

struct StrichFall {
    int fase;
    std::size_t index;  // 0..18 top, 19..37 bottom, 38..42 right, 43..47 left
    int x;
    int y;
    bool senkrecht;
};

class RandStricheTest : public ::testing::TestWithParam<StrichFall> {};

TEST_P(RandStricheTest, DashSitsWhereThePhasePutsIt) {
    const StrichFall& f = GetParam();
    const auto s = randStriche(randMasse(100, 320, 34), f.fase);
    // The count must match before indexing: 19 + 19 + 5 + 5 dashes, two more per strip than it has
    // periods.
    ASSERT_EQ(s.size(), 48u);
    EXPECT_EQ(s[f.index].x, f.x);
    EXPECT_EQ(s[f.index].y, f.y);
    EXPECT_EQ(s[f.index].senkrecht, f.senkrecht);
}

// Strips start outside the border so that no gap opens as the dashes move: the first top dash is
// at -14 in phase 0. Phase 13 is the last before the 14-pixel pattern repeats; there the top dash
// 18 is at 251, beyond the width of 241.
INSTANTIATE_TEST_SUITE_P(
    Phasen, RandStricheTest,
    ::testing::Values(
        // Top strip runs right, bottom runs left, right side down, left side up.
        StrichFall{0, 0, -14, 0, false}, StrichFall{0, 1, 0, 0, false},
        StrichFall{5, 1, 5, 0, false}, StrichFall{13, 18, 13 + 17 * 14, 0, false},
        StrichFall{0, 19, -6, 42, false}, StrichFall{5, 20, 14 - 6 - 5, 42, false},
        StrichFall{0, 38, 238, -11, true}, StrichFall{7, 39, 238, 10, true},
        StrichFall{0, 43, 0, -6, true}, StrichFall{13, 44, 0, 14 - 6 - 13, true}));

TEST(RahmenMaske, LightOnTopAndLeftDarkOnBottomAndRight) {
    const int w = 279;
    const int h = 93;
    const auto m = rahmenMaske(w, h);
    auto at = [&](int x, int y) { return m[static_cast<std::size_t>(y * w + x)]; };
    struct Fall {
        int x, y;
        Kante k;
    };
    // Points on both sides of each edge fix the depth at seven pixels; the message names the
    // point, as all share one expectation.
    for (const Fall& f :
         {Fall{0, 0, Kante::hell}, Fall{6, 40, Kante::hell}, Fall{140, 6, Kante::hell},
          Fall{7, 40, Kante::keine}, Fall{140, 7, Kante::keine}, Fall{w - 1, 40, Kante::dunkel},
          Fall{w - 7, 40, Kante::dunkel}, Fall{w - 8, 40, Kante::keine},
          Fall{140, h - 1, Kante::dunkel}, Fall{140, h - 7, Kante::dunkel},
          Fall{140, h - 8, Kante::keine},
          // Corners: the light lines own the top right and bottom left
          // ends except where the dark line starts.
          Fall{w - 1, 0, Kante::dunkel}, Fall{0, h - 1, Kante::hell},
          Fall{w - 1, h - 1, Kante::dunkel}, Fall{140, 46, Kante::keine}})
        EXPECT_EQ(at(f.x, f.y), f.k) << f.x << "," << f.y;
}

TEST(PlatzLinks, PairIsCentredFivePixelsApartAloneAt148) {
    EXPECT_EQ(platzLinks(true, 420, 123, 123), std::make_pair(84, 212));
    // Alone, a button is centred: (420 - 123) / 2 is 148 rounded down. Only the first value counts
    // here.
    EXPECT_EQ(platzLinks(false, 420, 123, 123).first, 148);
}

// The window starts at anfang and should come to stand at rast after the given number of ticks.
struct EinfahrtFall {
    int anfang;
    int startLinks;
    int ticks;
    int rast;
};

class EinfahrtTest : public ::testing::TestWithParam<EinfahrtFall> {};

TEST_P(EinfahrtTest, StopsAtTheFirstLeftNotRightOfTheStartWindowPlus40) {
    const EinfahrtFall& f = GetParam();
    const Einfahrt e = einfahrt(f.anfang, f.startLinks);
    EXPECT_EQ(e.ticks, f.ticks);
    EXPECT_EQ(e.rast, f.rast);
}

// With steps of 25, 1366 - 36 * 25 = 466 is the first value not above 433 + 40 = 473. In the third
// case 200 equals the limit and ends the slide, so the comparison includes equality.
INSTANTIATE_TEST_SUITE_P(Arbeitsflaechen, EinfahrtTest,
                         ::testing::Values(EinfahrtFall{1920, 710, 47, 745},
                                           EinfahrtFall{1366, 433, 36, 466},
                                           EinfahrtFall{800, 160, 24, 200},  // lands exactly
                                           EinfahrtFall{100, 700, 1, 75}));  // already past

}  // namespace
}  // namespace zorbu::window
