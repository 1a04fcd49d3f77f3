#include "app/Programm.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <filesystem>

#include "app/lifecycle/Lifecycle.h"
#include "app/lifecycle/wiring/Fensterdienste.h"
#include "assets/Assets.h"
#include "game/window/Drag.h"
#include "game/window/TForm1.h"
#include "notices/TForm3.h"
#include "notices/TForm4.h"
#include "scores/Eintragen.h"
#include "scores/ScoreFile.h"
#include "scores/window/TForm5.h"

namespace zorbu::app {

void plattformWaehlen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

int programm(int argc, char** argv) {
    plattformWaehlen();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zorbu 3"));
    assets::schriftenLaden();
    QApplication::setWindowIcon(assets::programmSymbol());

    // Settings and the top five, from the file beside the program (or the user's
    // configuration directory); the score list window writes them back when it goes.
    const QString programmDir = QCoreApplication::applicationDirPath();
    scores::ScoreFile datei(scores::Ablage::ausUmgebung(programmDir.toStdString()));
    scores::Einstellungen einstellungen;
    scores::ScoreModel model;
    datei.lesen(einstellungen, model, scores::heuteLokal());

    window::TForm1* form1 = nullptr;
    notices::TForm3* form3 = nullptr;
    lifecycle::Fensterdienste dienste([&] { datei.schreiben(einstellungen, model); });
    lifecycle::Lifecycle lc;
    dienste.setEnde([&] { lc.beenden(); });
    lc.signaleUmleiten();

    // The windows in their creation order; the start window is still to come.
    lc.erzeugen<notices::TForm4>(dienste);
    auto& form5 = lc.erzeugen<scorelist::TForm5>(dienste, model);

    // Until the start window exists, its place is taken by the rectangle it would have:
    // 500 wide, centred in the work area.
    const QRect wa = window::arbeitsflaeche();
    const int startLinks = wa.x() + (wa.width() - 500) / 2;
    window::Anschluesse an;
    lifecycle::anschliessen(an, form5, form3);
    an.startLinks = [startLinks] { return startLinks; };
    an.eintragen = [&] {
        game::GameState& s = form1->state();
        scores::eintragen(model, s.punkte, form1->usr(), s.stufenstring, s.mit,
                          scores::heuteLokal());
    };
    // The start window's one-second pointer reset after the info document was opened.
    an.timerpStarten = [&] {
        QTimer::singleShot(1000, form1, [&] { form1->zeigerZuruecksetzen(); });
    };
    an.programmEnde = [&] { lc.beenden(); };

    form1 = &lc.erzeugen<window::TForm1>(programmDir, std::move(an));
    form1->setWindowTitle(QStringLiteral("\u00A0Zorbu 3\u00A0"));
    dienste.spielfenster(form1);
    form3 = &lc.erzeugen<notices::TForm3>(dienste);

    game::GameState& s = form1->state();
    s.ton = einstellungen.ton;
    s.stufe = einstellungen.stufe;
    const scores::Stufe stufe = scores::machstring(s.stufe);
    s.st = stufe.st;
    s.stufenstring = stufe.stufenstring;
    // The sound switch is kept as it is when the run ends, before the windows go.
    QObject::connect(&app, &QCoreApplication::aboutToQuit,
                     [&] { einstellungen.ton = form1->state().ton; });

    form1->makebrett();
    form1->show();
    return lc.ausfuehren();
}

}  // namespace zorbu::app
