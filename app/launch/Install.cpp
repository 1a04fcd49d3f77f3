// Where an installed or portable program finds its data folder and info document.
#include "app/launch/Install.h"

#include <QDir>
#include <QFileInfo>

namespace zorbu::launch {

namespace {
const QString kInfoName = QStringLiteral("Zorbu3INF.pdf");
}

QString InstallLayout::infoDocument() const {
    const QString beside = QDir(programDir).filePath(kInfoName);
    // Without a data folder the search stops here, since a QDir made from an empty path means the
    // current working directory.
    if (QFileInfo::exists(beside) || !installed()) return beside;
    const QString inDataDir = QDir(dataDir).filePath(kInfoName);
    return QFileInfo::exists(inDataDir) ? inDataDir : beside;
}

InstallLayout installLayout(const QString& programDir) {
    InstallLayout layout{programDir, {}};
    // cleanPath folds the parent steps textually: a program in /opt/z/bin with ../share/zorbu3
    // gives /opt/z/share/zorbu3.
    const QString data =
        QDir::cleanPath(QDir(programDir).filePath(QStringLiteral(ZORBU_BIN_TO_DATA)));
    // A plain file of that name leaves dataDir empty, so it does not count as an install.
    if (QFileInfo(data).isDir()) layout.dataDir = data;
    return layout;
}

}  // namespace zorbu::launch
