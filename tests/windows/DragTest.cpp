// The shared drag state: where a dragged window goes, and when it moves.
#include <gtest/gtest.h>

#include <QWidget>

#include "windows/common/Drag.h"

namespace zorbu::window {
namespace {

// Tests the drag code in two steps. The table feeds plain numbers to dragTarget and compares the
// top-left corner it returns, with no widget involved. DragTest then takes a Drag object through
// press, move and release on a QWidget, passing each pointer position explicitly so that the real
// cursor plays no part.
struct TargetCase {
    const char* name;
    QPoint pointer;
    QPoint grip;
    QSize window;
    QRect workArea;
    QPoint expected;
};

void PrintTo(const TargetCase& f, std::ostream* os) {
    *os << f.name;
}

class DragTargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(DragTargetTest, KeepsTheWindowInsideTheWorkArea) {
    const TargetCase& f = GetParam();
    EXPECT_EQ(dragTarget(f.pointer, f.grip, f.window, f.workArea), f.expected);
}

const QSize gameWindow{420, 960};
const QSize small{300, 200};
const QRect full{0, 0, 1920, 1080};
const QRect low{0, 0, 1366, 768};
// The far edge is x + width = 60 + 1860 = 1920, so the right-hand limit is the same as with full
// and only the left one moves.
const QRect barLeft{60, 0, 1860, 1080};  // task bar 60 wide at the left
const QRect barTop{0, 40, 1920, 1040};   // task bar 40 high at the top

// Two traces: rightEdge gives 1915 - 10 = 1905, beyond 1920 - 300 = 1620, so x is 1620. tallAtTop
// gives 20 - 20 = 0, which is not above the top but exceeds 768 - 960 = -192, so y is -192. The
// lambda puts each name into the test's name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Clamp, DragTargetTest,
    ::testing::Values(
        TargetCase{"inside", {500, 300}, {10, 20}, small, full, {490, 280}},
        TargetCase{"leftEdge", {5, 300}, {10, 20}, small, full, {0, 280}},
        TargetCase{"rightEdge", {1915, 300}, {10, 20}, small, full, {1620, 280}},
        TargetCase{"exactlyAtRight", {1630, 300}, {10, 20}, small, full, {1620, 280}},
        TargetCase{"topEdge", {500, 5}, {10, 20}, small, full, {490, 0}},
        TargetCase{"bottomEdge", {500, 1075}, {10, 20}, small, full, {490, 880}},
        // Taller than the work area: above the top goes to the top, anything else to
        // bottom - height, which is negative.
        TargetCase{"tallAboveTop", {500, 10}, {10, 20}, gameWindow, low, {490, 0}},
        TargetCase{"tallAtTop", {500, 20}, {10, 20}, gameWindow, low, {490, -192}},
        TargetCase{"tallBelow", {500, 400}, {10, 20}, gameWindow, low, {490, -192}},
        TargetCase{"barLeftPastLeft", {30, 300}, {10, 20}, small, barLeft, {60, 280}},
        TargetCase{"barLeftPastRight", {1919, 300}, {10, 20}, small, barLeft, {1620, 280}},
        TargetCase{"barTopPastTop", {500, 30}, {10, 20}, small, barTop, {490, 40}},
        TargetCase{"barTopPastBottom", {500, 1079}, {10, 20}, small, barTop, {490, 880}}),
    [](const ::testing::TestParamInfo<TargetCase>& param) { return param.param.name; });

class DragTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.setWindowFlags(Qt::FramelessWindowHint);
        w.resize(300, 200);
        w.move(100, 50);
    }
    QWidget w;
};

TEST_F(DragTest, MovesOnlyBetweenPressAndRelease) {
    Drag d;
    d.verschieben(w, full, {900, 900});
    EXPECT_EQ(w.pos(), QPoint(100, 50)) << "a move without a press must not drag";

    // The grip is the pointer minus the window corner: 130 - 100 = 30 and 60 - 50 = 10.
    d.festlegen(w, {130, 60});
    EXPECT_TRUE(d.isdown());
    EXPECT_EQ(d.diffw(), 30);
    EXPECT_EQ(d.diffs(), 10);
    // 530 - 30 = 500 and 410 - 10 = 400, both within the work area, so no clamping hides a wrong
    // grip.
    d.verschieben(w, full, {530, 410});
    EXPECT_EQ(w.pos(), QPoint(500, 400));
    EXPECT_EQ(w.size(), QSize(300, 200));

    d.release();
    // A drag still active would put the window at (0, 0), so an unchanged position proves the
    // release.
    d.verschieben(w, full, {10, 10});
    EXPECT_EQ(w.pos(), QPoint(500, 400));
}

}  // namespace
}  // namespace zorbu::window
