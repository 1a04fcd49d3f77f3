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

void u32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void u16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void id(Bytes& b, const char* s) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(s[i]));
}
Bytes chunk(const char* name, const Bytes& inhalt) {
    Bytes b;
    id(b, name);
    u32(b, static_cast<std::uint32_t>(inhalt.size()));
    b.insert(b.end(), inhalt.begin(), inhalt.end());
    if (inhalt.size() % 2) b.push_back(0);
    return b;
}

// A 2 x 2 cursor, 32 bits per pixel, hot spot (1, 0); pixel (x, y) is 0xAARRGGBB with
// alpha 0xFF, red x, green y.
Bytes cursor2x2() {
    Bytes dib;
    u32(dib, 40);
    u32(dib, 2);
    u32(dib, 4);  // colour rows plus mask rows
    u16(dib, 1);
    u16(dib, 32);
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
    for (int i = 0; i < 2; ++i)
        u32(dib, 0);  // AND mask rows
    Bytes cur;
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
    u32(cur, 22);
    cur.insert(cur.end(), dib.begin(), dib.end());
    return cur;
}

struct AniBuilder {
    std::uint32_t bilder = 2;
    std::uint32_t schritte = 3;
    std::uint32_t grundRate = 10;
    std::uint32_t flags = 3;
    std::vector<std::uint32_t> rate{5, 6, 7};
    std::vector<std::uint32_t> folge{0, 1, 0};
    int icons = 2;

    Bytes bauen() const {
        Bytes anih;
        for (std::uint32_t v : {36u, bilder, schritte, 0u, 0u, 0u, 0u, grundRate, flags})
            u32(anih, v);
        Bytes inhalt;
        id(inhalt, "ACON");
        const Bytes a = chunk("anih", anih);
        inhalt.insert(inhalt.end(), a.begin(), a.end());
        if (!rate.empty()) {
            Bytes r;
            for (auto v : rate)
                u32(r, v);
            const Bytes c = chunk("rate", r);
            inhalt.insert(inhalt.end(), c.begin(), c.end());
        }
        if (!folge.empty()) {
            Bytes s;
            for (auto v : folge)
                u32(s, v);
            const Bytes c = chunk("seq ", s);
            inhalt.insert(inhalt.end(), c.begin(), c.end());
        }
        Bytes fram;
        id(fram, "fram");
        for (int i = 0; i < icons; ++i) {
            const Bytes c = chunk("icon", cursor2x2());
            fram.insert(fram.end(), c.begin(), c.end());
        }
        const Bytes l = chunk("LIST", fram);
        inhalt.insert(inhalt.end(), l.begin(), l.end());
        Bytes riff;
        id(riff, "RIFF");
        u32(riff, static_cast<std::uint32_t>(inhalt.size()));
        riff.insert(riff.end(), inhalt.begin(), inhalt.end());
        return riff;
    }
};

TEST(ParseAni, ReadsFramesRatesAndSequence) {
    const Bytes d = AniBuilder{}.bauen();
    const auto ani = parseAni(d);
    ASSERT_TRUE(ani);
    EXPECT_EQ(ani->frameCount, 2u);
    EXPECT_EQ(ani->stepCount, 3u);
    EXPECT_EQ(ani->rate, (std::vector<std::uint32_t>{5, 6, 7}));
    EXPECT_EQ(ani->sequence, (std::vector<std::uint32_t>{0, 1, 0}));
    ASSERT_EQ(ani->frames.size(), 2u);

    const auto b = assets::parseCursor(ani->frames[1]);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->width, 2);
    EXPECT_EQ(b->height, 2);
    EXPECT_EQ(b->hotX, 1);
    EXPECT_EQ(b->hotY, 0);
    EXPECT_EQ(b->argb[0], 0xFF000000u) << "top-left pixel";
    EXPECT_EQ(b->argb[3], 0xFF010100u) << "bottom-right pixel: red 1, green 1";
}

TEST(ParseAni, DefaultsWithoutRateAndSequence) {
    AniBuilder bau;
    bau.schritte = 2;
    bau.rate.clear();
    bau.folge.clear();
    const Bytes d = bau.bauen();
    const auto ani = parseAni(d);
    ASSERT_TRUE(ani);
    EXPECT_EQ(ani->rate, (std::vector<std::uint32_t>{10, 10}));
    EXPECT_EQ(ani->sequence, (std::vector<std::uint32_t>{0, 1}));
}

TEST(ParseAni, RejectsWhatDoesNotHoldUp) {
    struct Fall {
        const char* name;
        Bytes daten;
    };
    std::vector<Fall> faelle;
    const Bytes gut = AniBuilder{}.bauen();
    faelle.push_back({"empty", {}});
    faelle.push_back(
        {"truncated", Bytes(gut.begin(), gut.begin() + static_cast<long>(gut.size() / 2))});
    Bytes riffZuGross = gut;
    riffZuGross[4] = 0xFF;
    riffZuGross[5] = 0xFF;
    faelle.push_back({"riff size past the end", riffZuGross});
    Bytes keinAcon = gut;
    keinAcon[8] = 'X';
    faelle.push_back({"not ACON", keinAcon});
    AniBuilder b;
    b.folge = {0, 2, 0};
    faelle.push_back({"sequence names a missing frame", b.bauen()});
    b = AniBuilder{};
    b.icons = 1;
    faelle.push_back({"fewer icons than frames", b.bauen()});
    b = AniBuilder{};
    b.rate = {5};
    faelle.push_back({"rate shorter than the steps", b.bauen()});
    b = AniBuilder{};
    b.flags = 0;
    faelle.push_back({"raw frames instead of icons", b.bauen()});
    b = AniBuilder{};
    b.bilder = 0;
    faelle.push_back({"no frames", b.bauen()});
    b = AniBuilder{};
    b.schritte = 0xFFFFFFFFu;
    faelle.push_back({"absurd step count", b.bauen()});
    Bytes chunkZuGross = gut;
    chunkZuGross[19] = 0x7F;  // the anih chunk claims 2 GB
    faelle.push_back({"chunk size past the end", chunkZuGross});
    for (const Fall& f : faelle)
        EXPECT_FALSE(parseAni(f.daten)) << f.name;
}

TEST(ParseCursor, RejectsBrokenImages) {
    const Bytes gut = cursor2x2();
    Bytes offsetWeg = gut;
    offsetWeg[18] = 0xFF;                      // image offset past the end
    Bytes zuKurz(gut.begin(), gut.end() - 4);  // mask cut off
    Bytes tiefe8 = gut;
    tiefe8[22 + 14] = 8;
    for (const Bytes& b : {offsetWeg, zuKurz, tiefe8, Bytes{}})
        EXPECT_FALSE(assets::parseCursor(b));
}

TEST(ParseAni, TheGamesWaitingPointerHoldsUp) {
    const QByteArray roh = assets::data(assets::kAnimatedCursorName);
    ASSERT_EQ(roh.size(), assets::kAnimatedCursorBytes);
    const std::span<const std::uint8_t> d(reinterpret_cast<const std::uint8_t*>(roh.data()),
                                          static_cast<std::size_t>(roh.size()));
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
