#pragma once

#include <QString>

namespace zorbu::assets {

// Writes the German info document (a PDF with the rules of the game) to path.
bool infoDokumentSchreiben(const QString& path);

}  // namespace zorbu::assets
