// Full five-minute games on the virtual clock: a sure shot keeps the board short, so
// every game runs until the clock shows 05:00. Reports games per second.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/sim/Players.h"
#include "game/sim/SimHost.h"

namespace {

using zorbu::sim::SimSession;

// Plays one game with the sure shot; returns the clock text at its end.
std::string playGame(std::uint32_t seed, bool ton, int& punkte) {
    SimSession s(seed);
    s.host.recordCues(false);
    zorbu::game::GameState& st = s.game.state();
    s.game.settings().ton = ton;
    s.setDifficulty(1);
    zorbu::sim::attachSureShot(s, 100);
    s.host.keyUp(13);
    while (st.lauf && s.loop.runNext()) {
    }
    punkte = st.punkte;
    return s.host.label3();
}

void playUntilTimeUp(benchmark::State& state) {
    const bool ton = state.range(0) != 0;
    // The sure shot only fires at matching prompts, so now and then the board fills up
    // first; pick the seeds whose games last the full five minutes, untimed.
    std::vector<std::uint32_t> seeds;
    int punkte = 0;
    for (std::uint32_t seed = 1; seeds.size() < 64; ++seed) {
        if (playGame(seed, ton, punkte) == "05:00") seeds.push_back(seed);
    }
    std::size_t n = 0;
    for (auto _ : state) {
        if (playGame(seeds[n++ % seeds.size()], ton, punkte) != "05:00") {
            state.SkipWithError("a game ended before the time limit");
            break;
        }
        benchmark::DoNotOptimize(punkte);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items = five-minute games");
}
BENCHMARK(playUntilTimeUp)->ArgName("ton")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
