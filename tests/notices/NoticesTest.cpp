// The info notice, the display notice and the guide window: layout, keys, close picture,
// drag and the game's side of closing them.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QTextBrowser>
#include <QUrl>
#include <QWindow>

#include "assets/catalogue/Guide.h"
#include "controls/TPictBtn.h"
#include "notices/GuideWindow.h"
#include "notices/TForm3.h"
#include "notices/TForm4.h"
#include "tests/support/Parts.h"
#include "tests/support/SmallWindowChecks.h"
#include "tests/support/SmallWindowTestHost.h"

namespace zorbu::notices {
namespace {

using smallwindow::test::checkFrame;
using smallwindow::test::checkPlacement;
using smallwindow::test::checkTitle;
using smallwindow::test::mouse;
using smallwindow::test::Placement;
using smallwindow::test::releaseKey;
using smallwindow::test::runUntil;
using smallwindow::test::TestHost;

// ---------------------------------------------------------------------------------------
// The info notice

class InfoNotice : public ::testing::Test {
protected:
    // The form keeps working through this host, so the host must be declared first: members are
    // built in order and destroyed in reverse, which leaves the host alive for the form's whole
    // life. The alias s reaches the game session inside that same host, so what a test does to s
    // is what the form's calls act on.
    TestHost host;
    TForm3 form{host};
    sim::SimSession& s = host.session;
};

TEST_F(InfoNotice, LayoutFrameAndTitle) {
    EXPECT_EQ(form.size(), QSize(332, 170));
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Zorbu 3"));
    for (const Placement& l :
         {Placement{"Label4", {72, 24, 177, 32}}, Placement{"Image1", {29, 72, 48, 48}},
          Placement{"Image2", {272, 72, 38, 38}}}) {
        checkPlacement(form, l);
    }
    checkFrame(form);
    checkTitle(form, 100);
}

TEST_F(InfoNotice, MessageIsWrappedInsideItsBox) {
    auto* label = form.findChild<QLabel*>(QStringLiteral("Label2"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Die INFO-Datei wurde nicht gefunden!"));
    EXPECT_TRUE(label->wordWrap());
    // The designed box 83, 72, 166 x 78, grown about its middle when the three lines need it.
    EXPECT_EQ(label->x(), 83);
    EXPECT_EQ(label->width(), 166);
    // The text wrapped at the label's own width must fit its height, or the last line would be cut
    // off.
    EXPECT_LE(label->heightForWidth(label->width()), label->height());
    EXPECT_LE(label->height(), 78 + 4);
    // The middle has to stay at 72 + 78 / 2 = 111 however much the label grew. The tolerance takes
    // up the half pixel of an odd height: 81 pixels from y = 70 give a middle of 110.5.
    EXPECT_NEAR(label->y() + label->height() / 2.0, 72 + 39, 1.0);
}

TEST_F(InfoNotice, ShowCentresAndPlaysTheErrorCue) {
    // The area does not begin at 0, 0, so centring that forgets its offset fails: x is 40 + 334 =
    // 374 and y is 30 + 265 = 295.
    host.area = QRect(40, 30, 1000, 700);
    form.show();
    EXPECT_EQ(form.pos(), QPoint(40 + (1000 - 332) / 2, 30 + (700 - 170) / 2));
    // Asserted rather than expected, because the lines below index the first cue and would read
    // past the end of an empty list.
    ASSERT_EQ(host.cues.size(), 1u);
    EXPECT_EQ(host.cues[0].name, "error");
    EXPECT_EQ(host.cues[0].a, 1);
    EXPECT_FALSE(host.cues[0].k);
}

TEST_F(InfoNotice, StaysWithTheWindowThatShowedIt) {
    // The desktop lists a dialog transient for another window under that window only.
    QWidget start, gameWindow;
    start.show();
    gameWindow.show();
    // One form is shown for two openers in turn, so the link must be set anew at every show; one
    // fixed at the first show would still name the start window in the second round.
    for (QWidget* opener : {&start, &gameWindow}) {
        host.openerWindow = opener;
        form.show();
        ASSERT_NE(form.windowHandle(), nullptr);
        EXPECT_EQ(form.windowHandle()->transientParent(), opener->windowHandle());
        EXPECT_EQ(form.windowType(), Qt::Dialog);
        // Hides the notice again, so that the next round is a real show and not a call on a window
        // already visible.
        form.requestClose();
    }
}

TEST_F(InfoNotice, OnlyEscapeDoesAnythingAndItEndsTheProgram) {
    form.show();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_A}) {
        releaseKey(&form, key);
    }
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(host.endCalls, 0);
    EXPECT_EQ(host.wiederCalls, 0);
    releaseKey(&form, Qt::Key_Escape);
    EXPECT_EQ(host.endCalls, 1);
}

TEST_F(InfoNotice, ClosePictureShowsItsPressAndClosesAfterTheWait) {
    form.show();
    auto* image2 = form.findChild<QWidget*>(QStringLiteral("Image2"));
    ASSERT_NE(image2, nullptr);
    mouse(image2, QEvent::MouseButtonPress, {10, 10});
    // Pressed, the picture sits one pixel right and down of its place at 272, 72; the release has
    // to bring it back.
    EXPECT_EQ(image2->pos(), QPoint(273, 73));
    EXPECT_EQ(host.cues.size(), 1u);  // only the "error" of showing

    QElapsedTimer clock;
    clock.start();
    // The wait runs inside the handling of the release, so this call returns only after it. That
    // is why the time is read straight afterwards and the closed form can be checked without
    // running an event loop.
    mouse(image2, QEvent::MouseButtonRelease, {10, 10});
    EXPECT_GE(clock.elapsed(), 100);
    EXPECT_EQ(image2->pos(), QPoint(272, 72));
    ASSERT_EQ(host.cues.size(), 2u);
    EXPECT_EQ(host.cues[1].name, "taste");
    EXPECT_EQ(host.cues[1].a, 1);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(host.wiederCalls, 1);
    EXPECT_EQ(host.endCalls, 0);
}

// The game window stops the game before it shows the notice; closing the notice resumes a
// running game but leaves a paused one paused.
TEST_F(InfoNotice, ShownFromTheGameStopsItAndClosingResumesIt) {
    s.host.clickStart();
    // The condition never holds, so the run goes on to its limit of 3000. The assertion below then
    // makes sure a game is really running; otherwise there would be nothing to resume.
    runUntil(
        s, [] { return false; }, 3000);
    ASSERT_TRUE(s.game.state().lauf);

    s.game.stoppen();
    form.show();
    EXPECT_FALSE(s.host.anyTimerRunning());

    form.requestClose();
    EXPECT_FALSE(form.isVisible());
    // Stopping set the timers to 0, so each of these four must get back its own interval. Asking
    // merely whether some timer runs would miss one that was forgotten or given another's speed.
    EXPECT_EQ(s.host.interval(game::Timer::Timer1), game::geschw1);
    EXPECT_EQ(s.host.interval(game::Timer::Timerx), game::geschwx);
    EXPECT_EQ(s.host.interval(game::Timer::Timer2), game::geschw2);
    EXPECT_EQ(s.host.interval(game::Timer::Timerz), game::geschwz);
    EXPECT_FALSE(s.game.state().vorbei);
}

TEST_F(InfoNotice, ClosingWhilePausedLeavesTheGamePaused) {
    s.host.clickStart();
    runUntil(
        s, [] { return false; }, 3000);
    ASSERT_TRUE(s.host.clickPause());
    ASSERT_TRUE(s.game.state().pausiert);

    // The game is stopped on top of its pause, so the paused state must outlast both this call and
    // the resume on closing. The timers cannot tell the two cases apart, as they stand still in
    // both.
    s.game.stoppen();
    form.show();
    form.requestClose();
    EXPECT_TRUE(s.game.state().pausiert);
    EXPECT_FALSE(s.host.anyTimerRunning());
}

// The game window closes the notice on every activation, also when it is hidden: each time
// the game is resumed.
TEST_F(InfoNotice, ClosingAHiddenNoticeStillResumes) {
    ASSERT_FALSE(form.isVisible());
    // The form was never shown, so the resume must not hang on its being visible, and two requests
    // must count as two.
    form.requestClose();
    form.requestClose();
    EXPECT_EQ(host.wiederCalls, 2);
}

// The guide shown where no viewer can show the info document: the generated guide's text
// with its picture, in the small windows' look; closing resumes the game, Escape ends.
TEST(GuideWindow, ShowsTheGeneratedGuideAndClosesLikeTheNotice) {
    TestHost host;
    GuideWindow guide(host);
    EXPECT_EQ(guide.size(), QSize(GuideWindow::kWidth, GuideWindow::kHeight));
    EXPECT_TRUE(guide.windowFlags() & Qt::FramelessWindowHint);
    checkFrame(guide);
    const QString text = test::partOf<QTextBrowser>(guide, "Text").toPlainText();
    for (const char* passage :
         {"Spielanleitung", "Treffer und Fehlschüsse", "Viel Spaß mit Zorbu 3!"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(passage))) << passage;
    // The picture is looked up in the text's document under the guide's own address for it. A
    // missing one comes back as an empty variant, which turns into a null image and fails the
    // check below.
    const QVariant picture = test::partOf<QTextBrowser>(guide, "Text")
                                 .document()
                                 ->resource(QTextDocument::ImageResource,
                                            QUrl(QString::fromLatin1(assets::kGuidePicture)));
    EXPECT_FALSE(picture.value<QImage>().isNull());

    guide.show();
    EXPECT_EQ(guide.geometry().center(), host.area.center());
    releaseKey(&guide, Qt::Key_Return);
    EXPECT_TRUE(guide.isVisible());
    guide.requestClose();
    EXPECT_EQ(host.wiederCalls, 1);
    // Shown again after being closed: the same guide must serve a second time and still answer
    // Escape.
    guide.show();
    releaseKey(&guide, Qt::Key_Escape);
    EXPECT_EQ(host.endCalls, 1);
}

TEST_F(InfoNotice, DraggedByItsTextAndPictureButNotByItsTitle) {
    form.show();
    const QPoint start = form.pos();
    // Presses at 5, 5 inside the named part and moves to 25, 15, so a part that drags the form
    // shifts it by 20, 10.
    auto dragBy = [&](const char* name) {
        auto* w = form.findChild<QWidget*>(QString::fromLatin1(name));
        mouse(w, QEvent::MouseButtonPress, {5, 5});
        mouse(w, QEvent::MouseMove, {25, 15});
        mouse(w, QEvent::MouseButtonRelease, {25, 15});
    };
    dragBy("Label4");
    EXPECT_EQ(form.pos(), start);
    dragBy("Label2");
    EXPECT_EQ(form.pos(), start + QPoint(20, 10));
    dragBy("Image1");
    // Positions are compared with the first one, so the two successful drags add up to 40, 20.
    EXPECT_EQ(form.pos(), start + QPoint(40, 20));
    // The drag state belongs to the host, not the form; a drag left open by a release would still
    // be seen here.
    EXPECT_FALSE(host.drag().isdown());
}

// ---------------------------------------------------------------------------------------
// The display notice

class DisplayNotice : public ::testing::Test {
protected:
    TestHost host;
    TForm4 form{host};
};

TEST_F(DisplayNotice, LayoutFrameTitleAndMessage) {
    EXPECT_EQ(form.size(), QSize(508, 243));
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    for (const Placement& l :
         {Placement{"Label4", {132, 16, 238, 42}}, Placement{"Image1", {21, 16, 48, 48}},
          Placement{"Label5", {81, 80, 0, 0}}, Placement{"Label1", {81, 107, 0, 0}},
          Placement{"Label2", {81, 153, 0, 0}}, Placement{"Label3", {81, 185, 0, 0}},
          Placement{"aus", {444, 18, 40, 40}}}) {
        checkPlacement(form, l);
    }
    // One message in four lines, top to bottom, inside the frame.
    const char* lines[][2] = {{"Label5", "Die Bildschirmeinstellung"},
                              {"Label1", "wurde geändert."},
                              {"Label2", "Das Programm muss leider"},
                              {"Label3", "beendet werden!"}};
    // Starting from 0, the first line must lie below the top edge and every later one strictly
    // below the line before it.
    int previousTop = 0;
    for (const auto& z : lines) {
        auto* label = form.findChild<QLabel*>(QString::fromLatin1(z[0]));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(z[1]));
        EXPECT_GT(label->y(), previousTop) << z[0];
        // QRect's right edge is the last column inside the label, so with a width of 508 it may
        // reach 501, leaving columns 502 to 507 free for the frame. The bottom edge keeps the same
        // six pixels.
        EXPECT_LE(label->geometry().right(), form.width() - 7) << z[0];
        EXPECT_LE(label->geometry().bottom(), form.height() - 7) << z[0];
        previousTop = label->y();
    }
    checkFrame(form);
    checkTitle(form, 100);
}

TEST_F(DisplayNotice, ShowCentresWithoutACue) {
    host.area = QRect(0, 0, 1920, 1050);
    form.show();
    // The height difference is odd: 1050 - 243 = 807, which integer division halves to 403.
    EXPECT_EQ(form.pos(), QPoint((1920 - 508) / 2, (1050 - 243) / 2));
    EXPECT_TRUE(host.cues.empty());
}

// The host merely counts the requests to end, so one form can go through all three ways; the count
// must rise by exactly one for each.
TEST_F(DisplayNotice, EscapeTheExitButtonAndACloseRequestEndTheProgram) {
    form.show();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Q})
        releaseKey(&form, key);
    EXPECT_EQ(host.endCalls, 0);

    releaseKey(&form, Qt::Key_Escape);
    EXPECT_EQ(host.endCalls, 1);

    controls::TPictBtn& aus = test::partOf<controls::TPictBtn>(form, "aus");
    mouse(&aus, QEvent::MouseButtonPress, {20, 20});
    mouse(&aus, QEvent::MouseButtonRelease, {20, 20});
    EXPECT_EQ(host.endCalls, 2);

    // QWidget::close sends a close event, as the window system does when it asks a window to
    // close, so this covers the way that passes neither key nor button.
    form.close();
    EXPECT_EQ(host.endCalls, 3);
}

