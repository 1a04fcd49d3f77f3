// A copy of the program's single-instance check in a process of its own, for the tests.
// Usage: instance_probe <directory> [halten|absturz]
//   (none)   exit 0 as the first copy, 3 as a later one;
//   halten   as the first copy: print "bereit", wait for a knock, print "vorgeholt", exit 0;
//   absturz  as the first copy: die without cleaning up (the lock file stays behind).
#include <unistd.h>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

#include "app/instance/Einzelstart.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    const char* art = argc > 2 ? argv[2] : "";
    zorbu::instance::Einzelstart einzel(QString::fromLocal8Bit(argv[1]));
    if (!einzel.erster()) return 3;
    if (std::strcmp(art, "absturz") == 0) _exit(0);
    if (std::strcmp(art, "halten") == 0) {
        einzel.setVorholen([] {
            std::puts("vorgeholt");
            std::fflush(stdout);
            QCoreApplication::quit();
        });
        std::puts("bereit");
        std::fflush(stdout);
        return QCoreApplication::exec();
    }
    return 0;
}
