// The score list window: layout, titles, the marked row, closing, and the file written once.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>

#include <memory>
#include <string>

#include "scores/ScoreModel.h"
#include "scores/window/TForm5.h"
#include "tests/support/SmallWindowChecks.h"
#include "tests/support/SmallWindowTestHost.h"

namespace zorbu::scorelist {
namespace {

using smallwindow::test::capture;
using smallwindow::test::checkFrame;
using smallwindow::test::checkPlacement;
using smallwindow::test::checkTitle;
using smallwindow::test::mouse;
using smallwindow::test::Placement;
using smallwindow::test::releaseKey;
using smallwindow::test::runUntil;
using smallwindow::test::TestHost;

// blueRows tests for exact equality with this colour, so a row drawn in a slightly different blue
// counts as unmarked.
const QColor kBlue(0, 0, 255);

// Fixture in which the order of the members matters. The form is built from host and model, so
// both stand before it; destruction runs backwards, so the host still exists when the form's
// destructor has its settings file written. Tests that need that moment earlier reset the pointer
// themselves.
class ScoreList : public ::testing::Test {
protected:
    TestHost host;
    scores::ScoreModel model;
    std::unique_ptr<TForm5> form = std::make_unique<TForm5>(host, model);
    sim::SimSession& s = host.session;

