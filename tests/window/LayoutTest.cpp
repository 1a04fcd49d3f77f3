// Tests of the game window's layout rules: border, dashes, bevel, buttons, slide-in.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/window/Layout.h"

namespace zorbu::window {
namespace {

// A period is 14 pixels and a strip is 3 thick: 17 * 14 + 3 = 241 wide, 3 * 14 + 3 = 45 high.
TEST(BorderSize, DesignedLabelsGiveSeventeenByThreePeriods) {
    const BorderSize m = borderSize(100, 320, 34);
    EXPECT_EQ(m.waagerecht, 17);
    EXPECT_EQ(m.senkrecht, 3);
    EXPECT_EQ(m.width, 241);
    EXPECT_EQ(m.height, 45);
}

// One dash at one phase; the index counts through all four strips in a single list, so the ranges
// below hold only for a border of 17 by 3 periods.
struct DashCase {
    int fase;
    std::size_t index;  // 0..18 top, 19..37 bottom, 38..42 right, 43..47 left
    int x;
    int y;
    bool vertical;
};

class BorderDashesTest : public ::testing::TestWithParam<DashCase> {};

TEST_P(BorderDashesTest, DashSitsWhereThePhasePutsIt) {
    const DashCase& f = GetParam();
    const auto s = borderDashes(borderSize(100, 320, 34), f.fase);
    // Two strips of 17 + 2 dashes and two of 3 + 2 make 48; a wrong count ends the test here,
    // before the index is used.
    ASSERT_EQ(s.size(), 48u);
    EXPECT_EQ(s[f.index].x, f.x);
    EXPECT_EQ(s[f.index].y, f.y);
    EXPECT_EQ(s[f.index].vertical, f.vertical);
}

// Dashes of a strip lie 14 apart and the phase shifts them by one pixel per step. Index 39 is the
// second on the right: -11 + 14 + 7 = 10. The fixed 42 and 238 are the border's size less the
// strip's 3 pixels.
INSTANTIATE_TEST_SUITE_P(
    Phases, BorderDashesTest,
    ::testing::Values(
        // Top strip runs right, bottom runs left, right side down, left side up.
        DashCase{0, 0, -14, 0, false}, DashCase{0, 1, 0, 0, false}, DashCase{5, 1, 5, 0, false},
        DashCase{13, 18, 13 + 17 * 14, 0, false}, DashCase{0, 19, -6, 42, false},
        DashCase{5, 20, 14 - 6 - 5, 42, false}, DashCase{0, 38, 238, -11, true},
        DashCase{7, 39, 238, 10, true}, DashCase{0, 43, 0, -6, true},
        DashCase{13, 44, 0, 14 - 6 - 13, true}));

TEST(BevelMask, LightOnTopAndLeftDarkOnBottomAndRight) {
    const int w = 279;
    const int h = 93;
    const auto m = bevelMask(w, h);
    // The mask is one flat list, row after row, so the width is the stride.
    auto at = [&](int x, int y) { return m[static_cast<std::size_t>(y * w + x)]; };
    struct Case {
        int x, y;
        Edge k;
    };
    // The bevel is seven pixels deep: 0 to 6 and w - 7 to w - 1 belong to it, 7 and w - 8 are
    // already inside.
    for (const Case& f :
         {Case{0, 0, Edge::light}, Case{6, 40, Edge::light}, Case{140, 6, Edge::light},
          Case{7, 40, Edge::none}, Case{140, 7, Edge::none}, Case{w - 1, 40, Edge::dark},
          Case{w - 7, 40, Edge::dark}, Case{w - 8, 40, Edge::none}, Case{140, h - 1, Edge::dark},
          Case{140, h - 7, Edge::dark}, Case{140, h - 8, Edge::none},
          // Corners: the light lines own the top right and bottom left
          // ends except where the dark line starts.
          Case{w - 1, 0, Edge::dark}, Case{0, h - 1, Edge::light}, Case{w - 1, h - 1, Edge::dark},
          Case{140, 46, Edge::none}})
        EXPECT_EQ(at(f.x, f.y), f.k) << f.x << "," << f.y;
}

// The pair takes 123 + 5 + 123 = 251 of 420, leaving 169, so the left one starts at 84 (rounded
// down) and the other at 84 + 123 + 5 = 212.
TEST(ButtonLefts, PairIsCentredFivePixelsApartAloneAt148) {
    EXPECT_EQ(buttonLefts(true, 420, 123, 123), std::make_pair(84, 212));
    EXPECT_EQ(buttonLefts(false, 420, 123, 123).first, 148);
}

struct SlideInCase {
    int from;
    int startLeft;
    int ticks;
    int rest;
};

class SlideInTest : public ::testing::TestWithParam<SlideInCase> {};

TEST_P(SlideInTest, StopsAtTheFirstLeftNotRightOfTheStartWindowPlus40) {
    const SlideInCase& f = GetParam();
    const SlideIn e = slideIn(f.from, f.startLeft);
    EXPECT_EQ(e.ticks, f.ticks);
    EXPECT_EQ(e.rest, f.rest);
}

// Each tick moves 25 to the left. From 1920 the limit is 710 + 40 = 750: 46 ticks reach 770, the
// 47th 745. The last case shows that one step is made even when the start is already within the
// limit.
INSTANTIATE_TEST_SUITE_P(WorkAreas, SlideInTest,
                         ::testing::Values(SlideInCase{1920, 710, 47, 745},
                                           SlideInCase{1366, 433, 36, 466},
                                           SlideInCase{800, 160, 24, 200},  // lands exactly
                                           SlideInCase{100, 700, 1, 75}));  // already past

}  // namespace
}  // namespace zorbu::window
