// Tests of the emitter prompt and the shot: hits with their removals, shrink and fresh
// deal, wrong shots with penalty row and drain, and shots cut short by an ending or halt.
#include <functional>
#include <memory>

#include "game/core/Names.h"
#include "tests/core/GameFixture.h"

namespace zorbu::test {
namespace {

namespace detail = game::detail;
using game::PictButton;
using game::TextButton;

struct Beam : GameFixture {
    Beam() { g.settings().ton = true; }
    void SetUp() override {
        startGame();
        h.clearCues();
        log.str("");
    }
    int count(const std::string& op) const { return static_cast<int>(calls(op).size()); }
};

TEST_F(Beam, PromptLightsAnEmitterInANewColourAndHidesItOnTheSkippedTick) {
    state.nochnicht = 0;
    state.merk = 2;
    g.TimerxTimer();  // lights, waits 1000 ms, restarts the prompt timer
    EXPECT_TRUE(h.lbildIsVisible());
    EXPECT_NE(state.w3, 2);
    EXPECT_EQ(h.lbild(), "zor" + std::to_string(state.w3));
    EXPECT_EQ(h.lbildLeft(), state.lft[static_cast<std::size_t>(state.ss)]);
    EXPECT_EQ(cues("click", 1), 1);
    EXPECT_EQ(state.nochnicht, 1);
    EXPECT_FALSE(state.beileucht);
    EXPECT_EQ(h.interval(Timer::Timerx), game::geschwx);
    g.TimerxTimer();  // only hides
    EXPECT_FALSE(h.lbildIsVisible());
    EXPECT_EQ(state.nochnicht, 0);
}

TEST_F(Beam, HitRemovesEveryBallOfTheColourShrinksSlidesAndDealsAfresh) {
    struct Case {
        int st;
        int stelle;
        int steps;  // slide steps
    };
    const Case cases[] = {{4, 1, 31},  {3, 1, 31}, {2, 1, 31}, {4, 10, 93}, {3, 10, 62},
                          {2, 10, 31}, {4, 2, 62}, {3, 2, 62}, {2, 19, 31}};
    for (const Case& f : cases) {
        SCOPED_TRACE("st " + std::to_string(f.st) + ", stelle " + std::to_string(f.stelle));
        sim::SimSession s2{7};
        std::ostringstream l2;
        game::GameState& z = s2.game.state();
        s2.game.settings().st = f.st;
        ASSERT_TRUE(s2.host.keyUp(13));
        for (int x = 0; x < game::breit; ++x) {
            for (int y = 0; y < game::hoch; ++y)
                z.kugel(x, y) = static_cast<std::uint8_t>((x + y) % 3);
        }
        z.stelle = f.stelle;
        s2.game.zeichnen(f.stelle - 1);
        int same = 0;  // balls of the beam's colour in the displayed rows
        for (int x = 0; x < game::breit; ++x) {
            for (int y = 0; y < f.stelle; ++y)
                same += z.kugel(x, y) == 1;
        }
        z.punkte = 100;
        s2.host.clearCues();
        s2.host.setLog(&l2);
        z.ss = 1;  // column 4, whose lowest ball (4 + 0) % 3 is colour 1
        z.w3 = 1;
        z.img = 1;
        s2.game.LBildMouseDown();

        EXPECT_EQ(z.hits, 1);
        EXPECT_EQ(z.punkte, 100 + 3 * same + 5);
        EXPECT_EQ(z.stelle, std::max(0, f.stelle - f.st) + 1);
        const std::string text = l2.str();
        EXPECT_NE(text.find(" beamPlace 1 207 " + std::to_string(140 + 31 * f.stelle) + " " +
                            std::to_string(625 - 31 * f.stelle) + "\n"),
                  std::string::npos);
        int steps = 0;
        for (auto p = text.find(" hlpDraw "); p != std::string::npos;
             p = text.find(" hlpDraw ", p + 1)) {
            ++steps;
        }
        EXPECT_EQ(steps, f.steps);
        std::vector<std::string> names;
        for (const auto& c : s2.host.cues()) {
            if (c.name != "weg") names.push_back(c.name + (c.a ? "~" : ""));
        }
        EXPECT_EQ(names, (std::vector<std::string>{"zorbu", "zschl~", "frg"}));
        EXPECT_EQ(static_cast<int>(std::count_if(s2.host.cues().begin(), s2.host.cues().end(),
                                                 [](const auto& c) { return c.name == "weg"; })),
                  same);
        // Only the fresh stack is left on the canvas: no holes, no slid leftovers.
        for (int r = 0; r < game::hoch; ++r) {
            for (int x = 0; x < game::breit; ++x) {
                const sim::CellPicture want =
                    r < z.stelle ? static_cast<sim::CellPicture>(z.kugel(x, z.stelle - 1 - r))
                                 : sim::kEmpty;
                ASSERT_EQ(s2.host.cell(x, r), want) << x << "," << r;
            }
        }
        EXPECT_EQ(s2.host.interval(Timer::Timer1), game::geschw1);
        EXPECT_EQ(s2.host.interval(Timer::Timerx), game::geschwx);
        EXPECT_EQ(z.nochnicht, 2);
        EXPECT_FALSE(z.vorbei);
        // Disabled for the shot, back with the refill row.
        EXPECT_EQ(l2.str().find(" pictButtonSetEnabled best 0"),
                  l2.str().find(" pictButtonSetEnabled best"));
        EXPECT_TRUE(s2.host.button(PictButton::best).enabled);
        EXPECT_FALSE(z.darf);
    }
}

TEST_F(Beam, WrongColourBlocksTheBallAddsAPenaltyRowAndDrainsTheScore) {
    struct Case {
        int punkte;
        int afterPenalty;
        int steps;
        int scoreAfter;
    };
    for (const Case f : {Case{4, 9, 9, 0}, Case{20, 25, 10, 15}, Case{0, 5, 5, 0}}) {
        SCOPED_TRACE("score " + std::to_string(f.punkte));
        sim::SimSession s2{5};
        std::ostringstream l2;
        game::GameState& z = s2.game.state();
        ASSERT_TRUE(s2.host.keyUp(13));
        z.kugeln.fill(0);
        z.stelle = 5;
        s2.game.zeichnen(4);
        z.punkte = f.punkte;
        s2.host.setLog(&l2);
        s2.host.clearCues();
        z.ss = 1;
        z.w3 = 2;
        z.img = 2;
        s2.game.LBildMouseDown();

        EXPECT_EQ(z.misses, 1);
        EXPECT_EQ(z.kugel(4, 0), 3);
        EXPECT_EQ(z.stelle, 6);
        EXPECT_EQ(s2.host.cell(4, 5), sim::kKu3);
        const std::string text = l2.str();
        EXPECT_NE(text.find(" labelPSetText " +
                            std::string(5 - std::to_string(f.afterPenalty).size(), '0') +
                            std::to_string(f.afterPenalty)),
                  std::string::npos);
        int steps = 0;
        for (auto p = text.find(" labelPSetColour 8388608"); p != std::string::npos;
             p = text.find(" labelPSetColour 8388608", p + 1)) {
            ++steps;
        }
        EXPECT_EQ(steps, f.steps);
        EXPECT_EQ(z.punkte, f.scoreAfter);
        EXPECT_EQ(s2.host.labelPColour(), 16573398u);
        EXPECT_EQ(s2.host.interval(Timer::Timer1), game::geschw1);
        EXPECT_TRUE(s2.host.button(PictButton::best).enabled);
        EXPECT_FALSE(z.vorbei || z.beistrahl || z.beileucht);
        EXPECT_EQ(std::count_if(s2.host.cues().begin(), s2.host.cues().end(),
                                [](const auto& c) { return c.name == "a6" && c.a == 1; }),
                  1);
    }
}

TEST_F(Beam, BlockedBallTakesTheBeamsColourAndIsThenAHit) {
    state.kugeln.fill(0);
    state.stelle = 4;
    g.zeichnen(3);
    state.kugel(4, 0) = 3;
    state.punkte = 50;
    shoot(1, 2);
    EXPECT_EQ(state.kugel(4, 0), 2);
    EXPECT_EQ(h.cell(4, 3), sim::kKu2);
    EXPECT_EQ(state.stelle, 4);
    EXPECT_EQ(state.punkte, 50);
    EXPECT_EQ(cues("a6", 1), 1);
    EXPECT_EQ(cues("zsch"), 0);
    EXPECT_EQ(h.interval(Timer::Timer1), game::geschw1);

    shoot(1, 2);
    EXPECT_EQ(state.hits, 1);
    EXPECT_EQ(state.punkte, 50 + 3 + 5);  // the recoloured ball is the only blue one
}

TEST_F(Beam, ShotStopsAtItsCheckpointsWhenTheGameEndsDuringIt) {
    // The game ends 400 ms into the shot: with the sound on that is inside the removals,
    // with it off inside the hit's first wait (170 to 470 ms), before the shot ball goes.
    const struct {
        const char* name;
        bool ton;
        bool stoppen;  // by the player, else the clock runs out
        bool close;    // the player closes the score list while the shot still runs
        const char* title;
    } cases[] = {{"stopped", true, true, false, " Spiel abgebrochen "},
                 {"time up", true, false, false, " Zeit ist abgelaufen "},
                 {"stopped, list closed at once", true, true, true, " Spiel abgebrochen "},
                 {"time up, list closed at once", true, false, true, " Zeit ist abgelaufen "},
                 {"stopped, sound off", false, true, false, " Spiel abgebrochen "},
                 {"time up, sound off", false, false, false, " Zeit ist abgelaufen "}};
    for (const auto& f : cases) {
        SCOPED_TRACE(f.name);
        sim::SimSession s2{9};
        game::GameState& z = s2.game.state();
        s2.game.settings().ton = f.ton;
        ASSERT_TRUE(s2.host.keyUp(13));
        z.kugeln.fill(0);
        z.stelle = 10;
        s2.game.zeichnen(9);
        if (f.stoppen) {
            s2.loop.scheduleIn(400, [&] { s2.host.keyUp(13); });
        } else {
            z.value = 299;
            z.umsch = 12;
        }
        if (f.close) s2.loop.scheduleIn(1200, [&] { s2.host.closeScoreList(); });
        s2.host.clearCues();
        z.ss = 0;
        z.w3 = 0;
        z.img = 0;
        s2.game.LBildMouseDown();

        EXPECT_EQ(s2.host.scoreListTitle(), f.title);
        const auto& c = s2.host.cues();
        if (f.ton) {
            const auto wegCount =
                std::count_if(c.begin(), c.end(), [](const auto& q) { return q.name == "weg"; });
            EXPECT_GT(wegCount, 1);
            EXPECT_LT(wegCount, 90);
        }
        for (const char* never : {"zschl", "frg", "zsch"}) {
            EXPECT_EQ(
                std::count_if(c.begin(), c.end(), [&](const auto& q) { return q.name == never; }),
                0)
                << never;
        }
        // The finished game shows the score it entered.
        ASSERT_EQ(s2.host.entries().size(), 1u);
        EXPECT_EQ(std::to_string(s2.host.entries()[0].punkte),
                  std::to_string(std::stoi(s2.host.labelP())));
        EXPECT_FALSE(s2.host.anyTimerRunning());
        // Closing the list does not bring the finished game back to life.
        s2.host.closeScoreList();
        s2.loop.runUntil(s2.loop.now() + 10000);
        EXPECT_FALSE(s2.host.anyTimerRunning());
        EXPECT_EQ(z.stelle, 0);
    }
}

TEST_F(Beam, PenaltyRowThatFillsTheBoardEndsTheGameOnce) {
    state.kugeln.fill(0);
    state.stelle = 19;
    g.zeichnen(18);
    state.punkte = 30;
    shoot(2, 1);
    ASSERT_EQ(h.entries().size(), 1u);
    EXPECT_EQ(h.entries()[0].punkte, 30);
    EXPECT_EQ(h.scoreListTitle(), " Spiel beendet ");
    EXPECT_EQ(state.punkte, 30);  // the drain ran one silent step and took nothing
    EXPECT_EQ(cues("aus"), 0);
    EXPECT_EQ(calls("labelPSetColour").size(), 3u);  // navy, light, back to normal
    EXPECT_EQ(h.labelPColour(), detail::scoreNormal);
    EXPECT_FALSE(h.button(PictButton::best).enabled);  // the list is open
    EXPECT_TRUE(noTimer());
}

TEST_F(Beam, WrongShotInterruptedByAPauseOrAStopEndsWithTheScoreColourBack) {
    const struct {
        const char* name;
        bool pause;  // the pause button, else the stop command, during the drain
    } cases[] = {{"paused", true}, {"stopped", false}};
    for (const auto& f : cases) {
        SCOPED_TRACE(f.name);
        sim::SimSession s2{6};
        game::GameState& z = s2.game.state();
        ASSERT_TRUE(s2.host.keyUp(13));
        z.kugeln.fill(0);
        z.stelle = 5;
        s2.game.zeichnen(4);
        z.punkte = 50;
        s2.loop.scheduleIn(1000, [&] { f.pause ? s2.host.clickPause() : s2.host.keyUp(13); });
        z.ss = 1;
        z.w3 = 2;
        z.img = 2;
        s2.game.LBildMouseDown();

        EXPECT_EQ(s2.host.labelPColour(), detail::scoreNormal);
        EXPECT_FALSE(s2.host.anyTimerRunning());
        // Disabled by the pause or by the open list; the end of the shot leaves it so.
        EXPECT_FALSE(s2.host.button(PictButton::best).enabled);
        if (!f.pause) {
            ASSERT_TRUE(s2.host.closeScoreList());
            EXPECT_TRUE(s2.host.button(PictButton::best).enabled);
            EXPECT_FALSE(s2.host.anyTimerRunning());
        }
    }
}

TEST_F(Beam, MinimisingDuringAShotKeepsTheGameHaltedUntilRestored) {
    const struct {
        const char* name;
        int colour;   // beam colour; the lowest ball of the column is red (0)
        int blocked;  // 1: that ball is a blocked one
        int stelle;   // rows after the shot
    } cases[] = {{"hit", 0, 0, 7}, {"wrong colour", 2, 0, 11}, {"blocked ball", 2, 1, 10}};
    for (const auto& f : cases) {
        SCOPED_TRACE(f.name);
        sim::SimSession s2{11};
        game::GameState& z = s2.game.state();
        s2.game.settings().st = 4;
        ASSERT_TRUE(s2.host.keyUp(13));
        z.kugeln.fill(0);
        if (f.blocked) z.kugel(4, 0) = 3;
        z.stelle = 10;
        s2.game.zeichnen(9);
        s2.loop.scheduleIn(300, [&] { s2.host.clickMinimise(); });
        z.ss = 1;
        z.w3 = f.colour;
        z.img = f.colour;
        s2.game.LBildMouseDown();

        EXPECT_EQ(z.stelle, f.stelle);
        EXPECT_TRUE(z.vorbei);
        EXPECT_FALSE(s2.host.anyTimerRunning());
        const int rowsBefore = z.rowsAdded;
        s2.loop.runUntil(s2.loop.now() + 20000);
        EXPECT_EQ(z.rowsAdded, rowsBefore);  // no rows come while minimised
        ASSERT_TRUE(s2.host.clickRestore());
        EXPECT_EQ(s2.host.interval(Timer::Timer1), game::geschw1);
        EXPECT_EQ(s2.host.interval(Timer::Timerz), game::geschwz);
    }
}

TEST_F(Beam, PausingDuringAHitDrawsTheNewStackAndKeepsTheTimersStopped) {
    state.kugeln.fill(0);
    state.stelle = 10;
    g.zeichnen(9);
    loop.scheduleIn(300, [&] { h.clickPause(); });
    shoot(0, 0);
    EXPECT_TRUE(state.pausiert);
    EXPECT_EQ(state.stelle, 7);
    EXPECT_EQ(cues("zsch", 1), 1);
    EXPECT_EQ(cues("frg"), 0);
    EXPECT_TRUE(noTimer());
    EXPECT_TRUE(state.vorbei);
    showsOnlyTheStack();
}

TEST_F(Beam, SpaceFiresTheLitEmitterAsAClickDoesAndOnlyThen) {
    // The same prompt answered by a click or by Space 500 ms into its wait: the shots match,
    // Space adding only its key click, heard in full before the beam's cue.
    const auto reply = [](bool keyUp, std::vector<std::string>& names) {
        auto s2 = std::make_unique<sim::SimSession>(5);
        game::GameState& z = s2->game.state();
        s2->game.settings().ton = true;
        EXPECT_TRUE(s2->host.keyUp(13));
        z.kugeln.fill(1);
        z.stelle = 6;
        s2->game.zeichnen(5);
        z.nochnicht = 0;
        s2->host.clearCues();
        s2->loop.scheduleIn(500, [&s2, keyUp] {
            EXPECT_TRUE(keyUp ? s2->host.keyUp(32) : s2->host.clickEmitter());
        });
        s2->game.TimerxTimer();
        for (const auto& c : s2->host.cues())
            names.push_back(c.name + (c.a ? "~" : ""));
        return s2;
    };
    std::vector<std::string> clicked, keyClicked;
    const auto click = reply(false, clicked);
    const auto space = reply(true, keyClicked);
    const game::GameState& a = click->game.state();
    const game::GameState& b = space->game.state();
    EXPECT_EQ(a.hits + a.misses, 1);
    EXPECT_EQ(b.hits, a.hits);
    EXPECT_EQ(b.misses, a.misses);
    EXPECT_EQ(b.punkte, a.punkte);
    EXPECT_EQ(b.stelle, a.stelle);
    ASSERT_GE(keyClicked.size(), 2u);
    EXPECT_EQ(keyClicked[0], "click~");  // the emitter lights
    EXPECT_EQ(keyClicked[1], "taste");
    keyClicked.erase(keyClicked.begin() + 1);
    EXPECT_EQ(keyClicked, clicked);

    // No emitter lit: before the first prompt, after the skipped tick hid it, and with the
    // game stopped. While the beam flies a second press fires nothing either.
    const struct {
        const char* name;
        std::function<void(sim::SimSession&)> before;
    } dark[] = {
        {"before the first prompt", [](sim::SimSession&) {}},
        {"after the skipped tick",
         [](sim::SimSession& s2) {
             s2.game.state().nochnicht = 0;
             s2.game.TimerxTimer();
             s2.game.TimerxTimer();
         }},
        {"game stopped",
         [](sim::SimSession& s2) {
             s2.game.state().nochnicht = 0;
             s2.game.TimerxTimer();
             s2.host.keyUp(13);
         }},
    };
    for (const auto& f : dark) {
        SCOPED_TRACE(f.name);
        sim::SimSession s2{3};
        std::ostringstream l2;
        ASSERT_TRUE(s2.host.keyUp(13));
        s2.game.state().kugeln.fill(1);
        s2.game.state().stelle = 3;
        f.before(s2);
        ASSERT_FALSE(s2.host.lbildIsVisible());
        s2.host.setLog(&l2);
        EXPECT_TRUE(s2.host.keyUp(32));
        EXPECT_EQ(l2.str().find("tastet"), std::string::npos) << l2.str();
        EXPECT_EQ(l2.str().find("beamPlace"), std::string::npos) << l2.str();
    }

    // Without sound the beam flies 170 ms while events run, the emitter still shown.
    g.settings().ton = false;
    state.nochnicht = 0;
    setBoard(4, [](int, int) { return 1; });
    loop.scheduleIn(200, [&] { h.keyUp(32); });
    loop.scheduleIn(300, [&] {
        EXPECT_TRUE(state.beistrahl && h.lbildIsVisible());
        h.keyUp(32);
    });
    g.TimerxTimer();
    EXPECT_EQ(state.hits + state.misses, 1);
}

}  // namespace
}  // namespace zorbu::test
