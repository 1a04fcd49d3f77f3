// The picture button: pictures per state, sizes, hover, press and click.
#include "controls/TPictBtn.h"

#include "tests/controls/ControlsTestSupport.h"

#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace zorbu::controls {
namespace {

using namespace zorbu::controls::test_support;

// Feeds the picture button generated strips and mouse events, then compares its size, flags,
// signal counts and the pixels it shows. Colour values keep red in the lowest byte, so 0x0000FF is
// red and 0xFF0000 is blue. Pixels are read through onScreen(), which grabs the whole window, so a
// transparent point shows the navy ground and not an empty pixel. Tests that depend on real focus,
// hover or painting first call showAndWait(); those on sizes and properties work on a button that
// was not shown.
constexpr Colour kRed = 0x0000FF;
constexpr Colour kGreen = 0x00FF00;
constexpr Colour kBlue = 0xFF0000;
constexpr Colour kYellow = 0x00FFFF;

// A shown navy window holding one picture button at (20, 20).
class PictBtnTest : public ::testing::Test {
protected:
    PictBtnTest() : btn(new TPictBtn(&window)) { btn->move(20, 20); }

    // Red when up and green when down, so the pixel in the middle tells which picture is showing.
    // The disc covers 4 to 36 of the 40 pixels.
    void giveDisc(TPictBtn& b) {
        b.setTrans(true);
        b.setBo(discStrip({kRed}, 40, 40));
        b.setBu(discStrip({kGreen}, 40, 40));
    }

