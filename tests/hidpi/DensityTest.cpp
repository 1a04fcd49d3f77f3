// The windows at one device pixel ratio, chosen at build time (ZORBU_PIXEL_RATIO): the bitmaps
// they compose have the screen's pixels, pictures come at the density they are drawn for,
// and board operations land on whole pixels.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "assets/Assets.h"
#include "controls/Colour.h"
#include "controls/TFarbButton.h"
#include "controls/TPictBtn.h"
#include "game/core/Game.h"
#include "game/window/ImageSurface.h"
#include "game/window/TForm1.h"
#include "notices/GuideWindow.h"
#include "notices/TForm3.h"
#include "notices/TForm4.h"
#include "platform/SimEventLoop.h"
#include "scores/ScoreModel.h"
#include "scores/window/TForm5.h"
#include "start/TForm2.h"
#include "tests/hidpi/Sharpness.h"
#include "tests/start/FakeStartServices.h"
#include "tests/support/Parts.h"
#include "tests/support/PrivateRuntimeDir.h"
#include "tests/support/SmallWindowTestHost.h"
#include "windows/common/SmallWindow.h"

using zorbu::test::partOf;

namespace zorbu {
namespace {

const double kRatio = std::stod(ZORBU_PIXEL_RATIO);
// Bitmaps are composed at the screen's ratio, and at 1 below 1: a painter never draws fewer
// pixels than logical pixels.
const double kBitmap = std::max(1.0, kRatio);

int devicePixels(int logical) {
    return static_cast<int>(std::ceil(logical * kBitmap - 1e-6));
}

class GameWindowAtRatio : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        window::WindowLinks links;
        links.endProgram = [] {};
        w = std::make_unique<window::TForm1>(dir.path(), std::move(links));
    }
    void TearDown() override {
        w->host().endProgram();
        w.reset();
    }
    // One board row of balls, as the game deals it.
    void dealRow(int y) {
        for (int c = 0; c < 9; ++c)
            w->host().feldDraw("ku" + std::to_string(c % 3), 31 * c, y);
    }

    QTemporaryDir dir;
    std::unique_ptr<window::TForm1> w;
};

TEST_F(GameWindowAtRatio, ComposesItsBitmapsInTheScreensPixels) {
    ASSERT_DOUBLE_EQ(w->devicePixelRatioF(), kRatio);
    struct Case {
        const char* name;
        QImage picture;
        QSize logical;
    };
    for (const Case& f : {Case{"background", w->hig(), {420, 960}},
                          Case{"text button face",
                               partOf<controls::TFarbButton>(*w, "start").composeFace(),
                               {123, 40}}}) {
        EXPECT_EQ(f.picture.size(),
                  QSize(devicePixels(f.logical.width()), devicePixels(f.logical.height())))
            << f.name;
        EXPECT_DOUBLE_EQ(f.picture.devicePixelRatio(), kBitmap) << f.name;
    }
    // What is painted on the background fills it: its last pixel row is the navy frame.
    const QImage& hig = w->hig();
    EXPECT_EQ(hig.pixel(hig.width() / 2, hig.height() - 1), qRgb(0, 0, 128));
    // The widgets keep their logical layout.
    EXPECT_EQ(partOf<window::ImageSurface>(*w, "feld").geometry(), QRect(70, 140, 279, 620));
    EXPECT_EQ(partOf<controls::TPictBtn>(*w, "lsp").size(), QSize(40, 40));
}

