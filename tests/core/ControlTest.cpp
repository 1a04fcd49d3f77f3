// Tests of game control: start and stop, the clock and time limit, pause, the score-list
// halt, minimise and restore, endings with input queued in them, Escape and exit.
#include "game/sim/Players.h"
#include "tests/core/GameFixture.h"

namespace zorbu::test {
namespace {

using game::PictButton;
using game::TextButton;
using Control = GameFixture;

void expectTimers(const SimHost& h, std::uint32_t t1, std::uint32_t tx, std::uint32_t t2,
                  std::uint32_t tz) {
    EXPECT_EQ(h.interval(Timer::Timer1), t1);
    EXPECT_EQ(h.interval(Timer::Timerx), tx);
    EXPECT_EQ(h.interval(Timer::Timer2), t2);
    EXPECT_EQ(h.interval(Timer::Timerz), tz);
}

TEST_F(Control, StartShowsStoppenAndTheClockCountsWholeSecondsFromTheFirstTick) {
    startGame();
    EXPECT_EQ(h.button(TextButton::start).text, "Stoppen");
    EXPECT_EQ(h.button(TextButton::start).colour, 11049215u);
    EXPECT_EQ(h.button(TextButton::start).fontColour, 6690692u);
    EXPECT_TRUE(h.button(TextButton::pbtn).visible);
    EXPECT_TRUE(h.frand());
    EXPECT_FALSE(h.button(PictButton::ifo).enabled);
    expectTimers(h, game::geschw1, game::geschwx, 0, game::geschwz);
    loop.runUntil(2500);
    using V = std::vector<std::string>;
    EXPECT_EQ(calls("label3SetText"), (V{"0 00:00", "1000 00:01", "2000 00:02"}));
}

TEST_F(Control, ASecondPressWhileTheStartCommandRunsIsIgnored) {
    // A double click: the second press is delivered inside the first one's board
    // preparation (queued during its key click) or the first row's wait.
    const struct {
        const char* name;
        bool ton;
        bool neu;          // pressing "Neu" after a game, else "Start"
        std::uint32_t ms;  // the second press, after the first
    } cases[] = {{"Start, second press in the first row's wait", false, false, 50},
                 {"Start, second press during the key click", true, false, 20},
                 {"Neu, second press during the key click", true, true, 20}};
    for (const auto& f : cases) {
        SCOPED_TRACE(f.name);
        sim::SimSession s2{8};
        game::GameState& z = s2.game.state();
        s2.game.settings().ton = f.ton;
        if (f.neu) {
            ASSERT_TRUE(s2.host.keyUp(13));
            s2.loop.runUntil(4000);
            s2.host.keyUp(13);  // stop
            ASSERT_TRUE(s2.host.closeScoreList());
        }
        bool delivered = false;
        s2.loop.scheduleIn(f.ms, [&] { delivered = s2.host.keyUp(13); });
        ASSERT_TRUE(s2.host.keyUp(13));
        ASSERT_TRUE(delivered);
        if (f.neu) {
            EXPECT_FALSE(z.lauf);
            EXPECT_EQ(s2.host.button(TextButton::start).text, "Start");
            EXPECT_EQ(s2.host.ballCount(), 0);
            EXPECT_FALSE(s2.host.anyTimerRunning());
        } else {
            EXPECT_TRUE(z.lauf);
            EXPECT_EQ(s2.host.button(TextButton::start).text, "Stoppen");
            EXPECT_EQ(z.stelle, 1);
            EXPECT_EQ(z.rowsAdded, 1);
            EXPECT_EQ(s2.host.labelP(), "00005");
            expectTimers(s2.host, game::geschw1, game::geschwx, 0, game::geschwz);
        }
    }
}

TEST_F(Control, TimeLimitEndsTheGameOnTheTickThatShowsFiveMinutes) {
    g.settings().ton = true;
    sim::attachSureShot(s, 100);
    startGame();
    h.setLog(nullptr);
    while (state.lauf && loop.runNext()) {
    }
    EXPECT_EQ(h.label3(), "05:00");
    EXPECT_EQ(h.panel(), " Zeit ist abgelaufen ");
    EXPECT_EQ(h.panelColour(), 8388736u);
    EXPECT_EQ(h.rahmenColours(), std::make_pair(game::Colour{12607680}, game::Colour{16691198}));
    EXPECT_EQ(h.scoreListTitle(), " Zeit ist abgelaufen ");
    EXPECT_EQ(cues("schr", 1), 1);
    // One border step per tick from the immediate one on, none on the last.
    EXPECT_EQ(h.randSteps(), 6000);
    EXPECT_EQ(h.entries().size(), 1u);
    EXPECT_TRUE(noTimer());
    EXPECT_FALSE(h.frand());
    EXPECT_TRUE(h.button(PictButton::ifo).enabled);
    EXPECT_EQ(h.button(PictButton::ifo).picture, "io");
}

TEST_F(Control, AGameLeftAloneEndsByTheFullBoardWellBeforeTheLimit) {
    startGame();
    h.setLog(nullptr);
    while (state.lauf && loop.runNext()) {
    }
    EXPECT_EQ(h.panel(), " Spiel beendet ");
    EXPECT_LT(h.label3(), "02:00");
    EXPECT_EQ(state.rowsAdded, 20);
    EXPECT_EQ(h.entries().size(), 1u);
    EXPECT_EQ(h.entries()[0].punkte, 19 * 5);
}

TEST_F(Control, OnePausePerGameAndEnterDoesNothingWhilePaused) {
    startGame();
    loop.runUntil(1000);
    ASSERT_TRUE(h.clickPause());
    EXPECT_TRUE(state.pausiert);
    EXPECT_EQ(h.button(TextButton::pbtn).text, "Weiter");
    EXPECT_EQ(h.button(TextButton::pbtn).colour, 9893301u);
    EXPECT_EQ(h.button(TextButton::pbtn).fontColour, 1210435u);
    EXPECT_EQ(h.panel(), "Pause");
    EXPECT_EQ(h.panelColour(), 32768u);
    EXPECT_TRUE(h.panelVisible());
    EXPECT_FALSE(h.button(TextButton::start).enabled);
    EXPECT_FALSE(h.button(PictButton::best).enabled);
    EXPECT_TRUE(h.button(PictButton::ifo).enabled);
    EXPECT_TRUE(noTimer());

    const int stelle = state.stelle;
    const std::string clock = h.label3();
    h.keyUp(13);  // ignored: start is disabled
    loop.runUntil(20000);
    EXPECT_TRUE(state.lauf);
    EXPECT_EQ(state.stelle, stelle);
    EXPECT_EQ(h.label3(), clock);

    ASSERT_TRUE(h.clickPause());
    EXPECT_FALSE(state.pausiert);
    EXPECT_FALSE(h.button(TextButton::pbtn).visible);
    EXPECT_EQ(h.button(TextButton::pbtn).text, "1x Pause");
    EXPECT_TRUE(h.button(TextButton::start).enabled);
    EXPECT_FALSE(h.panelVisible());
    expectTimers(h, game::geschw1, game::geschwx, game::geschw2, game::geschwz);
    EXPECT_FALSE(h.clickPause());  // gone until the next game
}

TEST_F(Control, StopLocksTheStartButtonUntilTheListIsClosed) {
    g.settings().ton = true;
    startGame();
    loop.runUntil(4000);
    const int punkte = state.punkte;
    h.clearCues();
    h.keyUp(13);
    EXPECT_EQ(h.panel(), " Spiel abgebrochen ");
    EXPECT_EQ(h.panelColour(), 0u);
    EXPECT_EQ(h.rahmenColours(), std::make_pair(game::Colour{7368816}, game::Colour{12566463}));
    EXPECT_EQ(h.scoreListTitle(), " Spiel abgebrochen ");
    EXPECT_TRUE(h.scoreListOpen());
    ASSERT_EQ(h.entries().size(), 1u);
    EXPECT_EQ(h.entries()[0].punkte, punkte);
    EXPECT_EQ(cues("abbr", 1), 1);
    EXPECT_TRUE(state.sperre);
    EXPECT_EQ(h.button(TextButton::start).text, "Neu");
    EXPECT_FALSE(h.button(TextButton::pbtn).visible);
    EXPECT_EQ(h.ballCount(), 0);  // all grey

    h.keyUp(13);  // locked
    EXPECT_EQ(h.button(TextButton::start).text, "Neu");
    ASSERT_TRUE(h.closeScoreList());
    EXPECT_FALSE(state.sperre || state.bruch);
    EXPECT_TRUE(noTimer());

    h.keyUp(13);  // clears the board, does not start
    EXPECT_EQ(h.button(TextButton::start).text, "Start");
    EXPECT_FALSE(state.lauf);
    EXPECT_FALSE(h.panelVisible());
    EXPECT_EQ(h.cell(0, 19), sim::kEmpty);
    EXPECT_EQ(h.labelP(), "00000");
    EXPECT_EQ(h.label3(), "00:00");
    EXPECT_TRUE(noTimer());

    h.keyUp(13);
    EXPECT_TRUE(state.lauf);
    EXPECT_EQ(state.stelle, 1);
    EXPECT_EQ(h.labelP(), "00005");
    showsOnlyTheStack();
}

TEST_F(Control, ScoreListHaltsTheGameAndClosingItResumes) {
    startGame();
    loop.runUntil(3100);
    ASSERT_TRUE(h.clickScoreList());
    EXPECT_EQ(state.mit, 250);
    EXPECT_EQ(h.scoreListTitle(), " Bisherige Bestenliste ");
    EXPECT_TRUE(h.scoreListOpen());
    EXPECT_FALSE(h.button(PictButton::best).enabled);
    EXPECT_TRUE(state.bruch);
    EXPECT_TRUE(noTimer());
    const int stelle = state.stelle;
    loop.runUntil(30000);
    EXPECT_EQ(state.stelle, stelle);
    EXPECT_TRUE(h.entries().empty());

    ASSERT_TRUE(h.closeScoreList());
    EXPECT_FALSE(state.bruch);
    EXPECT_TRUE(h.button(PictButton::best).enabled);
    expectTimers(h, game::geschw1, game::geschwx, game::geschw2, game::geschwz);
    loop.runUntil(40000);
    EXPECT_GT(state.stelle, stelle);
    EXPECT_TRUE(h.entries().empty());  // entered only when the game ends
}

TEST_F(Control, MinimiseHaltsAllTimersAndRestoreResumesUnlessPaused) {
    for (const bool pausiert : {false, true}) {
        SCOPED_TRACE(pausiert ? "paused" : "running");
        sim::SimSession s2{2};
        s2.game.settings().ton = false;
        ASSERT_TRUE(s2.host.keyUp(13));
        s2.loop.runUntil(2000);
        if (pausiert) s2.host.clickPause();
        ASSERT_TRUE(s2.host.clickMinimise());
        EXPECT_FALSE(s2.host.anyTimerRunning());
        EXPECT_TRUE(s2.game.state().vorbei);
        s2.loop.runUntil(10000);
        EXPECT_EQ(s2.host.label3(), "00:02");
        ASSERT_TRUE(s2.host.clickRestore());
        if (pausiert) {
            EXPECT_FALSE(s2.host.anyTimerRunning());
            EXPECT_EQ(s2.host.panel(), "Pause");
        } else {
            expectTimers(s2.host, game::geschw1, game::geschwx, game::geschw2, game::geschwz);
            EXPECT_FALSE(s2.game.state().vorbei);
        }
    }
}

// The score list opened on request and the pause each hold the game. Whichever order
// they end in, nothing runs while the pause lasts, and the game runs on once both are over.
TEST(ListAndPause, TheGameRunsOnOnceTheListIsClosedAndThePauseIsOver) {
    using sim::Action;
    struct Step {
        Action action;
        bool delivered = true;  // false: refused (the list button is disabled during a pause)
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"list, pause, close, resume",
         {{Action::list}, {Action::pause}, {Action::close}, {Action::pause}}},
        {"list, pause, resume, close",
         {{Action::list}, {Action::pause}, {Action::pause}, {Action::close}}},
        {"list, pause, minimise, close, restore, resume",
         {{Action::list},
          {Action::pause},
          {Action::minimise},
          {Action::close},
          {Action::restore},
          {Action::pause}}},
        {"list, minimise, pause, restore, close, resume",
         {{Action::list},
          {Action::minimise},
          {Action::pause},
          {Action::restore},
          {Action::close},
          {Action::pause}}},
        {"pause, list refused, resume", {{Action::pause}, {Action::list, false}, {Action::pause}}},
    };
    for (const auto& f : cases) {
        SCOPED_TRACE(f.name);
        sim::SimSession s{3};
        sim::Checker p(s);
        game::GameState& z = s.game.state();
        s.game.settings().ton = false;
        ASSERT_TRUE(p.send(Action::start));
        s.loop.runUntil(3100);
        for (const Step& step : f.steps) {
            SCOPED_TRACE(sim::actionName(step.action));
            ASSERT_EQ(p.send(step.action), step.delivered);
            const int rowsBefore = z.rowsAdded;
            s.loop.runUntil(s.loop.now() + 2 * game::geschw1);
            if (z.pausiert) {
                EXPECT_FALSE(s.host.anyTimerRunning());
                EXPECT_EQ(s.host.panel(), "Pause");
            }
            if (z.pausiert || s.host.scoreListOpen() || s.host.minimised()) {
                EXPECT_EQ(z.rowsAdded, rowsBefore);
            }
        }
        EXPECT_FALSE(z.bruch);
        EXPECT_TRUE(s.host.timerRunning(Timer::Timer1) && s.host.timerRunning(Timer::Timerx) &&
                    s.host.timerRunning(Timer::Timerz));
        // A row every interval, but for ticks that fall into a prompt.
        const int rowsBefore = z.rowsAdded;
        s.loop.runUntil(s.loop.now() + 20000);
        EXPECT_GE(z.rowsAdded, rowsBefore + 3);
        for (const std::string& v : p.violations())
            ADD_FAILURE() << v;
    }
}

// Input queued while a game ends is delivered inside the ending's waits (a stop processes
// messages after its key click, the time limit and the full board before they show their
// panel). The ending still shows its own panel, title and marked row, enters one result,
// and the next game starts.
TEST(Ending, InputArrivingDuringAnEndingLeavesItAlone) {
    using sim::Action;
    enum class How { stop, timeUp, boardFull };
    const std::string stopped = " Spiel abgebrochen ", timeUp = " Zeit ist abgelaufen ",
                      boardFull = " Spiel beendet ";
    const struct {
        const char* name;
        How how;
        bool listBefore;  // the list was opened on request before the ending
        Action extra;     // delivered inside the ending
        const std::string& title;
    } cases[] = {
        {"list pressed during a stop", How::stop, false, Action::list, stopped},
        {"pause pressed during a stop", How::stop, false, Action::pause, stopped},
        {"list closed during a stop", How::stop, true, Action::close, stopped},
        {"list pressed at the time limit", How::timeUp, false, Action::list, timeUp},
        {"pause pressed at the time limit", How::timeUp, false, Action::pause, timeUp},
        {"stop pressed at the time limit", How::timeUp, false, Action::start, timeUp},
        // Pressed while the last row goes in, before the board is found full.
        {"list pressed during the last row", How::boardFull, false, Action::list, boardFull},
        {"pause pressed during the last row", How::boardFull, false, Action::pause, boardFull},
        {"stop pressed during the last row", How::boardFull, false, Action::start, stopped},
    };
    for (const auto& f : cases) {
        SCOPED_TRACE(f.name);
        sim::SimSession s{7};
        sim::Checker p(s);
        game::GameState& z = s.game.state();
        const SimHost& h = s.host;
        s.game.settings().ton =
            true;  // the stop's key click is the wait the queued input falls into
        ASSERT_TRUE(p.send(Action::start));
        if (f.listBefore) {
            ASSERT_TRUE(p.send(Action::list));
        }
        auto extra = [&](std::uint32_t ms) { s.loop.scheduleIn(ms, [&] { p.send(f.extra); }); };
        switch (f.how) {
            case How::stop:
                extra(20);
                p.send(Action::start);
                break;
            case How::timeUp:
                z.value = game::endzeit - 1;
                z.umsch = 20;
                extra(0);
                s.game.TimerzTimer();
                break;
            case How::boardFull:
                z.stelle = game::hoch - 1;
                extra(50);
                s.game.Timer1Timer(game::Sender::Timer1);
                break;
        }
        p.check();

        EXPECT_EQ(h.panel(), f.title);
        EXPECT_TRUE(h.panelVisible());
        EXPECT_EQ(h.scoreListTitle(), f.title);
        EXPECT_TRUE(h.scoreListOpen());
        ASSERT_EQ(h.entries().size(), 1u);
        EXPECT_EQ(z.mit, 1);  // the new result's row is the marked one
        EXPECT_FALSE(h.anyTimerRunning());
        EXPECT_EQ(h.button(TextButton::start).text, "Neu");
        EXPECT_TRUE(h.button(TextButton::start).enabled);
        EXPECT_FALSE(z.pausiert);
        EXPECT_EQ(z.sperre, f.title == stopped);  // a stop locks "Neu" until the list closes

        p.nextGame();  // close the list, "Neu", "Start"
        EXPECT_TRUE(z.lauf);
        EXPECT_EQ(h.button(TextButton::pbtn).text, "1x Pause");
        for (const std::string& v : p.violations())
            ADD_FAILURE() << v;
    }
}

// Escape never enters a result. The exit button enters the result of a game that has
// not entered it yet: a running one, and one whose ending lets the press in before its
// own entry (a stop processes messages after its key click, the time limit and the full
// board before they show their panel).
TEST_F(Control, EscapeEndsWithoutAnEntryAndTheExitButtonEntersAGameNotYetEntered) {
    enum class When { before, running, stopping, timeUp, boardFull };
    const struct {
        const char* name;
        When when;
        bool escape;
        std::size_t entries;
        int beg;
    } cases[] = {
        {"escape in a game", When::running, true, 0, 0},
        {"exit button in a game", When::running, false, 1, 1},
        {"exit button before a game", When::before, false, 0, 1},
        {"escape while a stop finishes", When::stopping, true, 0, 0},
        {"exit button while a stop finishes", When::stopping, false, 1, 1},
        {"exit button at the time limit", When::timeUp, false, 1, 1},
        {"exit button during the last row", When::boardFull, false, 1, 1},
    };
    for (const auto& f : cases) {
        SCOPED_TRACE(f.name);
        sim::SimSession s2{4};
        sim::Checker p(s2);  // it expects an entry where the game owes one
        game::GameState& z = s2.game.state();
        int punkte = 0;
        auto keyUp = [&] { p.send(f.escape ? sim::Action::escape : sim::Action::exit); };
        if (f.when != When::before) {
            ASSERT_TRUE(p.send(sim::Action::start));
            s2.loop.runUntil(5000);
            punkte = z.punkte;
        }
        switch (f.when) {
            case When::before:
            case When::running:
                keyUp();
                break;
            case When::stopping:
                s2.loop.scheduleIn(20, keyUp);  // falls into the stop's key click
                p.send(sim::Action::start);
                break;
            case When::timeUp:
                z.value = game::endzeit - 1;
                z.umsch = 20;
                s2.loop.scheduleIn(0, keyUp);
                s2.game.TimerzTimer();
                break;
            case When::boardFull:
                z.stelle = game::hoch - 1;
                s2.loop.scheduleIn(50, keyUp);
                s2.game.Timer1Timer(game::Sender::Timer1);
                break;
        }
        EXPECT_TRUE(s2.host.isEnding());
        ASSERT_EQ(s2.host.entries().size(), f.entries);
        if (f.entries == 1) {
            EXPECT_EQ(s2.host.entries()[0].punkte, punkte);
        }
        const auto& c = s2.host.cues();
        EXPECT_EQ(std::count_if(c.begin(), c.end(),
                                [](const auto& q) { return q.name == "beg" && q.a == 0; }),
                  f.beg);
        // Nothing runs after the end, even with timers left set.
        const auto n = s2.loop.delivered();
        s2.loop.pause(10000);
        EXPECT_FALSE(s2.loop.runNext());
        EXPECT_EQ(s2.loop.delivered(), n);
        p.finish();
        for (const std::string& v : p.violations())
            ADD_FAILURE() << v;
    }
}

TEST_F(Control, EscapeDuringAShotStopsItWithoutAnEntry) {
    startGame();
    state.kugeln.fill(0);
    state.stelle = 19;
    g.zeichnen(18);
    // A wrong shot whose penalty row would fill the board; Escape comes while the beam
    // is still shown.
    loop.scheduleIn(50, [&] { h.keyUp(27); });
    shoot(0, 1);
    EXPECT_TRUE(h.isEnding());
    EXPECT_TRUE(h.entries().empty());
}

}  // namespace
}  // namespace zorbu::test