    // Comes before btn so that it is constructed first; the button takes it as parent in the
    // initialiser list.
    NavyWindow window;
    TPictBtn* btn;
    // In the button's own coordinates, not the window's: a solid point of the disc, where
    // cornerPoint is a transparent one.
    const QPoint centre{20, 20};
    const QPoint cornerPoint{1, 1};
};

TEST_F(PictBtnTest, SizeComesFromOneFrameOfTheReferenceStrip) {
    struct Case {
        TPictBtn::TPicts type;
        int stripWidth;
        int height;
        QSize expected;
    };
    // The frame width is the strip width divided by the number of frames, rounded down: for pbOver
    // both 90 and 91 give 45, and the odd pixel is ignored.
    const Case cases[] = {
        {TPictBtn::pbOne, 40, 40, {40, 40}},        {TPictBtn::pbAll, 120, 40, {40, 40}},
        {TPictBtn::pbOver, 90, 30, {45, 30}},       {TPictBtn::pbOver, 91, 30, {45, 30}},
        {TPictBtn::pbNotEnabled, 64, 16, {32, 16}},
    };
    for (const Case& c : cases) {
        // Lives on the stack although it has a parent. It is destroyed at the end of the pass and
        // leaves the window's list of children by itself.
        TPictBtn b(&window);
        b.setGlyph(c.type);
        b.setBo(plainPicture(c.stripWidth, c.height, kRed));
        EXPECT_EQ(b.size(), c.expected) << "type " << c.type << " strip " << c.stripWidth;
        b.resize(100, 100);
        EXPECT_EQ(b.size(), c.expected) << "a size from outside is replaced by the picture's";
    }
}

TEST_F(PictBtnTest, ReferencePictureOrderAndTransparentColour) {
    // PictDownX is never the reference; PictUpX only while AlterPictUp is on.
    btn->setBy(plainPicture(60, 60, kRed));
    EXPECT_EQ(btn->size(), QSize(70, 20)) << "no reference picture yet";
    EXPECT_EQ(btn->transparentColour(), kWhite);
    // With no up picture set, the down picture serves as reference and gives the size, 30 by 30.
    // The up picture takes over as soon as it is there.
    btn->setBu(plainPicture(30, 30, kGreen));
    EXPECT_EQ(btn->size(), QSize(30, 30));
    btn->setBo(plainPicture(40, 40, kBlue));
    EXPECT_EQ(btn->size(), QSize(40, 40));
    btn->setBao(plainPicture(50, 50, kYellow));
    EXPECT_EQ(btn->size(), QSize(40, 40));
    // The 50 by 50 picture was already loaded, but it counts only from this switch on, and the
    // button changes size at once.
    btn->setFzz(true);
    EXPECT_EQ(btn->size(), QSize(50, 50));
    // plainPicture() has this colour at (0, 0) alone, so the transparent colour is read from that
    // pixel of the reference. Before there was a reference it was white.
    EXPECT_EQ(btn->transparentColour(), kCorner);
}

TEST_F(PictBtnTest, WithoutPicturesTheMinimumIs20By10) {
    btn->resize(5, 5);
    // Width and height have separate lower limits, so 5 by 5 grows to 20 by 10.
    EXPECT_EQ(btn->size(), QSize(20, 10));
    btn->resize(100, 30);
    EXPECT_EQ(btn->size(), QSize(100, 30));
}

TEST_F(PictBtnTest, FrameSelection) {
    struct Case {
        TPictBtn::TPicts type;
        int frames;
        int normal, hover, disabled;  // frame index shown
    };
    // Hover and disabled fall back to frame 0 where the type has no frame for them: pbOver shows 0
    // when disabled and pbNotEnabled shows 0 under the pointer.
    const Case cases[] = {
        {TPictBtn::pbOne, 1, 0, 0, 0},
        {TPictBtn::pbOver, 2, 0, 1, 0},
        {TPictBtn::pbNotEnabled, 2, 0, 0, 1},
        {TPictBtn::pbAll, 3, 0, 1, 2},
    };
    const Colour frameColours[] = {kRed, kGreen, kBlue};
    window.showAndWait();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        auto* b = new TPictBtn(&window);
        b->move(100, 50);
        b->setGlyph(c.type);
        // Cuts the three-colour strip down to the frames this type expects. For pbOver that leaves
        // 80 pixels, red and green.
        b->setBo(discStrip({kRed, kGreen, kBlue}, 40, 40).copy(0, 0, 40 * c.frames, 40));
        b->show();
        // Grabs anew at each call, so it can be used after every change of state.
        const auto shown = [&] { return pixelAt(onScreen(*b), 20, 20); };

        EXPECT_EQ(b->frameLeft(), 40 * c.normal);
        EXPECT_EQ(shown(), frameColours[c.normal]);
        QTest::mouseMove(b, centre);
        EXPECT_TRUE(b->hovered());
        EXPECT_EQ(b->frameLeft(), 40 * c.hover);
        EXPECT_EQ(shown(), frameColours[c.hover]);
        // The pointer leaves first, so hover has no part in the frame checked for the disabled
        // state.
        QTest::mouseMove(&window, QPoint(5, 190));
        b->setEnabled(false);
        EXPECT_EQ(b->frameLeft(), 40 * c.disabled);
        EXPECT_EQ(shown(), frameColours[c.disabled]);
        // Removed before the next case puts its own button in the same place.
        delete b;
    }
}

TEST_F(PictBtnTest, TransparentCornersShowTheWindow) {
    giveDisc(*btn);
    window.showAndWait();
    const QImage img = onScreen(*btn);
    // Opposite corners of the 40 by 40 picture, both outside the disc, so the window's background
    // has to show through.
    EXPECT_EQ(pixelAt(img, 0, 0), kNavy);
    EXPECT_EQ(pixelAt(img, 39, 39), kNavy);
    EXPECT_EQ(pixelAt(img, 20, 20), kRed);

    btn->setTrans(false);
    EXPECT_EQ(pixelAt(onScreen(*btn), 0, 0), kCorner) << "opaque: the picture as it is";
}

