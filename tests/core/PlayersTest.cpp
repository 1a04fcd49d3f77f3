// Tests of the simulation's players: the script reader, the checker's findings, and random
// games (including seeds that once found faults) keeping every invariant.
#include <cstdio>
#include <functional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/sim/Players.h"
#include "tests/core/GameFixture.h"

namespace zorbu::test {
namespace {

using sim::Action;

// The simulated host refuses a picture or cue the catalogue lacks (the window would show or
// play nothing), and takes catalogued names in any case, as the window's lookup does.
TEST(SimHost, RejectsPicturesAndCuesTheCatalogueLacks) {
    sim::SimSession s(1);
    SimHost& h = s.host;
    // Each row binds one host call down to its picture or cue name, so that four calls with
    // different signatures can share the loop below.
    struct Case {
        const char* what;
        std::function<void(std::string_view)> call;
        const char* known;
        const char* misspelt;
    };
    // The known names "KU2" and "Weg" carry capitals to exercise the lookup that ignores case. "io
    // " differs from a catalogued name only by its trailing blank, so names must not be trimmed
    // before the lookup. The lambdas hold `h` by reference and are valid only while `s` lives.
    const std::vector<Case> cases{
        {"feldDraw", [&](std::string_view n) { h.feldDraw(n, 0, 0); }, "KU2", "ku4"},
        {"lbildSetPicture", [&](std::string_view n) { h.lbildSetPicture(n); }, "zor1", "zor3"},
        {"pictButtonSetPicture",
         [&](std::string_view n) { h.pictButtonSetPicture(game::PictButton::ifo, n); }, "ig",
         "io "},
        {"wave", [&](std::string_view n) { h.wave(n, 1, false); }, "Weg", "wegg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NO_THROW(c.call(c.known));
        EXPECT_THROW(c.call(c.misspelt), std::invalid_argument);
    }
}

TEST(Script, ReadsActionsAndReportsTheFirstBadLine) {
    // `lines` counts parsed actions, not lines of text: the first script has five lines, but its
    // comment line and its blank line yield nothing, which leaves 3. Line numbers in the messages
    // count from 1.
    const struct {
        const char* text;
        bool ok;
        std::size_t lines;
        const char* error;
    } cases[] = {
        {"# a game\n0 start\n\n1500 click   # the first prompt\n300000 exit\n", true, 3, ""},
        {"0 start\n100 jump\n", false, 0, "line 2: unknown action 'jump'"},
        {"10x start\n", false, 0, "line 1: bad time '10x'"},
        {"-5 start\n", false, 0, "line 1: bad time '-5'"},
        {"0\n", false, 0, "line 1: action missing"},
        {"0 start now\n", false, 0, "line 1: unexpected 'now'"},
    };
    for (const auto& f : cases) {
        SCOPED_TRACE(f.text);
        std::vector<sim::ScriptLine> z;
        std::string error;
        EXPECT_EQ(sim::parseScript(f.text, z, error), f.ok);
        EXPECT_EQ(error, f.error);
        // After a failed parse only the return value and the message are checked, so what `z` then
        // holds is left open.
        if (f.ok) {
            EXPECT_EQ(z.size(), f.lines);
        }
    }
    std::vector<sim::ScriptLine> z;
    std::string error;
    // This has to be an ASSERT, because the lines below index `z` and would read past its end
    // after a failed parse.
    ASSERT_TRUE(sim::parseScript("7 minimise\n8 restore\n", z, error));
    EXPECT_EQ(z[0].ms, 7u);
    EXPECT_EQ(z[0].action, Action::minimise);
    EXPECT_EQ(z[1].action, Action::restore);
}

TEST(Checker, NoticesAnUnaskedEntryAChangedScoreAndANextGameThatCannotStart) {
    // The disturbances are plain function pointers, so their lambdas can capture nothing and are
    // handed the session and the checker instead.
    const struct {
        const char* name;
        bool stopFirst;  // stop the game first
        void (*disturb)(sim::SimSession&, sim::Checker&);
        const char* message;
    } cases[] = {
        {"an entry in the middle of a game", false,
         [](sim::SimSession& s, sim::Checker&) { s.host.eintragen(); },
         "1 score entries for 0 endings"},
        {"points after the entry", true,
         [](sim::SimSession& s, sim::Checker&) {
             // The game was stopped first, so its result is already entered when the score moves
             // by 3.
             s.game.state().punkte += 3;
             s.game.anzeigen();
         },
         "after entering"},
        {"a game left broken off", false,
         [](sim::SimSession& s, sim::Checker&) {
             // The flag is set directly, with no score list open that could clear it on closing.
             // Three row intervals then pass, long enough for the absence of new rows to count.
             s.game.state().bruch = true;
             s.loop.runUntil(s.loop.now() + 3 * game::geschw1);
         },
         "no row for"},
        {"a start button left disabled", true,
         [](sim::SimSession& s, sim::Checker& p) {
             s.host.textButtonSetEnabled(game::TextButton::start, false);
             p.nextGame();
         },
         "the next game does not start"},
    };
    for (const auto& f : cases) {
        SCOPED_TRACE(f.name);
        sim::SimSession s{1};
        sim::Checker p(s);
        p.send(Action::start);
        s.loop.runUntil(3000);
        // The start action is a toggle: sent to a running game, it stops it.
        if (f.stopFirst) p.send(Action::start);
        // A clean record at this point ties the single violation expected below to the disturbance
        // alone.
        EXPECT_TRUE(p.violations().empty());
        f.disturb(s, p);
        p.check();
        ASSERT_EQ(p.violations().size(), 1u);
        EXPECT_NE(p.violations()[0].find(f.message), std::string::npos) << p.violations()[0];
    }
}

// One random game, then the next one, which must start.
void randomGame(sim::SimSession& s, sim::Checker& p, std::uint32_t seed) {
    sim::RandomPlayer player(s, p, seed);
    player.play();
    // The loop runs on after the player's part until the program ends or an hour of simulated time
    // is reached. A finished game also ends it, but only once no timer runs and 400 s have passed,
    // which lies beyond the five-minute limit of a game.
    while (!s.host.isEnding() && s.loop.now() < 3'600'000 &&
           !(p.gameOver() && !s.host.anyTimerRunning() && s.loop.now() > 400'000)) {
        if (!s.loop.runNext()) break;
    }
    // A program that has ended cannot start another game, so the follow-up is tried only while it
    // still runs.
    if (!s.host.isEnding() && p.gameOver()) {
        // The callback is removed before the next game starts on the same host, so that an emitter
        // shown there no longer reaches it.
        s.host.onEmitterShown = nullptr;
        player.stop();
        p.nextGame();
    }
}

// The seeds differ from run to run. The first one is printed, and a failure names its own seed,
// which is enough to replay that game.
TEST(RandomPlayer, RandomGamesKeepEveryInvariant) {
    const std::uint32_t first = std::random_device{}();
    SCOPED_TRACE("first seed " + std::to_string(first));
    std::printf("seed %u\n", static_cast<unsigned>(first));
    for (std::uint32_t k = 0; k < 200; ++k) {
        // The sum is unsigned and wraps past the largest value to 0, so any first seed gives 200
        // distinct ones.
        const std::uint32_t seed = first + k;
        sim::SimSession s{seed};
        sim::Checker p(s);
        randomGame(s, p, seed);
        EXPECT_NE(p.result().ending, sim::Ending::none) << "seed " << seed;
        // The message reads element 0 only when the assertion fails, and then the list is not
        // empty.
        ASSERT_TRUE(p.violations().empty()) << "seed " << seed << ": " << p.violations()[0];
    }
}

// Seeds on which the random player once found a fault, with the moment that makes the
// course worth keeping, so a change of the game's course that loses it shows.
TEST(RandomPlayer, SeedsThatFoundFaults) {
    const struct {
        std::uint32_t seed;
        const char* what;
        // Other calls may lie between these; only their relative order counts. Arguments belong to
        // the text, quotes and inner blanks included.
        std::vector<std::string> sequence;  // seam calls in this order
        sim::Ending ending;
    } cases[] = {
        {31003,
         "a score-list press queued while a stop processes messages",
         {"liste \" Spiel abgebrochen \"", "bestMouseUp", "eintragen", "showScoreList"},
         sim::Ending::stopped},
        {834,
         "the list closed during a pause: rows must come again after it",
         {"bestMouseUp", "pbtnMouseUp", "scoreListClosed", "pbtnMouseUp"},
         sim::Ending::boardFull},
        {264409,
         "the exit button pressed while a stop processes messages: the stop's result is entered",
         {"liste \" Spiel abgebrochen \"", "ausMouseUp", "eintragen", "endProgram"},
         sim::Ending::exit},
    };
    for (const auto& f : cases) {
        SCOPED_TRACE(std::to_string(f.seed) + ": " + f.what);
        sim::SimSession s{f.seed};
        std::ostringstream log;
        // The log is attached before the game starts, so the search below sees the whole course.
        s.host.setLog(&log);
        sim::Checker p(s);
        randomGame(s, p, f.seed);
        const std::string text = log.str();
        std::size_t at = 0;
        for (const std::string& call : f.sequence) {
            // A log line reads like "1500 bestMouseUp", so the leading blank skips the time and
            // the newline demands that the call ends there. Each search starts from the previous
            // match, which enforces the order.
            at = text.find(" " + call + "\n", at);
            ASSERT_NE(at, std::string::npos) << "the course no longer reaches " << call;
        }
        EXPECT_EQ(p.result().ending, f.ending);
        for (const std::string& v : p.violations())
            ADD_FAILURE() << v;
    }
}

}  // namespace
}  // namespace zorbu::test
