// The game window played through real mouse and key events: start, shots, stop, list.
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include "controls/TFarbButton.h"
#include "controls/TPictBtn.h"
#include "game/window/ImageSurface.h"
#include "tests/support/Parts.h"
#include "tests/window/WindowFixture.h"

using zorbu::test::partOf;

namespace zorbu::window {
namespace {

// A short game in real time, driven by real input events through the production timers
// and waits: start, a lit emitter shot, rows added, Escape.
struct WindowGame : WindowFixture {
    // A silent game, begun once the window has slid in.
    void startSilentGame() {
        w->settings().ton = false;
        w->show();
        ASSERT_TRUE(waitUntil([&] { return slidIn == 1; }, 5000));
        w->game().gedrueckt();
        ASSERT_TRUE(w->state().lauf);
    }
};

TEST_F(WindowGame, StartShootAndEndThroughRealEvents) {
    w->show();
    ASSERT_TRUE(waitUntil([&] { return slidIn == 1; }, 5000));
    const game::GameState& s = w->state();

    QTest::mouseClick(&partOf<controls::TFarbButton>(*w, "start"), Qt::LeftButton, {},
                      partOf<controls::TFarbButton>(*w, "start").rect().center());
    ASSERT_TRUE(s.lauf) << "the start button starts a game";
    EXPECT_EQ(s.stelle, 1);
    EXPECT_EQ(s.punkte, 5);
    EXPECT_EQ(partOf<QLabel>(*w, "LabelP").text(), QStringLiteral("00005"));
    EXPECT_EQ(partOf<controls::TFarbButton>(*w, "start").firstLine(), QStringLiteral("Stoppen"));
    EXPECT_FALSE(partOf<window::ImageSurface>(*w, "frand").isHidden()) << "the running border runs";

    ASSERT_TRUE(
        waitUntil([&] { return !partOf<window::ImageSurface>(*w, "LBild").isHidden(); }, 8000))
        << "an emitter lights";
    EXPECT_EQ(partOf<window::ImageSurface>(*w, "LBild").x(), s.lft[static_cast<std::size_t>(s.ss)]);
    const int shotsBefore = s.hits + s.misses;
    QTest::mousePress(&partOf<window::ImageSurface>(*w, "LBild"), Qt::LeftButton, {},
                      QPoint(25, 40));
    QTest::mouseRelease(&partOf<window::ImageSurface>(*w, "LBild"), Qt::LeftButton, {},
                        QPoint(25, 40));
    EXPECT_EQ(s.hits + s.misses, shotsBefore + 1) << "the click fired a shot";
    EXPECT_FALSE(s.beistrahl);

    const int rowsBefore = s.rowsAdded;
    ASSERT_TRUE(waitUntil([&] { return s.rowsAdded > rowsBefore; }, 4000)) << "a row is added";
    EXPECT_TRUE(s.lauf);
    EXPECT_NE(partOf<QLabel>(*w, "Label3").text(), QStringLiteral("00:00")) << "the clock runs";

    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_EQ(ends, 1);
    for (game::Timer t :
         {game::Timer::Timer1, game::Timer::Timerx, game::Timer::Timer2, game::Timer::Timerz})
        EXPECT_EQ(w->host().interval(t), 0u);
}

// A player clicking fast on the lit emitter: the second press of a double click still fires
// (Qt reports it as a double click, not a press), but a press while the beam of the same
// prompt is in flight fires nothing.
TEST_F(WindowGame, OneShotPerPressAlsoInADoubleClickNoneWhileTheBeamFlies) {
    ASSERT_NO_FATAL_FAILURE(startSilentGame());
    const game::GameState& s = w->state();
    ASSERT_TRUE(
        waitUntil([&] { return !partOf<window::ImageSurface>(*w, "LBild").isHidden(); }, 8000))
        << "an emitter lights";

    auto send = [&](QEvent::Type type) {
        const QPointF p(25, 40);
        QMouseEvent e(type, p, partOf<window::ImageSurface>(*w, "LBild").mapToGlobal(p),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&partOf<window::ImageSurface>(*w, "LBild"), &e);
    };
    // Pressed again while the beam flies (the shot waits for its beam timer meanwhile).
    bool inFlight = false;
    QTimer::singleShot(40, w.get(), [&] {
        inFlight = s.beistrahl && !partOf<window::ImageSurface>(*w, "LBild").isHidden();
        send(QEvent::MouseButtonPress);
    });
    const int shotsBefore = s.hits + s.misses;
    send(QEvent::MouseButtonDblClick);
    EXPECT_EQ(s.hits + s.misses, shotsBefore + 1) << "the double click's press fired the shot";
    EXPECT_TRUE(inFlight) << "the second press came while the beam flew";
    QTest::qWait(300);
    EXPECT_EQ(s.hits + s.misses, shotsBefore + 1) << "one prompt, one shot";
}

// Escape while a silent shot waits for its beam timer: the wait ends at once, before the
// beam timer's tick, and the shot counts neither a hit nor a miss.
TEST_F(WindowGame, EscapeEndsTheShotsWaitForItsBeamTimer) {
    ASSERT_NO_FATAL_FAILURE(startSilentGame());
    const game::GameState& s = w->state();
    ASSERT_TRUE(
        waitUntil([&] { return !partOf<window::ImageSurface>(*w, "LBild").isHidden(); }, 8000))
        << "an emitter lights";
    int beamTicks = 0;
    w->setTickObserver([&](game::Timer t) { beamTicks += t == game::Timer::Timer2 ? 1 : 0; });
    bool waiting = false;
    QTimer::singleShot(40, w.get(), [&] {
        waiting = s.beistrahl && w->host().interval(game::Timer::Timer2) != 0;
        QTest::keyClick(w.get(), Qt::Key_Escape);
    });
    QTest::mousePress(&partOf<window::ImageSurface>(*w, "LBild"), Qt::LeftButton, {},
                      QPoint(25, 40));
    EXPECT_TRUE(waiting) << "Escape came during the wait";
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(beamTicks, 0);
    EXPECT_EQ(s.hits + s.misses, 0);
}

TEST_F(WindowGame, SpaceFiresTheLitEmitterOnceAndNothingWhileNoneIsLit) {
    ASSERT_NO_FATAL_FAILURE(startSilentGame());
    const game::GameState& s = w->state();
    ASSERT_TRUE(partOf<window::ImageSurface>(*w, "LBild").isHidden());
    QTest::keyClick(w.get(), Qt::Key_Space);
    EXPECT_EQ(s.hits + s.misses, 0) << "no emitter lit, no shot";
    ASSERT_TRUE(
        waitUntil([&] { return !partOf<window::ImageSurface>(*w, "LBild").isHidden(); }, 8000))
        << "an emitter lights";
    QTest::keyClick(w.get(), Qt::Key_Space);
    EXPECT_EQ(s.hits + s.misses, 1);
}

TEST_F(WindowGame, EnterStartsAndStopsTheGameTheListStandInReleasesTheLock) {
    w->settings().ton = false;
    w->show();
    QTest::keyClick(w.get(), Qt::Key_Return);
    ASSERT_TRUE(w->state().lauf);
    QTest::keyClick(w.get(), Qt::Key_Return);
    EXPECT_FALSE(w->state().lauf);
    EXPECT_EQ(partOf<controls::TFarbButton>(*w, "start").firstLine(), QStringLiteral("Neu"));
    ASSERT_FALSE(listTitles.empty());
    EXPECT_EQ(listTitles.back(), " Spiel abgebrochen ");
    // Without a score list window the list counts as closed at once.
    EXPECT_TRUE(waitUntil([&] { return !w->state().sperre; }, 2000));
    QTest::keyClick(w.get(), Qt::Key_Return);
    EXPECT_EQ(partOf<controls::TFarbButton>(*w, "start").firstLine(), QStringLiteral("Start"));
}

// A click on the score-list button that is still queued when Enter stops the game is
// delivered while the stop processes messages; the list keeps the stop's title.
TEST_F(WindowGame, ScoreListClickQueuedDuringAStopKeepsTheStopsTitle) {
    w->settings().ton = false;
    w->show();
    QTest::keyClick(w.get(), Qt::Key_Return);
    ASSERT_TRUE(w->state().lauf);
    ASSERT_TRUE(partOf<controls::TPictBtn>(*w, "best").isEnabled());
    const QPointF p = QRectF(partOf<controls::TPictBtn>(*w, "best").rect()).center();
    for (const auto& [type, buttons] : {std::pair{QEvent::MouseButtonPress, Qt::LeftButton},
                                        std::pair{QEvent::MouseButtonRelease, Qt::NoButton}}) {
        QCoreApplication::postEvent(
            &partOf<controls::TPictBtn>(*w, "best"),
            new QMouseEvent(type, p, partOf<controls::TPictBtn>(*w, "best").mapToGlobal(p),
                            Qt::LeftButton, buttons, Qt::NoModifier));
    }
    listTitles.clear();
    QTest::keyClick(w.get(), Qt::Key_Return);
    EXPECT_FALSE(w->state().lauf);
    EXPECT_EQ(listTitles, std::vector<std::string>{" Spiel abgebrochen "});
    EXPECT_NE(int{w->state().mit}, 250);  // a list opened on request would mark no row
}

}  // namespace
}  // namespace zorbu::window
