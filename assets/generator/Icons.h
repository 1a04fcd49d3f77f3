// The program icon files for the desktop's icon theme.
#pragma once

#include <QString>
#include <QStringList>

namespace zorbu::assets {

// The pixel sizes of the installed program icon.
inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Writes the program icon for the desktop's icon theme below `dir`:
// hicolor/NxN/apps/<id>.png for every size and hicolor/scalable/apps/<id>.svg, all drawn
// from the one picture of the program icon. Returns what went wrong, empty when nothing.
QStringList writeIconFiles(const QString& dir, const QString& id);

}  // namespace zorbu::assets
