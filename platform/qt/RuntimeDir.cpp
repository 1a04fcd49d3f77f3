// The private run-time folder, chosen without Qt's warnings about XDG_RUNTIME_DIR.
#include "platform/qt/RuntimeDir.h"

#include "platform/qt/PrivateDir.h"

#include <QDir>
#include <QFile>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorbu::platform {

namespace {

QString userName() {
    if (const passwd* pw = ::getpwuid(::geteuid()); pw != nullptr && pw->pw_name != nullptr)
        return QFile::decodeName(pw->pw_name);
    return QString::number(::geteuid());
}

// `dir`, made 0700 where it is missing (an existing one is left as it is), when private.
QString privateFolder(const QString& dir) {
    ::mkdir(QFile::encodeName(dir).constData(), S_IRWXU);
    return isPrivateDir(dir) ? dir : QString();
}

}  // namespace

QString runtimeDir() {
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isPrivateDir(xdg)) return xdg;
    return privateFolder(QDir::tempPath() + QStringLiteral("/runtime-") + userName());
}

void settleRuntimeDir() {
    if (isPrivateDir(qEnvironmentVariable("XDG_RUNTIME_DIR"))) return;
    if (const QString dir = runtimeDir(); !dir.isEmpty())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir));
}

}  // namespace zorbu::platform
