// The gradient text button: drawing, caption, colours and clicks.
#include "controls/TFarbButton.h"

#include "tests/controls/ControlsTestSupport.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace zorbu::controls {
namespace {

using namespace zorbu::controls::test_support;

// A Colour has blue in its high byte and red in its low byte, so 0xFF0000 is pure blue and
// 0x0000FF pure red. Neither is a shade of the default face, so a pixel search for them finds only
// text or shadow.
constexpr Colour kTextBlue = 0xFF0000;
constexpr Colour kShadowRed = 0x0000FF;

// A navy window with one text button of the game's size at (20, 20).
class FarbButtonTest : public ::testing::Test {
protected:
    // The window is the button's parent and deletes it, so there is no delete here. It must stay
    // declared before btn, since members are constructed in that order.
    FarbButtonTest() : btn(new TFarbButton(&window)) {
        btn->setGeometry(20, 20, 123, 40);
        QFont f(QStringLiteral("Liberation Sans"), 16, QFont::Bold);
        f.setStyleStrategy(QFont::NoAntialias);  // exact text colours for pixel searches
        btn->setFont(f);
    }

    // Each call renders the window afresh, so a changed setting can be checked at once without
    // running the event loop.
    QImage shot() { return onScreen(*btn); }

    // First column / row holding the colour, searched left to right / top to bottom.
    std::optional<int> firstColumn(Colour colour) {
        const QImage img = shot();
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (pixelAt(img, x, y) == colour) return x;
        return std::nullopt;
    }
    std::optional<int> firstRow(Colour colour) {
        const QImage img = shot();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (pixelAt(img, x, y) == colour) return y;
        return std::nullopt;
    }
    // Measures from the leftmost to the rightmost pixel of the colour, gaps included: hits at
    // columns 40 and 52 give 13. When the colour is absent hi stays -1 and the width is 0.
    int widthOf(Colour colour) {
        const QImage img = shot();
        int lo = img.width(), hi = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (pixelAt(img, x, y) == colour) lo = std::min(lo, x), hi = std::max(hi, x);
        return hi < lo ? 0 : hi - lo + 1;
    }

