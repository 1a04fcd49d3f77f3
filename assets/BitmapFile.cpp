// Reads the bitmap files of the game's pictures.
#include "assets/BitmapFile.h"
#include "assets/LittleEndian.h"

#include <cstring>

namespace zorbu::assets {

namespace {

// Turns the bytes of an uncompressed bitmap into a QImage in two stages. The header fields are
// read and checked against each other and the data size, and a null image is returned on the first
// mismatch. Only then is the image allocated and filled row by row, so the copy loops do no bounds
// checks of their own.
constexpr std::size_t kFileHeader = 14;  // "BM", file size, reserved, offset of the pixels
constexpr int kLargest = 1 << 14;        // a side longer than this is no picture of ours

}  // namespace

QImage readBitmapFile(std::span<const std::uint8_t> d) {
    // These 54 bytes cover every fixed-offset header read below, the last of which ends at byte
    // 50.
    if (d.size() < kFileHeader + 40 || d[0] != 'B' || d[1] != 'M') return {};
    const std::uint32_t pixels = u32(d, 10);
    // BITMAPINFOHEADER or a later one that begins like it; a negative height: top down.
    const std::uint32_t header = u32(d, kFileHeader);
    const auto width = static_cast<std::int32_t>(u32(d, kFileHeader + 4));
    const auto storedHeight = static_cast<std::int32_t>(u32(d, kFileHeader + 8));
    const std::uint16_t depth = u16(d, kFileHeader + 14);
    const std::uint32_t compression = u32(d, kFileHeader + 16);
    const std::uint32_t used = u32(d, kFileHeader + 32);
    // The height limits also keep the negation below from overflowing.
    if (header < 40 || header > d.size() - kFileHeader || width <= 0 || width > kLargest ||
        storedHeight == 0 || storedHeight < -kLargest || storedHeight > kLargest ||
        compression != 0 || (depth != 24 && depth != 8))
        return {};
    const bool bottomUp = storedHeight > 0;
    const int height = bottomUp ? storedHeight : -storedHeight;
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t h = static_cast<std::size_t>(height);
    // In an 8-bit file a colour count of 0 stands for the full 256.
    const std::size_t colours = depth == 8 ? (used != 0 ? used : 256) : 0;
    const std::size_t palette = kFileHeader + header;
    if (colours > 256 || palette + colours * 4 > d.size()) return {};
    // Stored rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes, stored
    // as 16.
    const std::size_t row = (w * depth / 8 + 3) / 4 * 4;
    // The order matters: pixels is known to lie within the data before it is subtracted, and
    // dividing by row (at least 4) avoids a product that could overflow.
    if (pixels < palette + colours * 4 || pixels > d.size() || (d.size() - pixels) / row < h)
        return {};

    QImage image(width, height, depth == 8 ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (image.isNull()) return {};
    image.setDotsPerMeterX(static_cast<std::int32_t>(u32(d, kFileHeader + 24)));
    image.setDotsPerMeterY(static_cast<std::int32_t>(u32(d, kFileHeader + 28)));
    if (depth == 8) {
        QList<QRgb> table(static_cast<qsizetype>(colours));
        for (std::size_t i = 0; i < colours; ++i) {
            const std::uint8_t* q = d.data() + palette + i * 4;  // blue, green, red, unused
            table[static_cast<qsizetype>(i)] = qRgb(q[2], q[1], q[0]);
        }
        image.setColorTable(table);
    }
    for (std::size_t y = 0; y < h; ++y) {
        // With 3 rows stored bottom up, y = 0 reads stored row 2.
        const std::uint8_t* from = d.data() + pixels + (bottomUp ? h - 1 - y : y) * row;
        uchar* to = image.scanLine(static_cast<int>(y));
        if (depth == 8) {
            std::memcpy(to, from, w);
            continue;
        }
        auto* out = reinterpret_cast<QRgb*>(to);
        for (std::size_t x = 0; x < w; ++x, from += 3)
            out[x] = 0xFF000000u | (std::uint32_t{from[2]} << 16) | (std::uint32_t{from[1]} << 8) |
                     std::uint32_t{from[0]};
    }
    return image;
}

}  // namespace zorbu::assets
