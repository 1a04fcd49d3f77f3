// The program run: sets up Qt, reads the settings, makes and wires the windows, runs the
// event loop and saves the settings at the end.
#include "app/Program.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <filesystem>

#include "app/AppStartServices.h"
#include "app/fit/ScaledPainting.h"
#include "app/fit/ScreenFit.h"
#include "app/instance/SingleInstance.h"
#include "app/launch/Display.h"
#include "app/launch/Environment.h"
#include "app/launch/Install.h"
#include "app/lifecycle/Lifecycle.h"
#include "app/lifecycle/wiring/SmallWindowServices.h"
#include "assets/Assets.h"
#include "game/window/TForm1.h"
#include "notices/GuideWindow.h"
#include "notices/TForm3.h"
#include "notices/TForm4.h"
#include "scores/Eintragen.h"
#include "scores/ScoreFile.h"
#include "scores/window/TForm5.h"
#include "start/TForm2.h"
#include "windows/common/Drag.h"

namespace zorbu::app {

int run(int argc, char** argv) {
    launch::StartEnvironment startUmgebung;
    launch::PlatformStartGuard guard;
    // A work area smaller than the windows scales all of them down (read as Qt starts).
    fit::ScaleForScreen skalierung;
    QApplication app(argc, argv);
    // Qt has read them: programs the game starts get the user's own values.
    startUmgebung.restore();
    skalierung.restore();
    fit::ScaledPainting kleinMalen;
    if (skalierung.factor()) app.installEventFilter(&kleinMalen);
    guard.release();
    // The application id names the window class (no blanks) and the desktop file, so the
    // desktop finds the game's menu entry and icon for its windows.
    QApplication::setApplicationName(QStringLiteral(ZORBU_APP_ID));
    QGuiApplication::setDesktopFileName(QStringLiteral(ZORBU_APP_ID));

    // Settings and the top five live in the file beside the program (or in the user's
    // configuration directory), for an installed program in the configuration directory
    // alone; the start window reads it when it is shown, the score list window writes it
    // back when it goes at the end.
    const launch::InstallLayout lage =
        launch::installLayout(QCoreApplication::applicationDirPath());
    scores::ScoreFile datei(scores::Location::fromEnvironment(
        lage.installed() ? std::filesystem::path()
                         : std::filesystem::path(lage.programDir.toStdString())));

    // A second copy brings the first one's windows to the front and ends at once. The lock
    // lies beside the settings file, so copies started with different environments agree.
    instance::SingleInstance singleInstance({}, [&datei] { return datei.writeFolder(); });
    if (!singleInstance.isFirst()) return 0;
    datei.setSoleWriter(singleInstance.holdsLock());

    assets::loadFonts();
    QApplication::setWindowIcon(assets::programIcon());

    scores::StoredSettings storedSettings;
    scores::ScoreModel model;

    window::TForm1* form1 = nullptr;
    notices::TForm3* form3 = nullptr;
    lifecycle::Lifecycle* lebenslauf = nullptr;
    // Every way out goes through the game window's end once it exists, so its waits and
    // timers stop before the event loop is left.
    auto ende = [&] {
        if (form1 != nullptr) {
            form1->host().endProgram();
        } else if (lebenslauf != nullptr) {
            lebenslauf->end();
        }
    };
    lifecycle::SmallWindowServices dienste([&] { datei.schreiben(storedSettings, model); });
    AppStartServices startdienste(datei, storedSettings, model, ende);
    lifecycle::Lifecycle lc;
    lebenslauf = &lc;
    dienste.setEnd(ende);
    lc.redirectSignals();

    // The windows in their creation order: start window, display notice, score list, game
    // window, info notice.
    auto& form2 = lc.create<start::TForm2>(startdienste);
    dienste.setStartWindow(&form2);
    auto& form4 = lc.create<notices::TForm4>(dienste);
    auto& form5 = lc.create<scorelist::TForm5>(dienste, model);

    window::WindowLinks an;
    lifecycle::connectWindows(an, form5, form3);
    // The game window's failed info request goes the start window's way: the notice, or
    // the guide where the document is there but nothing could show it.
    an.showInfoNotice = [&startdienste] { startdienste.showInfoNotice(); };
    an.startLeft = [&form2] { return form2.x(); };
    an.startTimerp = [&form2] { form2.startTimerp(); };
    an.setSoundPicture = [&form2](const QImage& bild) { form2.setSoundPicture(bild); };
    an.slideInDone = [&form2] { form2.slideInDone(); };
    an.eintragen = [&] {
        game::GameState& s = form1->state();
        scores::eintragen(model, s.punkte, form1->usr(), form1->settings().stufenstring, s.mit,
                          scores::todayLocal());
    };
    an.endProgram = [&] { lc.end(); };
    form1 = &lc.create<window::TForm1>(QFileInfo(lage.infoDocument()).path(), std::move(an));
    form1->setWindowTitle(QStringLiteral("\u00A0Zorbu 3\u00A0"));
    dienste.setGameWindow(form1);
    form3 = &lc.create<notices::TForm3>(dienste);
    startdienste.fenster(&form2, form1, form3, &form4);
    startdienste.anleitung([&lc, &dienste] { return &lc.create<notices::GuideWindow>(dienste); });

    singleInstance.setBringToFront([&] {
        instance::bringWindowToFront(form2);
        instance::bringWindowToFront(*form1);
    });
    form2.watchDisplay();
    // The sound switch and the difficulty as they are when the run ends, before the
    // windows go and the score list writes the file; also when the run ends before the
    // event loop starts.
    lc.onTeardown([&] {
        storedSettings.ton = form1->settings().ton;
        storedSettings.stufe = form1->settings().stufe;
    });

    form2.show();
    return lc.run();
}

}  // namespace zorbu::app
