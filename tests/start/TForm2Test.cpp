// The start window on a virtual clock: animation, commands, difficulty, sound and clock.
#include <gtest/gtest.h>

#include <QBackingStore>
#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>

#include "assets/Assets.h"
#include "start/TForm2.h"
#include "tests/start/FakeStartServices.h"
#include "tests/support/Parts.h"

namespace zorbu::start {
namespace {

using test::part;

using testing::FakeStartServices;

// Timer1 starts when FormShow's 300 ms wait is over; ball ticks come every 10 ms from
// there, 34 per ball, then the title ticks every 30 ms.
constexpr std::uint64_t kTimer1Start = 300;
// Ball ticks are counted from 1 across all three balls: kBallTick(1) is 310, the first ball ends
// at kBallTick(34) = 640 and the last at kBallTick(102) = 1320.
constexpr std::uint64_t kBallTick(int k) {
    return kTimer1Start + 10 * static_cast<std::uint64_t>(k);
}
// Title ticks count from the last ball tick, where the timer changes to 30 ms: the first letter is
// due at 1320 + 30 = 1350, the eighth at 1560.
constexpr std::uint64_t kTitleTick(int i) {
    return kBallTick(102) + 30 * static_cast<std::uint64_t>(i);
}

// Every test gets a fresh clock, fake and form. SetUp does not show the form, so a test can first
// set what the fake answers, such as env.stored, before show() asks for it.
class StartWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Away from the origin, a position relative to the form cannot pass for a screen position,
        // as in the check of the cursor.
        form = std::make_unique<TForm2>(env, &loop);
        form->move(100, 50);
    }
    // The fake's pause runs the virtual clock inside show(), so the 300 ms wait is already over
    // when this returns.
    void showForm() { form->show(); }
    void runUntil(std::uint64_t t) { loop.runUntil(t); }

    // The time of the slide tick that ends the animation, and the title's left edge then.
    std::pair<std::uint64_t, int> slideEnd() const {
        // The width of the text depends on the font, so the probe measures the first eight letters
        // in Label1's own font instead of relying on a fixed number.
        QLabel probe(QString::fromLatin1(TForm2::txt.data(), 8));
        probe.setFont(part<QLabel>(*form, "Label1")->font());
        probe.adjustSize();
        int x = 378 - probe.width();
        int tick = 8;
        // Typing leaves the title's right edge at 378; from tick 9 on, each tick moves it 8 pixels
        // left until its left edge is below 257. With a width of 100 the edge goes from 278 to
        // 270, 262 and 254 at tick 11, which gives 1320 + 330 = 1650 and 254. The body runs at
        // least once, so a very wide title still makes one step.
        do {
            x -= 8;
            ++tick;
        } while (x >= 257);
        return {kTitleTick(tick), x};
    }

    // A left click where the player would click: the part lying on top there gets it.
    QWidget* clickAt(QPoint p) {
        // Null where no part lies at p. Nothing is clicked then, and a caller that ignores the
        // result notices it only by the missing effect.
        QWidget* w = form->childAt(p);
        if (!w) return nullptr;
        // Mapped once, before the press, because a press may shift the part by a pixel; both
        // events use the same local point.
        const QPoint local = w->mapFrom(form.get(), p);
        QTest::mousePress(w, Qt::LeftButton, {}, local);
        QTest::mouseRelease(w, Qt::LeftButton, {}, local);
        return w;
    }

    // The order of these members matters: env keeps a reference to loop, and form is built on
    // both. Destruction runs in reverse, so form goes first.
    platform::SimEventLoop loop;
    FakeStartServices env{loop};
    std::unique_ptr<TForm2> form;
};

