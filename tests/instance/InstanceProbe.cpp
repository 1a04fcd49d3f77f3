// The program's single-instance check in a process of its own, for the tests.
// Usage: instance_probe <runtime directory, "" for the user's> [ART] [program folder]
// With a program folder the lock falls back to the settings file's folder, as in the game.
//   (none)   exit 0 as the first copy, 3 as a later one;
//   halten   as the first copy: print "bereit", wait for a knock, print "vorgeholt", exit 0;
//   bleiben  as the first copy: print "erster", print "vorgeholt" for every knock, exit 0
//            when standard input ends;
//   absturz  as the first copy: die without cleaning up (the lock file stays behind).
#include <unistd.h>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <cstring>
#include <optional>

#include "app/instance/SingleInstance.h"
#include "scores/ScoreFile.h"

namespace {

void sagen(const char* text) {
    std::puts(text);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    const char* art = argc > 2 ? argv[2] : "";
    std::optional<zorbu::scores::ScoreFile> datei;
    if (argc > 3) datei.emplace(zorbu::scores::Location::fromEnvironment(argv[3]));
    zorbu::instance::SingleInstance::Fallback ersatz;
    if (datei) ersatz = [&datei] { return datei->writeFolder(); };
    zorbu::instance::SingleInstance einzel(QString::fromLocal8Bit(argv[1]), ersatz);
    if (!einzel.isFirst()) return 3;
    if (std::strcmp(art, "absturz") == 0) _exit(0);
    if (std::strcmp(art, "halten") == 0) {
        einzel.setBringToFront([] {
            sagen("vorgeholt");
            QCoreApplication::quit();
        });
        sagen("bereit");
        return QCoreApplication::exec();
    }
    if (std::strcmp(art, "bleiben") == 0) {
        einzel.setBringToFront([] { sagen("vorgeholt"); });
        QSocketNotifier eingabe(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&eingabe, &QSocketNotifier::activated, [] {
            char puffer[256];
            if (::read(STDIN_FILENO, puffer, sizeof puffer) <= 0) QCoreApplication::quit();
        });
        sagen("erster");
        return QCoreApplication::exec();
    }
    return 0;
}