    NavyWindow window;
    TFarbButton* btn;
    static constexpr int W = 123;
    static constexpr int H = 40;
};

// The light shade adds 96 to each channel and the dark one subtracts 96, kept within 0 to 255,
// with red in the light shade stopping at 240. For 16751001, which is R 153, G 153, B 255, light
// is 240, 249, 255 (red would be 249) and dark is 57, 57, 159.
TEST(FarbButtonShades, LightAndDarkOfTheGameColours) {
    struct Case {
        Colour base;
        Colour light, dark;
    };
    const Case cases[] = {
        {16751001, rgbColour(240, 249, 255), rgbColour(57, 57, 159)},
        {15968408, rgbColour(240, 255, 255), rgbColour(56, 72, 147)},
        {11049215, rgbColour(240, 248, 255), rgbColour(159, 56, 72)},
        {9893301, rgbColour(240, 255, 246), rgbColour(85, 149, 54)},
        {kWhite, rgbColour(240, 255, 255), rgbColour(159, 159, 159)},
        {kBlack, rgbColour(96, 96, 96), rgbColour(0, 0, 0)},
    };
    for (const Case& c : cases) {
        TFarbButton b;
        b.setfarbe(c.base);
        EXPECT_EQ(b.lightShade(), c.light) << std::hex << c.base;
        EXPECT_EQ(b.darkShade(), c.dark) << std::hex << c.base;
        b.setverlauf(false);
        EXPECT_EQ(b.lightShade(), c.base) << "a flat face uses the base colour";
        EXPECT_EQ(b.darkShade(), c.base);
    }
}

TEST(FarbButtonShades, GradientRowsInterpolate16BitChannelsAndTruncate) {
    const Colour top = rgbColour(240, 249, 255);
    const Colour bottom = rgbColour(57, 57, 159);
    // Rows 2 to 38 of a 40-high face; the last row stops short of the bottom colour.
    EXPECT_EQ(TFarbButton::gradientRow(top, bottom, 2, 39, 2), top);
    // Row 38 is 36 of the 37 steps from 2 to 39. Red is 240 - 183 * 36 / 37 = 61.95, which is cut
    // to 61 and not rounded to 62.
    EXPECT_EQ(TFarbButton::gradientRow(top, bottom, 2, 39, 38), rgbColour(61, 62, 161));
    EXPECT_EQ(TFarbButton::gradientRow(bottom, top, 2, 39, 38), rgbColour(235, 243, 252));
    EXPECT_EQ(TFarbButton::gradientRow(top, bottom, 2, 39, 20), rgbColour(150, 155, 208));
    EXPECT_EQ(TFarbButton::gradientRow(top, top, 2, 39, 30), top);
}

TEST_F(FarbButtonTest, RaisedFaceOutlineCornersAndEndRows) {
    window.showAndWait();
    const QImage img = shot();
    // Corners outside the 5 x 5 rounding show the window.
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(W - 1, 0),
                           QPoint(0, H - 1), QPoint(W - 1, H - 1), QPoint(W - 2, H - 1)})
        EXPECT_EQ(pixelAt(img, p.x(), p.y()), kNavy) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(2, 0), QPoint(1, 1), QPoint(0, 2), QPoint(60, H - 1),
                           QPoint(W - 1, 20), QPoint(W - 2, H - 2)})
        EXPECT_EQ(pixelAt(img, p.x(), p.y()), kBlack) << p.x() << "," << p.y();
    // One ring pixel of 0xFFFFF0 left, top and right inside the outline, none at the bottom.
    EXPECT_EQ(pixelAt(img, 10, 1), TFarbButton::kBrightest);
    EXPECT_EQ(pixelAt(img, 1, 20), TFarbButton::kBrightest);
    EXPECT_EQ(pixelAt(img, W - 2, 20), TFarbButton::kBrightest);
    EXPECT_EQ(pixelAt(img, 10, 2), btn->lightShade());
    EXPECT_EQ(pixelAt(img, W - 3, 2), btn->lightShade());
    // With no ring at the bottom, the gradient runs right up to the outline. H - 2 is row 38, so
    // this is the same colour as in the gradient test above.
    EXPECT_EQ(pixelAt(img, 10, H - 2), rgbColour(61, 62, 161));
}

// Latching swaps the two ends of the gradient. A disabled face looks the same latched or not, and
// starts from grey 153 with a wider spread than the usual 96, reaching down to 16. On a flat face
// the shades are equal, so only the ring, black instead of bright, tells that it is latched.
TEST_F(FarbButtonTest, FacesForEachState) {
    struct Case {
        const char* name;
        bool gradient;
        bool latched;
        bool enabled;
        Colour top;     // row 2
        Colour ring;    // row 1
        Colour bottom;  // row H - 2
    };
    const Colour light = rgbColour(240, 249, 255);
    const Colour dark = rgbColour(57, 57, 159);
    const Case cases[] = {
        {"latched", true, true, true, dark, TFarbButton::kBrightest,
         TFarbButton::gradientRow(dark, light, 2, H - 1, H - 2)},
        {"disabled", true, false, false, rgbColour(240, 255, 255), TFarbButton::kBrightest,
         TFarbButton::gradientRow(rgbColour(240, 255, 255), rgbColour(16, 16, 16), 2, H - 1,
                                  H - 2)},
        {"disabled while latched", true, true, false, rgbColour(240, 255, 255),
         TFarbButton::kBrightest,
         TFarbButton::gradientRow(rgbColour(240, 255, 255), rgbColour(16, 16, 16), 2, H - 1,
                                  H - 2)},
        {"flat, disabled", false, false, false, rgbColour(153, 153, 153), TFarbButton::kBrightest,
         rgbColour(153, 153, 153)},
        {"flat, latched: black ring", false, true, true, 16751001, kBlack, 16751001},
        {"flat, raised", false, false, true, 16751001, TFarbButton::kBrightest, 16751001},
    };
    window.showAndWait();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* b = new TFarbButton(&window);
        // Below the fixture's own button, which ends at y = 60, so neither covers the other in the
        // shot.
        b->setGeometry(20, 100, W, H);
        b->setverlauf(c.gradient);
        // A child added to a window that is already showing stays hidden until it is shown itself.
        b->show();
        // The latch is set by a real click, so this has to come before setEnabled(false): a
        // disabled widget does not react to the mouse.
        if (c.latched) {
            b->setlock(true);
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(60, 20));
            ASSERT_TRUE(b->latched());
        }
        b->setEnabled(c.enabled);
        const QImage img = onScreen(*b);
        EXPECT_EQ(pixelAt(img, 10, 2), c.top);
        EXPECT_EQ(pixelAt(img, 10, 1), c.ring);
        EXPECT_EQ(pixelAt(img, 10, H - 2), c.bottom);
        delete b;
    }
}

