// The core tests' fixture: one simulated program with the sound off, and helpers to start,
// set a board, shoot and read the call log.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "game/sim/SimHost.h"

namespace zorbu::test {

using game::Timer;
using sim::SimHost;

// One simulated program; the sound is off unless a test turns it on, so the clock moves
// only through waits and timers.
struct GameFixture : ::testing::Test {
    sim::SimSession s{1};
    game::Game& g = s.game;
    game::GameState& state = s.game.state();
    SimHost& h = s.host;
    platform::SimEventLoop& loop = s.loop;

    std::ostringstream log;

    GameFixture() {
        h.setLog(&log);
        g.settings().ton = false;
        s.setDifficulty(1);
    }

    // Presses Enter on a fresh window: the game starts.
    void startGame() {
        ASSERT_TRUE(h.keyUp(13));
        ASSERT_TRUE(state.lauf);
    }

    // A board with `rows` rows displayed: every cell colour c(x, y), drawn on the canvas.
    template <typename F>
    void setBoard(int rows, F c) {
        for (int x = 0; x < game::breit; ++x) {
            for (int y = 0; y < game::hoch; ++y)
                state.kugel(x, y) = static_cast<std::uint8_t>(c(x, y));
        }
        state.stelle = rows;
        h.feldClearAll();
        g.zeichnen(rows - 1);
    }

    // Fires at emitter position `pos` in colour `colour`, as a click on the lit emitter.
    void shoot(int pos, int colour) {
        state.ss = pos;
        state.w3 = colour;
        state.img = colour;
        g.LBildMouseDown();
    }

    int cues(const std::string& name, int a = -1) const {
        return static_cast<int>(std::count_if(h.cues().begin(), h.cues().end(), [&](const auto& c) {
            return c.name == name && (a < 0 || c.a == a);
        }));
    }

    // The calls of operation `op` in the seam log, as "<ms> <arguments>".
    std::vector<std::string> calls(const std::string& op) const {
        std::vector<std::string> out;
        std::istringstream in(log.str());
        std::string line;
        while (std::getline(in, line)) {
            const auto space = line.find(' ');
            const auto end = line.find(' ', space + 1);
            if (line.compare(space + 1,
                             end == std::string::npos ? std::string::npos : end - space - 1,
                             op) != 0) {
                continue;
            }
            out.push_back(end == std::string::npos ? line.substr(0, space)
                                                   : line.substr(0, space) + line.substr(end));
        }
        return out;
    }

    bool noTimer() const { return !h.anyTimerRunning(); }

    // The canvas shows the displayed rows of the board and nothing else.
    void showsOnlyTheStack() const {
        for (int r = 0; r < game::hoch; ++r) {
            for (int x = 0; x < game::breit; ++x) {
                const sim::CellPicture expected =
                    r < state.stelle
                        ? static_cast<sim::CellPicture>(state.kugel(x, state.stelle - 1 - r))
                        : sim::kEmpty;
                ASSERT_EQ(h.cell(x, r), expected) << "cell " << x << "," << r;
            }
        }
    }
};

}  // namespace zorbu::test
