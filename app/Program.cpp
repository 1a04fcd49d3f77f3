// The program run: sets up Qt, reads the settings, makes and wires the windows, runs the
// event loop and saves the settings at the end.
#include "app/Program.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <thread>

#include "app/AppStartServices.h"
#include "app/fit/ScaledPainting.h"
#include "app/fit/ScreenFit.h"
#include "app/instance/SingleInstance.h"
#include "app/language/Language.h"
#include "app/launch/Display.h"
#include "app/launch/Environment.h"
#include "app/launch/Install.h"
#include "app/lifecycle/Lifecycle.h"
#include "app/lifecycle/wiring/SmallWindowServices.h"
#include "assets/Assets.h"
#include "controls/Accessible.h"
#include "game/window/TForm1.h"
#include "notices/GuideWindow.h"
#include "notices/TForm3.h"
#include "notices/TForm4.h"
#include "platform/qt/RuntimeDir.h"
#include "scores/Eintragen.h"
#include "scores/ScoreFile.h"
#include "scores/window/TForm5.h"
#include "start/TForm2.h"
#include "windows/common/Drag.h"

namespace zorbu::app {

int run(int argc, char** argv) {
    launch::StartEnvironment startEnvironment;
    // A private runtime directory, so that nothing warns about a missing or foreign one.
    platform::settleRuntimeDir();
    launch::PlatformStartGuard guard;
    // A work area smaller than the windows scales all of them down (read as Qt starts).
    fit::ScaleForScreen screenScale;
    // The player's language, chosen before Qt takes its own options out of argv.
    language::Translation translation(language::chosen(argc, argv));
    QApplication app(argc, argv);
    translation.install();
    // Screen readers get the owner-drawn parts' own interfaces, from the first window on.
    controls::installAccessibility();
    // Qt has read them: programs the game starts get the user's own values.
    startEnvironment.restore();
    screenScale.restore();
    // The environment stays as it is from here on: the font configuration is read on a
    // thread of its own while this one checks for another copy and reads the icon.
    std::jthread fontConfiguration([] { assets::readFontConfiguration(); });
    fit::ScaledPainting scaledPainting;
    if (screenScale.factor()) app.installEventFilter(&scaledPainting);
    guard.release();
    // The application id names the window class (no blanks) and the desktop file, so the
    // desktop finds the game's menu entry and icon for its windows.
    QApplication::setApplicationName(QStringLiteral(ZORBU_APP_ID));
    QGuiApplication::setDesktopFileName(QStringLiteral(ZORBU_APP_ID));

    // Settings and the top five live in the file beside the program (or in the user's
    // configuration directory), for an installed program in the configuration directory
    // alone; the start window reads it when it is shown, the score list window writes it
    // back when it goes at the end.
    const launch::InstallLayout layout =
        launch::installLayout(QCoreApplication::applicationDirPath());
    scores::ScoreFile scoreFile(scores::Location::fromEnvironment(
        layout.installed() ? std::filesystem::path()
                           : std::filesystem::path(layout.programDir.toStdString())));

    // A second copy brings the first one's windows to the front and ends at once. The lock
    // lies beside the settings file, so copies started with different environments agree.
    instance::SingleInstance singleInstance({}, [&scoreFile] { return scoreFile.writeFolder(); });
    if (!singleInstance.isFirst()) return 0;
    scoreFile.setSoleWriter(singleInstance.holdsLock());

    QApplication::setWindowIcon(assets::programIcon());
    fontConfiguration.join();
    assets::loadFonts();

    scores::StoredSettings storedSettings;
    scores::ScoreModel model;

    window::TForm1* form1 = nullptr;
    notices::TForm3* form3 = nullptr;
    lifecycle::Lifecycle* lifecyclePtr = nullptr;
    // Every way out goes through the game window's end once it exists, so its waits and
    // timers stop before the event loop is left.
    auto ende = [&] {
        if (form1 != nullptr) {
            form1->host().endProgram();
        } else if (lifecyclePtr != nullptr) {
            lifecyclePtr->end();
        }
    };
    lifecycle::SmallWindowServices smallWindowServices(
        [&] { scoreFile.schreiben(storedSettings, model); });
    AppStartServices startServices(scoreFile, storedSettings, model, ende);
    lifecycle::Lifecycle lc;
    lifecyclePtr = &lc;
    smallWindowServices.setEnd(ende);
    lc.redirectSignals();

    // The windows in their creation order: start window, display notice, score list, game
    // window, info notice.
    auto& form2 = lc.create<start::TForm2>(startServices);
    smallWindowServices.setStartWindow(&form2);
    auto& form4 = lc.create<notices::TForm4>(smallWindowServices);
    auto& form5 = lc.create<scorelist::TForm5>(smallWindowServices, model);

    window::WindowLinks links;
    lifecycle::connectWindows(links, form5, form3);
    // The game window's failed info request goes the start window's way: the notice, or
    // the guide where the document is there but nothing could show it.
    links.showInfoNotice = [&startServices] { startServices.showInfoNotice(); };
    links.startLeft = [&form2] { return form2.x(); };
    links.startTimerp = [&form2] { form2.startTimerp(); };
    links.setSoundPicture = [&form2](const QImage& picture) { form2.setSoundPicture(picture); };
    links.slideInDone = [&form2] { form2.slideInDone(); };
    links.eintragen = [&] {
        game::GameState& s = form1->state();
        scores::eintragen(model, s.punkte, form1->usr(), form1->settings().stufenstring, s.mit,
                          scores::todayLocal());
    };
    links.endProgram = [&] { lc.end(); };
    form1 = &lc.create<window::TForm1>(QFileInfo(layout.infoDocument()).path(), std::move(links));
    form1->setWindowTitle(
        QStringLiteral("\u00A0%1\u00A0").arg(QCoreApplication::translate("zorbu3", "Zorbu 3")));
    smallWindowServices.setGameWindow(form1);
    form3 = &lc.create<notices::TForm3>(smallWindowServices);
    startServices.setWindows(&form2, form1, form3, &form4);
    startServices.setGuideMaker([&lc, &smallWindowServices] {
        return &lc.create<notices::GuideWindow>(smallWindowServices);
    });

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
        // No more calls from later copies: what they held is free for the save.
        singleInstance.stopListening();
    });

    form2.show();
    return lc.run();
}

}  // namespace zorbu::app
