// Reads the bitmaps of icon and cursor files.
#include "assets/CursorFile.h"
#include "assets/LittleEndian.h"

namespace zorbu::assets {

namespace {

// ICONDIR: reserved 0, type 1 (icon) or 2 (cursor), count; then 16-byte entries.
bool validDirectory(std::span<const std::uint8_t> d, int index) {
    if (d.size() < 6 || u16(d, 0) != 0 || index < 0) return false;
    const std::uint16_t type = u16(d, 2);
    return (type == 1 || type == 2) && index < u16(d, 4) &&
           d.size() >= 6 + 16 * (static_cast<std::size_t>(index) + 1);
}

// The stored bytes of image `index` of the file, or nothing.
std::span<const std::uint8_t> cursorFileEntry(std::span<const std::uint8_t> d, int index) {
    if (!validDirectory(d, index)) return {};
    const std::size_t entry = 6 + 16 * static_cast<std::size_t>(index);
    const std::uint32_t length = u32(d, entry + 8);
    const std::uint32_t offset = u32(d, entry + 12);
    if (offset > d.size() || length > d.size() - offset) return {};
    return d.subspan(offset, length);
}

}  // namespace

std::optional<CursorImage> parseCursor(std::span<const std::uint8_t> d, int index) {
    const auto dib = cursorFileEntry(d, index);
    if (dib.size() < 40) return std::nullopt;

    CursorImage b;
    if (u16(d, 2) == 2) {
        const std::size_t entry = 6 + 16 * static_cast<std::size_t>(index);
        b.hotX = u16(d, entry + 4);
        b.hotY = u16(d, entry + 6);
    }
    // BITMAPINFOHEADER; the height counts the colour rows and the mask rows.
    const std::uint32_t header = u32(dib, 0);
    const auto width = static_cast<std::int32_t>(u32(dib, 4));
    const auto height2 = static_cast<std::int32_t>(u32(dib, 8));
    const std::uint16_t depth = u16(dib, 14);
    const std::uint32_t compression = u32(dib, 16);
    if (header < 40 || header > dib.size() || width <= 0 || width > 256 || height2 <= 0 ||
        height2 % 2 != 0 || height2 / 2 > 256 || compression != 0 ||
        (depth != 32 && depth != 24 && depth != 8))
        return std::nullopt;
    b.width = width;
    b.height = height2 / 2;
    const std::size_t w = static_cast<std::size_t>(b.width);
    const std::size_t h = static_cast<std::size_t>(b.height);
    // An 8-bit image has its palette after the header: as many colours as it says, or 256.
    const std::uint32_t used = depth == 8 ? u32(dib, 32) : 0;
    const std::size_t paletteSize = depth != 8 ? 0 : used != 0 ? used : 256;
    if (paletteSize > 256) return std::nullopt;
    const std::size_t palette = header;
    const std::size_t colourRow = (w * depth / 8 + 3) / 4 * 4;
    const std::size_t maskRow = (w + 31) / 32 * 4;
    const std::size_t colours = header + paletteSize * 4;
    const std::size_t mask = colours + colourRow * h;
    if (mask > dib.size() || dib.size() - mask < maskRow * h) return std::nullopt;

    b.argb.resize(w * h);
    for (std::size_t y = 0; y < h; ++y) {
        const std::size_t row = h - 1 - y;  // rows are stored bottom up
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint8_t* p = dib.data() + colours + row * colourRow + x * (depth / 8);
            const bool seeThrough = (dib[mask + row * maskRow + x / 8] >> (7 - x % 8)) & 1;
            if (depth == 8) {
                // A see-through pixel, or one beyond the palette, is left out.
                if (seeThrough || *p >= paletteSize) continue;
                p = dib.data() + palette + std::size_t{*p} * 4;
            }
            const std::uint32_t a = depth == 32 ? p[3] : seeThrough ? 0 : 0xFF;
            b.argb[y * w + x] = (a << 24) | (std::uint32_t{p[2]} << 16) |
                                (std::uint32_t{p[1]} << 8) | std::uint32_t{p[0]};
        }
    }
    // Some writers leave the alpha channel of a 32-bit image empty and mean the AND mask.
    bool noAlpha = depth == 32;
    for (std::uint32_t p : b.argb)
        noAlpha = noAlpha && (p >> 24) == 0;
    if (noAlpha) {
        for (std::size_t y = 0; y < h; ++y) {
            const std::size_t row = h - 1 - y;
            for (std::size_t x = 0; x < w; ++x) {
                const bool seeThrough = (dib[mask + row * maskRow + x / 8] >> (7 - x % 8)) & 1;
                if (!seeThrough) b.argb[y * w + x] |= 0xFF000000u;
            }
        }
    }
    return b;
}

QImage toQImage(const CursorImage& b) {
    return QImage(reinterpret_cast<const uchar*>(b.argb.data()), b.width, b.height, b.width * 4,
                  QImage::Format_ARGB32)
        .copy();
}

std::vector<EntrySize> entrySizes(std::span<const std::uint8_t> d) {
    std::vector<EntrySize> sizes;
    if (!validDirectory(d, 0)) return sizes;
    for (std::size_t i = 0; i < u16(d, 4) && d.size() >= 6 + 16 * (i + 1); ++i) {
        const int w = d[6 + 16 * i];
        const int h = d[7 + 16 * i];
        sizes.push_back({w == 0 ? 256 : w, h == 0 ? 256 : h});
    }
    return sizes;
}

}  // namespace zorbu::assets
