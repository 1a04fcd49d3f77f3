// The game's pictures: Windows bitmap files as the generator writes them.
#pragma once

#include <QImage>
#include <cstdint>
#include <span>

namespace zorbu::assets {

// Decodes an uncompressed bitmap file of 24 bits a pixel (to Format_RGB32) or 8 bits with a
// palette (to Format_Indexed8 with that colour table), rows stored bottom up or top down, as
// Qt's own reader does, only in one pass over the bytes. Every length and offset is checked
// against the data before it is used; any other form, or what does not hold up, gives a null
// image.
QImage readBitmapFile(std::span<const std::uint8_t> file);

}  // namespace zorbu::assets
