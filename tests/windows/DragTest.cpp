#include <gtest/gtest.h>

#include <QWidget>

#include "windows/common/Drag.h"

namespace zorbu::window {
namespace {

struct ZielFall {
    const char* name;
    QPoint zeiger;
    QPoint griff;
    QSize fenster;
    QRect flaeche;
    QPoint erwartet;
};

void PrintTo(const ZielFall& f, std::ostream* os) {
    *os << f.name;
}

class DragZielTest : public ::testing::TestWithParam<ZielFall> {};

TEST_P(DragZielTest, KeepsTheWindowInsideTheWorkArea) {
    const ZielFall& f = GetParam();
    EXPECT_EQ(dragTarget(f.zeiger, f.griff, f.fenster, f.flaeche), f.erwartet);
}

const QSize spiel{420, 960};
const QSize klein{300, 200};
const QRect voll{0, 0, 1920, 1080};
const QRect niedrig{0, 0, 1366, 768};
const QRect leisteLinks{60, 0, 1860, 1080};  // task bar 60 wide at the left
const QRect leisteOben{0, 40, 1920, 1040};   // task bar 40 high at the top

INSTANTIATE_TEST_SUITE_P(
    Klemmen, DragZielTest,
    ::testing::Values(
        ZielFall{"inside", {500, 300}, {10, 20}, klein, voll, {490, 280}},
        ZielFall{"leftEdge", {5, 300}, {10, 20}, klein, voll, {0, 280}},
        ZielFall{"rightEdge", {1915, 300}, {10, 20}, klein, voll, {1620, 280}},
        ZielFall{"exactlyAtRight", {1630, 300}, {10, 20}, klein, voll, {1620, 280}},
        ZielFall{"topEdge", {500, 5}, {10, 20}, klein, voll, {490, 0}},
        ZielFall{"bottomEdge", {500, 1075}, {10, 20}, klein, voll, {490, 880}},
        // Taller than the work area: above the top goes to the top, anything else to
        // bottom - height, which is negative.
        ZielFall{"tallAboveTop", {500, 10}, {10, 20}, spiel, niedrig, {490, 0}},
        ZielFall{"tallAtTop", {500, 20}, {10, 20}, spiel, niedrig, {490, -192}},
        ZielFall{"tallBelow", {500, 400}, {10, 20}, spiel, niedrig, {490, -192}},
        ZielFall{"barLeftPastLeft", {30, 300}, {10, 20}, klein, leisteLinks, {60, 280}},
        ZielFall{"barLeftPastRight", {1919, 300}, {10, 20}, klein, leisteLinks, {1620, 280}},
        ZielFall{"barTopPastTop", {500, 30}, {10, 20}, klein, leisteOben, {490, 40}},
        ZielFall{"barTopPastBottom", {500, 1079}, {10, 20}, klein, leisteOben, {490, 880}}),
    [](const ::testing::TestParamInfo<ZielFall>& info) { return info.param.name; });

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
    d.verschieben(w, voll, {900, 900});
    EXPECT_EQ(w.pos(), QPoint(100, 50)) << "a move without a press must not drag";

    d.festlegen(w, {130, 60});
    EXPECT_TRUE(d.isdown());
    EXPECT_EQ(d.diffw(), 30);
    EXPECT_EQ(d.diffs(), 10);
    d.verschieben(w, voll, {530, 410});
    EXPECT_EQ(w.pos(), QPoint(500, 400));
    EXPECT_EQ(w.size(), QSize(300, 200));

    d.release();
    d.verschieben(w, voll, {10, 10});
    EXPECT_EQ(w.pos(), QPoint(500, 400));
}

}  // namespace
}  // namespace zorbu::window