// Disabling covers the latch without clearing it: enabling brings back the dark end at the top,
// and the next click is the one that releases it.
TEST_F(FarbButtonTest, EnablingALatchedButtonShowsThePressedFaceAgain) {
    btn->setlock(true);
    window.showAndWait();
    QTest::mouseClick(btn, Qt::LeftButton, {}, QPoint(60, 20));
    btn->setEnabled(false);
    btn->setEnabled(true);
    EXPECT_EQ(pixelAt(shot(), 10, 2), btn->darkShade());
    QTest::mouseClick(btn, Qt::LeftButton, {}, QPoint(60, 20));
    EXPECT_FALSE(btn->latched());
    EXPECT_EQ(pixelAt(shot(), 10, 2), btn->lightShade());
}

TEST_F(FarbButtonTest, SwitchingLockOffReleasesTheLatch) {
    btn->setlock(true);
    window.showAndWait();
    QTest::mouseClick(btn, Qt::LeftButton, {}, QPoint(60, 20));
    ASSERT_TRUE(btn->latched());
    btn->setlock(false);
    EXPECT_FALSE(btn->latched());
    EXPECT_EQ(pixelAt(shot(), 10, 2), btn->lightShade());
}

TEST_F(FarbButtonTest, ShadowLiesOnePixelRightAndDownAndMovesWithThePress) {
    btn->setWords(QStringLiteral("I"));
    btn->setFontColor(kTextBlue);
    btn->setschatten(kShadowRed);
    // Spacings below 10000 switch centring off, so the text starts at a known place. The sign is
    // dropped: -5 is kept as 5.
    btn->setoffsl(-5);
    btn->setoffst(5);
    EXPECT_EQ(btn->TextSpacingLeft(), 5);
    window.showAndWait();
    const auto textX = firstColumn(kTextBlue);
    const auto textY = firstRow(kTextBlue);
    ASSERT_TRUE(textX && textY);
    EXPECT_GE(*textX, 5);
    EXPECT_LE(*textX, 8) << "left-aligned from 5 pixels, plus the glyph's bearing";
    EXPECT_EQ(firstColumn(kShadowRed), *textX + 1);
    EXPECT_EQ(firstRow(kShadowRed), *textY + 1);

    // Holding moves text and shadow together by one pixel, so the shadow ends up two columns right
    // of where the text rests.
    QTest::mousePress(btn, Qt::LeftButton, {}, QPoint(60, 20));
    EXPECT_EQ(firstColumn(kTextBlue), *textX + 1);
    EXPECT_EQ(firstColumn(kShadowRed), *textX + 2);
    QTest::mouseRelease(btn, Qt::LeftButton, {}, QPoint(60, 20));

    btn->setdoppel(false);
    EXPECT_FALSE(firstColumn(kShadowRed));
    // From 5 to 9 is four pixels, and the text has to follow by exactly that much.
    btn->setoffsl(9);
    EXPECT_EQ(firstColumn(kTextBlue), *textX + 4);
}

