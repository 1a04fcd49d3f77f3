// The picture reader on bitmap files of every form it takes, and on damaged ones.
#include "assets/BitmapFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace zorbu::assets {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes `v` low byte first, as bitmap headers store numbers: 2835 (0x0B13) becomes 13 0B 00 00.
// The index is not checked, so four bytes must exist from `at` on.
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A 3 x 2 bitmap file: 24 bits, or 8 bits with a palette of four colours; rows bottom up,
// each padded to four bytes. Pixel (x, y) has the colour index x + 3 * y (8 bits) or the
// colour 0x10 * (x + 1), 0x40 * (y + 1), 0x05 (24 bits).
Bytes smallBitmap(int depth) {
    // Three pixels take 3 bytes at 8 bits and 9 bytes at 24 bits; padding makes that 4 and 12.
    const std::size_t row = depth == 8 ? 4 : 12;
    const std::size_t palette = depth == 8 ? 4 * 4 : 0;
    // The pixels follow the 14-byte file header, the 40-byte info header and the palette, so they
    // start at 54 (24 bits) or 70 (8 bits). Both forms come to 78 bytes in all: 54 + 2 * 12 and 70
    // + 2 * 4.
    const std::size_t pixels = 14 + 40 + palette;
    Bytes b(pixels + 2 * row, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<std::uint32_t>(b.size()));
    put32(b, 10, static_cast<std::uint32_t>(pixels));
    put32(b, 14, 40);
    put32(b, 18, 3);
    put32(b, 22, 2);
    b[26] = 1;
    b[28] = static_cast<std::uint8_t>(depth);
    put32(b, 38, 2835);
    put32(b, 42, 2835);
    if (depth == 8) {
        put32(b, 46, 4);
        for (std::uint32_t i = 0; i < 4; ++i)
            put32(b, 54 + 4 * i, 0x00102030u * (i + 1));  // blue, green, red, unused
    }
    for (std::size_t y = 0; y < 2; ++y) {
        // Bottom up means that picture row 0 goes into the second stored row and picture row 1
        // into the first.
        std::uint8_t* r = b.data() + pixels + (1 - y) * row;
        for (std::size_t x = 0; x < 3; ++x) {
            if (depth == 8) {
                // The remainder keeps the index inside the four palette entries: pixel (1, 1)
                // gives 4 and is stored as 0.
                r[x] = static_cast<std::uint8_t>((x + 3 * y) % 4);
            } else {
                r[3 * x] = 0x05;
                r[3 * x + 1] = static_cast<std::uint8_t>(0x40 * (y + 1));
                r[3 * x + 2] = static_cast<std::uint8_t>(0x10 * (x + 1));
            }
        }
    }
    return b;
}

TEST(BitmapFile, ReadsTwentyFourBitRowsBottomUpAndTopDown) {
    Bytes file = smallBitmap(24);
    const QImage up = readBitmapFile(file);
    ASSERT_EQ(up.format(), QImage::Format_RGB32);
    ASSERT_EQ(up.size(), QSize(3, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(up.pixel(x, y), qRgb(0x10 * (x + 1), 0x40 * (y + 1), 0x05)) << x << "," << y;
    EXPECT_EQ(up.dotsPerMeterX(), 2835);

    // The same picture stored top down: a negative height, the rows the other way round.
    put32(file, 22, static_cast<std::uint32_t>(-2));
    // The two 12-byte rows at 54 and 66 change places; the first is saved because the copy
    // overwrites it.
    std::vector<std::uint8_t> first(file.begin() + 54, file.begin() + 66);
    std::copy(file.begin() + 66, file.begin() + 78, file.begin() + 54);
    std::copy(first.begin(), first.end(), file.begin() + 66);
    EXPECT_EQ(readBitmapFile(file), up);
}

TEST(BitmapFile, ReadsEightBitIndexesWithTheirPalette) {
    const QImage image = readBitmapFile(smallBitmap(8));
    ASSERT_EQ(image.format(), QImage::Format_Indexed8);
    ASSERT_EQ(image.colorCount(), 4);
    // Entry 1 is 0x00204060, in the file 60 40 20 00, read as blue, green, red and a spare byte.
    EXPECT_EQ(image.color(1), qRgb(0x20, 0x40, 0x60));  // stored blue first
    EXPECT_EQ(image.pixelIndex(2, 0), 2);
    EXPECT_EQ(image.pixelIndex(0, 1), 3);
    EXPECT_EQ(image.pixelIndex(1, 1), 0);
}

// One way to spoil an intact file: `apply` changes the bytes of a fresh bitmap of `depth` bits,
// and `what` names the case in a failure message.
struct Damage {
    const char* what;
    int depth;
    std::function<void(Bytes&)> apply;
};

TEST(BitmapFile, GivesNothingForOtherFormsOrDamagedFiles) {
    // The offsets written here are header fields: 10 the start of the pixels, 14 the info header's
    // length, 18 the width, 22 the height, 28 the depth, 30 the compression and 46 the number of
    // colours. A cut or a pixel start at 60 falls inside the 8-bit palette, which runs from 54 to
    // 70.
    const std::vector<Damage> cases = {
        {"no file", 24, [](Bytes& b) { b.clear(); }},
        {"not BM", 24, [](Bytes& b) { b[1] = 'A'; }},
        {"cut in the header", 24, [](Bytes& b) { b.resize(40); }},
        {"cut in the last row", 24, [](Bytes& b) { b.pop_back(); }},
        {"cut in the palette", 8, [](Bytes& b) { b.resize(60); }},
        {"pixels beyond the end", 24, [](Bytes& b) { put32(b, 10, 0xFFFFFFF0u); }},
        {"pixels inside the header", 24, [](Bytes& b) { put32(b, 10, 20); }},
        {"pixels inside the palette", 8, [](Bytes& b) { put32(b, 10, 60); }},
        {"header longer than the file", 24, [](Bytes& b) { put32(b, 14, 0x7FFFFFFFu); }},
        {"header too short", 24, [](Bytes& b) { put32(b, 14, 12); }},
        {"no width", 24, [](Bytes& b) { put32(b, 18, 0); }},
        {"negative width", 24, [](Bytes& b) { put32(b, 18, static_cast<std::uint32_t>(-3)); }},
        {"no height", 24, [](Bytes& b) { put32(b, 22, 0); }},
        {"huge height", 24, [](Bytes& b) { put32(b, 22, 0x40000000u); }},
        {"most negative height", 24, [](Bytes& b) { put32(b, 22, 0x80000000u); }},
        {"16 bits", 24, [](Bytes& b) { b[28] = 16; }},
        {"run-length coded", 8, [](Bytes& b) { put32(b, 30, 1); }},
        {"a palette of 257 colours", 8, [](Bytes& b) { put32(b, 46, 257); }},
    };
    for (const Damage& c : cases) {
        // Built anew for each case, so that one damage cannot hide behind an earlier one.
        Bytes file = smallBitmap(c.depth);
        c.apply(file);
        EXPECT_TRUE(readBitmapFile(file).isNull()) << c.what;
    }
}

}  // namespace
}  // namespace zorbu::assets