TEST_F(StartWindow, ShowingReadsTheFileThenWaitsAndStartsTheTimers) {
    // Sound off and a difficulty outside 1 to 3.
    env.stored = {false, 7};
    showForm();
    // ASSERT, because the indexing below would read past the end of a shorter log.
    ASSERT_GE(env.log.size(), 3u);
    EXPECT_EQ(env.log[0], "lesen");
    EXPECT_EQ(env.log[1], "wave start 0");
    EXPECT_EQ(env.log[2], "pause 300");
    // An unknown difficulty counts as the highest and is kept as it is.
    EXPECT_EQ(env.z.stufe, 7);
    EXPECT_EQ(env.z.st, 2);
    EXPECT_EQ(env.z.stufenstring, "  hoch  ");
    EXPECT_FALSE(env.z.ton);
    EXPECT_EQ(part<QLabel>(*form, "Label4")->text(), QStringLiteral("  hoch  "));
    EXPECT_TRUE(part<StartPicture>(*form, "dreir")->isVisibleTo(form.get()));
    EXPECT_EQ(part<StartPicture>(*form, "Image3")->picture(), assets::picture("lgo"));
    EXPECT_EQ(form->timer1(), 10u);
    EXPECT_EQ(form->timer2(), 1000u);
    EXPECT_EQ(form->timerp(), 0u);
    // The form stands at (100, 50), so the pointer is expected at (535, 230) on the screen.
    EXPECT_EQ(QCursor::pos(), form->pos() + QPoint(435, 180));
}

TEST_F(StartWindow, WindowIsClippedToTheEllipse) {
    showForm();
    EXPECT_EQ(form->size(), QSize(500, 501));
    // The rectangle covers x from 2 to 497 and y from 2 to 498. The points below probe just inside
    // and outside its edges, and two of its corners, which the ellipse leaves out.
    EXPECT_EQ(form->mask(), QRegion(QRect(2, 2, 496, 497), QRegion::Ellipse));
    const QRegion m = form->mask();
    EXPECT_TRUE(m.contains(QPoint(250, 250)));
    EXPECT_TRUE(m.contains(QPoint(3, 250)));
    EXPECT_FALSE(m.contains(QPoint(1, 250)));
    EXPECT_FALSE(m.contains(QPoint(2, 2)));
    EXPECT_FALSE(m.contains(QPoint(497, 498)));
    EXPECT_TRUE(m.contains(QPoint(250, 497)));
    EXPECT_FALSE(m.contains(QPoint(250, 499)));
}

// A ball starts at x = 347 and moves 11 pixels per tick: 347 - 11 = 336 after one tick, 347 - 33 *
// 11 = -16 after 33 and -27 after 34. The next ball makes its first move one tick later, so tick
// 35 puts the red one at 336.
TEST_F(StartWindow, BallsRollOneAfterAnother) {
    showForm();
    struct Case {
        std::uint64_t time;
        const char* ball;
        int x;
        bool visible;
    };
    const Case cases[] = {
        {kBallTick(1) - 1, "gelb", 347, false},  // before the first tick
        {kBallTick(1), "gelb", 336, true},      {kBallTick(33), "gelb", -16, true},
        {kBallTick(34), "gelb", -27, true},  // rolled out; it stays there
        {kBallTick(34), "rot", 347, false},  // the next one waits at the start
        {kBallTick(35), "rot", 336, true},      {kBallTick(68), "rot", -27, true},
        {kBallTick(69), "blau", 336, true},     {kBallTick(102), "blau", -27, true},
    };
    for (const Case& f : cases) {
        // The cases are listed in order of time, as one clock runs through all of them. The two at
        // tick 34 look at different balls at the same moment.
        runUntil(f.time);
        const StartPicture* ball = std::string(f.ball) == "gelb" ? part<StartPicture>(*form, "gelb")
                                   : std::string(f.ball) == "rot"
                                       ? part<StartPicture>(*form, "rot")
                                       : part<StartPicture>(*form, "blau");
        SCOPED_TRACE(std::string(f.ball) + " at " + std::to_string(f.time));
        EXPECT_EQ(ball->pos(), QPoint(f.x, 160));
        EXPECT_EQ(ball->isVisibleTo(form.get()), f.visible);
    }
    // One asynchronous roll cue per ball, and the title begins.
    EXPECT_EQ(env.startingWith("wave kg3").size(), 3u);
    // The same count as for the shorter prefix, so no cue with 0 has been played yet; that one
    // comes with the first letter, a tick later.
    EXPECT_EQ(env.startingWith("wave kg3 1").size(), 3u);
    EXPECT_TRUE(form->typing());
    EXPECT_EQ(form->lb(), 1);
    // The interval changes within the last ball tick itself, which is why kTitleTick counts from
    // there.
    EXPECT_EQ(form->timer1(), 30u);
}