// The text's own black cannot be searched for, as the outline is black too. The test therefore
// checks that both set colours are gone and the grey shadow is there; the set colours must come
// back on enabling.
TEST_F(FarbButtonTest, DisabledTextIsBlackOnLightGreyShadow) {
    btn->setWords(QStringLiteral("I"));
    btn->setFontColor(kTextBlue);
    btn->setschatten(kShadowRed);
    btn->setEnabled(false);
    window.showAndWait();
    EXPECT_FALSE(firstColumn(kTextBlue));
    EXPECT_FALSE(firstColumn(kShadowRed));
    EXPECT_TRUE(firstColumn(TFarbButton::kDisabledShadow));
    EXPECT_EQ(btn->shadowInForce(), TFarbButton::kDisabledShadow);
    btn->setEnabled(true);
    EXPECT_EQ(btn->shadowInForce(), kShadowRed);
    EXPECT_EQ(btn->fontColor(), kTextBlue);
}

TEST_F(FarbButtonTest, WhiteIsKeptOffTheTransparentColour) {
    btn->setFontColor(kWhite);
    btn->setschatten(kWhite);
    // 16777200 is 0xFFFFF0, which is R 240, G 255, B 255: the nearest look to white that still
    // differs from the transparent colour.
    EXPECT_EQ(btn->TextShadow(), 16777200u);
    (void)shot();
    EXPECT_EQ(btn->recordedFontColour(), 16777200u);
    // After a pass through the disabled state the font colour reads back as the replacement, no
    // longer as the white that was set.
    btn->setEnabled(false);
    btn->setEnabled(true);
    EXPECT_EQ(btn->fontColor(), 16777200u);

    // White text is drawn just off white, so it is not left out with the corners.
    btn->setdoppel(false);
    btn->setWords(QStringLiteral("I"));
    const QImage img = shot();
    int textPixels = 0;
    // The ring inside the outline has the same 0xFFFFF0 as the text, so the search stays three
    // pixels away from the edges. The default face does not contain it, its lightest row being
    // 240, 249, 255.
    for (int y = 3; y < H - 3; ++y)
        for (int x = 3; x < W - 3; ++x)
            textPixels += pixelAt(img, x, y) == 16777200u;
    EXPECT_GT(textPixels, 10);
}

TEST_F(FarbButtonTest, WritersIgnoredWhileDisabled) {
    QSignalSpy changes(btn, &TFarbButton::OnColourChange);
    btn->setfarbe(15968408);
    // Setting the colour it already has sends no second signal, hence the count of 1.
    btn->setfarbe(15968408);
    EXPECT_EQ(changes.count(), 1);
    btn->setEnabled(false);
    // Values written while disabled are dropped, not kept for later: after enabling, the earlier
    // face colour and the initial black shadow are still in force, and no signal was sent.
    btn->setfarbe(kBlack);
    btn->setschatten(kShadowRed);
    btn->setEnabled(true);
    EXPECT_EQ(btn->Colour(), 15968408u);
    EXPECT_EQ(btn->TextShadow(), kBlack);
    EXPECT_EQ(changes.count(), 1);
}

