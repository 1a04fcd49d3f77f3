// Tests of the animated pointer reader: well-formed files, defaults and broken ones.
#include <gtest/gtest.h>

#include <QByteArray>
#include <cstdint>
#include <string>
#include <vector>

#include "assets/Assets.h"
#include "assets/CursorFile.h"
#include "assets/catalogue/Catalogue.h"
#include "game/window/AniFile.h"

namespace zorbu::window {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends v low byte first, whatever the machine's own byte order, as the RIFF and cursor formats
// store numbers: 40 becomes 28 00 00 00 in hex.
void u32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void u16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Reads exactly four characters, so a shorter name has to be filled up with spaces, as "seq " is.
void id(Bytes& b, const char* s) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(s[i]));
}
// The size field counts the contents alone, neither the 8 header bytes nor the padding. Contents
// of odd length get a zero byte after them so that the next chunk starts at an even offset.
Bytes chunk(const char* name, const Bytes& contents) {
    Bytes b;
    id(b, name);
    u32(b, static_cast<std::uint32_t>(contents.size()));
    b.insert(b.end(), contents.begin(), contents.end());
    if (contents.size() % 2) b.push_back(0);
    return b;
}

// A 2 x 2 cursor, 32 bits per pixel, hot spot (1, 0); pixel (x, y) is 0xAARRGGBB with
// alpha 0xFF, red x, green y.
Bytes cursor2x2() {
    // The bitmap comes first because the directory in front of it needs its size: 40 header bytes,
    // 16 of pixels and 8 of mask make 64.
    Bytes dib;
    u32(dib, 40);
    u32(dib, 2);
    u32(dib, 4);  // colour rows plus mask rows
    u16(dib, 1);
    u16(dib, 32);
    // The other 24 bytes of the 40-byte header stay zero.
    for (int i = 0; i < 6; ++i)
        u32(dib, 0);
    for (int row = 1; row >= 0; --row) {  // bottom-up
        for (int x = 0; x < 2; ++x) {
            dib.push_back(0);                               // blue
            dib.push_back(static_cast<std::uint8_t>(row));  // green
            dib.push_back(static_cast<std::uint8_t>(x));    // red
            dib.push_back(0xFF);                            // alpha
        }
    }
    // Mask rows are padded to 4 bytes, so the 2 bits of a row take a whole u32.
    for (int i = 0; i < 2; ++i)
        u32(dib, 0);  // AND mask rows
    Bytes cur;
    // The 6-byte file header: reserved, type 2 for a cursor, one image. A 16-byte directory entry
    // follows.
    u16(cur, 0);
    u16(cur, 2);
    u16(cur, 1);
    cur.push_back(2);
    cur.push_back(2);
    cur.push_back(0);
    cur.push_back(0);
    u16(cur, 1);  // hot x
    u16(cur, 0);  // hot y
    u32(cur, static_cast<std::uint32_t>(dib.size()));
    // The image starts right after the header and the entry, 6 + 16 = 22; the whole file has 86
    // bytes.
    u32(cur, 22);
    cur.insert(cur.end(), dib.begin(), dib.end());
    return cur;
}

// Builds an animated pointer whose defaults agree with each other. The header fields are written
// as given and not derived from the tables or icons, so a test can change one member and get a
// file that contradicts itself in just that point.
struct AniBuilder {
    std::uint32_t frames = 2;
    std::uint32_t steps = 3;
    std::uint32_t defaultRate = 10;
    std::uint32_t flags = 3;
    std::vector<std::uint32_t> rate{5, 6, 7};
    std::vector<std::uint32_t> sequence{0, 1, 0};
    // The icons really written, apart from the number that `frames` claims.
    int icons = 2;

    Bytes build() const {
        Bytes anih;
        // Nine numbers of 4 bytes, the first being the header's own length, 36.
        for (std::uint32_t v : {36u, frames, steps, 0u, 0u, 0u, 0u, defaultRate, flags})
            u32(anih, v);
        Bytes contents;
        id(contents, "ACON");
        const Bytes a = chunk("anih", anih);
        contents.insert(contents.end(), a.begin(), a.end());
        // An empty table leaves its chunk out altogether instead of writing one of length 0.
        if (!rate.empty()) {
            Bytes r;
            for (auto v : rate)
                u32(r, v);
            const Bytes c = chunk("rate", r);
            contents.insert(contents.end(), c.begin(), c.end());
        }
        if (!sequence.empty()) {
            Bytes s;
            for (auto v : sequence)
                u32(s, v);
            const Bytes c = chunk("seq ", s);
            contents.insert(contents.end(), c.begin(), c.end());
        }
        Bytes fram;
        // The list type belongs to the contents of LIST, so its size is 4 + 2 * (8 + 86) = 192
        // with two icons.
        id(fram, "fram");
        for (int i = 0; i < icons; ++i) {
            const Bytes c = chunk("icon", cursor2x2());
            fram.insert(fram.end(), c.begin(), c.end());
        }
        const Bytes l = chunk("LIST", fram);
        contents.insert(contents.end(), l.begin(), l.end());
        Bytes riff;
        id(riff, "RIFF");
        // Counts from "ACON" on, without the first 8 bytes: 288 in the default file of 296.
        u32(riff, static_cast<std::uint32_t>(contents.size()));
        riff.insert(riff.end(), contents.begin(), contents.end());
        return riff;
    }
};

