#include "game/sim/Players.h"
#include "tests/core/GameFixture.h"

namespace zorbu::test {
namespace {

using game::PictButton;
using game::TextButton;
using Control = GameFixture;

void alleTimer(const SimHost& h, std::uint32_t t1, std::uint32_t tx, std::uint32_t t2,
               std::uint32_t tz) {
    EXPECT_EQ(h.interval(Timer::Timer1), t1);
    EXPECT_EQ(h.interval(Timer::Timerx), tx);
    EXPECT_EQ(h.interval(Timer::Timer2), t2);
    EXPECT_EQ(h.interval(Timer::Timerz), tz);
}

TEST_F(Control, StartShowsStoppenAndTheClockCountsWholeSecondsFromTheFirstTick) {
    starten();
    EXPECT_EQ(h.knopf(TextButton::start).text, "Stoppen");
    EXPECT_EQ(h.knopf(TextButton::start).farbe, 11049215u);
    EXPECT_EQ(h.knopf(TextButton::start).schrift, 6690692u);
    EXPECT_TRUE(h.knopf(TextButton::pbtn).sichtbar);
    EXPECT_TRUE(h.frand());
    EXPECT_FALSE(h.knopf(PictButton::ifo).aktiv);
    alleTimer(h, game::geschw1, game::geschwx, 0, game::geschwz);
    loop.runUntil(2500);
    using V = std::vector<std::string>;
    EXPECT_EQ(aufrufe("label3Text"), (V{"0 00:00", "1000 00:01", "2000 00:02"}));
}

TEST_F(Control, ASecondPressWhileTheStartCommandRunsIsIgnored) {
    // A double click: the second press is delivered inside the first one's board
    // preparation (queued during its key click) or the first row's wait.
    const struct {
        const char* name;
        bool ton;
        bool neu;          // pressing "Neu" after a game, else "Start"
        std::uint32_t ms;  // the second press, after the first
    } faelle[] = {{"Start, second press in the first row's wait", false, false, 50},
                  {"Start, second press during the key click", true, false, 20},
                  {"Neu, second press during the key click", true, true, 20}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        sim::SimSession s2{8};
        game::GameState& z = s2.game.state();
        s2.game.settings().ton = f.ton;
        if (f.neu) {
            ASSERT_TRUE(s2.host.taste(13));
            s2.loop.runUntil(4000);
            s2.host.taste(13);  // stop
            ASSERT_TRUE(s2.host.listeSchliessen());
        }
        bool geliefert = false;
        s2.loop.scheduleIn(f.ms, [&] { geliefert = s2.host.taste(13); });
        ASSERT_TRUE(s2.host.taste(13));
        ASSERT_TRUE(geliefert);
        if (f.neu) {
            EXPECT_FALSE(z.lauf);
            EXPECT_EQ(s2.host.knopf(TextButton::start).text, "Start");
            EXPECT_EQ(s2.host.baelle(), 0);
            EXPECT_FALSE(s2.host.irgendeinTimer());
        } else {
            EXPECT_TRUE(z.lauf);
            EXPECT_EQ(s2.host.knopf(TextButton::start).text, "Stoppen");
            EXPECT_EQ(z.stelle, 1);
            EXPECT_EQ(z.reihen, 1);
            EXPECT_EQ(s2.host.labelP(), "00005");
            alleTimer(s2.host, game::geschw1, game::geschwx, 0, game::geschwz);
        }
    }
}

TEST_F(Control, TimeLimitEndsTheGameOnTheTickThatShowsFiveMinutes) {
    g.settings().ton = true;
    sim::schuetzeEinsetzen(s, 100);
    starten();
    h.setLog(nullptr);
    while (st.lauf && loop.runNext()) {
    }
    EXPECT_EQ(h.label3(), "05:00");
    EXPECT_EQ(h.panel(), " Zeit ist abgelaufen ");
    EXPECT_EQ(h.panelFarbe(), 8388736u);
    EXPECT_EQ(h.rahmenFarben(), std::make_pair(game::Colour{12607680}, game::Colour{16691198}));
    EXPECT_EQ(h.listenTitel(), " Zeit ist abgelaufen ");
    EXPECT_EQ(cues("schr", 1), 1);
    // One border step per tick from the immediate one on, none on the last.
    EXPECT_EQ(h.randSchritte(), 6000);
    EXPECT_EQ(h.eintraege().size(), 1u);
    EXPECT_TRUE(keinTimer());
    EXPECT_FALSE(h.frand());
    EXPECT_TRUE(h.knopf(PictButton::ifo).aktiv);
    EXPECT_EQ(h.knopf(PictButton::ifo).bild, "io");
}

TEST_F(Control, AGameLeftAloneEndsByTheFullBoardWellBeforeTheLimit) {
    starten();
    h.setLog(nullptr);
    while (st.lauf && loop.runNext()) {
    }
    EXPECT_EQ(h.panel(), " Spiel beendet ");
    EXPECT_LT(h.label3(), "02:00");
    EXPECT_EQ(st.reihen, 20);
    EXPECT_EQ(h.eintraege().size(), 1u);
    EXPECT_EQ(h.eintraege()[0].punkte, 19 * 5);
}

TEST_F(Control, OnePausePerGameAndEnterDoesNothingWhilePaused) {
    starten();
    loop.runUntil(1000);
    ASSERT_TRUE(h.klickPause());
    EXPECT_TRUE(st.pausiert);
    EXPECT_EQ(h.knopf(TextButton::pbtn).text, "Weiter");
    EXPECT_EQ(h.knopf(TextButton::pbtn).farbe, 9893301u);
    EXPECT_EQ(h.knopf(TextButton::pbtn).schrift, 1210435u);
    EXPECT_EQ(h.panel(), "Pause");
    EXPECT_EQ(h.panelFarbe(), 32768u);
    EXPECT_TRUE(h.panelSichtbar());
    EXPECT_FALSE(h.knopf(TextButton::start).aktiv);
    EXPECT_FALSE(h.knopf(PictButton::best).aktiv);
    EXPECT_TRUE(h.knopf(PictButton::ifo).aktiv);
    EXPECT_TRUE(keinTimer());

    const int stelle = st.stelle;
    const std::string uhr = h.label3();
    h.taste(13);  // ignored: start is disabled
    loop.runUntil(20000);
    EXPECT_TRUE(st.lauf);
    EXPECT_EQ(st.stelle, stelle);
    EXPECT_EQ(h.label3(), uhr);

    ASSERT_TRUE(h.klickPause());
    EXPECT_FALSE(st.pausiert);
    EXPECT_FALSE(h.knopf(TextButton::pbtn).sichtbar);
    EXPECT_EQ(h.knopf(TextButton::pbtn).text, "1x Pause");
    EXPECT_TRUE(h.knopf(TextButton::start).aktiv);
    EXPECT_FALSE(h.panelSichtbar());
    alleTimer(h, game::geschw1, game::geschwx, game::geschw2, game::geschwz);
    EXPECT_FALSE(h.klickPause());  // gone until the next game
}

TEST_F(Control, StopLocksTheStartButtonUntilTheListIsClosed) {
    g.settings().ton = true;
    starten();
    loop.runUntil(4000);
    const int punkte = st.punkte;
    h.cuesLeeren();
    h.taste(13);
    EXPECT_EQ(h.panel(), " Spiel abgebrochen ");
    EXPECT_EQ(h.panelFarbe(), 0u);
    EXPECT_EQ(h.rahmenFarben(), std::make_pair(game::Colour{7368816}, game::Colour{12566463}));
    EXPECT_EQ(h.listenTitel(), " Spiel abgebrochen ");
    EXPECT_TRUE(h.listeOffen());
    ASSERT_EQ(h.eintraege().size(), 1u);
    EXPECT_EQ(h.eintraege()[0].punkte, punkte);
    EXPECT_EQ(cues("abbr", 1), 1);
    EXPECT_TRUE(st.sperre);
    EXPECT_EQ(h.knopf(TextButton::start).text, "Neu");
    EXPECT_FALSE(h.knopf(TextButton::pbtn).sichtbar);
    EXPECT_EQ(h.baelle(), 0);  // all grey

    h.taste(13);  // locked
    EXPECT_EQ(h.knopf(TextButton::start).text, "Neu");
    ASSERT_TRUE(h.listeSchliessen());
    EXPECT_FALSE(st.sperre || st.bruch);
    EXPECT_TRUE(keinTimer());

    h.taste(13);  // clears the board, does not start
    EXPECT_EQ(h.knopf(TextButton::start).text, "Start");
    EXPECT_FALSE(st.lauf);
    EXPECT_FALSE(h.panelSichtbar());
    EXPECT_EQ(h.zelle(0, 19), sim::kLeer);
    EXPECT_EQ(h.labelP(), "00000");
    EXPECT_EQ(h.label3(), "00:00");
    EXPECT_TRUE(keinTimer());

    h.taste(13);
    EXPECT_TRUE(st.lauf);
    EXPECT_EQ(st.stelle, 1);
    EXPECT_EQ(h.labelP(), "00005");
    zeigtNurStapel();
}

TEST_F(Control, ScoreListHaltsTheGameAndClosingItResumes) {
    starten();
    loop.runUntil(3100);
    ASSERT_TRUE(h.klickBest());
    EXPECT_EQ(st.mit, 250);
    EXPECT_EQ(h.listenTitel(), " Bisherige Bestenliste ");
    EXPECT_TRUE(h.listeOffen());
    EXPECT_FALSE(h.knopf(PictButton::best).aktiv);
    EXPECT_TRUE(st.bruch);
    EXPECT_TRUE(keinTimer());
    const int stelle = st.stelle;
    loop.runUntil(30000);
    EXPECT_EQ(st.stelle, stelle);
    EXPECT_TRUE(h.eintraege().empty());

    ASSERT_TRUE(h.listeSchliessen());
    EXPECT_FALSE(st.bruch);
    EXPECT_TRUE(h.knopf(PictButton::best).aktiv);
    alleTimer(h, game::geschw1, game::geschwx, game::geschw2, game::geschwz);
    loop.runUntil(40000);
    EXPECT_GT(st.stelle, stelle);
    EXPECT_TRUE(h.eintraege().empty());  // entered only when the game ends
}

TEST_F(Control, MinimiseHaltsAllTimersAndRestoreResumesUnlessPaused) {
    for (const bool pausiert : {false, true}) {
        SCOPED_TRACE(pausiert ? "paused" : "running");
        sim::SimSession s2{2};
        s2.game.settings().ton = false;
        ASSERT_TRUE(s2.host.taste(13));
        s2.loop.runUntil(2000);
        if (pausiert) s2.host.klickPause();
        ASSERT_TRUE(s2.host.klickMinimieren());
        EXPECT_FALSE(s2.host.irgendeinTimer());
        EXPECT_TRUE(s2.game.state().vorbei);
        s2.loop.runUntil(10000);
        EXPECT_EQ(s2.host.label3(), "00:02");
        ASSERT_TRUE(s2.host.wiederherstellen());
        if (pausiert) {
            EXPECT_FALSE(s2.host.irgendeinTimer());
            EXPECT_EQ(s2.host.panel(), "Pause");
        } else {
            alleTimer(s2.host, game::geschw1, game::geschwx, game::geschw2, game::geschwz);
            EXPECT_FALSE(s2.game.state().vorbei);
        }
    }
}

// The score list opened on request and the pause each hold the game. Whichever order
// they end in, nothing runs while the pause lasts, and the game runs on once both are over.
TEST(ListAndPause, TheGameRunsOnOnceTheListIsClosedAndThePauseIsOver) {
    using sim::Aktion;
    struct Schritt {
        Aktion aktion;
        bool geht = true;  // delivered (the list button is disabled during a pause)
    };
    const struct {
        const char* name;
        std::vector<Schritt> schritte;
    } faelle[] = {
        {"list, pause, close, resume",
         {{Aktion::list}, {Aktion::pause}, {Aktion::close}, {Aktion::pause}}},
        {"list, pause, resume, close",
         {{Aktion::list}, {Aktion::pause}, {Aktion::pause}, {Aktion::close}}},
        {"list, pause, minimise, close, restore, resume",
         {{Aktion::list},
          {Aktion::pause},
          {Aktion::minimise},
          {Aktion::close},
          {Aktion::restore},
          {Aktion::pause}}},
        {"list, minimise, pause, restore, close, resume",
         {{Aktion::list},
          {Aktion::minimise},
          {Aktion::pause},
          {Aktion::restore},
          {Aktion::close},
          {Aktion::pause}}},
        {"pause, list refused, resume", {{Aktion::pause}, {Aktion::list, false}, {Aktion::pause}}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        sim::SimSession s{3};
        sim::Pruefer p(s);
        game::GameState& z = s.game.state();
        s.game.settings().ton = false;
        ASSERT_TRUE(p.senden(Aktion::start));
        s.loop.runUntil(3100);
        for (const Schritt& schritt : f.schritte) {
            SCOPED_TRACE(sim::aktionName(schritt.aktion));
            ASSERT_EQ(p.senden(schritt.aktion), schritt.geht);
            const int reihen = z.reihen;
            s.loop.runUntil(s.loop.now() + 2 * game::geschw1);
            if (z.pausiert) {
                EXPECT_FALSE(s.host.irgendeinTimer());
                EXPECT_EQ(s.host.panel(), "Pause");
            }
            if (z.pausiert || s.host.listeOffen() || s.host.minimiert()) {
                EXPECT_EQ(z.reihen, reihen);
            }
        }
        EXPECT_FALSE(z.bruch);
        EXPECT_TRUE(s.host.laeuftTimer(Timer::Timer1) && s.host.laeuftTimer(Timer::Timerx) &&
                    s.host.laeuftTimer(Timer::Timerz));
        // A row every interval, but for ticks that fall into a prompt.
        const int reihen = z.reihen;
        s.loop.runUntil(s.loop.now() + 20000);
        EXPECT_GE(z.reihen, reihen + 3);
        for (const std::string& v : p.verstoesse())
            ADD_FAILURE() << v;
    }
}

// Input queued while a game ends is delivered inside the ending's waits (a stop processes
// messages after its key click, the time limit and the full board before they show their
// panel). The ending still shows its own panel, title and marked row, enters one result,
// and the next game starts.
TEST(Ending, InputArrivingDuringAnEndingLeavesItAlone) {
    using sim::Aktion;
    enum class Wie { stop, zeit, voll };
    const std::string abgebrochen = " Spiel abgebrochen ", zeit = " Zeit ist abgelaufen ",
                      voll = " Spiel beendet ";
    const struct {
        const char* name;
        Wie wie;
        bool listeVorher;  // the list was opened on request before the ending
        Aktion dazu;       // delivered inside the ending
        const std::string& titel;
    } faelle[] = {
        {"list pressed during a stop", Wie::stop, false, Aktion::list, abgebrochen},
        {"pause pressed during a stop", Wie::stop, false, Aktion::pause, abgebrochen},
        {"list closed during a stop", Wie::stop, true, Aktion::close, abgebrochen},
        {"list pressed at the time limit", Wie::zeit, false, Aktion::list, zeit},
        {"pause pressed at the time limit", Wie::zeit, false, Aktion::pause, zeit},
        {"stop pressed at the time limit", Wie::zeit, false, Aktion::start, zeit},
        // Pressed while the last row goes in, before the board is found full.
        {"list pressed during the last row", Wie::voll, false, Aktion::list, voll},
        {"pause pressed during the last row", Wie::voll, false, Aktion::pause, voll},
        {"stop pressed during the last row", Wie::voll, false, Aktion::start, abgebrochen},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        sim::SimSession s{7};
        sim::Pruefer p(s);
        game::GameState& z = s.game.state();
        const SimHost& h = s.host;
        s.game.settings().ton =
            true;  // the stop's key click is the wait the queued input falls into
        ASSERT_TRUE(p.senden(Aktion::start));
        if (f.listeVorher) {
            ASSERT_TRUE(p.senden(Aktion::list));
        }
        auto dazu = [&](std::uint32_t ms) { s.loop.scheduleIn(ms, [&] { p.senden(f.dazu); }); };
        switch (f.wie) {
            case Wie::stop:
                dazu(20);
                p.senden(Aktion::start);
                break;
            case Wie::zeit:
                z.value = game::endzeit - 1;
                z.umsch = 20;
                dazu(0);
                s.game.TimerzTimer();
                break;
            case Wie::voll:
                z.stelle = game::hoch - 1;
                dazu(50);
                s.game.Timer1Timer(game::Sender::Timer1);
                break;
        }
        p.pruefen();

        EXPECT_EQ(h.panel(), f.titel);
        EXPECT_TRUE(h.panelSichtbar());
        EXPECT_EQ(h.listenTitel(), f.titel);
        EXPECT_TRUE(h.listeOffen());
        ASSERT_EQ(h.eintraege().size(), 1u);
        EXPECT_EQ(z.mit, 1);  // the new result's row is the marked one
        EXPECT_FALSE(h.irgendeinTimer());
        EXPECT_EQ(h.knopf(TextButton::start).text, "Neu");
        EXPECT_TRUE(h.knopf(TextButton::start).aktiv);
        EXPECT_FALSE(z.pausiert);
        EXPECT_EQ(z.sperre, f.titel == abgebrochen);  // a stop locks "Neu" until the list closes

        p.naechstesSpiel();  // close the list, "Neu", "Start"
        EXPECT_TRUE(z.lauf);
        EXPECT_EQ(h.knopf(TextButton::pbtn).text, "1x Pause");
        for (const std::string& v : p.verstoesse())
            ADD_FAILURE() << v;
    }
}

// Escape never enters a result. The exit button enters the result of a game that has
// not entered it yet: a running one, and one whose ending lets the press in before its
// own entry (a stop processes messages after its key click, the time limit and the full
// board before they show their panel).
TEST_F(Control, EscapeEndsWithoutAnEntryAndTheExitButtonEntersAGameNotYetEntered) {
    enum class Wann { vorher, spiel, stopp, zeit, voll };
    const struct {
        const char* name;
        Wann wann;
        bool escape;
        std::size_t eintraege;
        int beg;
    } faelle[] = {
        {"escape in a game", Wann::spiel, true, 0, 0},
        {"exit button in a game", Wann::spiel, false, 1, 1},
        {"exit button before a game", Wann::vorher, false, 0, 1},
        {"escape while a stop finishes", Wann::stopp, true, 0, 0},
        {"exit button while a stop finishes", Wann::stopp, false, 1, 1},
        {"exit button at the time limit", Wann::zeit, false, 1, 1},
        {"exit button during the last row", Wann::voll, false, 1, 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        sim::SimSession s2{4};
        sim::Pruefer p(s2);  // it expects an entry where the game owes one
        game::GameState& z = s2.game.state();
        int punkte = 0;
        auto taste = [&] { p.senden(f.escape ? sim::Aktion::escape : sim::Aktion::exit); };
        if (f.wann != Wann::vorher) {
            ASSERT_TRUE(p.senden(sim::Aktion::start));
            s2.loop.runUntil(5000);
            punkte = z.punkte;
        }
        switch (f.wann) {
            case Wann::vorher:
            case Wann::spiel:
                taste();
                break;
            case Wann::stopp:
                s2.loop.scheduleIn(20, taste);  // falls into the stop's key click
                p.senden(sim::Aktion::start);
                break;
            case Wann::zeit:
                z.value = game::endzeit - 1;
                z.umsch = 20;
                s2.loop.scheduleIn(0, taste);
                s2.game.TimerzTimer();
                break;
            case Wann::voll:
                z.stelle = game::hoch - 1;
                s2.loop.scheduleIn(50, taste);
                s2.game.Timer1Timer(game::Sender::Timer1);
                break;
        }
        EXPECT_TRUE(s2.host.beendet());
        ASSERT_EQ(s2.host.eintraege().size(), f.eintraege);
        if (f.eintraege == 1) {
            EXPECT_EQ(s2.host.eintraege()[0].punkte, punkte);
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
        p.schluss();
        for (const std::string& v : p.verstoesse())
            ADD_FAILURE() << v;
    }
}

TEST_F(Control, EscapeDuringAShotStopsItWithoutAnEntry) {
    starten();
    st.kugeln.fill(0);
    st.stelle = 19;
    g.zeichnen(18);
    // A wrong shot whose penalty row would fill the board; Escape comes while the beam
    // is still shown.
    loop.scheduleIn(50, [&] { h.taste(27); });
    schiessen(0, 1);
    EXPECT_TRUE(h.beendet());
    EXPECT_TRUE(h.eintraege().empty());
}

}  // namespace
}  // namespace zorbu::test