// A spacing of 10000 or more stands for centring in that direction, with 9999 the last true
// distance. The sign goes first, so -20000 is stored as 20000 and centres as well.
TEST_F(FarbButtonTest, SpacingAndAlignFlags) {
    struct Case {
        int given;
        int stored;
        bool centred;
    };
    const Case cases[] = {{-5, 5, false},       {0, 0, false},        {9999, 9999, false},
                          {10000, 10000, true}, {25000, 25000, true}, {-20000, 20000, true}};
    for (const Case& c : cases) {
        TFarbButton b;
        b.setoffsl(c.given);
        b.setoffst(c.given);
        EXPECT_EQ(b.TextSpacingLeft(), c.stored);
        EXPECT_EQ(b.TextSpacingTop(), c.stored);
        EXPECT_EQ((b.align() & TFarbButton::kCenter) != 0, c.centred) << c.given;
        EXPECT_EQ((b.align() & TFarbButton::kVCenter) != 0, c.centred) << c.given;
    }
}

TEST_F(FarbButtonTest, TwoLinesAreDrawnFromTheTopEvenWhenCentred) {
    btn->resize(W, 80);
    btn->setFontColor(kTextBlue);
    btn->setdoppel(false);
    window.showAndWait();
    btn->setWords(QStringLiteral("Start"));
    const auto single = firstRow(kTextBlue);
    ASSERT_TRUE(single);
    EXPECT_GT(*single, 20) << "one line is centred vertically";

    btn->setschrift({QStringLiteral("Neu"), QStringLiteral("Start")});
    EXPECT_EQ(btn->Words().size(), 2);
    // value_or(99) makes the check fail when no text is drawn at all, instead of letting a missing
    // value pass.
    EXPECT_LT(firstRow(kTextBlue).value_or(99), 10);
    EXPECT_EQ(btn->align() & TFarbButton::kSingleLine, 0);

    // An empty second line still counts as two lines.
    btn->Words() = QStringList{QStringLiteral("Start"), QString()};
    // The assignment above goes through the reference that Words() returns and so avoids
    // setschrift, which would drop the empty last line. The button has to notice the second line
    // from the list itself when it draws.
    EXPECT_LT(firstRow(kTextBlue).value_or(99), 10);
}

TEST_F(FarbButtonTest, WordsAreTrimmed) {
    // Blanks around the text go, and so do the empty lines after it, leaving one line. An empty
    // list is allowed too and gives an empty first line.
    btn->setschrift({QStringLiteral("  Stoppen\t"), QString(), QStringLiteral("\n")});
    EXPECT_EQ(btn->Words(), QStringList{QStringLiteral("Stoppen")});
    EXPECT_EQ(btn->firstLine(), QStringLiteral("Stoppen"));
    btn->setschrift({});
    EXPECT_TRUE(btn->Words().isEmpty());
    EXPECT_TRUE(btn->firstLine().isEmpty());
}

TEST_F(FarbButtonTest, AmpersandUnderlinesOrShowsLiterally) {
    btn->setFontColor(kTextBlue);
    btn->setdoppel(false);
    window.showAndWait();
    btn->setWords(QStringLiteral("&W"));
    // With accelerators on, the ampersand only marks the W, so this is the width of one letter and
    // its underline.
    const int withPrefix = widthOf(kTextBlue);
    btn->setAccel(false);
    EXPECT_GT(widthOf(kTextBlue), withPrefix) << "the ampersand is drawn as a character";
    EXPECT_NE(btn->align() & TFarbButton::kNoPrefix, 0);
}