TEST_F(StartWindow, TitleIsTypedOutOfTheNozzle) {
    showForm();
    runUntil(kBallTick(102));
    const std::string txt(TForm2::txt);
    for (int i = 1; i <= 8; ++i) {
        runUntil(kTitleTick(i));
        SCOPED_TRACE(i);
        EXPECT_EQ(part<QLabel>(*form, "Label1")->text().toStdString(),
                  txt.substr(0, static_cast<std::size_t>(i)));
        // The label must be resized and moved with each letter: as the text grows, its left edge
        // goes left.
        EXPECT_EQ(part<QLabel>(*form, "Label1")->x() + part<QLabel>(*form, "Label1")->width(),
                  378);  // right edge fixed
        EXPECT_EQ(part<QLabel>(*form, "Label1")->y(), 159);
    }
    EXPECT_EQ(form->lb(), 9);
    // The typing cue is heard once, synchronously, at the first letter.
    EXPECT_EQ(env.startingWith("wave kg3 0").size(), 1u);
}

// The parameter is whether the game window is already visible when the start window comes up.
class AnimationEnd : public StartWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(AnimationEnd, TitleSlidesIntoPlaceAndTheContinueButtonComesUp) {
    env.gameVisible = GetParam();
    showForm();
    const auto [end, x] = slideEnd();
    // One millisecond before the last slide tick, the continue button and its glow must still be
    // hidden.
    runUntil(end - 1);
    EXPECT_FALSE(part<StartPicture>(*form, "wei")->isVisibleTo(form.get()));
    EXPECT_FALSE(part<StartPicture>(*form, "glow")->isVisibleTo(form.get()));
    runUntil(end + 100);
    EXPECT_EQ(part<QLabel>(*form, "Label1")->x(), x);
    EXPECT_LT(part<QLabel>(*form, "Label1")->x(), 257);
    EXPECT_EQ(form->timer1(), 0u);
    EXPECT_TRUE(part<StartPicture>(*form, "wei")->isVisibleTo(form.get()));
    EXPECT_TRUE(part<StartPicture>(*form, "glow")->isVisibleTo(form.get()));
    EXPECT_EQ(part<StartPicture>(*form, "glow")->pos(), QPoint(290, 389));
    EXPECT_TRUE(part<QLabel>(*form, "Label3")->isVisibleTo(form.get()));
    // The text follows the time of day, so only its form is checked here; the Clock test checks
    // the values.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                    .match(part<QLabel>(*form, "Label3")->text())
                    .hasMatch());
    EXPECT_EQ(part<QLabel>(*form, "Label3")->pos(), QPoint(214, 250));
    // The cue belongs to a start with the game window still hidden; when that window is visible,
    // it must not be heard at all.
    EXPECT_EQ(env.startingWith("wave neu").size(), GetParam() ? 0u : 1u);
    if (!GetParam()) {
        EXPECT_TRUE(env.has("wave neu 1"));
    }
    // Nothing moves any more.
    runUntil(end + 2000);
    EXPECT_EQ(part<QLabel>(*form, "Label1")->x(), x);
}

INSTANTIATE_TEST_SUITE_P(GameWindow, AnimationEnd, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "visible" : "hidden"; });

TEST_F(StartWindow, EnterWhileTheBallsRollStopsThemAndContinues) {
    showForm();
    // Time 700 is the red ball's sixth tick, so it stands at 347 - 66 = 281.
    runUntil(kBallTick(40));  // the red ball is on its way
    const QPoint where = part<StartPicture>(*form, "rot")->pos();
    env.log.clear();
    QTest::keyRelease(form.get(), Qt::Key_Return);
    // The whole log is compared, so the order counts and no ball cue may slip in. The difficulty 2
    // and the sound that leads to the 150 ms pause come from the fake's default settings.
    const std::vector<std::string> expected = {"tastet 0",     "makebrett 2", "reseedRandom",
                                               "wave print 1", "pause 150",   "showGameWindow"};
    EXPECT_EQ(env.log, expected);
    EXPECT_FALSE(form->isEnabled());
    EXPECT_EQ(form->timer1(), 0u);
    EXPECT_EQ(form->timer2(), 0u);
    // The clock also ran on during the 150 ms pause. The ball stays where it was only if Timer1
    // was stopped before that pause.
    runUntil(kTitleTick(40));
    EXPECT_EQ(part<StartPicture>(*form, "rot")->pos(), where);
    EXPECT_FALSE(part<StartPicture>(*form, "blau")->isVisibleTo(form.get()));
    EXPECT_TRUE(part<QLabel>(*form, "Label1")->text().isEmpty());
}

