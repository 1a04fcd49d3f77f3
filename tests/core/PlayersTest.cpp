#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/sim/Players.h"
#include "tests/core/GameFixture.h"

namespace zorbu::test {
namespace {

using sim::Aktion;

TEST(Skript, ReadsActionsAndReportsTheFirstBadLine) {
    const struct {
        const char* text;
        bool gut;
        std::size_t zeilen;
        const char* fehler;
    } faelle[] = {
        {"# a game\n0 start\n\n1500 click   # the first prompt\n300000 exit\n", true, 3, ""},
        {"0 start\n100 jump\n", false, 0, "line 2: unknown action 'jump'"},
        {"10x start\n", false, 0, "line 1: bad time '10x'"},
        {"-5 start\n", false, 0, "line 1: bad time '-5'"},
        {"0\n", false, 0, "line 1: action missing"},
        {"0 start now\n", false, 0, "line 1: unexpected 'now'"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        std::vector<sim::SkriptZeile> z;
        std::string fehler;
        EXPECT_EQ(sim::skriptLesen(f.text, z, fehler), f.gut);
        EXPECT_EQ(fehler, f.fehler);
        if (f.gut) {
            EXPECT_EQ(z.size(), f.zeilen);
        }
    }
    std::vector<sim::SkriptZeile> z;
    std::string fehler;
    ASSERT_TRUE(sim::skriptLesen("7 minimise\n8 restore\n", z, fehler));
    EXPECT_EQ(z[0].ms, 7u);
    EXPECT_EQ(z[0].aktion, Aktion::minimise);
    EXPECT_EQ(z[1].aktion, Aktion::restore);
}

TEST(Pruefer, NoticesAnUnaskedEntryAChangedScoreAndANextGameThatCannotStart) {
    const struct {
        const char* name;
        bool beenden;  // stop the game first
        void (*stoeren)(sim::SimSession&, sim::Pruefer&);
        const char* meldung;
    } faelle[] = {
        {"an entry in the middle of a game", false,
         [](sim::SimSession& s, sim::Pruefer&) { s.host.eintragen(); },
         "1 score entries for 0 endings"},
        {"points after the entry", true,
         [](sim::SimSession& s, sim::Pruefer&) {
             s.game.state().punkte += 3;
             s.game.anzeigen();
         },
         "after entering"},
        {"a game left broken off", false,
         [](sim::SimSession& s, sim::Pruefer&) {
             s.game.state().bruch = true;
             s.loop.runUntil(s.loop.now() + 3 * game::geschw1);
         },
         "no row for"},
        {"a start button left disabled", true,
         [](sim::SimSession& s, sim::Pruefer& p) {
             s.host.textKnopfAktiv(game::TextButton::start, false);
             p.naechstesSpiel();
         },
         "the next game does not start"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        sim::SimSession s{1};
        sim::Pruefer p(s);
        p.senden(Aktion::start);
        s.loop.runUntil(3000);
        if (f.beenden) p.senden(Aktion::start);
        EXPECT_TRUE(p.verstoesse().empty());
        f.stoeren(s, p);
        p.pruefen();
        ASSERT_EQ(p.verstoesse().size(), 1u);
        EXPECT_NE(p.verstoesse()[0].find(f.meldung), std::string::npos) << p.verstoesse()[0];
    }
}

// One random game, then the next one, which must start.
void zufallsSpiel(sim::SimSession& s, sim::Pruefer& p, std::uint32_t seed) {
    sim::ZufallsSpieler spieler(s, p, seed);
    spieler.spielen();
    while (!s.host.beendet() && s.loop.now() < 3'600'000 &&
           !(p.spielVorbei() && !s.host.irgendeinTimer() && s.loop.now() > 400'000)) {
        if (!s.loop.runNext()) break;
    }
    if (!s.host.beendet() && p.spielVorbei()) {
        s.host.beiEmitter = nullptr;
        spieler.aufhoeren();
        p.naechstesSpiel();
    }
}

TEST(ZufallsSpieler, RandomGamesKeepEveryInvariant) {
    const std::uint32_t erster = std::random_device{}();
    SCOPED_TRACE("first seed " + std::to_string(erster));
    std::printf("seed %u\n", static_cast<unsigned>(erster));
    for (std::uint32_t k = 0; k < 200; ++k) {
        const std::uint32_t seed = erster + k;
        sim::SimSession s{seed};
        sim::Pruefer p(s);
        zufallsSpiel(s, p, seed);
        EXPECT_NE(p.ergebnis().ende, sim::Ende::keins) << "seed " << seed;
        ASSERT_TRUE(p.verstoesse().empty()) << "seed " << seed << ": " << p.verstoesse()[0];
    }
}

// Seeds on which the random player once found a fault, with the moment that makes the
// course worth keeping, so a change of the game's course that loses it shows.
TEST(ZufallsSpieler, SeedsThatFoundFaults) {
    const struct {
        std::uint32_t seed;
        const char* was;
        std::vector<std::string> folge;  // seam calls in this order
        sim::Ende ende;
    } faelle[] = {
        {31003,
         "a score-list press queued while a stop processes messages",
         {"liste \" Spiel abgebrochen \"", "bestMouseUp", "eintragen", "zeigeListe"},
         sim::Ende::abgebrochen},
        {834,
         "the list closed during a pause: rows must come again after it",
         {"bestMouseUp", "pbtnMouseUp", "listeGeschlossen", "pbtnMouseUp"},
         sim::Ende::voll},
        {264409,
         "the exit button pressed while a stop processes messages: the stop's result is entered",
         {"liste \" Spiel abgebrochen \"", "ausMouseUp", "eintragen", "beenden"},
         sim::Ende::exit},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.seed) + ": " + f.was);
        sim::SimSession s{f.seed};
        std::ostringstream log;
        s.host.setLog(&log);
        sim::Pruefer p(s);
        zufallsSpiel(s, p, f.seed);
        const std::string text = log.str();
        std::size_t at = 0;
        for (const std::string& call : f.folge) {
            at = text.find(" " + call + "\n", at);
            ASSERT_NE(at, std::string::npos) << "the course no longer reaches " << call;
        }
        EXPECT_EQ(p.ergebnis().ende, f.ende);
        for (const std::string& v : p.verstoesse())
            ADD_FAILURE() << v;
    }
}

}  // namespace
}  // namespace zorbu::test