TEST_F(PictBtnTest, TheReferencePicturesCornerColourIsLeftOutOfEveryPicture) {
    btn->setTrans(true);
    btn->setBo(discStrip({kRed}, 40, 40));
    QImage down = discStrip({kGreen}, 40, 40);
    // Overwrites the green disc as well, leaving a plain yellow picture without a pixel of the
    // reference's corner colour. Nothing in it may turn transparent.
    down.fill(qc(kYellow));  // a pressed face on a ground of its own colour
    btn->setBu(down);
    window.showAndWait();
    QTest::mousePress(btn, Qt::LeftButton, {}, centre);
    EXPECT_EQ(pixelAt(onScreen(*btn), 0, 0), kYellow) << "only the reference's colour goes";
    QTest::mouseRelease(btn, Qt::LeftButton, {}, centre);
    EXPECT_EQ(pixelAt(onScreen(*btn), 0, 0), kNavy);
}

TEST_F(PictBtnTest, PressedPictureAndCaptionMove) {
    giveDisc(*btn);
    window.showAndWait();
    QTest::mousePress(btn, Qt::LeftButton, {}, centre);
    EXPECT_TRUE(btn->Down());
    EXPECT_EQ(pixelAt(onScreen(*btn), 20, 20), kGreen);
    QTest::mouseRelease(btn, Qt::LeftButton, {}, centre);
    EXPECT_FALSE(btn->Down());
    EXPECT_EQ(pixelAt(onScreen(*btn), 20, 20), kRed);
}

// What a push button does with one press, optional moves and one release.
TEST_F(PictBtnTest, PressMoveReleaseSequences) {
    struct Case {
        const char* name;
        bool pictures;
        Qt::MouseButton button;
        QPoint press;
        QPoint release;  // moved there before releasing
        int downs, clicks, ups;
        bool downAfter;
    };
    // Two releases away from the disc differ. At (90, 90), off the button, the press ends with an
    // up but no click. At (1, 1), on the button but transparent, the release is not taken: no
    // click, no up, and the button stays down.
    const Case cases[] = {
        {"press and release on a solid point",
         true,
         Qt::LeftButton,
         {20, 20},
         {22, 18},
         1,
         1,
         1,
         false},
        {"moved off the button before the release",
         true,
         Qt::LeftButton,
         {20, 20},
         {90, 90},
         1,
         0,
         1,
         false},
        {"released over a transparent point",
         true,
         Qt::LeftButton,
         {20, 20},
         {1, 1},
         1,
         0,
         0,
         true},
        {"pressed on a transparent point", true, Qt::LeftButton, {1, 1}, {20, 20}, 0, 0, 0, false},
        {"right button on a picture button",
         true,
         Qt::RightButton,
         {20, 20},
         {20, 20},
         0,
         0,
         0,
         false},
        {"right button on a button without pictures",
         false,
         Qt::RightButton,
         {20, 10},
         {20, 10},
         1,
         1,
         1,
         false},
    };
    window.showAndWait();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new button for each case, because one sequence ends with the button still down and
        // would spoil the start of the next.
        auto* b = new TPictBtn(&window);
        b->move(20, 20);
        // Without pictures the button keeps its default 70 by 20, so (20, 10) is inside and no
        // point is transparent. In that form it also answers to the right button.
        if (c.pictures) giveDisc(*b);
        b->show();
        QSignalSpy downs(b, &TPictBtn::OnMouseDown);
        QSignalSpy clicks(b, &TPictBtn::OnClick);
        QSignalSpy ups(b, &TPictBtn::OnMouseUp);
        // Brings the pointer to the spot first, so the press arrives on a button that has already
        // seen the move.
        QTest::mouseMove(b, c.press);
        QTest::mousePress(b, c.button, {}, c.press);
        QTest::mouseMove(b, c.release);
        QTest::mouseRelease(b, c.button, {}, c.release);
        EXPECT_EQ(downs.count(), c.downs);
        EXPECT_EQ(clicks.count(), c.clicks);
        EXPECT_EQ(ups.count(), c.ups);
        EXPECT_EQ(b->Down(), c.downAfter);
        delete b;
    }
}