TEST_F(StartWindow, ContinueWithTheSoundOffDoesNotWait) {
    env.stored = {false, 1};
    showForm();
    env.log.clear();
    // Called directly, without key or button. Compared with the test above, only the pause drops
    // out; the board and the game window still come.
    form->weiter();
    EXPECT_FALSE(env.has("pause 150"));
    EXPECT_TRUE(env.has("makebrett 1"));
    EXPECT_TRUE(env.has("showGameWindow"));
}

TEST_F(StartWindow, EscapeEndsTheProgramWithoutTheExitCue) {
    showForm();
    env.log.clear();
    // The command hangs on the release of the key. An exact log of one entry also rules out a key
    // sound or a pause before the end.
    QTest::keyRelease(form.get(), Qt::Key_Escape);
    EXPECT_EQ(env.log, std::vector<std::string>{"endProgram"});
}

TEST_F(StartWindow, TheDesktopsCloseEndsTheProgramAsEscapeDoes) {
    showForm();
    env.log.clear();
    // close() returns false when the window refuses the close event: the window does not close
    // itself but leaves the end to endProgram.
    EXPECT_FALSE(form->close());
    EXPECT_EQ(env.log, std::vector<std::string>{"endProgram"});
}

TEST_F(StartWindow, ExitPlaysItsCueToTheEndBeforeTheProgramEnds) {
    showForm();
    env.log.clear();
    clickAt(QPoint(450, 300));
    const std::vector<std::string> expected = {"pause 120", "tastet 0", "wave beg 0", "endProgram"};
    // The 120 ms pause lets the balls roll on, and their first cue falls into it at 310, so the
    // title cues are filtered out before the comparison.
    EXPECT_EQ(env.withoutTitleCues(), expected);
    EXPECT_EQ(part<StartPicture>(*form, "aus")->pos(), QPoint(430, 280));
}

TEST_F(StartWindow, ClickOnTheCurrentMarkerDoesNothing) {
    showForm();  // difficulty 2 from the file
    ASSERT_TRUE(part<StartPicture>(*form, "zweir")->isVisibleTo(form.get()));
    env.log.clear();
    QWidget* hit = form->childAt(QPoint(169, 374));
    EXPECT_EQ(hit, part<StartPicture>(*form, "zweir"));  // the marker lies over its disc
    QTest::mousePress(hit, Qt::LeftButton, {}, QPoint(19, 19));
    // Checked between press and release: unlike a green disc, the marker does not even give way by
    // a pixel.
    EXPECT_EQ(part<StartPicture>(*form, "zweir")->pos(), QPoint(150, 355));
    QTest::mouseRelease(hit, Qt::LeftButton, {}, QPoint(19, 19));
    EXPECT_TRUE(env.log.empty());
    EXPECT_EQ(env.z.stufe, 2);
    EXPECT_EQ(part<StartPicture>(*form, "zweir")->pos(), QPoint(150, 355));
}

