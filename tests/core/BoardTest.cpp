// Tests of the board: the row advance and its timer, the full board's ending, the score
// display, the prompt colours and the drawing of emptied cells.
#include <cstdio>
#include <random>

#include "tests/core/GameFixture.h"

namespace zorbu::test {
namespace {

using Board = GameFixture;

// Times here are simulated milliseconds from loop.now(). The rows show the rhythm: a row ending at
// 100 is followed by a tick at 2900, and one ending at 3000 by a tick at 5800, so 2800 ms run from
// the end of a row to the next tick and the 100 ms wait comes on top.
TEST_F(Board, FirstRowAtOnceThenEachRowAFullIntervalAfterTheLastAdvanceFinished) {
    startGame();
    // The first advance runs inside the start command and ends after its 100 ms wait.
    EXPECT_EQ(loop.now(), 100u);
    EXPECT_EQ(state.stelle, 1);
    EXPECT_EQ(h.labelP(), "00005");
    showsOnlyTheStack();

    // Undisturbed: the next rows end at 3000 (tick at 2900) and at 8700: the prompt lit
    // from 5700 to 6700 swallows the tick at 5800, so that row comes a full interval later.
    loop.runUntil(9000);
    using V = std::vector<std::string>;
    EXPECT_EQ(calls("labelPSetText"), (V{"0 00000", "100 00005", "3000 00010", "8700 00015"}));
    // An interval of 0 logged for Timer1 marks a row that stops its timer while it advances. The
    // swallowed tick at 5800 must not log one; the timer simply runs on and ticks again at 5800 +
    // 2800 = 8600.
    const V timer1 = calls("setInterval");
    EXPECT_EQ(std::count(timer1.begin(), timer1.end(), "5800 Timer1 0"), 0);
    EXPECT_EQ(std::count(timer1.begin(), timer1.end(), "8600 Timer1 0"), 1);
    const V emitter = calls("lbildSetVisible");
    EXPECT_EQ(std::count(emitter.begin(), emitter.end(), "5700 1"), 1);
    EXPECT_EQ(h.labelP(), "00015");
    showsOnlyTheStack();
}

TEST_F(Board, RowAdvance) {
    struct Case {
        const char* name;
        int stelle;
        game::Sender sender;
        int nochnichtBefore;
        int stelleAfter;
        int punkte;
        const char* cue;  // the cue of the row
        int nochnichtAfter;
    };
    // The sender decides the cue and the prompt counter: a Timer1 row plays zsch and turns
    // nochnicht from 0 to 1, while a Window row plays frg and leaves the 2 set before it. Each row
    // earns 5 points.
    const Case cases[] = {
        {"from an empty board", 0, game::Sender::Timer1, 0, 1, 5, "zsch", 1},
        {"refill row after a hit", 5, game::Sender::Window, 2, 6, 5, "frg", 2},
        {"ordinary row", 7, game::Sender::Timer1, 0, 8, 5, "zsch", 1},
    };
    for (const Case& f : cases) {
        SCOPED_TRACE(f.name);
        sim::SimSession s2{3};
        game::GameState& z = s2.game.state();
        ASSERT_TRUE(s2.host.keyUp(13));
        // The start command has already advanced one row with its own cue, which would otherwise
        // be the front() checked below.
        s2.host.clearCues();
        z.stelle = f.stelle;
        z.punkte = 0;
        z.nochnicht = static_cast<std::uint8_t>(f.nochnichtBefore);
        s2.game.Timer1Timer(f.sender);
        EXPECT_EQ(z.stelle, f.stelleAfter);
        EXPECT_EQ(z.punkte, f.punkte);
        EXPECT_EQ(z.nochnicht, f.nochnichtAfter);
        ASSERT_FALSE(s2.host.cues().empty());
        EXPECT_EQ(s2.host.cues().front().name, f.cue);
        EXPECT_EQ(s2.host.cues().front().a, f.sender == game::Sender::Window ? 0 : 1);
        EXPECT_EQ(s2.host.interval(Timer::Timer1), game::geschw1);
        // Board row 0 lands on screen row stelle - 1, the new row at the top.
        EXPECT_EQ(s2.host.cell(0, z.stelle - 1), z.kugel(0, 0));
        // The vertical order is mirrored: with stelle 8, board row 0 is on screen row 7 and board
        // row 7, the newest, on screen row 0.
        EXPECT_EQ(s2.host.cell(0, 0), z.kugel(0, z.stelle - 1));
    }
}

TEST_F(Board, RowTickWhileAFlagIsSetDoesNothingAndTheTimerRunsOn) {
    startGame();
    // Each flag must block the row by itself, so the loop sets one at a time and clears it again
    // before the next.
    bool game::GameState::*const flags[] = {
        &game::GameState::beistrahl, &game::GameState::beileucht, &game::GameState::beischritt,
        &game::GameState::vorbei, &game::GameState::bruch};
    for (auto flag : flags) {
        state.*flag = true;
        const auto before = state.kugeln;
        const int stelle = state.stelle, punkte = state.punkte;
        log.str("");
        g.Timer1Timer(game::Sender::Timer1);
        EXPECT_EQ(state.stelle, stelle);
        EXPECT_EQ(state.punkte, punkte);
        EXPECT_EQ(state.kugeln, before);
        EXPECT_EQ(log.str(), "");  // not even the timer is touched
        EXPECT_EQ(h.interval(Timer::Timer1), game::geschw1);
        state.*flag = false;
    }
}

TEST_F(Board, TwentiethRowEndsTheGameWithoutPoints) {
    g.settings().ton = true;
    startGame();
    // One row short of a full board: the advance below brings the twentieth, which must end the
    // game and leave the 40 points without the usual 5.
    state.stelle = 19;
    state.punkte = 40;
    h.clearCues();
    log.str("");
    g.Timer1Timer(game::Sender::Timer1);
    // The text shows first; the panel turns dark blue only once the fanfare is over.
    std::vector<std::string> sequence;
    std::istringstream in(log.str());
    for (std::string line; std::getline(in, line);) {
        std::istringstream z(line);
        std::string ms, op, arg;
        z >> ms >> op >> arg;
        // Other sounds also log a wave line, so only the one whose argument is wi counts towards
        // the order.
        if (op == "panel1SetText" || op == "panel1SetColour" || op == "rahmen" || op == "liste" ||
            (op == "wave" && arg == "wi"))
            sequence.push_back(op);
    }
    EXPECT_EQ(sequence, (std::vector<std::string>{"panel1SetText", "wave", "liste",
                                                  "panel1SetColour", "rahmen"}));
    EXPECT_EQ(state.stelle, 0);  // prepared for the next board
    EXPECT_EQ(state.punkte, 40);
    EXPECT_EQ(cues("wi", 0), 1);
    EXPECT_EQ(h.panel(), " Spiel beendet ");
    EXPECT_EQ(h.panelColour(), 8400928u);
    EXPECT_EQ(h.rahmenColours(), std::make_pair(game::Colour{12607584}, game::Colour{16756896}));
    EXPECT_TRUE(h.panelVisible());
    EXPECT_EQ(h.scoreListTitle(), " Spiel beendet ");
    EXPECT_TRUE(h.scoreListOpen());
    ASSERT_EQ(h.entries().size(), 1u);
    EXPECT_EQ(h.entries()[0].punkte, 40);
    EXPECT_TRUE(state.beischritt);
    EXPECT_FALSE(state.lauf);
    EXPECT_TRUE(noTimer());
    EXPECT_EQ(h.button(game::TextButton::start).text, "Neu");
    for (int r = 0; r < game::hoch; ++r) {
        for (int x = 0; x < game::breit; ++x)
            ASSERT_EQ(h.cell(x, r), sim::kKux);
    }
}

// The wait inside the advance lets other events run, so the stop command finishes the game before
// Timer1Timer continues. The advance must notice this afterwards; otherwise the score would become
// 45 or a second entry would appear in the list.
TEST_F(Board, StopDuringTheLastRowEndsTheGameOnceAndTheRowIsNotAdded) {
    startGame();
    state.stelle = 19;
    state.punkte = 40;
    loop.scheduleIn(50, [&] { h.keyUp(13); });  // inside the row's 100 ms wait
    g.Timer1Timer(game::Sender::Timer1);
    ASSERT_EQ(h.entries().size(), 1u);
    EXPECT_EQ(h.scoreListTitle(), " Spiel abgebrochen ");
    EXPECT_EQ(state.punkte, 40);
    EXPECT_EQ(h.labelP(), "00040");
    EXPECT_EQ(state.stelle, 0);
    EXPECT_TRUE(noTimer());
}

TEST_F(Board, AnzeigenPadsToFiveDigitsAndCorrectsANegativeScore) {
    // The negative score is corrected in the state as well as in the text, and a score longer than
    // five digits is shown uncut.
    const struct {
        int punkte;
        const char* text;
        int after;
    } cases[] = {{-3, "00000", 0}, {0, "00000", 0}, {5, "00005", 5}, {123456, "123456", 123456}};
    for (const auto& f : cases) {
        state.punkte = f.punkte;
        g.anzeigen();
        EXPECT_EQ(h.labelP(), f.text);
        EXPECT_EQ(state.punkte, f.after);
    }
}

TEST_F(Board, RdnNeverRepeatsAColourAndAfterNeuAnyColourMayComeFirst) {
    // The seed differs on every run, so it is printed and traced to let a failing run be repeated.
    const std::uint32_t seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::printf("seed %u\n", static_cast<unsigned>(seed));
    sim::SimSession s2{seed};
    // Counts which colour opens each round; over 300 rounds all three must have come first at
    // least once.
    std::array<int, 3> first{};
    for (int round = 0; round < 300; ++round) {
        s2.game.neu();
        int before = s2.game.RDN();
        ++first[static_cast<std::size_t>(before)];
        for (int n = 0; n < 20; ++n) {
            const int w = s2.game.RDN();
            ASSERT_NE(w, before);
            ASSERT_GE(w, 0);
            ASSERT_LE(w, 2);
            before = w;
        }
    }
    for (int c : first)
        EXPECT_GT(c, 0);
}

TEST_F(Board, EmptiedCellsAreNotDrawnAndKeepWhatTheCanvasShowed) {
    setBoard(3, [](int, int) { return 1; });
    // Plants a picture that differs from the board's colour 1. If zeichnen painted or cleared the
    // emptied cell, ku2 would vanish, while the neighbour at column 3 proves that the row was
    // drawn.
    h.feldDraw("ku2", 4 * game::kbreit, 2 * game::khoch);  // screen row 2 = board row 0
    state.kugel(4, 0) = game::emptyCell;
    g.zeichnen(2);
    EXPECT_EQ(h.cell(4, 2), sim::kKu2);
    EXPECT_EQ(h.cell(3, 2), sim::kKu1);
    log.str("");
    // The argument is the highest board row to draw, stelle - 1, so an empty board passes -1.
    g.zeichnen(-1);
    EXPECT_EQ(log.str(), "") << "no row shown, nothing drawn";
}

}  // namespace
}  // namespace zorbu::test
