// The game window's layout, pointers, info opener, slide-in, minimise and end.
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

#include "assets/Assets.h"
#include "assets/catalogue/Pictures.h"
#include "controls/TFarbButton.h"
#include "controls/TPictBtn.h"
#include "game/window/ImageSurface.h"
#include "game/window/InfoOpener.h"
#include "game/window/Pointers.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/Parts.h"
#include "tests/window/WindowFixture.h"

using zorbu::test::partOf;

namespace zorbu::window {
namespace {

using game::Timer;

// qRgb() sets the alpha byte to 0xFF, while at() and rgb() return colours with that byte cleared.
// So navy needs the mask 0xFFFFFF wherever it is compared with one of them.
const QRgb navy = qRgb(0, 0, 128);

// Reads one pixel without its alpha byte, so pictures of different formats, such as a window grab
// and an embedded picture, can be compared by colour alone.
QRgb at(const QImage& img, int x, int y) {
    return img.pixel(x, y) & 0xFFFFFFu;
}
// A game colour holds red in its lowest byte and blue in its third, the reverse of QRgb. The panel
// colour 8400928 is 0x803020, so red is 0x20, green 0x30 and blue 0x80, which gives 0x203080 here.
QRgb rgb(game::Colour c) {
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF) & 0xFFFFFFu;
}

using WindowLayout = WindowFixture;

// The expected numbers hang together. The board is 9 cells of 31 pixels wide and 20 high, 279 by
// 620, and starts at 70, which is (420 - 279) / 2 rounded down. Panel1 starts 8 cells below the
// board's top (140 + 248 = 388) and is 3 cells high. The five picture buttons stand 43 pixels
// apart, and the last one ends 10 pixels before the right edge.
TEST_F(WindowLayout, ComponentsSitWhereTheRulesPutThem) {
    EXPECT_EQ(w->size(), QSize(420, 960));
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    struct Case {
        const char* name;
        QRect actual;
        QRect expected;
    };
    // Label heights come from the font in use, so the expected tops are worked out from the
    // measured height: Label3 must end at 140 - 38 = 102 and Label4 at 133, however tall they turn
    // out.
    const int l3h = partOf<QLabel>(*w, "Label3").height();
    const int l4h = partOf<QLabel>(*w, "Label4").height();
    // Where an expected width is read from the label itself, the check is about the position. For
    // LabelP that means its right edge lies at 420 - 100 = 320 for any width; Label5 follows 6
    // pixels to the right of LabelP's left edge.
    for (const Case& f : {
             Case{"Label1", partOf<QLabel>(*w, "Label1").geometry(), {0, 0, 420, 56}},
             Case{"ifo", partOf<controls::TPictBtn>(*w, "ifo").geometry(), {198, 10, 40, 40}},
             Case{"best", partOf<controls::TPictBtn>(*w, "best").geometry(), {241, 10, 40, 40}},
             Case{"lsp", partOf<controls::TPictBtn>(*w, "lsp").geometry(), {284, 10, 40, 40}},
             Case{"min", partOf<controls::TPictBtn>(*w, "min").geometry(), {327, 10, 40, 40}},
             Case{"aus", partOf<controls::TPictBtn>(*w, "aus").geometry(), {370, 10, 40, 40}},
             Case{"feld", partOf<window::ImageSurface>(*w, "feld").geometry(), {70, 140, 279, 620}},
             Case{"Panel1", partOf<QWidget>(*w, "Panel1").geometry(), {70, 388, 279, 93}},
             Case{"start",
                  partOf<controls::TFarbButton>(*w, "start").geometry(),
                  {148, 902, 123, 40}},
             Case{"Label3",
                  partOf<QLabel>(*w, "Label3").geometry(),
                  {100, 140 - 38 - l3h, partOf<QLabel>(*w, "Label3").width(), l3h}},
             Case{"LabelP",
                  partOf<QLabel>(*w, "LabelP").geometry(),
                  {420 - 100 - partOf<QLabel>(*w, "LabelP").width(), 140 - 38 - l3h,
                   partOf<QLabel>(*w, "LabelP").width(), l3h}},
             Case{"Label4",
                  partOf<QLabel>(*w, "Label4").geometry(),
                  {120, 140 - l4h - 7, partOf<QLabel>(*w, "Label4").width(), l4h}},
             Case{"Label5",
                  partOf<QLabel>(*w, "Label5").geometry(),
                  {partOf<QLabel>(*w, "LabelP").x() + 6, 140 - l4h - 7,
                   partOf<QLabel>(*w, "Label5").width(), l4h}},
             Case{
                 "Label6",
                 partOf<QLabel>(*w, "Label6").geometry(),
                 {partOf<QLabel>(*w, "Label6").x(), 868, partOf<QLabel>(*w, "Label6").width(), 24}},
             Case{"frand",
                  partOf<window::ImageSurface>(*w, "frand").geometry(),
                  {90, partOf<QLabel>(*w, "Label3").y() - 4, w->borderSize().width,
                   w->borderSize().height}},
         })
        EXPECT_EQ(f.actual, f.expected) << f.name;
    // The emitter picture starts 5 pixels below the board, whose last row of pixels is 759. The
    // pause button shares the start button's top, 902.
    EXPECT_EQ(partOf<window::ImageSurface>(*w, "LBild").y(), 765);
    EXPECT_EQ(partOf<controls::TFarbButton>(*w, "pbtn").y(), 902);
    // The emitters stand 93 pixels, or three cells, apart. A beam 5 pixels wide that starts 22
    // pixels into the emitter is centred at 92 + 22 + 2 = 116, the middle of board column 1 (70 +
    // 31 + 15); the other two meet columns 4 and 7 in the same way.
    EXPECT_EQ(w->state().lft, (std::array<int, 3>{92, 185, 278}));
    // With the designed fonts the labels come out at about their designed sizes.
    EXPECT_NEAR(partOf<QLabel>(*w, "Label3").width(), 74, 3);
    // The tolerance allows for small differences in font metrics between systems; the layout cases
    // above don't depend on it, as they use the measured height.
    EXPECT_NEAR(l3h, 34, 2);
    EXPECT_EQ(w->borderSize().waagerecht, 17);
    EXPECT_EQ(w->borderSize().senkrecht, 3);
}

TEST_F(WindowLayout, PartsCarryTheirDesignedFontsColoursAndTexts) {
    struct LabelFont {
        const char* name;
        // Held by reference because a QLabel can't be copied; the labels belong to the window,
        // which outlives the table.
        const QLabel& label;
        // Null means that the text is not checked. Label6 uses this, since its text is put
        // together from the difficulty when the window is shown.
        const char* text;
        int px;
        bool italic;
        game::Colour farbe;
        Qt::Alignment waagerecht;
    };
    const game::Colour white = 16777215;
    for (const LabelFont& f : {
             LabelFont{"Label1", partOf<QLabel>(*w, "Label1"), "    ZORBU 3", 24, true, white,
                       Qt::AlignLeft},
             LabelFont{"Label3", partOf<QLabel>(*w, "Label3"), "00:00", 29, false, 16642024,
                       Qt::AlignLeft},
             LabelFont{"LabelP", partOf<QLabel>(*w, "LabelP"), "00000", 29, false, 16642024,
                       Qt::AlignRight},
             LabelFont{"Label4", partOf<QLabel>(*w, "Label4"), "Zeit", 19, false, 16570306,
                       Qt::AlignLeft},
             LabelFont{"Label5", partOf<QLabel>(*w, "Label5"), "Punkte", 19, false, 16570306,
                       Qt::AlignRight},
             LabelFont{"Label6", partOf<QLabel>(*w, "Label6"), nullptr, 20, false, 16642024,
                       Qt::AlignRight},
         }) {
        // family() gives the name that was asked for, not the font the system picked for it, so
        // this holds on a machine without Arial too.
        EXPECT_EQ(f.label.font().family(), QStringLiteral("Arial")) << f.name;
        // The size has to be set in pixels: pixelSize() returns -1 for a font sized in points, and
        // a point size would change with the screen's resolution and upset the layout.
        EXPECT_EQ(f.label.font().pixelSize(), f.px) << f.name;
        EXPECT_TRUE(f.label.font().bold()) << f.name;
        EXPECT_EQ(f.label.font().italic(), f.italic) << f.name;
        EXPECT_EQ(f.label.palette().color(QPalette::WindowText).rgb() & 0xFFFFFFu, rgb(f.farbe))
            << f.name;
        // The vertical part of the alignment is masked out, so the table states just the left or
        // right side.
        EXPECT_EQ(f.label.alignment() & Qt::AlignHorizontal_Mask, f.waagerecht) << f.name;
        if (f.text != nullptr) {
            EXPECT_EQ(f.label.text(), QString::fromUtf8(f.text)) << f.name;
        }
    }
    // Only the title bar is opaque; the clock, score and captions show the background.
    EXPECT_TRUE(partOf<QLabel>(*w, "Label1").autoFillBackground());
    EXPECT_EQ(partOf<QLabel>(*w, "Label1").palette().color(QPalette::Window).rgb() & 0xFFFFFFu,
              navy & 0xFFFFFFu);
    for (const QLabel* l : {&partOf<QLabel>(*w, "Label3"), &partOf<QLabel>(*w, "LabelP"),
                            &partOf<QLabel>(*w, "Label4"), &partOf<QLabel>(*w, "Label5"),
                            &partOf<QLabel>(*w, "Label6")})
        EXPECT_FALSE(l->autoFillBackground());

    // The message panel as designed: "Spiel" in white on black, hidden.
    EXPECT_TRUE(partOf<QWidget>(*w, "Panel1").isHidden());
    // The part is looked up as a plain QWidget, but its text is needed. The static_cast checks
    // nothing at run time, so Panel1 has to remain a QLabel or a class derived from it.
    const auto& panel = static_cast<const QLabel&>(partOf<QWidget>(*w, "Panel1"));
    EXPECT_EQ(panel.text(), QStringLiteral("Spiel"));
    EXPECT_EQ(panel.font().pixelSize(), 27);
    EXPECT_TRUE(panel.font().bold());
    EXPECT_EQ(panel.palette().color(QPalette::Window).rgb() & 0xFFFFFFu, 0u);
    EXPECT_EQ(panel.palette().color(QPalette::WindowText).rgb() & 0xFFFFFFu, 0xFFFFFFu);

    for (const controls::TFarbButton* b : {&partOf<controls::TFarbButton>(*w, "start"),
                                           &partOf<controls::TFarbButton>(*w, "pbtn")}) {
        // These values are compared as the raw game colours the button stores, with red in the low
        // byte, so they don't go through rgb().
        EXPECT_EQ(b->Colour(), 15968408u);
        EXPECT_EQ(b->FrameColour(), 3257087u);
        EXPECT_EQ(b->TextShadow(), 16777200u);
        EXPECT_EQ(b->TextSpacingLeft(), 10000);
        EXPECT_EQ(b->TextSpacingTop(), 10000);
        // All four switches are joined in one check, so a failure tells that one of them is off
        // but not which; the same goes for the joined checks of switches that must be off.
        EXPECT_TRUE(b->Gradient() && b->Text3D() && b->TextMove() && b->ShowAccelChar());
        EXPECT_FALSE(b->CaptureFrame() || b->Lock());
        EXPECT_EQ(b->font().family(), QStringLiteral("Arial Rounded MT Bold"));
        EXPECT_EQ(b->font().pixelSize(), 21);
        EXPECT_EQ(b->fontColor(), 7756564u);
    }
    EXPECT_EQ(partOf<controls::TFarbButton>(*w, "start").firstLine(), QStringLiteral("Start"));
    EXPECT_EQ(partOf<controls::TFarbButton>(*w, "pbtn").firstLine(), QStringLiteral("1x Pause"));

    struct Button {
        const controls::TPictBtn& button;
        const char* hint;
    };
    // The table has no name column: the hint doubles as the label in failure messages.
    for (const Button& k : {Button{partOf<controls::TPictBtn>(*w, "ifo"), "Info"},
                            Button{partOf<controls::TPictBtn>(*w, "best"), "Bestenliste"},
                            Button{partOf<controls::TPictBtn>(*w, "lsp"), "Ton ein / aus"},
                            Button{partOf<controls::TPictBtn>(*w, "min"), "Minimieren"},
                            Button{partOf<controls::TPictBtn>(*w, "aus"), "Programm beenden"}}) {
        const controls::TPictBtn& b = k.button;
        EXPECT_EQ(b.toolTip(), QString::fromUtf8(k.hint));
        EXPECT_TRUE(b.Transparency()) << k.hint;
        EXPECT_EQ(b.PictType(), controls::TPictBtn::pbOne) << k.hint;
        EXPECT_EQ(b.CaptionLeft(), -1000) << k.hint;
        EXPECT_EQ(b.CaptionTop(), -1000) << k.hint;
        EXPECT_FALSE(b.AllowUp() || b.Down() || b.Snap() || b.AlterPictUp()) << k.hint;
        EXPECT_EQ(b.Group(), 0) << k.hint;
        // Both pictures have the size of the button's own 40 by 40 area, so neither needs scaling
        // or leaves a rim.
        EXPECT_EQ(b.PictUp().size(), QSize(40, 40)) << k.hint;
        EXPECT_EQ(b.PictDown().size(), QSize(40, 40)) << k.hint;
    }
}

// The parts without a window of their own paint in their designed order, each over the ones
// before it; the picture buttons and the panel lie above all of them.
TEST_F(WindowLayout, PartsAreStackedInTheirDesignedOrder) {
    // Listed from the bottom to the top. The loop below compares neighbours, so a part added to
    // the window has to be put here at its place in the stack to be covered.
    const std::vector<const QWidget*> lower{&partOf<controls::TFarbButton>(*w, "start"),
                                            &partOf<window::ImageSurface>(*w, "feld"),
                                            &partOf<QLabel>(*w, "Label1"),
                                            &partOf<window::ImageSurface>(*w, "str0"),
                                            &partOf<window::ImageSurface>(*w, "str1"),
                                            &partOf<window::ImageSurface>(*w, "str2"),
                                            &partOf<window::ImageSurface>(*w, "LBild"),
                                            &partOf<window::ImageSurface>(*w, "frand"),
                                            &partOf<QLabel>(*w, "Label3"),
                                            &partOf<QLabel>(*w, "LabelP"),
                                            &partOf<QLabel>(*w, "Label4"),
                                            &partOf<QLabel>(*w, "Label5"),
                                            &partOf<QLabel>(*w, "Label6"),
                                            &partOf<window::ImageSurface>(*w, "Image1"),
                                            &partOf<controls::TFarbButton>(*w, "pbtn")};
    const std::vector<const QWidget*> upper{
        &partOf<controls::TPictBtn>(*w, "ifo"), &partOf<controls::TPictBtn>(*w, "best"),
        &partOf<controls::TPictBtn>(*w, "lsp"), &partOf<controls::TPictBtn>(*w, "min"),
        &partOf<controls::TPictBtn>(*w, "aus"), &partOf<QWidget>(*w, "Panel1")};
    // Qt paints child widgets in the order of this list, later ones over earlier ones, and raise()
    // and lower() move a widget within it. The index in the list is therefore the stacking
    // position.
    const QObjectList children = w->children();
    auto stackIndex = [&](const QWidget* part) {
        // The list holds non-const pointers, so indexOf needs the cast; nothing is changed through
        // it.
        return static_cast<int>(children.indexOf(const_cast<QWidget*>(part)));
    };
    // Comparing each part with the one before it is enough, since the order of neighbours fixes
    // the order of the whole row.
    for (std::size_t i = 1; i < lower.size(); ++i)
        EXPECT_LT(stackIndex(lower[i - 1]), stackIndex(lower[i]))
            << "part " << i << " of the lower layer";
    // Being above the topmost of the lower parts puts a part above all of them. The order of the
    // upper parts among themselves is left open.
    for (const QWidget* o : upper)
        EXPECT_GT(stackIndex(o), stackIndex(lower.back())) << o->toolTip().toStdString();
    // As a child of the panel, Image2 is painted over it, moves with it and is hidden along with
    // it, so it has no place in the two lists above.
    EXPECT_EQ(partOf<window::ImageSurface>(*w, "Image2").parentWidget(),
              &partOf<QWidget>(*w, "Panel1"));
    // isHidden() is used because the window itself has not been shown: isVisible() would be false
    // for every part, whereas isHidden() tells whether this part was hidden on its own account.
    for (const QWidget* hidden : std::initializer_list<const QWidget*>{
             &partOf<window::ImageSurface>(*w, "str0"), &partOf<window::ImageSurface>(*w, "str1"),
             &partOf<window::ImageSurface>(*w, "str2"), &partOf<window::ImageSurface>(*w, "LBild"),
             &partOf<window::ImageSurface>(*w, "frand"),
             &partOf<window::ImageSurface>(*w, "Image1"),
             &partOf<controls::TFarbButton>(*w, "pbtn")})
        EXPECT_TRUE(hidden->isHidden());
}

TEST_F(WindowLayout, EachPartShowsItsPointerShape) {
    // Pointers are compared by their pixels and hot spot, so two separately made cursors with the
    // same look count as equal.
    auto shapeOf = [](const QCursor& c) {
        return std::make_pair(c.pixmap().toImage(), c.hotSpot());
    };
    const auto blue = shapeOf(assets::pointer("blue"));
    const auto hand = shapeOf(assets::pointer("hand"));
    const auto black = shapeOf(assets::pointer("black"));
    ASSERT_FALSE(blue.first.isNull());
    // If the blue and the black pointer looked alike, the cases for the window and the panel could
    // not tell one from the other.
    ASSERT_NE(blue.first, black.first);
    struct Case {
        const char* name;
        const QWidget& part;
        const std::pair<QImage, QPoint>& expected;
    };
    // cursor() of a widget without a pointer of its own returns its parent's. Image2 may thus have
    // the black pointer set directly or take it from Panel1; both pass.
    for (const Case& f :
         {Case{"window", *w, blue}, Case{"LBild", partOf<window::ImageSurface>(*w, "LBild"), hand},
          Case{"start", partOf<controls::TFarbButton>(*w, "start"), hand},
          Case{"pbtn", partOf<controls::TFarbButton>(*w, "pbtn"), hand},
          Case{"ifo", partOf<controls::TPictBtn>(*w, "ifo"), hand},
          Case{"aus", partOf<controls::TPictBtn>(*w, "aus"), hand},
          Case{"Panel1", partOf<QWidget>(*w, "Panel1"), black},
          Case{"Image2", partOf<window::ImageSurface>(*w, "Image2"), black}})
        EXPECT_TRUE(shapeOf(f.part.cursor()) == f.expected) << f.name;
}

// The window waits one pixel past the last visible column, ready to slide in. On a work area of
// 1920 by 1080 at the origin that is x = 1920 and y = (1080 - 960) / 2 = 60. On one lower than 960
// the y offset becomes negative and the top lies above the work area.
TEST_F(WindowLayout, StartsJustRightOfTheWorkAreaAndCentredInIt) {
    const QRect wa = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(w->x(), wa.x() + wa.width());
    EXPECT_EQ(w->y(), wa.y() + (wa.height() - 960) / 2);
}

TEST_F(WindowLayout, FramesAndDarkEmittersAreDrawnOnTheBackground) {
    // grab() renders the window into a picture without its being shown, so the test needs neither
    // a slide-in nor a wait.
    const QImage g = w->grab().toImage();
    for (QPoint p : {QPoint(0, 500), QPoint(3, 500), QPoint(416, 500), QPoint(419, 500),
                     QPoint(200, 0), QPoint(200, 959), QPoint(200, 956)})
        EXPECT_EQ(at(g, p.x(), p.y()), navy & 0xFFFFFF)
            << "window frame at " << p.x() << "," << p.y();
    EXPECT_NE(at(g, 4, 500), navy & 0xFFFFFF) << "the frame is 4 pixels wide";
    // The board covers x 70 to 348 and y 140 to 759, so these points lie on the line one pixel
    // outside it on all four sides.
    for (QPoint p : {QPoint(69, 139), QPoint(349, 760), QPoint(69, 400), QPoint(349, 400),
                     QPoint(200, 139), QPoint(200, 760)})
        EXPECT_EQ(at(g, p.x(), p.y()), navy & 0xFFFFFF)
            << "board frame at " << p.x() << "," << p.y();

    const QImage zorbu = assets::picture("zorbu");
    ASSERT_FALSE(zorbu.isNull());
    // The picture's bottom left pixel gives its transparent colour. Samples of that colour are
    // skipped below, because the background shows there instead.
    const QRgb key = zorbu.pixel(0, zorbu.height() - 1) & 0xFFFFFF;
    int compared = 0;
    for (int x : w->state().lft)
        for (int yy = 0; yy < 84; yy += 7)
            for (int xx = 0; xx < 50; xx += 7) {
                const QRgb expected = zorbu.pixel(xx, yy) & 0xFFFFFF;
                if (expected == key) continue;
                EXPECT_EQ(at(g, x + xx, 765 + yy), expected) << x << " + " << xx << "," << yy;
                ++compared;
            }
    // Each emitter is sampled at 12 by 8 points, 288 in all. The lower bound makes sure that
    // skipping the transparent ones has not left the loop with next to nothing compared.
    EXPECT_GT(compared, 30);
}

TEST_F(WindowLayout, BoardBackgroundFollowsTheDifficulty) {
    const QRgb c1 = qRgb(85, 85, 85) & 0xFFFFFF;
    const QRgb c2 = qRgb(119, 119, 119) & 0xFFFFFF;
    const QRgb c3 = qRgb(68, 68, 68) & 0xFFFFFF;

    // Changing the setting draws nothing by itself here: makebrett() has to follow before the
    // window is grabbed, and so it does for each level below.
    w->settings().stufe = 1;
    w->makebrett();
    QImage g = w->grab().toImage();
    EXPECT_EQ(at(g, 70 + 11, 300), c1);
    EXPECT_EQ(at(g, 70 + 12, 300), c3) << "stripe from 12 to 16 in each column";
    EXPECT_EQ(at(g, 70 + 16, 300), c3);
    EXPECT_EQ(at(g, 70 + 17, 300), c1);
    // The same stripe in the last column, on the board's last row of pixels: the pattern has to
    // reach the bottom right cell.
    EXPECT_EQ(at(g, 70 + 8 * 31 + 14, 759), c3);

    // Level 2 is a chequerboard: a cell whose column and row add up to an even number is the
    // lighter grey. Cell (0, 0) gives c2, (1, 0) gives c1, (1, 1) gives c2 and (8, 19), with the
    // sum 27, gives c1.
    w->settings().stufe = 2;
    w->makebrett();
    g = w->grab().toImage();
    EXPECT_EQ(at(g, 70 + 5, 140 + 5), c2) << "top-left cell is the lighter grey";
    EXPECT_EQ(at(g, 70 + 31 + 5, 140 + 5), c1);
    EXPECT_EQ(at(g, 70 + 31 + 5, 140 + 31 + 5), c2);
    EXPECT_EQ(at(g, 70 + 8 * 31 + 30, 140 + 19 * 31 + 30), c1) << "X 8 + Y 19 is odd";

    // Level 3 shows the board picture, and so must 0 and 7, which stand for values outside the
    // three levels. The points include the first and the last pixel, (0, 0) and (278, 619), so a
    // shifted or cropped picture is noticed.
    for (int stufe : {3, 0, 7}) {
        w->settings().stufe = stufe;
        w->makebrett();
        g = w->grab().toImage();
        const QImage board =
            assets::picture(assets::pictures::kBrett).convertToFormat(QImage::Format_RGB32);
        for (QPoint p : {QPoint(0, 0), QPoint(140, 310), QPoint(278, 619), QPoint(33, 77)})
            EXPECT_EQ(at(g, 70 + p.x(), 140 + p.y()), board.pixel(p) & 0xFFFFFF)
                << "stufe " << stufe;
    }
}

// A dash is 7 light pixels followed by 7 dark ones. At phase 5 a top dash starts at 19: x = 18 is
// still the dark end of the one before, 25 is its last light pixel and 26 its first dark one. With
// a rising phase the top moves right, the right side down, the bottom left and the left side up,
// so the dashes run clockwise.
TEST_F(WindowLayout, RunningBorderDashesMoveWithThePhase) {
    const QRgb hell = rgb(game::farbe1);
    const QRgb dunkel = rgb(game::farbe2);
    // The border starts hidden; without this the grabs below would show the plain background in
    // its place.
    w->host().frandSetVisible(true);
    struct Case {
        int fase;
        QPoint p;  // in the border's bitmap
        QRgb expected;
    };
    for (const Case& f :
         {// top strip: dash b starts at (b - 1) * 14 + fase
          Case{0, {14, 1}, hell}, Case{0, {21, 1}, dunkel}, Case{5, {18, 1}, dunkel},
          Case{5, {19, 1}, hell}, Case{5, {25, 2}, hell}, Case{5, {26, 0}, dunkel},
          // bottom strip: dash b starts at b * 14 - 6 - fase
          Case{0, {8, 43}, hell}, Case{0, {15, 43}, dunkel}, Case{13, {20, 42}, dunkel},
          Case{13, {23, 44}, hell},
          // the right side runs down, the left side up
          Case{0, {239, 3}, hell}, Case{0, {239, 10}, dunkel}, Case{7, {239, 10}, hell},
          Case{0, {1, 8}, hell}, Case{0, {1, 15}, dunkel}, Case{7, {1, 15}, hell}}) {
        // Each case is checked twice, in the bitmap that rand() draws into and in the grabbed
        // window, so a change that was drawn but never passed on to the painted surface fails as
        // well.
        w->host().rand(f.fase);
        EXPECT_EQ(partOf<window::ImageSurface>(*w, "frand").bitmap().pixel(f.p) & 0xFFFFFF,
                  f.expected)
            << "phase " << f.fase << " at " << f.p.x() << "," << f.p.y();
        const QImage g = w->grab().toImage();
        EXPECT_EQ(at(g, 90 + f.p.x(), partOf<window::ImageSurface>(*w, "frand").y() + f.p.y()),
                  f.expected)
            << "on screen";
    }
    // The inside stays transparent: the clock's background shows through.
    const QImage g = w->grab().toImage();
    // The point lies near the middle of the border, and the window must show there the same pixel
    // as its background image hig() at the same window coordinates.
    EXPECT_EQ(at(g, 90 + 120, partOf<window::ImageSurface>(*w, "frand").y() + 22),
              at(w->hig(), 90 + 120, partOf<window::ImageSurface>(*w, "frand").y() + 22));
}

// The bevel is 7 pixels wide. On a panel 279 wide the left band covers offsets 0 to 6 and the
// right one 272 to 278, which is why both ends of each band are probed, along with one point at 8,
// 8 just inside.
TEST_F(WindowLayout, PanelBevelIsLightAboveAndLeftDarkBelowAndRight) {
    const game::Colour dunkel = 12607584;
    const game::Colour hell = 16756896;
    w->host().panel1SetColour(8400928);
    w->host().panel1SetText(" Spiel beendet ");
    // The dark colour comes first and the light one second; swapped, the panel would look pressed
    // in instead of raised.
    w->host().rahmen(dunkel, hell);
    w->host().panel1SetVisible(true);
    const QImage g = w->grab().toImage();
    const int l = 70;
    const int t = 388;
    // The probes sit near the middle of each side, away from the corners where light and dark
    // bands meet.
    EXPECT_EQ(at(g, l + 0, t + 45), rgb(hell));
    EXPECT_EQ(at(g, l + 6, t + 45), rgb(hell));
    EXPECT_EQ(at(g, l + 140, t + 3), rgb(hell));
    EXPECT_EQ(at(g, l + 278, t + 45), rgb(dunkel));
    EXPECT_EQ(at(g, l + 272, t + 45), rgb(dunkel));
    EXPECT_EQ(at(g, l + 140, t + 92), rgb(dunkel));
    EXPECT_EQ(at(g, l + 8, t + 8), rgb(8400928)) << "panel colour inside the frame";
}

TEST_F(WindowLayout, PlatzPlacesStartAloneOrBesideThePauseButton) {
    // Set beforehand so that the check below can see platz(true) clear it.
    w->state().pausiert = true;
    w->host().platz(true);
    // With the pause button beside it, start moves left: it ends at 84 + 123 = 207, which leaves 5
    // pixels before the pause button at 212. Alone, it goes back to its centred place at 148.
    EXPECT_EQ(partOf<controls::TFarbButton>(*w, "start").x(), 84);
    EXPECT_EQ(partOf<controls::TFarbButton>(*w, "pbtn").x(), 212);
    EXPECT_FALSE(partOf<controls::TFarbButton>(*w, "pbtn").isHidden());
    EXPECT_FALSE(w->state().pausiert) << "a fresh game gets its pause again";
    w->host().platz(false);
    EXPECT_EQ(partOf<controls::TFarbButton>(*w, "start").x(), 148);
    EXPECT_TRUE(partOf<controls::TFarbButton>(*w, "pbtn").isHidden());
}

TEST_F(WindowLayout, SoundSwitchShowsItsStateEverywhere) {
    // Both pictures are brought to the same format first, because QImage's comparison also takes
    // the format into account.
    auto showsPicture = [](const QImage& a, std::string_view name) {
        return a.convertToFormat(QImage::Format_RGB32) ==
               assets::picture(name).convertToFormat(QImage::Format_RGB32);
    };
    ASSERT_TRUE(w->settings().ton);
    // einstellen(false) brings the pictures in line with the setting and leaves the setting as it
    // is: the sound is still on afterwards, as the next click switches it off.
    w->einstellen(false);
    EXPECT_TRUE(showsPicture(partOf<controls::TPictBtn>(*w, "lsp").PictUp(), "lso"));
    EXPECT_TRUE(showsPicture(partOf<controls::TPictBtn>(*w, "lsp").PictDown(), "lsu"));
    // soundPicture is what the window handed to the fixture's setSoundPicture link, so the picture
    // outside this window is seen to follow each change too.
    EXPECT_TRUE(showsPicture(soundPicture, "lso"));

    w->lspMouseUp();
    EXPECT_FALSE(w->settings().ton);
    EXPECT_TRUE(showsPicture(partOf<controls::TPictBtn>(*w, "lsp").PictUp(), "lgo"));
    EXPECT_TRUE(showsPicture(partOf<controls::TPictBtn>(*w, "lsp").PictDown(), "lgu"));
    EXPECT_TRUE(showsPicture(soundPicture, "lgo"));

    w->lspMouseUp();
    EXPECT_TRUE(w->settings().ton);
    EXPECT_TRUE(showsPicture(partOf<controls::TPictBtn>(*w, "lsp").PictUp(), "lso"));
    EXPECT_TRUE(showsPicture(soundPicture, "lso"));
}

TEST_F(WindowLayout, DragsByTheTitleBarInsideTheWorkArea) {
    const QRect wa = QGuiApplication::primaryScreen()->availableGeometry();
    // The window is created to the right of the work area, so it is first placed 10 pixels inside
    // the left edge, near enough for the drag to run into it.
    w->move(wa.x() + 10, wa.y());
    const QPoint grip = w->pos() + QPoint(100, 20);
    // The label's local position is worked out afresh for each event, since the window may have
    // moved since the last one. On release the left button is the cause of the event but no longer
    // among the buttons held, as with a real mouse.
    auto send = [&](QEvent::Type type, QPoint global) {
        QMouseEvent e(type, QPointF(partOf<QLabel>(*w, "Label1").mapFromGlobal(global)),
                      QPointF(global), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(&partOf<QLabel>(*w, "Label1"), &e);
    };
    send(QEvent::MouseButtonPress, grip);
    // 500 pixels to the left would give 10 - 500 = -490 from the work area's edge; the window has
    // to stop at 0.
    send(QEvent::MouseMove, grip + QPoint(-500, 0));
    EXPECT_EQ(w->x(), wa.x()) << "not past the left edge";
    send(QEvent::MouseMove, grip + QPoint(5, 0));
    // The position is measured from where the press took place, not from the last move: 10 + 5 =
    // 15, although the window was held at the edge in between.
    EXPECT_EQ(w->x(), wa.x() + 15);
    send(QEvent::MouseButtonRelease, grip + QPoint(5, 0));
    EXPECT_FALSE(w->drag().isdown());
    send(QEvent::MouseMove, grip + QPoint(50, 0));
    EXPECT_EQ(w->x(), wa.x() + 15) << "released: no more dragging";
    // The second press of a double click grips the window as well.
    send(QEvent::MouseButtonDblClick, grip + QPoint(5, 0));
    // This grip began at +5 with the window at 15, so moving on to +25 adds 20 and gives 35.
    send(QEvent::MouseMove, grip + QPoint(25, 0));
    EXPECT_EQ(w->x(), wa.x() + 35) << "dragged after a double click";
    send(QEvent::MouseButtonRelease, grip + QPoint(25, 0));
}

// The waiting pointer comes from the embedded bytes, so it is there whatever the runtime
// directory is, and nothing is written into one.
TEST_F(WindowLayout, LoadsTheWaitingPointerWithoutWritingAFile) {
    for (const char* runtime : {"ours", "missing"}) {
        SCOPED_TRACE(runtime);
        // The old window goes first, so the new one is built entirely under the changed runtime
        // directory.
        w.reset();
        // runtime is a plain C string; going through string_view compares the characters, where ==
        // on two pointers would compare addresses.
        const QString folder = runtime == std::string_view("ours")
                                   ? runtimeDir.path()
                                   : runtimeDir.path() + QStringLiteral("/missing");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
        // Made without links, unlike the fixture's window: loading the pointer must not depend on
        // them.
        w = std::make_unique<TForm1>(dir.path());
        EXPECT_TRUE(w->waitPointer().isLoaded());
        EXPECT_EQ(w->waitPointer().stepCount(), 8);
        EXPECT_EQ(w->waitPointer().durationMs(0), 166);
        EXPECT_EQ(w->waitPointer().cursor(0).hotSpot(), QPoint(15, 16));
        EXPECT_TRUE(QDir(runtimeDir.path()).entryList(QDir::Files).isEmpty());
    }
    // The environment belongs to the whole process, so the variable is set back to a directory
    // that exists.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
}

using WindowInfo = WindowFixture;

// The fixture's program directory is empty, so there is no document to open.
TEST_F(WindowInfo, MissingDocumentStopsTheGameAndShowsTheNotice) {
    w->settings().ton = false;
    w->game().gedrueckt();  // start a game
    ASSERT_TRUE(w->state().lauf);
    // Shows that the timer was running; otherwise finding it at 0 after the click would prove
    // nothing.
    ASSERT_NE(w->host().interval(Timer::Timer1), 0u);
    w->ifoMouseUp();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(timerp, 1) << "the pointer reset is started also when opening fails";
    EXPECT_TRUE(w->state().vorbei);
    for (Timer t : {Timer::Timer1, Timer::Timerx, Timer::Timer2, Timer::Timerz})
        EXPECT_EQ(w->host().interval(t), 0u);
    // No waiting pointer may stay behind when nothing is being opened, or the whole application
    // would keep showing it.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Info() returns whether the opener could be started, not whether it managed to open the document.
// The commands true and false stand in for an opener that succeeds and one that starts but exits
// with an error.
TEST_F(WindowInfo, OpenerVerdictDecides) {
    QFile pdf(dir.filePath(QStringLiteral("Zorbu3INF.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n");
    pdf.close();

    // An opener that is not there fails at once.
    w->infoOpener().setOpener(QStringLiteral("/nonexistent/zorbu-opener"));
    EXPECT_FALSE(w->Info());

    // One that takes the document: the waiting pointer runs.
    w->infoOpener().setOpener(QStringLiteral("true"));
    EXPECT_TRUE(w->Info());
    EXPECT_TRUE(w->waitPointer().isRunning());
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    // The first step lasts 166 ms; at that rate step 2 is reached after about a third of a second,
    // well inside the limit. waitUntil processes events meanwhile, which the animation needs.
    EXPECT_TRUE(waitUntil([&] { return w->waitPointer().step() >= 2; }, 2000))
        << "the pointer animates at its own rate";
    // Takes the waiting pointer away again, so that the last part starts without one.
    w->resetPointer();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Still none, although the first call failed: Info() reports a failure to start by its result
    // alone, and in the test above the notice came by way of ifoMouseUp().
    EXPECT_EQ(notices, 0);

    // One that starts but cannot open it: the notice comes when it reports.
    w->infoOpener().setOpener(QStringLiteral("false"));
    // True at first, because the opener did start. Its failure arrives later through the event
    // loop, and that brings the notice and removes the pointer.
    EXPECT_TRUE(w->Info());
    EXPECT_TRUE(waitUntil([&] { return notices == 1; }, 5000));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(WindowInfo, LateFailureDuringTheSlideInLeavesTheSlideRunning) {
    QFile pdf(dir.filePath(QStringLiteral("Zorbu3INF.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    // An empty file is enough: it exists and can be read, and its contents are left to the opener.
    pdf.close();
    w->infoOpener().setOpener(QStringLiteral("false"));
    ASSERT_TRUE(w->Info());  // asked for from the start window, before the game window shows
    w->show();
    // The opener's failure is let in first and the slide's end awaited afterwards. Handling the
    // failure must not stop the slide along with the game's timers, or slidIn would stay 0.
    ASSERT_TRUE(waitUntil([&] { return notices == 1; }, 5000));
    EXPECT_TRUE(waitUntil([&] { return slidIn == 1; }, 5000)) << "the slide-in went on";
}

TEST_F(WindowInfo, UnreadableDocumentFails) {
    // Root may read a file whatever its permissions say, so the check makes sense just for an
    // ordinary user. When the helper returns true, this run ends here.
    if (zorbu::test::rerunWithoutRootFileRights()) return;
    QFile pdf(dir.filePath(QStringLiteral("Zorbu3INF.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.close();
    pdf.setPermissions(QFile::WriteOwner);
    // This opener would succeed if it were started, so a false result has to come from the
    // unreadable document.
    w->infoOpener().setOpener(QStringLiteral("true"));
    ASSERT_FALSE(QFileInfo(pdf.fileName()).isReadable());
    EXPECT_FALSE(w->Info());
}

using WindowShow = WindowFixture;

TEST_F(WindowShow, SlidesInFromTheRightAndComesToRest) {
    const QRect wa = QGuiApplication::primaryScreen()->availableGeometry();
    // The place of a start window 500 pixels wide, centred in the work area: 710 on a screen 1920
    // wide.
    startLeft = wa.x() + (wa.width() - 500) / 2;
    // Has to be set before show(), which builds Label6's text from it and centres the label by its
    // new width. The two spaces in the expected text come from the caption's own and the one
    // leading this string.
    w->settings().stufenstring = " mittel ";
    w->show();
    EXPECT_EQ(partOf<QLabel>(*w, "Label6").text(), QStringLiteral("Schwierigkeit  mittel "));
    EXPECT_EQ(partOf<QLabel>(*w, "Label6").x(), (420 - partOf<QLabel>(*w, "Label6").width()) / 2);
    EXPECT_TRUE(w->isSlidingIn());
    EXPECT_EQ(w->host().interval(Timer::Timerz), 0u) << "the game clock is not the slide's";
    ASSERT_TRUE(waitUntil([&] { return slidIn == 1; }, 5000));
    // The resting place is computed by the same function from the same two inputs, the starting
    // edge and the start window's left side.
    const SlideIn e = slideIn(wa.x() + wa.width(), startLeft);
    EXPECT_EQ(w->x(), e.rest);
    EXPECT_EQ(w->host().interval(Timer::Timerz), 0u);
    EXPECT_FALSE(w->isSlidingIn());
    // The centre ends 0 to 24 pixels left of the start window's centre.
    const int offset = (startLeft + 250) - (w->x() + 210);
    EXPECT_GE(offset, 0);
    EXPECT_LE(offset, 24);
}

// Enter pressed twice in a row on the start window starts a game while the window still
// slides in: the game keeps its clock, and stopping the game does not halt the slide.
TEST_F(WindowShow, GameStartedDuringTheSlideInKeepsItsClock) {
    w->settings().ton = false;
    w->show();
    // Without this the game might begin after the slide, and the test would pass without touching
    // the case it is about.
    ASSERT_TRUE(w->isSlidingIn());
    w->game().gedrueckt();
    ASSERT_TRUE(w->state().lauf);
    ASSERT_TRUE(waitUntil([&] { return slidIn == 1; }, 5000));
    EXPECT_EQ(w->host().interval(Timer::Timerz), 50u) << "the clock still runs";
    // The display counts in whole seconds, so the wait has to be longer than one.
    EXPECT_TRUE(waitUntil(
        [&] { return partOf<QLabel>(*w, "Label3").text() != QStringLiteral("00:00"); }, 3000))
        << "and counts";
}

TEST_F(WindowShow, GameStoppedDuringTheSlideInLetsTheSlideEnd) {
    w->settings().ton = false;
    w->show();
    w->game().gedrueckt();
    ASSERT_TRUE(w->state().lauf);
    // gedrueckt() works as a switch: it starts a game when none runs and stops the running one.
    w->game().gedrueckt();  // stopped again at once
    ASSERT_FALSE(w->state().lauf);
    EXPECT_TRUE(waitUntil([&] { return slidIn == 1; }, 5000)) << "the window came in";
}

TEST_F(WindowShow, MinimiseHaltsTheGameAndRestoreResumesIt) {
    w->settings().ton = false;
    w->show();
    w->game().gedrueckt();
    ASSERT_TRUE(w->state().lauf);
    w->minMouseUp();
    EXPECT_TRUE(w->state().vorbei);
    EXPECT_EQ(w->host().interval(Timer::Timer1), 0u);
    EXPECT_EQ(w->host().interval(Timer::Timerz), 0u);
    // No events are processed between this call and the checks, so the game has to be resumed
    // within showNormal() itself. The timers must come back with the intervals of a running game,
    // 2800 and 50 ms.
    w->showNormal();
    EXPECT_FALSE(w->state().vorbei);
    EXPECT_EQ(w->host().interval(Timer::Timer1), 2800u);
    EXPECT_EQ(w->host().interval(Timer::Timerz), 50u);
}

TEST_F(WindowShow, EscapeEndsAndEveryWaitReturnsAtOnce) {
    w->show();
    // Both halves of the key stroke are sent, and the pair together must end the program exactly
    // once.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(w.get(), &press);
    QCoreApplication::sendEvent(w.get(), &release);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(w->host().isEnding());
    QElapsedTimer t;
    t.start();
    // Once the end has begun, a wait must not hold up the shutdown. The limit of 500 ms leaves
    // room for a slow machine and is still far from the full wait.
    w->host().pause(2000);
    EXPECT_LT(t.elapsed(), 500) << "far below the 2000 ms asked for";
    w->host().setInterval(Timer::Timer1, 2800);
    EXPECT_EQ(w->host().interval(Timer::Timer1), 0u) << "no timer starts after the end";
}

TEST_F(WindowShow, TheDesktopsCloseEndsTheProgramAsEscapeDoes) {
    w->show();
    // False means that the close event was refused: the window only reports the wish to end
    // through its link and is taken down later.
    EXPECT_FALSE(w->close());  // the window stays until the orderly end takes it
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(w->host().isEnding());
    // A second close while the end is under way is refused too and must not report the end again.
    EXPECT_FALSE(w->close());
    EXPECT_EQ(ends, 1);
}

TEST_F(WindowShow, ALetterTypedInTheWindowReachesTheButtonItMarks) {
    // The window owns the button as its parent. Added before show(), it becomes visible together
    // with the window; a child added later would need a show() of its own.
    auto* button = new controls::TFarbButton(w.get());
    button->setGeometry(10, 900, 80, 30);
    button->setWords(QStringLiteral("&Xtra"));
    int clicks = 0;
    QObject::connect(button, &controls::TFarbButton::OnClick, [&] { ++clicks; });
    w->show();
    // A letter that no button marks goes first, to show that not just any key sets off the click.
    QKeyEvent y(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"));
    QCoreApplication::sendEvent(w.get(), &y);
    EXPECT_EQ(clicks, 0);
    QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    // The key goes to the window, without Alt and without the button having been given the focus,
    // so the window has to look for the button marked with this letter.
    QCoreApplication::sendEvent(w.get(), &x);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace zorbu::window