TEST_F(StartWindow, GreenDiscSelectsItsDifficulty) {
    showForm();
    struct Case {
        QPoint where;
        int stufe;
        const char* text;
        int st;
    };
    // The order matters. The file's difficulty is 2, so going through 1, 3 and 2 makes each click
    // hit a disc that is not covered by its marker. Starting with 2 would hit the marker, which
    // does not react.
    const Case cases[] = {{{119, 374}, 1, "niedrig", 4},
                          {{219, 374}, 3, "  hoch  ", 2},
                          {{169, 374}, 2, " mittel ", 3}};
    for (const Case& f : cases) {
        SCOPED_TRACE(f.stufe);
        env.log.clear();
        QWidget* disc = form->childAt(f.where);
        const QPoint before = disc->pos();
        QTest::mousePress(disc, Qt::LeftButton, {}, QPoint(19, 19));
        EXPECT_EQ(disc->pos(), before + QPoint(1, 1));
        QTest::mouseRelease(disc, Qt::LeftButton, {}, QPoint(19, 19));
        EXPECT_EQ(disc->pos(), before);
        EXPECT_EQ(env.log, std::vector<std::string>{"tastet 1"});
        EXPECT_EQ(env.z.stufe, f.stufe);
        EXPECT_EQ(env.z.st, f.st);
        EXPECT_EQ(env.z.stufenstring, f.text);
        EXPECT_EQ(part<QLabel>(*form, "Label4")->text().toStdString(), f.text);
        EXPECT_EQ(part<StartPicture>(*form, "einsr")->isVisibleTo(form.get()), f.stufe == 1);
        EXPECT_EQ(part<StartPicture>(*form, "zweir")->isVisibleTo(form.get()), f.stufe == 2);
        EXPECT_EQ(part<StartPicture>(*form, "dreir")->isVisibleTo(form.get()), f.stufe == 3);
        // The marker now lies over the disc just clicked, so a further click there would do
        // nothing.
        EXPECT_EQ(form->childAt(f.where), f.stufe == 1   ? part<StartPicture>(*form, "einsr")
                                          : f.stufe == 2 ? part<StartPicture>(*form, "zweir")
                                                         : part<StartPicture>(*form, "dreir"));
    }
}

// The name becomes part of the test's name, so it may hold only letters and digits. The point is
// in form coordinates, and the effect must equal a whole log entry, not just its beginning.
struct Command {
    const char* name;
    QPoint where;
    const char* effect;  // what the release did
};

class GlowGone : public StartWindow, public ::testing::WithParamInterface<Command> {};

TEST_P(GlowGone, GlowIsHiddenForGoodByTheCommand) {
    showForm();
    const std::uint64_t end = slideEnd().first;
    runUntil(end + 100);
    // Without a visible glow to begin with, the checks below would pass without testing anything.
    ASSERT_TRUE(part<StartPicture>(*form, "glow")->isVisibleTo(form.get()));
    clickAt(GetParam().where);
    EXPECT_TRUE(env.has(GetParam().effect));
    EXPECT_FALSE(part<StartPicture>(*form, "glow")->isVisibleTo(form.get()));
    runUntil(end + 5000);
    EXPECT_FALSE(part<StartPicture>(*form, "glow")->isVisibleTo(form.get()));
}

INSTANTIATE_TEST_SUITE_P(Commands, GlowGone,
                         ::testing::Values(Command{"min", {426, 346}, "minimise"},
                                           Command{"ifo", {380, 380}, "Info"},
                                           Command{"wei", {334, 434}, "showGameWindow"}),
                         [](const auto& param) { return std::string(param.param.name); });

// At time 400 the glow has not been shown yet, so hiding it is not enough: the form must remember
// the command until the animation ends. The visible continue button proves that the animation did
// run to its end.
TEST_F(StartWindow, GlowPressedAwayDuringTheAnimationDoesNotComeBack) {
    showForm();
    runUntil(kBallTick(10));
    clickAt(QPoint(426, 346));  // minimise
    runUntil(slideEnd().first + 1000);
    EXPECT_TRUE(part<StartPicture>(*form, "wei")->isVisibleTo(form.get()));
    EXPECT_FALSE(part<StartPicture>(*form, "glow")->isVisibleTo(form.get()));
}

// The parameter is what the fake's Info() returns: whether the document opened.
class InfoFromStart : public StartWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(InfoFromStart, OnlyAFailureShowsTheNotice) {
    env.infoOpens = GetParam();
    showForm();
    env.log.clear();
    // The part lies at (368, 372), so the click lands at (20, 20) inside it. As with the exit
    // button, ball cues sound during the pause and are filtered out.
    clickAt(QPoint(388, 392));
    std::vector<std::string> expected = {"tastet 1", "pause 100", "Info"};
    if (!GetParam()) expected.push_back("showInfoNotice");
    EXPECT_EQ(env.withoutTitleCues(), expected);  // and no game is stopped: none runs yet
    EXPECT_EQ(part<StartPicture>(*form, "ifo")->pos(), QPoint(368, 372));
}

INSTANTIATE_TEST_SUITE_P(Document, InfoFromStart, ::testing::Values(true, false),
                         [](const auto& param) { return param.param ? "opened" : "missing"; });

