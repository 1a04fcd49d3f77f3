// The game's pictures, pointers and icon as the generator draws them.
#pragma once

#include <QImage>
#include <QPainter>

#include <string_view>
#include <vector>

// The game's pictures, drawn with QPainter. Light falls from the top left everywhere.
namespace zorbu::assets::art {

// A catalogue bitmap or a designed window picture, by its lower-case name; the 8-bit
// board picture comes as Format_Indexed8, every other one as opaque RGB32 with its
// transparent parts in the key colour. Null for unknown names.
QImage picture(std::string_view name);

// The same picture drawn at twice its size by the same code, for screens of high density:
// ARGB32 with its transparency in the alpha channel (opaque pictures as RGB32, the board
// picture as 8-bit grey). Null for unknown names.
QImage pictureDoubleSize(std::string_view name);

// A pointer shape ("black", "hand", "blue"), 32 x 32 ARGB, or s times that size.
QImage pointer(std::string_view name, int s = 1);

// The eight frames of the animated waiting pointer, 32 x 32 ARGB, or s times that size.
std::vector<QImage> hourglass(int s = 1);

// The program icon at the given size, ARGB.
QImage icon(int size);

// The program icon drawn on a 64 x 64 canvas (scale the painter for other sizes); the
// same picture for the pixel sizes and the scalable icon.
void paintIcon(QPainter& p);

}  // namespace zorbu::assets::art