TEST_F(GameWindowAtRatio, TakesTheTwiceSizeDrawingsAboveRatioOne) {
    const qreal expected = kRatio > 1 ? 2 : 1;
    EXPECT_EQ(partOf<controls::TPictBtn>(*w, "lsp").PictUp().devicePixelRatio(), expected);
    EXPECT_EQ(partOf<window::ImageSurface>(*w, "str0").bitmap().devicePixelRatio(), expected);
    // The hardest board background is the board picture; where the background has the
    // picture's density, pixel for pixel.
    const QImage board = w->boardPicture();
    EXPECT_EQ(board.devicePixelRatio(), expected);
    if (kBitmap == expected) {
        w->settings().stufe = 3;
        w->makebrett();
        QImage drawn = w->hig().copy(
            QRect(partOf<window::ImageSurface>(*w, "feld").pos() * kBitmap, board.size()));
        drawn.setDevicePixelRatio(board.devicePixelRatio());
        EXPECT_EQ(drawn, board);
    }
    // The picture button's points: its transparent corner is not the button, its face is.
    EXPECT_FALSE(partOf<controls::TPictBtn>(*w, "lsp").TestFTc(1, 1));
    EXPECT_TRUE(partOf<controls::TPictBtn>(*w, "lsp").TestFTc(20, 20));
    EXPECT_TRUE(partOf<controls::TPictBtn>(*w, "lsp").TestFTc(3, 20))
        << "the steel ring belongs to the button";
}

// A ball drawn on the board at ratio 2 is the twice-size drawing pixel for pixel, and the
// window shows it so: fewer than half of the 2 x 2 blocks across the balls are uniform
// (all of them are when a 31-pixel ball is enlarged).
#if ZORBU_PIXEL_RATIO_TWO
TEST_F(GameWindowAtRatio, ShowsBallsWithSmoothEdgesAtRatioTwo) {
    dealRow(0);
    const QImage ball =
        assets::picture("ku1", 2).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(partOf<window::ImageSurface>(*w, "feld").bitmap().copy(62, 0, 62, 62), ball);
    const QImage shot = w->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(840, 1920));
    const test::Sharpness s = test::sharpness(shot, {140, 280}, 9, 62);
    EXPECT_GT(s.blocks, 9 * 400);
    EXPECT_LT(s.share(), 0.5) << s.uniform << " of " << s.blocks << " blocks uniform";
    // The measure itself: the same capture enlarged pixel by pixel is all uniform blocks.
    const QImage small = shot.scaled(420, 960);
    const QImage doubled = small.scaled(840, 1920);
    EXPECT_EQ(test::sharpness(doubled, {140, 280}, 9, 62).share(), 1.0);
}
#endif

// A row advance copies the stack and draws it one row lower: at any ratio the copy lands on
// whole pixels, so the stack is moved, never resampled (a slid ball blurring a little more
// on every advance).
// The overlays have whole pixels per logical pixel: the next whole ratio, 1 at and below 1.
const int kWhole = std::max(1, static_cast<int>(std::ceil(kRatio)));

TEST_F(GameWindowAtRatio, DrawsTheRunningBorderInWholePixels) {
    const int d = kWhole;
    for (auto* b :
         {&partOf<window::ImageSurface>(*w, "feld"), &partOf<window::ImageSurface>(*w, "frand"),
          &partOf<window::ImageSurface>(*w, "Image2")})
        EXPECT_EQ(b->bitmap().size(), b->size() * d) << b->size().width();
    // Phase 0 of the top strip: dash pixel 14 is light, 21 dark, each d x d pixels.
    const QRgb light = controls::toQColor(game::farbe1).rgb();
    const QRgb dark = controls::toQColor(game::farbe2).rgb();
    w->host().frandSetVisible(true);
    w->host().rand(0);
    for (int j = 0; j < d; ++j) {
        for (int k = 0; k < d; ++k) {
            EXPECT_EQ(partOf<window::ImageSurface>(*w, "frand").bitmap().pixel(14 * d + k, d + j),
                      light);
            EXPECT_EQ(partOf<window::ImageSurface>(*w, "frand").bitmap().pixel(21 * d + k, d + j),
                      dark);
        }
    }
#if ZORBU_PIXEL_RATIO_TWO
    // On the screen too: the light dash ends on the pixel its logical pixel ends on.
    const QImage shot = w->grab().toImage();
    const QPoint o = partOf<window::ImageSurface>(*w, "frand").pos() * 2;
    EXPECT_EQ(shot.pixel(o.x() + 2 * 14, o.y() + 2), light);
    EXPECT_EQ(shot.pixel(o.x() + 2 * 21 + 1, o.y() + 3), dark);
#endif
}