TEST(ParseAni, ReadsFramesRatesAndSequence) {
    const Bytes d = AniBuilder{}.build();
    const auto ani = parseAni(d);
    ASSERT_TRUE(ani);
    EXPECT_EQ(ani->frameCount, 2u);
    EXPECT_EQ(ani->stepCount, 3u);
    EXPECT_EQ(ani->rate, (std::vector<std::uint32_t>{5, 6, 7}));
    EXPECT_EQ(ani->sequence, (std::vector<std::uint32_t>{0, 1, 0}));
    // Stops the test here on a wrong count, since frames[1] is read next.
    ASSERT_EQ(ani->frames.size(), 2u);

    const auto b = assets::parseCursor(ani->frames[1]);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->width, 2);
    EXPECT_EQ(b->height, 2);
    EXPECT_EQ(b->hotX, 1);
    EXPECT_EQ(b->hotY, 0);
    // Pixels are expected top row first, though the file stores the bottom row first. Without the
    // flip argb[0] would be 0xFF000100, the green 1 of row 1. Pixel (1, 1) is at 1 * 2 + 1 = 3.
    EXPECT_EQ(b->argb[0], 0xFF000000u) << "top-left pixel";
    EXPECT_EQ(b->argb[3], 0xFF010100u) << "bottom-right pixel: red 1, green 1";
}

TEST(ParseAni, DefaultsWithoutRateAndSequence) {
    AniBuilder builder;
    // Two steps for two frames, because the default order counts up from 0 and a third step would
    // name frame 2.
    builder.steps = 2;
    builder.rate.clear();
    builder.sequence.clear();
    const Bytes d = builder.build();
    const auto ani = parseAni(d);
    ASSERT_TRUE(ani);
    EXPECT_EQ(ani->rate, (std::vector<std::uint32_t>{10, 10}));
    EXPECT_EQ(ani->sequence, (std::vector<std::uint32_t>{0, 1}));
}

TEST(ParseAni, RejectsWhatDoesNotHoldUp) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    std::vector<Case> cases;
    const Bytes good = AniBuilder{}.build();
    cases.push_back({"empty", {}});
    cases.push_back(
        {"truncated", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))});
    Bytes riffTooBig = good;
    // Bytes 4 and 5 are the low half of the RIFF size, which grows from 288 to 65535.
    riffTooBig[4] = 0xFF;
    riffTooBig[5] = 0xFF;
    cases.push_back({"riff size past the end", riffTooBig});
    Bytes notAcon = good;
    notAcon[8] = 'X';
    cases.push_back({"not ACON", notAcon});
    AniBuilder b;
    // With two frames the highest valid index is 1.
    b.sequence = {0, 2, 0};
    cases.push_back({"sequence names a missing frame", b.build()});
    // A fresh builder for each case keeps the defects apart, so no file is refused for the
    // previous case's change.
    b = AniBuilder{};
    b.icons = 1;
    cases.push_back({"fewer icons than frames", b.build()});
    b = AniBuilder{};
    b.rate = {5};
    cases.push_back({"rate shorter than the steps", b.build()});
    b = AniBuilder{};
    b.flags = 0;
    cases.push_back({"raw frames instead of icons", b.build()});
    b = AniBuilder{};
    b.frames = 0;
    cases.push_back({"no frames", b.build()});
    b = AniBuilder{};
    // At 4 bytes a step, a rate table of this length would take about 16 GB.
    b.steps = 0xFFFFFFFFu;
    cases.push_back({"absurd step count", b.build()});
    Bytes chunkTooBig = good;
    chunkTooBig[19] = 0x7F;  // the anih chunk claims 2 GB
    cases.push_back({"chunk size past the end", chunkTooBig});
    for (const Case& f : cases)
        EXPECT_FALSE(parseAni(f.bytes)) << f.name;
}

TEST(ParseCursor, RejectsBrokenImages) {
    const Bytes good = cursor2x2();
    Bytes offsetPastEnd = good;
    offsetPastEnd[18] = 0xFF;                      // image offset past the end
    Bytes tooShort(good.begin(), good.end() - 4);  // mask cut off
    Bytes depth8 = good;
    // The bit depth lies 14 bytes into the bitmap header, which starts at 22.
    depth8[22 + 14] = 8;
    for (const Bytes& b : {offsetPastEnd, tooShort, depth8, Bytes{}})
        EXPECT_FALSE(assets::parseCursor(b));
}

TEST(ParseAni, TheGamesWaitingPointerHoldsUp) {
    const QByteArray raw = assets::data(assets::kAnimatedCursorName);
    ASSERT_EQ(raw.size(), assets::kAnimatedCursorBytes);
    // The span only points into raw, so raw has to live as long as d is used.
    const std::span<const std::uint8_t> d(reinterpret_cast<const std::uint8_t*>(raw.data()),
                                          static_cast<std::size_t>(raw.size()));
    const auto ani = parseAni(d);
    ASSERT_TRUE(ani);
    EXPECT_EQ(ani->frameCount, static_cast<std::uint32_t>(assets::kAnimatedCursorFrames));
    EXPECT_EQ(ani->stepCount, 8u);
    for (std::uint32_t r : ani->rate)
        EXPECT_EQ(r, static_cast<std::uint32_t>(assets::kAnimatedCursorJiffies));
    for (const auto& r : ani->frames) {
        const auto b = assets::parseCursor(r);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->width, 32);
        EXPECT_EQ(b->height, 32);
        EXPECT_EQ(b->hotX, assets::kAnimatedCursorHotX);
        EXPECT_EQ(b->hotY, assets::kAnimatedCursorHotY);
    }
}

}  // namespace
}  // namespace zorbu::window
