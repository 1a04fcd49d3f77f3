// Where an installed or portable program finds its data folder and info document.
#include "app/launch/Install.h"

#include <QDir>
#include <QFileInfo>

namespace zorbu::launch {

namespace {
const QString kInfoName = QStringLiteral("Zorbu3INF.pdf");
}

QString InstallLayout::infoDocument() const {
    const QString daneben = QDir(programDir).filePath(kInfoName);
    if (QFileInfo::exists(daneben) || !installed()) return daneben;
    const QString installiert = QDir(dataDir).filePath(kInfoName);
    return QFileInfo::exists(installiert) ? installiert : daneben;
}

InstallLayout installLayout(const QString& programDir) {
    InstallLayout lage{programDir, {}};
    const QString daten =
        QDir::cleanPath(QDir(programDir).filePath(QStringLiteral(ZORBU_BIN_TO_DATA)));
    if (QFileInfo(daten).isDir()) lage.dataDir = daten;
    return lage;
}

}  // namespace zorbu::launch
