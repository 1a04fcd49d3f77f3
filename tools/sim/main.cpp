// zorbu-sim: plays seeded games on the simulated clock, with a random or a scripted
// player, checking the game's invariants after every event.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/sim/Players.h"
#include "game/sim/SimHost.h"

namespace {

using zorbu::sim::Aktion;
using zorbu::sim::Ende;
using zorbu::sim::Pruefer;
using zorbu::sim::SimSession;
using zorbu::sim::SkriptZeile;

constexpr const char* kHilfe =
    "Usage: zorbu-sim [options]\n"
    "Plays seeded games of Zorbu 3 without a window, on a virtual clock, and checks the\n"
    "game's invariants after every event. Prints one line per game; exits 1 on any\n"
    "violation, 2 on bad options or a bad script.\n"
    "\n"
    "  -n, --games N     number of games (default 1)\n"
    "  -s, --seed S      seed of the first game; game k uses S + k (default 1)\n"
    "  -f, --script FILE play FILE instead of the random player\n"
    "  -l, --log FILE    write every call across the game's seam to FILE\n"
    "  -q, --quiet       print only the summary and violations\n"
    "  -h, --help        this text\n"
    "\n"
    "Script: one action a line, '<virtual ms> <action>', '#' starts a comment.\n"
    "Actions: start (the start command, as Enter), click (the lit emitter; ignored when\n"
    "none is lit), pause (the pause button), list (the score-list button), close (close\n"
    "the score list), minimise, restore, escape, exit (the exit button). The sound is\n"
    "on and the difficulty is 1 for scripted games.\n"
    "\n"
    "Random player: starts a game at once, clicks the lit emitter after a random delay\n"
    "(mostly when it matches), sometimes pauses, opens the score list, minimises, stops,\n"
    "or leaves with Escape or the exit button. After a game that ended on its own or by\n"
    "Stoppen it closes the list, clears the board and starts again to check that the\n"
    "next game starts, and starts clean.\n";

struct Optionen {
    long spiele = 1;
    std::uint32_t seed = 1;
    std::string skript;
    std::string log;
    bool leise = false;
};

std::string uhr(std::uint64_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%llu.%03llu s", static_cast<unsigned long long>(ms / 1000),
                  static_cast<unsigned long long>(ms % 1000));
    return text;
}

// One game's line of the report.
void zeile(std::uint32_t seed, const zorbu::sim::Ergebnis& e) {
    std::cout << "seed " << seed << "  ending " << zorbu::sim::endeName(e.ende) << "  score "
              << e.punkte << "  rows " << e.reihen << "  hits " << e.treffer << "  misses "
              << e.fehler << "  clock " << e.uhr << "  at " << uhr(e.ms) << "\n";
}

// Runs the session until the program ends, the game is over and nothing the player
// planned is left, or the virtual clock reaches `bis`.
void laufen(SimSession& s, const Pruefer& p, std::uint64_t bis, std::uint64_t letzteAktion) {
    while (s.loop.now() < bis && !s.host.beendet()) {
        if (p.spielVorbei() && s.loop.now() >= letzteAktion && !s.host.irgendeinTimer()) break;
        if (!s.loop.runNext()) break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Optionen o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto wert = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "zorbu-sim: " << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        try {
            if (a == "-h" || a == "--help") {
                std::cout << kHilfe;
                return 0;
            } else if (a == "-n" || a == "--games") {
                o.spiele = std::stol(wert());
            } else if (a == "-s" || a == "--seed") {
                o.seed = static_cast<std::uint32_t>(std::stoul(wert()));
            } else if (a == "-f" || a == "--script") {
                o.skript = wert();
            } else if (a == "-l" || a == "--log") {
                o.log = wert();
            } else if (a == "-q" || a == "--quiet") {
                o.leise = true;
            } else {
                std::cerr << "zorbu-sim: unknown option " << a << " (see --help)\n";
                return 2;
            }
        } catch (const std::exception&) {
            std::cerr << "zorbu-sim: bad value for " << a << "\n";
            return 2;
        }
    }
    if (o.spiele < 1) {
        std::cerr << "zorbu-sim: --games must be at least 1\n";
        return 2;
    }

    std::vector<SkriptZeile> skript;
    if (!o.skript.empty()) {
        std::ifstream in(o.skript);
        if (!in) {
            std::cerr << "zorbu-sim: cannot read " << o.skript << "\n";
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string fehler;
        if (!zorbu::sim::skriptLesen(text.str(), skript, fehler)) {
            std::cerr << "zorbu-sim: " << o.skript << ": " << fehler << "\n";
            return 2;
        }
    }
    std::unique_ptr<std::ofstream> log;
    if (!o.log.empty()) {
        log = std::make_unique<std::ofstream>(o.log);
        if (!*log) {
            std::cerr << "zorbu-sim: cannot write " << o.log << "\n";
            return 2;
        }
    }

    long verletzt = 0;
    long summePunkte = 0;
    for (long k = 0; k < o.spiele; ++k) {
        const std::uint32_t seed = o.seed + static_cast<std::uint32_t>(k);
        SimSession s(seed);
        s.host.cuesAufzeichnen(false);
        if (log) {
            *log << "# game " << k + 1 << " seed " << seed << "\n";
            s.host.setLog(log.get());
        }
        Pruefer p(s);

        if (skript.empty()) {
            zorbu::sim::ZufallsSpieler spieler(s, p, seed);
            spieler.spielen();
            laufen(s, p, 3'600'000, 0);
            const zorbu::sim::Ergebnis erste = p.ergebnis();
            if (!s.host.beendet() && p.spielVorbei()) {
                // The next game must start clean: close the list, clear, start, leave.
                s.host.beiEmitter = nullptr;
                spieler.aufhoeren();
                p.naechstesSpiel();
                p.senden(Aktion::escape);
            } else if (!s.host.beendet() && !p.spielVorbei()) {
                p.senden(Aktion::escape);
                if (erste.ende == Ende::keins) std::cerr << "seed " << seed << ": game stalled\n";
            }
            p.schluss();
            const auto& e = p.ergebnis().ende == Ende::escape && erste.ende != Ende::keins
                                ? erste
                                : p.ergebnis();
            summePunkte += e.punkte;
            if (!o.leise) zeile(seed, e);
        } else {
            s.schwierigkeit(1);
            std::uint64_t letzte = 0;
            for (const SkriptZeile& z : skript) {
                const Aktion a = z.aktion;
                s.loop.schedule(z.ms, [&p, a] { p.senden(a); });
                letzte = std::max(letzte, z.ms);
            }
            laufen(s, p, letzte + 3'600'000, letzte);
            p.schluss();
            const auto& e = p.ergebnis();
            summePunkte += e.punkte;
            if (!o.leise) zeile(seed, e);
        }
        if (!p.verstoesse().empty()) {
            ++verletzt;
            for (const std::string& v : p.verstoesse()) {
                std::cout << "seed " << seed << "  VIOLATION " << v << "\n";
            }
        }
        if (log) log->flush();
    }
    std::cout << o.spiele << " games, " << verletzt << " with violations, mean score "
              << summePunkte / o.spiele << "\n";
    return verletzt == 0 ? 0 : 1;
}