    // Finds by object name, which is case-sensitive ("S1" but "s2"), and by type. A name that
    // matches no QLabel gives null, and the tests use the result unchecked, so a misspelt name
    // crashes instead of failing an expectation.
    QLabel* label(const char* name) const {
        return form->findChild<QLabel*>(QString::fromLatin1(name));
    }
    // Like label(), but matches a widget of any class, for parts of which a test needs no more
    // than geometry and mouse events.
    QWidget* part(const char* name) const {
        return form->findChild<QWidget*>(QString::fromLatin1(name));
    }
    // The rows (1..5) whose four texts are blue; -1 when a row is partly blue.
    std::vector<int> blueRows() const {
        std::vector<int> blue;
        for (int row = 1; row <= 5; ++row) {
            // Counts the blue texts of the row, 0 to 4; the comparison below adds 0 or 1 for each
            // letter.
            int n = 0;
            for (char letter : {'N', 'D', 'P', 'S'}) {
                n += form->rowLabel(letter, row)->palette().color(QPalette::WindowText) == kBlue;
            }
            if (n == 4) blue.push_back(row);
            // With one to three blue texts the row yields -1. A half-marked row 3 gives {-1},
            // which equals neither {3} nor the empty list, so both kinds of expectation catch it.
            if (n != 0 && n != 4) blue.push_back(-1);
        }
        return blue;
    }
};

TEST_F(ScoreList, EveryPartAtItsPlace) {
    EXPECT_EQ(form->size(), QSize(848, 346));
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zorbu 3"));
    // Rows lie 30 pixels apart from y = 108: D3 at 108 + 2 * 30 = 168, P4 at 198, s5 at 228. The N
    // labels below the first row sit 2 pixels lower, so N2 is at 140 and N5 at 230.
    const Placement placements[] = {
        {"Label4", {72, 22, 185, 34}}, {"Label11", {296, 26, 0, 0}}, {"Image2", {780, 19, 38, 38}},
        {"Label8", {72, 80, 0, 0}},    {"Label9", {446, 80, 0, 0}},  {"Label10", {614, 80, 0, 0}},
        {"Label17", {712, 80, 0, 0}},  {"Label5", {40, 108, 0, 0}},  {"Label1", {40, 138, 0, 0}},
        {"Label6", {40, 228, 0, 0}},   {"N1", {72, 108, 350, 27}},   {"N2", {72, 140, 350, 27}},
        {"N5", {72, 230, 350, 27}},    {"D1", {446, 108, 140, 27}},  {"D3", {446, 168, 140, 27}},
        {"P4", {614, 198, 70, 27}},    {"S1", {712, 108, 98, 27}},   {"s5", {712, 228, 98, 27}},
    };
    for (const Placement& l : placements)
        checkPlacement(*form, l);
    // Checked for y alone, because liste() derives x and width of this label from the title it is
    // given.
    EXPECT_EQ(part("Label7")->y(), 286);
    EXPECT_EQ(label("Label4")->text(), QStringLiteral("    ZORBU 3    "));
    EXPECT_EQ(label("Label10")->text(), QStringLiteral("Punkte"));
}

// The row labels are as wide as their design texts in the row font; a font with wider
// advances would cut the last characters off.
TEST_F(ScoreList, DesignTextsFitTheirRowLabels) {
    // One label from each column stands for its whole column.
    for (const char* name : {"N1", "D2", "P3", "S1"}) {
        QLabel* l = label(name);
        EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->width()) << name;
    }
}

TEST_F(ScoreList, FrameTitleBoxAndTitleOnScreen) {
    // The title is set before showing, so that its box has its final place and width when the
    // picture is taken.
    form->liste(" Spiel beendet ");
    form->show();
    checkFrame(*form);
    checkTitle(*form, 200);
    const QImage image = capture(*form);
    const QRect titleBox = part("Label7")->geometry();
    // The box's corner pixel is white and its left neighbour still has the background colour.
    // Together the two lines fix the box's left edge to the pixel; a box one pixel off either way
    // fails one of them.
    EXPECT_EQ(image.pixelColor(titleBox.topLeft()), Qt::white);
    EXPECT_EQ(image.pixelColor(titleBox.left() - 1, titleBox.top()), QColor(214, 227, 252));
}

TEST_F(ScoreList, ListeCentresEveryTitleWithItsBlanks) {
    for (const char* title : {" Spiel beendet ", " Zeit ist abgelaufen ", " Spiel abgebrochen ",
                              " Bisherige Bestenliste "}) {
        SCOPED_TRACE(title);
        form->liste(title);
        QLabel* l = label("Label7");
        EXPECT_EQ(l->text(), QString::fromLatin1(title));
        const QFontMetrics fm(l->font());
        EXPECT_EQ(l->width(), fm.horizontalAdvance(l->text()));
        // The blanks at both ends must count towards the width. A label fitted to the trimmed text
        // would hold the right text and still look too narrow.
        EXPECT_GT(l->width(), fm.horizontalAdvance(l->text().trimmed()));
        // Integer division: a title 201 pixels wide goes to (848 - 201) / 2 = 323, with the odd
        // pixel on the right.
        EXPECT_EQ(l->x(), (848 - l->width()) / 2);
        EXPECT_EQ(l->y(), 286);
    }
}

// What FormShow makes of `mit` and `punkte`.
TEST_F(ScoreList, ShowMarksTheRowAndShowsPointsThatRankedNowhere) {
    struct Case {
        const char* what;
        std::uint8_t mit;
        int punkte;
        std::vector<int> blue;
        bool pointsShown;
    };
    // `mit` holds the row 1..5 of a new entry, 255 for a result that ranked nowhere and 250 for a
    // list opened on request. The points appear for 255 together with a score above 0: 37 is
    // shown, 0 is not, and neither are 120 points with 250. The cases share one form, so the
    // second also proves that the mark on row 3 from the first is taken away.
    const Case cases[] = {
        {"entered into row 3", 3, 500, {3}, false},
        {"37 points that ranked nowhere", 255, 37, {}, true},
        {"a game of 0 points", 255, 0, {}, false},
        {"0 points after an entry into row 2", 2, 0, {2}, false},
        {"opened on request", 250, 120, {}, false},
        {"entered into row 5", 5, 9, {5}, false},
    };
    for (const Case& f : cases) {
        SCOPED_TRACE(f.what);
        // Both values have to be in place before show(), which reads them while the window opens.
        host.state().mit = f.mit;
        host.state().punkte = f.punkte;
        form->show();
        EXPECT_EQ(blueRows(), f.blue);
        QLabel* pointsLabel = label("Label11");
        EXPECT_EQ(pointsLabel->isVisible(), f.pointsShown);
        // The text is brought up to date even when the label stays hidden, so it reads "0 Punkte"
        // after a game without points.
        EXPECT_EQ(pointsLabel->text(), QString::number(f.punkte) + QStringLiteral(" Punkte"));
        if (f.pointsShown) {
            // QRect::right() is the last column inside the rectangle, here 72 + 185 - 1 = 256, so
            // the label may begin there at the earliest.
            EXPECT_GE(pointsLabel->x(), part("Label4")->geometry().right());
            EXPECT_EQ(pointsLabel->width(),
                      QFontMetrics(pointsLabel->font()).horizontalAdvance(pointsLabel->text()));
        }
        // Hidden again because show() on a visible widget does nothing, and the next case would
        // keep the marks of this one.
        form->hide();
    }
}

// A game stopped while the list opened on request is still up: the list stays where it is
// and shows the new entry.
TEST_F(ScoreList, ShowingAnOpenListBringsItUpToDateWhereItStands) {
    host.state().mit = 250;
    host.state().punkte = 40;
    form->showList();
    ASSERT_TRUE(form->isVisible());
    // Moves the window off its centred place, so that a second centring would show up in the
    // position check.
    form->move(30, 40);
    host.state().mit = 2;
    form->liste(" Spiel abgebrochen ");
    // The window is already visible, where a plain show() would have no effect; showList() has to
    // refresh the marks itself.
    form->showList();
    EXPECT_EQ(form->pos(), QPoint(30, 40));
    EXPECT_EQ(blueRows(), std::vector<int>{2});

    // The 40 points set at the start are still there. With `mit` at 255 they now count as points
    // that ranked nowhere: the mark leaves row 2 and the label appears.
    host.state().mit = 255;
    form->showList();
    EXPECT_TRUE(blueRows().empty());
    EXPECT_TRUE(label("Label11")->isVisible());
}

TEST_F(ScoreList, ShownCentredInTheWorkAreaEveryTime) {
    // The area does not begin at 0,0, so a form that forgets to add the origin fails. The expected
    // position is 64 + 504 = 568 and 32 + 351 = 383.
    host.area = QRect(64, 32, 1856, 1048);
    form->show();
    const QPoint centre(64 + (1856 - 848) / 2, 32 + (1048 - 346) / 2);
    EXPECT_EQ(form->pos(), centre);
    // A window that was closed goes back to the centre, unlike an open one, which keeps the place
    // it was dragged to.
    form->move(100, 100);
    form->hide();
    form->show();
    EXPECT_EQ(form->pos(), centre);
}

TEST_F(ScoreList, RowsFollowTheModelAndAreFoundIgnoringCase) {
    scores::ScoreModel stored;
    stored.setText("N1", "anna.....................");
    stored.setText("s2", "hoch  ");
    // Built from a model that is already filled, so the texts must be taken over during
    // construction. The fixture's form covers the other way: it exists first and follows later
    // changes.
    TForm5 other(host, stored);
    EXPECT_EQ(other.rowLabel('N', 1)->text(), QStringLiteral("anna....................."));
    EXPECT_EQ(other.rowLabel('S', 2)->text(), QStringLiteral("hoch  "));

    model.setText("P3", "00212");
    EXPECT_EQ(form->rowLabel('p', 3)->text(), QStringLiteral("00212"));
    // The object names of the S labels differ in case, "S1" but "s2". The lookup has to find both,
    // whichever case the caller uses.
    EXPECT_EQ(form->rowLabel('S', 2), label("s2"));
    EXPECT_EQ(form->rowLabel('s', 1), label("S1"));
    // An unknown letter or a row outside 1..5 gives null, not an exception, so callers with
    // unchecked input must test the result.
    EXPECT_EQ(form->rowLabel('X', 1), nullptr);
    EXPECT_EQ(form->rowLabel('N', 6), nullptr);
    model.setText("N4", "Jörg.....................");
    // The model holds UTF-8. Read as Latin-1, the two bytes of the umlaut would turn into two
    // characters.
    EXPECT_EQ(form->rowLabel('N', 4)->text(), QString::fromUtf8("Jörg....................."));
}

// Every way of closing plays the key click and runs the game's part of closing.
TEST_F(ScoreList, ClosePictureTitleAndAnyKeyButEscapeClose) {
    struct Way {
        const char* what;
        std::function<void()> act;
    };
    const Way ways[] = {
        {"close picture",
         [&] {
             // While pressed, the picture sits one pixel further right and down; the release puts
             // it back, so the next opening finds it at 780,19.
             mouse(part("Image2"), QEvent::MouseButtonPress, {19, 19});
             EXPECT_EQ(part("Image2")->pos(), QPoint(781, 20));
             mouse(part("Image2"), QEvent::MouseButtonRelease, {19, 19});
             EXPECT_EQ(part("Image2")->pos(), QPoint(780, 19));
         }},
        {"title",
         [&] {
             mouse(part("Label7"), QEvent::MouseButtonPress, {5, 5});
             mouse(part("Label7"), QEvent::MouseButtonRelease, {5, 5});
         }},
        {"Enter", [&] { releaseKey(form.get(), Qt::Key_Return); }},
        {"a letter", [&] { releaseKey(form.get(), Qt::Key_X); }},
        {"space in a label", [&] { releaseKey(label("N2"), Qt::Key_Space); }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        // Reset for each way, since the counts are compared with exactly one click and one
        // closing.
        host.cues.clear();
        host.listClosedCalls = 0;
        form->show();
        w.act();
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(host.listClosedCalls, 1);
        // Fatal on failure, because the next lines read the first element.
        ASSERT_EQ(host.cues.size(), 1u);
        EXPECT_EQ(host.cues[0].name, "taste");
        EXPECT_EQ(host.cues[0].a, 1);
    }
    EXPECT_EQ(host.endCalls, 0);
}

TEST_F(ScoreList, EscapeEndsTheProgramWithoutAClick) {
    form->show();
    releaseKey(form.get(), Qt::Key_Escape);
    EXPECT_EQ(host.endCalls, 1);
    EXPECT_TRUE(host.cues.empty());
    EXPECT_EQ(host.listClosedCalls, 0);
}

// The game window's minimise button closes the list whether it is open or not.
TEST_F(ScoreList, CloseRequestOnAHiddenListStillReachesTheGame) {
    // Both calls below act on a window that was never shown. QWidget::close() delivers its close
    // event to hidden widgets too, so each of the two calls reaches the game once.
    ASSERT_FALSE(form->isVisible());
    form->requestClose();
    EXPECT_EQ(host.listClosedCalls, 1);
    form->close();
    EXPECT_EQ(host.listClosedCalls, 2);
}

TEST_F(ScoreList, DestroyingItWritesTheSettingsFileOnce) {
    form->show();
    form->requestClose();
    // Closing leaves the file alone; writing belongs to the destructor, so a list closed many
    // times is still written once.
    EXPECT_EQ(host.writeCalls, 0);
    form.reset();
    EXPECT_EQ(host.writeCalls, 1);
}

TEST_F(ScoreList, DraggedByBackgroundAndLabelsButNotByItsCloseControls) {
    form->show();
    const QPoint start = form->pos();
    // Presses at 5,5 and moves to 35,25, which shifts the window by 30,20. Three such drags add up
    // to 90,60.
    auto dragBy = [&](QWidget* w) {
        mouse(w, QEvent::MouseButtonPress, {5, 5});
        mouse(w, QEvent::MouseMove, {35, 25});
        mouse(w, QEvent::MouseButtonRelease, {35, 25});
    };
    dragBy(form.get());
    EXPECT_EQ(form->pos(), start + QPoint(30, 20));
    dragBy(label("N3"));
    dragBy(label("Label4"));
    EXPECT_EQ(form->pos(), start + QPoint(90, 60));
    // The work area shrinks under the open window. The next drag has to bring it back to the
    // furthest place where it still fits, 152,154.
    host.area = QRect(0, 0, 1000, 500);
    dragBy(label("Label9"));  // kept inside the work area
    EXPECT_EQ(form->pos(), QPoint(1000 - 848, 500 - 346));

    const QPoint placed = form->pos();
    mouse(part("Image2"), QEvent::MouseButtonPress, {5, 5});
    // No release follows, so this looks at dragging alone and does not set off the picture's
    // click.
    mouse(part("Image2"), QEvent::MouseMove, {-200, -100});
    EXPECT_EQ(form->pos(), placed);
}

TEST_F(ScoreList, ShowingPutsThePointerBelowTheClosePicture) {
    host.area = QRect(0, 0, 1280, 1000);
    form->show();
    // Centred in this area the form stands at 216,327, which puts the pointer at 1034,389: level
    // with the picture's right edge and 5 pixels below it.
    EXPECT_EQ(form->pointerPoint(), form->pos() + QPoint(780 + 38, 19 + 38 + 5));
}

// ---------------------------------------------------------------------------------------
// Closing the list against the real game

class ScoreListAndGame : public ScoreList {
protected:
    // The ASSERT macros leave this helper, not the test that called it. The predicate given to
    // runUntil never holds, so the run lasts for the full limit of 4000.
    void startGame() {
        ASSERT_TRUE(s.host.clickStart());
        runUntil(
            s, [] { return false; }, 4000);
        ASSERT_TRUE(s.game.state().lauf);
    }
    // Compares each interval with its normal value instead of asking whether a timer runs, so a
    // timer resumed at the wrong speed fails as well.
    bool timersRun() const {
        return s.host.interval(game::Timer::Timer1) == game::geschw1 &&
               s.host.interval(game::Timer::Timerx) == game::geschwx &&
               s.host.interval(game::Timer::Timer2) == game::geschw2 &&
               s.host.interval(game::Timer::Timerz) == game::geschwz;
    }
    // The simulated click does not open this form; the tests call this afterwards, with the title
    // the game has chosen.
    void showList() {
        form->liste(s.host.scoreListTitle());
        form->show();
    }
};

TEST_F(ScoreListAndGame, OpenedDuringAGameHaltsItAndClosingResumesIt) {
    startGame();
    ASSERT_TRUE(s.host.clickScoreList());
    EXPECT_TRUE(s.game.state().bruch);
    EXPECT_FALSE(s.host.anyTimerRunning());
    // The 250 is what later keeps the form from marking a row or showing points.
    EXPECT_EQ(s.game.state().mit, 250);
    showList();
    EXPECT_EQ(label("Label7")->text(), QStringLiteral(" Bisherige Bestenliste "));
    EXPECT_TRUE(blueRows().empty());
    EXPECT_FALSE(label("Label11")->isVisible());

    form->requestClose();
    EXPECT_FALSE(s.game.state().bruch);
    EXPECT_FALSE(s.game.state().sperre);
    EXPECT_TRUE(timersRun());
    EXPECT_TRUE(s.host.button(game::PictButton::best).enabled);
}

TEST_F(ScoreListAndGame, ClosingWhilePausedChangesNothing) {
    startGame();
    ASSERT_TRUE(s.host.clickScoreList());
    showList();
    // The game is now held twice, by the list and by the pause. Closing the list may lift its own
    // hold only, so the timers have to stay off.
    ASSERT_TRUE(s.host.clickPause());
    ASSERT_TRUE(s.game.state().pausiert);

    form->requestClose();
    EXPECT_TRUE(s.game.state().pausiert);
    EXPECT_FALSE(s.host.anyTimerRunning());
    EXPECT_FALSE(s.host.button(game::PictButton::best).enabled);

    // The list no longer holds the game: "Weiter" lets it run on.
    ASSERT_TRUE(s.host.clickPause());
    EXPECT_FALSE(s.game.state().bruch);
    EXPECT_TRUE(timersRun());
}

TEST_F(ScoreListAndGame, StoppedGameUnlocksTheStartButtonWhenTheListCloses) {
    startGame();
    ASSERT_TRUE(s.host.clickStart());  // "Stoppen"
    runUntil(
        s, [] { return false; }, 1000);
    EXPECT_TRUE(s.game.state().sperre);
    EXPECT_TRUE(s.game.state().bruch);
    // The result is ignored; the unchanged caption in the next line shows that the click had no
    // effect.
    s.host.clickStart();  // locked until the list is closed
    EXPECT_EQ(s.host.button(game::TextButton::start).text, "Neu");
    showList();
    EXPECT_EQ(label("Label7")->text(), QStringLiteral(" Spiel abgebrochen "));

    form->requestClose();
    EXPECT_FALSE(s.game.state().sperre);
    EXPECT_FALSE(s.game.state().bruch);
    EXPECT_FALSE(s.host.anyTimerRunning());  // no game runs, nothing resumes
    EXPECT_TRUE(s.host.button(game::TextButton::start).visible);
    ASSERT_TRUE(s.host.clickStart());  // "Neu" prepares the next game
    EXPECT_EQ(s.host.button(game::TextButton::start).text, "Start");
}

}  // namespace
}  // namespace zorbu::scorelist