TEST_F(GameWindowAtRatio, SlidStackKeepsItsPixels) {
    const int d = kWhole;
    dealRow(0);
    const QImage before =
        partOf<window::ImageSurface>(*w, "feld").bitmap().copy(0, 0, 279 * d, 31 * d);
    for (int i = 1; i <= 3; ++i) {
        w->host().hlpCopy(279, 31 * i);
        w->host().hlpDraw(0, 31);
    }
    // The first row now lies three rows lower, where a ball dealt to that row would lie.
    EXPECT_EQ(partOf<window::ImageSurface>(*w, "feld").bitmap().copy(0, 93 * d, 279 * d, 31 * d),
              before);
    w->host().feldClear(0, 93, 279, 124);
    dealRow(93);
    EXPECT_EQ(partOf<window::ImageSurface>(*w, "feld").bitmap().copy(0, 93 * d, 279 * d, 31 * d),
              before);
    // Clearing a cell leaves it transparent, so the board background shows.
    w->host().feldClear(0, 0, 31, 31);
    EXPECT_EQ(qAlpha(partOf<window::ImageSurface>(*w, "feld").bitmap().pixel(15 * d, 15 * d)), 0);
}

// Every picture of every window is the one drawn for the screen (the twice-size drawing
// above ratio 1) and its widget measures the picture's logical size.
TEST(AllWindows, ShowTheirPicturesAtTheScreensDensity) {
    const qreal expected = kRatio > 1 ? 2 : 1;
    platform::SimEventLoop loop;
    start::testing::FakeStartServices env(loop);
    smallwindow::test::TestHost host;
    scores::ScoreModel model;
    QTemporaryDir dir;
    window::WindowLinks links;
    links.endProgram = [] {};
    window::TForm1 gameWindow(dir.path(), std::move(links));
    start::TForm2 start(env, &loop);
    notices::TForm3 info(host);
    notices::TForm4 notice(host);
    notices::GuideWindow guide(host);
    scorelist::TForm5 scoreList(host, model);
    int pictures = 0;
    auto check = [&](const QWidget& w, const QImage& b, QSize size, const char* windowName) {
        EXPECT_EQ(b.devicePixelRatio(), expected)
            << windowName << " " << w.objectName().toStdString();
        EXPECT_EQ(size, b.deviceIndependentSize().toSize()) << windowName;
        ++pictures;
    };
    for (const QWidget* f : std::initializer_list<const QWidget*>{&gameWindow, &start, &info,
                                                                  &notice, &guide, &scoreList}) {
        const char* name = f->metaObject()->className();
        // Not every picture class has its own meta object; ask each child what it is.
        for (const QWidget* k : f->findChildren<QWidget*>()) {
            if (const auto* b = dynamic_cast<const start::StartPicture*>(k))
                check(*b, b->picture(), b->size(), name);
            if (const auto* b = dynamic_cast<const smallwindow::PictureBox*>(k);
                b && !b->picture().isNull())
                check(*b, b->picture(), b->size(), name);
            if (const auto* b = dynamic_cast<const controls::TPictBtn*>(k))
                check(*b, b->PictUp(), b->size(), name);
        }
    }
    EXPECT_GE(pictures, 25) << "the pictures of all six windows";
    scoreList.close();
}

}  // namespace
}  // namespace zorbu

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", ZORBU_PIXEL_RATIO);
    const auto runtime = zorbu::test::privateRuntimeDir();
    QApplication app(argc, argv);
    zorbu::assets::loadFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