TEST_F(StartWindow, PointerResetComesOneSecondAfterTheInfoDocument) {
    showForm();
    // A single shot: it fires after exactly 1000 ms, stops itself and must not fire again in the
    // following four seconds.
    form->startTimerp();
    const std::uint64_t now = loop.now();
    runUntil(now + 999);
    EXPECT_FALSE(env.has("resetPointer"));
    runUntil(now + 1000);
    EXPECT_EQ(env.startingWith("resetPointer").size(), 1u);
    EXPECT_EQ(form->timerp(), 0u);
    runUntil(now + 5000);
    EXPECT_EQ(env.startingWith("resetPointer").size(), 1u);
}

TEST_F(StartWindow, SoundSwitchGoesToTheGameWindow) {
    showForm();
    env.log.clear();
    QTest::mousePress(part<StartPicture>(*form, "Image3"), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(part<StartPicture>(*form, "Image3")->pos(), QPoint(439, 225));
    QTest::mouseRelease(part<StartPicture>(*form, "Image3"), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(part<StartPicture>(*form, "Image3")->pos(), QPoint(438, 224));
    // The start window only passes the click on. Its picture is set from outside, through
    // setSoundPicture below.
    EXPECT_EQ(env.log, std::vector<std::string>{"einstellen 1"});
    form->setSoundPicture(assets::picture("lgo"));
    EXPECT_EQ(part<StartPicture>(*form, "Image3")->picture(), assets::picture("lgo"));
}

TEST_F(StartWindow, DragSurfacesMoveTheStartWindow) {
    showForm();
    for (QWidget* surface : std::initializer_list<QWidget*>{
             part<StartPicture>(*form, "Image1"), part<QLabel>(*form, "Label2"),
             part<QLabel>(*form, "Label5"), part<StartPicture>(*form, "Image2")}) {
        env.log.clear();
        // Cleared in each round, so that the pointer left by the previous surface cannot satisfy
        // the check. What is dragged is the form, not the surface that was pressed.
        env.dragged = nullptr;
        QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(env.log, (std::vector<std::string>{"festlegen", "release"}));
        EXPECT_EQ(env.dragged, form.get());
    }
}

TEST_F(StartWindow, TheLeftButtonDragsAlsoOnTheSecondPressOfADoubleClick) {
    showForm();
    QWidget* surface = part<StartPicture>(*form, "Image1");
    env.log.clear();
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(5, 5));
    const QPointF inside(5, 5);
    // Qt delivers the second press of a double click as its own event type instead of a normal
    // press, so it is built by hand here.
    QMouseEvent secondPress(QEvent::MouseButtonDblClick, inside, surface->mapToGlobal(inside),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &secondPress);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(env.log, (std::vector<std::string>{"festlegen", "release", "festlegen", "release"}));
    env.log.clear();
    QTest::mousePress(surface, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(surface, Qt::RightButton, {}, QPoint(5, 5));
    // A right button's release still reaches release(), but without festlegen before it.
    EXPECT_EQ(env.log, std::vector<std::string>{"release"}) << "no drag begins";
}

TEST_F(StartWindow, DisplayChangeEndsTheProgramThroughTheNotice) {
    showForm();
    runUntil(kBallTick(5));
    env.log.clear();
    form->WMDisplayChange();
    // The game stops first, and the notice comes last. The fake then reports the notice as
    // visible, which is what makes the second call below end the program.
    const std::vector<std::string> expected = {"stoppen", "gameWindowZeroWidth",
                                               "showDisplayNotice"};
    EXPECT_EQ(env.log, expected);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->timer1(), 0u);
    EXPECT_EQ(form->timer2(), 0u);
    // A second change while the notice shows ends the program at once.
    env.log.clear();
    form->WMDisplayChange();
    EXPECT_EQ(env.log, std::vector<std::string>{"endProgram"});
}

TEST_F(StartWindow, OnlyARealChangeOfTheScreenGeometryCountsAsADisplayChange) {
    showForm();
    form->watchDisplay();
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    env.log.clear();
    // The window system repeating the current geometry changes nothing.
    emit screen->geometryChanged(screen->geometry());
    EXPECT_TRUE(env.log.empty());
    // The signal is emitted by hand and the screen keeps its real size, so the change of 100
    // pixels is found only in the signal's argument.
    emit screen->geometryChanged(screen->geometry().adjusted(0, 0, 100, 0));
    EXPECT_EQ(env.log,
              (std::vector<std::string>{"stoppen", "gameWindowZeroWidth", "showDisplayNotice"}));
}

TEST_F(StartWindow, AfterTheSlideInMostPartsAreFreed) {
    showForm();
    form->weiter();
    form->slideInDone();
    EXPECT_EQ(form->width(), 0);
    // ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(form->backingStore(), nullptr);
    EXPECT_EQ(form->backingStore()->size(), QSize(0, TForm2::kHeight));
    // The freed parts go when the event loop next runs.
    QEventLoop eventLoop;
    // exec() would not return by itself; the zero timer ends it after the pending events.
    QTimer::singleShot(0, &eventLoop, &QEventLoop::quit);
    eventLoop.exec();
    for (const char* gone : {"Image1", "Label2", "eins", "zwei", "drei", "einsr", "zweir", "dreir",
                             "aus", "min", "ifo"})
        EXPECT_EQ(part(*form, gone), nullptr) << gone;
    // What stays: the balls, the emitter, the glow, continue and the sound switch.
    int pictures = 0;
    for (QWidget* child : form->findChildren<QWidget*>())
        pictures += dynamic_cast<StartPicture*>(child) != nullptr;
    // Three balls and one each of the other four make 7.
    EXPECT_EQ(pictures, 7);
    // What stays keeps working: the pointer reset and the sound picture.
    form->startTimerp();
    runUntil(loop.now() + 1000);
    EXPECT_TRUE(env.has("resetPointer"));
    form->showSoundPicture("lso");
    EXPECT_EQ(part<StartPicture>(*form, "Image3")->picture(), assets::picture("lso"));
}

// The form is never shown here, so these texts and places must be set when it is constructed. The
// spaces count too: Label2 ends in one, and the title has no-break spaces around the name and a
// plain one at the end.
TEST_F(StartWindow, FixedTexts) {
    EXPECT_EQ(part<QLabel>(*form, "Label5")->text(), QStringLiteral("QVX-Software"));
    EXPECT_EQ(part<QLabel>(*form, "Label5")->pos(), QPoint(216, 16));
    EXPECT_EQ(part<QLabel>(*form, "Label6")->text(), QStringLiteral("Version 2.0"));
    EXPECT_EQ(part<QLabel>(*form, "Label6")->pos(), QPoint(227, 35));
    EXPECT_EQ(part<QLabel>(*form, "Label2")->text(), QStringLiteral("Schwierigkeit "));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("\u00A0Zorbu 3\u00A0 "));
}