TEST_F(DisplayNotice, ExitButtonKeepsTheKeysOfItsWindow) {
    form.show();
    // The key is sent to the button, as happens when the button has the focus. It must travel on
    // to the form and count once, not be swallowed and not be handled in both places.
    releaseKey(&test::partOf<controls::TPictBtn>(form, "aus"), Qt::Key_Escape);
    EXPECT_EQ(host.endCalls, 1);
}

TEST_F(DisplayNotice, CannotBeMoved) {
    form.show();
    const QPoint start = form.pos();
    for (const char* name : {"Label5", "Label4", "Image1"}) {
        auto* w = form.findChild<QWidget*>(QString::fromLatin1(name));
        mouse(w, QEvent::MouseButtonPress, {5, 5});
        mouse(w, QEvent::MouseMove, {60, 40});
        mouse(w, QEvent::MouseButtonRelease, {60, 40});
    }
    // The bare background is tried as well. No release follows, so the last check looks at the
    // drag state with the button still down: the press itself must not have begun a drag.
    mouse(&form, QEvent::MouseButtonPress, {300, 220});
    mouse(&form, QEvent::MouseMove, {200, 120});
    EXPECT_EQ(form.pos(), start);
    EXPECT_FALSE(host.drag().isdown());
}

}  // namespace
}  // namespace zorbu::notices
