// The images of icon and cursor files (.ico, .cur, and the frames of animated pointers).
#pragma once

#include <QImage>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Every length and offset in the file is checked against the data before it is used; what
// does not hold up gives nothing.
namespace zorbu::assets {

// One image of an icon or cursor file, decoded to 32-bit ARGB rows.
struct CursorImage {
    int width = 0;
    int height = 0;
    int hotX = 0;  // cursor files only
    int hotY = 0;
    std::vector<std::uint32_t> argb;  // width * height, top row first, not premultiplied
};

// Decodes image `index` when it is an uncompressed bitmap: 32-bit (with alpha), 24-bit (with
// the AND mask) or 8-bit (a palette and the AND mask). PNG streams and other forms give
// nothing.
std::optional<CursorImage> parseCursor(std::span<const std::uint8_t> file, int index = 0);

// The decoded image as a QImage (Format_ARGB32).
QImage toQImage(const CursorImage& image);

// The size each entry of the file's directory gives, in the file's order (a stored 0 is 256);
// entries cut off by the end of the file are left out, a file that is none gives none.
struct EntrySize {
    int width = 0;
    int height = 0;
};
std::vector<EntrySize> entrySizes(std::span<const std::uint8_t> file);

}  // namespace zorbu::assets