TEST(Clock, TwentyFourHoursWithLeadingZeros) {
    struct Case {
        QTime time;
        const char* text;
    };
    // One-digit parts check the zeros, midnight must not become 24 or 12, and 13 and 23 rule out a
    // twelve-hour clock.
    const Case cases[] = {{QTime(9, 5, 7), "09:05:07"},
                          {QTime(0, 0, 0), "00:00:00"},
                          {QTime(13, 0, 9), "13:00:09"},
                          {QTime(23, 59, 59), "23:59:59"}};
    for (const Case& f : cases)
        EXPECT_EQ(clockText(f.time).toStdString(), f.text);
}

// The window after its title animation, as the player sees it: cut to the oval.
TEST_F(StartWindow, ScreenshotAfterTheAnimation) {
    showForm();
    runUntil(slideEnd().first + 1000);
    // The grabbed picture is the full rectangle, so the oval is cut by painting it through the
    // form's mask.
    const QPixmap picture = form->grab();
    QImage oval(picture.size(), QImage::Format_ARGB32);
    // A new QImage has undefined contents; without the fill, the corners would not be reliably
    // transparent.
    oval.fill(Qt::transparent);
    QPainter p(&oval);
    p.setClipRegion(form->mask());
    p.drawPixmap(0, 0, picture);
    p.end();
    // save() does not create missing directories.
    QDir().mkpath(QStringLiteral(ZORBU_SCREENSHOT_DIR));
    EXPECT_TRUE(oval.save(QStringLiteral(ZORBU_SCREENSHOT_DIR "/start.png")));
    // Corners are cut away, the sphere is there.
    EXPECT_EQ(qAlpha(oval.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(oval.pixel(250, 250)), 255);
}

}  // namespace
}  // namespace zorbu::start
