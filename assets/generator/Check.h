// The generator's check of everything it wrote against the catalogue.
#pragma once

#include <QString>
#include <QStringList>

namespace zorbu::assets::check {

// Reads every generated resource back from dir and compares it with the catalogue: each
// cue's format and length, each bitmap's size and depth, each cursor's size, depth and hot
// spot, the animated pointer's layout and size, the icon's images and the info document,
// and the twice-size drawing of every picture and pointer.
// Returns one line per fault; empty when everything matches.
QStringList directory(const QString& dir);

}  // namespace zorbu::assets::check