TEST_F(PictBtnTest, ClickComesBeforeMouseUp) {
    giveDisc(*btn);
    window.showAndWait();
    QStringList order;
    // The handlers run at the moment of emission, so the list records the real order. A click
    // handler therefore runs before the release handlers and must not count on them having run.
    QObject::connect(btn, &TPictBtn::OnClick, [&] { order << "click"; });
    QObject::connect(btn, &TPictBtn::OnMouseUp, [&] { order << "up"; });
    QTest::mouseMove(btn, centre);
    QTest::mouseClick(btn, Qt::LeftButton, {}, centre);
    EXPECT_EQ(order, QStringList({"click", "up"}));
    EXPECT_TRUE(btn->focused()) << "an accepted press takes the focus";
}

TEST_F(PictBtnTest, TransparencyOffMakesEveryPointSolid) {
    giveDisc(*btn);
    EXPECT_FALSE(btn->TestFTc(1, 1));
    EXPECT_TRUE(btn->TestFTc(20, 20));
    // A point beyond the picture has no pixel to compare and counts as solid. TestFTc() alone
    // therefore does not tell whether a point is on the button.
    EXPECT_TRUE(btn->TestFTc(200, 200)) << "outside the picture";
    btn->setTrans(false);
    EXPECT_TRUE(btn->TestFTc(1, 1));
}

TEST_F(PictBtnTest, ToggleAndDownFromCode) {
    giveDisc(*btn);
    btn->setRast(true);
    window.showAndWait();
    QTest::mouseMove(btn, centre);
    QTest::mouseClick(btn, Qt::LeftButton, {}, centre);
    EXPECT_TRUE(btn->Down()) << "first click latches";
    QTest::mouseClick(btn, Qt::LeftButton, {}, centre);
    EXPECT_FALSE(btn->Down()) << "second click releases";

    // Sets the down state without a click. The following click has to start from that state and
    // raise the button, not latch it again.
    btn->NoMaus(true);
    QTest::mouseClick(btn, Qt::LeftButton, {}, centre);
    EXPECT_FALSE(btn->Down()) << "a down state set from code is reversed by the next click";

    // In toggle mode a release away from the button is not accepted.
    QTest::mousePress(btn, Qt::LeftButton, {}, centre);
    QTest::mouseMove(btn, QPoint(90, 90));
    QTest::mouseRelease(btn, Qt::LeftButton, {}, QPoint(90, 90));
    // A plain push button would be raised by this same release; in toggle mode it stays down.
    EXPECT_TRUE(btn->Down());
}

TEST_F(PictBtnTest, GroupMembersRaiseEachOther) {
    auto* second = new TPictBtn(&window);
    second->move(100, 20);
    giveDisc(*btn);
    giveDisc(*second);
    btn->setGrup(1);
    second->setGrup(1);
    // Joining a group with a number other than 0 switches the latching on without a call to
    // setRast().
    EXPECT_TRUE(btn->Snap());
    window.showAndWait();

    QSignalSpy ups(btn, &TPictBtn::OnMouseUp);
    QTest::mouseMove(btn, centre);
    QTest::mouseClick(btn, Qt::LeftButton, {}, centre);
    EXPECT_TRUE(btn->Down());
    EXPECT_EQ(ups.count(), 0) << "without AllowUp a group member's release is not accepted";

    QTest::mouseMove(second, centre);
    QTest::mouseClick(second, Qt::LeftButton, {}, centre);
    EXPECT_TRUE(second->Down());
    // Raised by its neighbour's click alone, since btn itself got no event in between.
    EXPECT_FALSE(btn->Down());

    second->setAllowUp(true);
    QTest::mouseClick(second, Qt::LeftButton, {}, centre);
    // The button is already down from the click above. Two further clicks follow, and only the
    // state after both is checked.
    QTest::mouseClick(second, Qt::LeftButton, {}, centre);
    EXPECT_FALSE(second->Down()) << "with AllowUp a second click raises the button";

    // A group of another number is left alone; so is a button on another parent.
    NavyWindow other;
    // Declared after its window and so destroyed before it, which keeps the window from deleting
    // an object on the stack.
    TPictBtn elsewhere(&other);
    elsewhere.setGrup(1);
    elsewhere.NoMaus(true);
    btn->NoMaus(true);
    // Same group number but another parent: pressing btn from code does not raise this one.
    EXPECT_TRUE(elsewhere.Down());
}

