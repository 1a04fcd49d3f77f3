// A small program with the lifecycle and the three small windows, for the signal tests:
// writes the settings file into the directory given as its argument, notes every write in
// "protokoll" there, prints "bereit" once its event loop runs and then waits for its end.
#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/lifecycle/Lifecycle.h"
#include "notices/TForm3.h"
#include "notices/TForm4.h"
#include "scores/ScoreFile.h"
#include "scores/window/TForm5.h"
#include "tests/support/SmallWindowTestHost.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path dir = argv[1];
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    zorbu::scores::ScoreFile scoreFile(zorbu::scores::Location{dir, dir / "cfg"});
    zorbu::scores::ScoreModel model;
    zorbu::smallwindow::test::TestHost host;
    host.onWrite = [&] {
        scoreFile.schreiben(zorbu::scores::StoredSettings{}, model);
        std::ofstream(dir / "protokoll", std::ios::app) << "schreiben\n";
    };

    zorbu::lifecycle::Lifecycle lc;
    host.onEnd = [&] { lc.end(); };
    if (!lc.redirectSignals()) return 3;
    lc.create<QWidget>();  // the start window's place
    lc.create<zorbu::notices::TForm4>(host);
    lc.create<zorbu::scorelist::TForm5>(host, model).show();
    lc.create<QWidget>();  // the game window's place
    lc.create<zorbu::notices::TForm3>(host);

    QTimer::singleShot(0, [] {
        std::puts("bereit");
        std::fflush(stdout);
    });
    return lc.run();
}
