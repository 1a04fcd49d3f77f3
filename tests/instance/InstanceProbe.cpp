// The program's single-instance check in a process of its own, for the tests.
// Usage: instance_probe <runtime directory, "" for the user's> [MODE] [program folder]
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

void say(const char* text) {
    std::puts(text);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    const char* mode = argc > 2 ? argv[2] : "";
    std::optional<zorbu::scores::ScoreFile> scoreFile;
    if (argc > 3) scoreFile.emplace(zorbu::scores::Location::fromEnvironment(argv[3]));
    zorbu::instance::SingleInstance::Fallback fallback;
    if (scoreFile) fallback = [&scoreFile] { return scoreFile->writeFolder(); };
    zorbu::instance::SingleInstance instance(QString::fromLocal8Bit(argv[1]), fallback);
    if (!instance.isFirst()) return 3;
    if (std::strcmp(mode, "absturz") == 0) _exit(0);
    if (std::strcmp(mode, "halten") == 0) {
        instance.setBringToFront([] {
            say("vorgeholt");
            QCoreApplication::quit();
        });
        say("bereit");
        return QCoreApplication::exec();
    }
    if (std::strcmp(mode, "bleiben") == 0) {
        instance.setBringToFront([] { say("vorgeholt"); });
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, [] {
            char buffer[256];
            if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) QCoreApplication::quit();
        });
        say("erster");
        return QCoreApplication::exec();
    }
    return 0;
}