// The click comes between down and up, and only for the left button released over the control. The
// right button still holds the button down and turns its shade, but ends without a click.
TEST_F(FarbButtonTest, MouseSequences) {
    struct Case {
        const char* name;
        Qt::MouseButton button;
        QPoint release;
        QStringList events;
    };
    const Case cases[] = {
        {"released over the button", Qt::LeftButton, {60, 20}, {"down", "click", "up"}},
        {"released outside", Qt::LeftButton, {200, 20}, {"down", "up"}},
        {"right button", Qt::RightButton, {60, 20}, {"down", "up"}},
    };
    window.showAndWait();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList events;
        auto* b = new TFarbButton(&window);
        b->setGeometry(20, 100, W, H);
        b->show();
        // The handlers capture this pass's events list by reference. Deleting b at the end of the
        // pass cuts the connections before the list goes away.
        QObject::connect(b, &TFarbButton::OnMouseDown, [&] { events << "down"; });
        QObject::connect(b, &TFarbButton::OnClick, [&] { events << "click"; });
        QObject::connect(b, &TFarbButton::OnMouseUp, [&] { events << "up"; });
        QTest::mousePress(b, c.button, {}, QPoint(60, 20));
        EXPECT_TRUE(b->held());
        EXPECT_EQ(pixelAt(onScreen(*b), 10, 2), b->darkShade()) << "held: the shade turns over";
        QTest::mouseMove(b, c.release);
        QTest::mouseRelease(b, c.button, {}, c.release);
        EXPECT_FALSE(b->held());
        EXPECT_EQ(pixelAt(onScreen(*b), 10, 2), b->lightShade());
        EXPECT_EQ(events, c.events);
        delete b;
    }
}

// The events are sent directly, so the real pointer plays no part. Hovering is recorded even while
// the frame is off, which is why setCaptureFrame(true) shows it at once without a new enter event.
TEST_F(FarbButtonTest, HoverFrameOnlyWithCaptureFrameAndEnabled) {
    window.showAndWait();
    QEnterEvent enter(QPointF(5, 5), QPointF(25, 25), QPointF(25, 25));
    QEvent leave(QEvent::Leave);
    const Colour frame = btn->FrameColour();
    QApplication::sendEvent(btn, &enter);
    EXPECT_TRUE(btn->hovered());
    EXPECT_NE(pixelAt(shot(), 2, 20), frame);
    btn->setCaptureFrame(true);
    EXPECT_EQ(pixelAt(shot(), 2, 20), frame);
    EXPECT_EQ(pixelAt(shot(), 60, H - 2), frame);
    btn->setEnabled(false);
    EXPECT_NE(pixelAt(shot(), 2, 20), frame);
    btn->setEnabled(true);
    QApplication::sendEvent(btn, &leave);
    EXPECT_FALSE(btn->hovered());
    EXPECT_NE(pixelAt(shot(), 2, 20), frame);
}

TEST_F(FarbButtonTest, MinimumSize) {
    btn->resize(10, 10);
    EXPECT_EQ(btn->size(), QSize(20, 15));
}

// The letter is whatever follows the first ampersand, in either case. In "A&&B" that is the second
// ampersand, so '&' clicks and 'B' does not; "Ende&" has nothing after it and so no letter. Only
// the first line counts: "&Start" below "Neu" is not found.
TEST_F(FarbButtonTest, Accelerators) {
    struct Case {
        QStringList lines;
        bool showAccel;
        QChar typed;
        bool clicks;
    };
    const Case cases[] = {
        {{"&Start"}, true, QLatin1Char('s'), true},
        {{"&Start"}, true, QLatin1Char('S'), true},
        {{"A&&B"}, true, QLatin1Char('&'), true},
        {{"A&&B"}, true, QLatin1Char('B'), false},
        {{"Ende&"}, true, QLatin1Char('e'), false},
        {{"&Start"}, false, QLatin1Char('s'), false},
        {{}, true, QLatin1Char('s'), false},
        {{"Neu", "&Start"}, true, QLatin1Char('s'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join('|').toStdString());
        TFarbButton b(&window);
        b.setAccel(c.showAccel);
        b.setschrift(c.lines);
        QSignalSpy clicks(&b, &TFarbButton::OnClick);
        // The return value tells the caller whether the character was used, so it has to agree
        // with the click count in each case.
        EXPECT_EQ(b.dialogChar(c.typed), c.clicks);
        EXPECT_EQ(clicks.count(), c.clicks ? 1 : 0);
    }
    btn->setWords(QStringLiteral("&Start"));
    btn->setEnabled(false);
    EXPECT_FALSE(btn->dialogChar(QLatin1Char('s')));
}

}  // namespace
}  // namespace zorbu::controls
