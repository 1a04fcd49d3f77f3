// Draws the score list after a simulated game and both notices into PNG files for looking
// at: <dir>/scorelist.png, <dir>/info.png, <dir>/display.png; with "en" after the folder in
// English, as scorelist-en.png and so on.
#include <QApplication>
#include <QDir>

#include <cstdio>
#include <string_view>

#include "app/language/Language.h"
#include "assets/Assets.h"
#include "notices/TForm3.h"
#include "notices/TForm4.h"
#include "scores/Eintragen.h"
#include "scores/window/TForm5.h"
#include "tests/support/SmallWindowTestHost.h"

using zorbu::smallwindow::test::TestHost;

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <output dir> [de|en]\n", argv[0]);
        return 2;
    }
    const bool english = argc == 3 && std::string_view(argv[2]) == "en";
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zorbu::assets::loadFonts();
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(dir);
    zorbu::language::Translation translation(english ? zorbu::language::Language::en
                                                     : zorbu::language::Language::de);
    translation.install();
    const QString suffix = english ? QStringLiteral("-en.png") : QStringLiteral(".png");

    TestHost host;
    zorbu::scores::ScoreModel model;
    const zorbu::scores::Date today{2026, 12, 22};
    std::uint8_t mit = 255;
    // Two earlier results of this player, then a game left alone until the board is full.
    zorbu::scores::eintragen(model, 412, "anna", "  hoch  ", mit, today);
    zorbu::scores::eintragen(model, 95, "jörg", " mittel ", mit, today);

    zorbu::sim::SimSession& s = host.session;
    s.game.settings().stufenstring = " mittel ";
    s.host.clickStart();
    zorbu::smallwindow::test::runUntil(
        s, [&] { return s.host.scoreListOpen(); }, 120000);
    zorbu::game::GameState& st = s.game.state();
    zorbu::scores::eintragen(model, st.punkte, "anna", s.game.settings().stufenstring, st.mit,
                             today);

    zorbu::scorelist::TForm5 scoreList(host, model);
    scoreList.liste(s.host.scoreListTitle());
    scoreList.show();
    bool ok = scoreList.grab().save(dir + QStringLiteral("/scorelist") + suffix);

    zorbu::notices::TForm3 info(host);
    info.show();
    ok = info.grab().save(dir + QStringLiteral("/info") + suffix) && ok;
    zorbu::notices::TForm4 displayNotice(host);
    displayNotice.show();
    ok = displayNotice.grab().save(dir + QStringLiteral("/display") + suffix) && ok;
    std::printf("%d points, row %d, title \"%s\"\n", st.punkte, st.mit,
                s.host.scoreListTitle().c_str());
    return ok ? 0 : 1;
}
