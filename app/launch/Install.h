// The program's install layout: data folder, info document, whether it is installed.
#pragma once

#include <QString>

namespace zorbu::launch {

// Where the program's files lie. The program counts as installed when the game's data
// folder of the install layout exists relative to the program (for games/zorbu3 that is
// ../share/zorbu3, as the build configured it), so a moved install still finds itself.
// An installed program keeps its settings in the user's configuration folder; a copy
// without that folder (the build tree, a portable copy) keeps them beside itself.
struct InstallLayout {
    QString programDir;
    QString dataDir;  // empty when the program is not installed

    bool installed() const { return !dataDir.isEmpty(); }
    // The info document: beside the program first, else in the data folder; where it is
    // in neither, the path beside the program (opening it then reports it missing).
    QString infoDocument() const;
};

InstallLayout installLayout(const QString& programDir);

}  // namespace zorbu::launch
