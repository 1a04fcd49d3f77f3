// The check that a directory is private to this user.
#include "platform/qt/PrivateDir.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace zorbu::platform {

bool isPrivateDir(const QString& dir) {
    if (dir.isEmpty() || !QDir::isAbsolutePath(dir)) return false;
    struct stat st {};
    return ::lstat(QFile::encodeName(dir).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

}  // namespace zorbu::platform