TEST_F(PictBtnTest, SnapAndGroupSwitchEachOther) {
    btn->setGrup(3);
    btn->NoMaus(true);
    // Turning the latching off also leaves the group and raises the button: group 3 becomes 0 and
    // the down state is gone.
    btn->setRast(false);
    EXPECT_EQ(btn->Group(), 0);
    EXPECT_FALSE(btn->Down());
    btn->setGrup(2);
    // The other direction: group 2 had switched the latching on, and going back to 0 switches it
    // off again.
    btn->setGrup(0);
    EXPECT_FALSE(btn->Snap());
}

TEST_F(PictBtnTest, FocusedButtonKeepsItsHoverFrameWhenThePointerLeaves) {
    btn->setGlyph(TPictBtn::pbOver);
    // Two frames of 40 pixels, so a frameLeft() of 40 below means the hover frame and 0 the normal
    // one.
    btn->setBo(plainPicture(80, 40, kRed));
    window.showAndWait();
    QTest::mouseMove(btn, centre);
    QTest::mouseClick(btn, Qt::LeftButton, {}, centre);
    ASSERT_TRUE(btn->focused());
    QTest::mouseMove(btn, centre);
    ASSERT_EQ(btn->frameLeft(), 40);

    // Sent by hand, so the test does not depend on how the platform reports a pointer leaving. The
    // focus alone keeps the hover state after it.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(btn, &leave);
    EXPECT_TRUE(btn->hovered());
    EXPECT_EQ(btn->frameLeft(), 40);

    // The window losing activation is no focus change between its controls.
    QFocusEvent deactivated(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(btn, &deactivated);
    EXPECT_TRUE(btn->focused());
    EXPECT_EQ(btn->frameLeft(), 40);

    // A real loss of focus ends both states together and brings back frame 0. After the leave
    // event nothing else would have ended the hover.
    btn->clearFocus();
    EXPECT_FALSE(btn->focused());
    EXPECT_FALSE(btn->hovered());
    EXPECT_EQ(btn->frameLeft(), 0);
}

TEST_F(PictBtnTest, HoverReachesOnePixelBeyondTheEdges) {
    btn->resize(40, 20);  // no pictures: every point inside counts
    window.showAndWait();
    // The button covers x 0 to 39 and y 0 to 19, so (40, 20) is one pixel past both edges and
    // still counts. At (41, 20) the pointer is two pixels out and the hover ends.
    QMouseEvent at(QEvent::MouseMove, QPointF(40, 20), QPointF(60, 40), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(btn, &at);
    EXPECT_TRUE(btn->hovered());
    QMouseEvent beyond(QEvent::MouseMove, QPointF(41, 20), QPointF(61, 40), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(btn, &beyond);
    EXPECT_FALSE(btn->hovered());
}

TEST_F(PictBtnTest, CaptionLayout) {
    btn->setCaption(QStringLiteral("Abc"));
    const int cx = QFontMetrics(btn->font()).horizontalAdvance(QStringLiteral("Abc"));
    const int cy = QFontMetrics(btn->font()).height();
    struct Case {
        int left;
        int expectedLeft;
    };
    // A position left of minus the text width would hide the caption, so it means centred: -1000
    // and -cx - 1 both give (70 - cx) / 2. Exactly -cx is still taken as it is, and so is 7.
    const Case cases[] = {{-1000, (70 - cx) / 2}, {-cx, -cx}, {-cx - 1, (70 - cx) / 2}, {7, 7}};
    for (const Case& c : cases) {
        btn->setcaptLeft(c.left);
        EXPECT_EQ(btn->captionRect().left(), c.expectedLeft) << "CaptionLeft " << c.left;
    }
    EXPECT_EQ(btn->captionRect().top(), (20 - cy) / 2);
    // The rectangle keeps the full size of the button wherever it starts; only its origin moves.
    EXPECT_EQ(btn->captionRect().size(), QSize(70, 20));

    btn->setCaption(QStringLiteral("&"));
    // A lone marker has no character to underline, so a blank is added after it while accelerators
    // are shown.
    EXPECT_EQ(btn->Caption(), QStringLiteral("& "));
    btn->setAccel(false);
    btn->setCaption(QStringLiteral("&"));
    EXPECT_EQ(btn->Caption(), QStringLiteral("&")) << "shown literally, nothing to extend";
}

TEST_F(PictBtnTest, CaptionColourEnabledDisabledAndPressed) {
    QFont big(QStringLiteral("Liberation Sans"), 14, QFont::Black);
    // Smoothed edges would mix text and background colours. Without smoothing the glyph pixels
    // have exactly the font colour and can be found by comparing for equality.
    big.setStyleStrategy(QFont::NoAntialias);
    btn->setFont(big);
    btn->resize(70, 30);
    btn->setColor(kWhite);
    btn->setFontColor(kBlue);
    btn->setCaption(QStringLiteral("IIII"));
    btn->setcaptLeft(10);
    btn->setcaptTop(5);
    window.showAndWait();
    // Goes through the columns from the left and returns the first one that holds the colour, or
    // -1 if it does not occur. That makes a shift of one pixel measurable.
    const auto firstColumnOf = [&](Colour colour) {
        const QImage img = onScreen(*btn);
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (pixelAt(img, x, y) == colour) return x;
        return -1;
    };
    const int up = firstColumnOf(kBlue);
    // The caption starts at 10, so a smaller value would mean that something other than the text
    // matched.
    ASSERT_GE(up, 10);
    QTest::mousePress(btn, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(firstColumnOf(kBlue), up + 1) << "CaptionMove shifts the pressed caption";
    QTest::mouseRelease(btn, Qt::LeftButton, {}, QPoint(5, 5));
    btn->setEnabled(false);
    EXPECT_EQ(firstColumnOf(kBlue), -1);
    // The same column as before the press: the grey text stands in the unshifted position, and the
    // line above shows that no blue is left.
    EXPECT_EQ(firstColumnOf(0x808080), up) << "disabled captions use DisabledFont";
}

TEST_F(PictBtnTest, Accelerators) {
    struct Case {
        const char* caption;
        bool showAccel;
        QChar typed;
        bool clicks;
    };
    // A doubled ampersand stands for the character itself, so "A&&B" answers to '&' and not to
    // 'b'. A marker at the very end belongs to no letter. Case is ignored beyond ASCII too: the
    // small letter 0xFC matches the capital in the last caption.
    const Case cases[] = {
        {"&Start", true, QLatin1Char('s'), true},   {"&Start", true, QLatin1Char('S'), true},
        {"&Start", true, QLatin1Char('t'), false},  {"A&&B", true, QLatin1Char('&'), true},
        {"A&&B", true, QLatin1Char('b'), false},    {"Ende&", true, QLatin1Char('e'), false},
        {"&Start", false, QLatin1Char('s'), false}, {"Start", true, QLatin1Char('s'), false},
        {"&Über", true, QChar(0xFC), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        TPictBtn b(&window);
        // Set before the caption because setCaption() takes this flag into account, as the lone
        // "&" in CaptionLayout shows.
        b.setAccel(c.showAccel);
        b.setCaption(QString::fromUtf8(c.caption));
        QSignalSpy clicks(&b, &TPictBtn::OnClick);
        // The return value says whether the character was taken, and it has to agree with the
        // click count checked next.
        EXPECT_EQ(b.dialogChar(c.typed), c.clicks);
        EXPECT_EQ(clicks.count(), c.clicks ? 1 : 0);
        EXPECT_FALSE(b.Down()) << "an accelerator does not change the down state";
    }
    btn->setCaption(QStringLiteral("&Go"));
    btn->setEnabled(false);
    // The letter matches, so the refusal comes from the disabled state alone.
    EXPECT_FALSE(btn->dialogChar(QLatin1Char('g')));
}

}  // namespace
}  // namespace zorbu::controls
