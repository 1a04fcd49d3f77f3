/*
 * Turns the bytes of a RIFF "ACON" animation into frame, rate and sequence tables, and one icon or
 * cursor image into ARGB pixels. aniLesen cuts the file into chunks, remembers those it needs and
 * resolves them once the header's counts are known; zeigerLesen works on a single image file, the
 * form in which each entry of rahmen is stored. Those entries are views into the caller's buffer,
 * so the buffer has to outlive the AniDatei. Malformed or unsupported input ends in nullopt, and
 * the small byte readers leave bounds checks to their callers.
 */
#include "game/window/Ani.h"

#include <cstring>
#include <string_view>

namespace zorbu::window {

namespace {

// Caps frames and steps alike, so the per-step tables stay at 4096 entries or fewer whatever the
// header claims.
constexpr std::uint32_t kMaxBilder = 4096;
constexpr std::uint32_t kAfIcon = 0x1;  // frames are icon or cursor files

// Little-endian and unchecked: the caller must know that four bytes exist at this offset. Each
// byte is widened before its shift so that the top one cannot run into the sign bit of an int.
std::uint32_t u32(std::span<const std::uint8_t> d, std::size_t at) {
    return static_cast<std::uint32_t>(d[at]) | (static_cast<std::uint32_t>(d[at + 1]) << 8) |
           (static_cast<std::uint32_t>(d[at + 2]) << 16) |
           (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

std::uint16_t u16(std::span<const std::uint8_t> d, std::size_t at) {
    return static_cast<std::uint16_t>(d[at] | (d[at + 1] << 8));
}

bool kennung(std::span<const std::uint8_t> d, std::size_t at, std::string_view id) {
    return at + 4 <= d.size() && std::memcmp(d.data() + at, id.data(), 4) == 0;
}

struct Stueck {
    std::string_view id;
    std::span<const std::uint8_t> inhalt;
};

// Splits a run of RIFF chunks; false when a chunk claims more bytes than there are.
bool stuecke(std::span<const std::uint8_t> d, std::vector<Stueck>& aus) {
    std::size_t at = 0;
    while (at < d.size()) {
        if (d.size() - at < 8) return false;
        const std::uint32_t groesse = u32(d, at + 4);
        // At least 8 bytes remain here, so the subtraction cannot wrap, whereas adding groesse to
        // the position could where size_t has 32 bits.
        if (groesse > d.size() - at - 8) return false;
        aus.push_back({std::string_view(reinterpret_cast<const char*>(d.data() + at), 4),
                       d.subspan(at + 8, groesse)});
        at += 8 + static_cast<std::size_t>(groesse);
        // A 5-byte chunk starting at 0 ends at 13, and the next one starts at 14. The size test
        // accepts a last chunk without its pad byte.
        if (groesse % 2 != 0 && at < d.size()) ++at;  // chunks are padded to even sizes
    }
    return true;
}

bool zahlenLesen(std::span<const std::uint8_t> inhalt, std::uint32_t anzahl,
                 std::vector<std::uint32_t>& aus) {
    if (inhalt.size() / 4 < anzahl) return false;
    aus.resize(anzahl);
    for (std::uint32_t i = 0; i < anzahl; ++i)
        aus[i] = u32(inhalt, i * std::size_t{4});
    return true;
}

}  // namespace

std::optional<AniDatei> aniLesen(std::span<const std::uint8_t> d) {
    if (d.size() < 12 || !kennung(d, 0, "RIFF") || !kennung(d, 8, "ACON")) return std::nullopt;
    const std::uint32_t riff = u32(d, 4);
    // The RIFF size includes the four bytes of "ACON", hence riff - 4 bytes of chunks from offset
    // 12; bytes after them are ignored.
    if (riff < 4 || riff > d.size() - 8) return std::nullopt;
    std::vector<Stueck> teile;
    if (!stuecke(d.subspan(12, riff - 4), teile)) return std::nullopt;

    AniDatei ani;
    std::uint32_t grundRate = 0;
    bool kopf = false;
    // Only remembered during the loop: these chunks may come before "anih", and their length can
    // be checked only once schritte is known.
    std::span<const std::uint8_t> rateTeil;
    std::span<const std::uint8_t> folgeTeil;
    bool mitRate = false;
    bool mitFolge = false;
    for (const Stueck& t : teile) {
        if (t.id == "anih") {
            if (t.inhalt.size() < 36) return std::nullopt;
            ani.bilder = u32(t.inhalt, 4);
            ani.schritte = u32(t.inhalt, 8);
            grundRate = u32(t.inhalt, 28);
            if ((u32(t.inhalt, 32) & kAfIcon) == 0) return std::nullopt;
            kopf = true;
        } else if (t.id == "rate") {
            rateTeil = t.inhalt;
            mitRate = true;
        } else if (t.id == "seq ") {
            folgeTeil = t.inhalt;
            mitFolge = true;
        } else if (t.id == "LIST" && kennung(t.inhalt, 0, "fram")) {
            std::vector<Stueck> icons;
            if (!stuecke(t.inhalt.subspan(4), icons)) return std::nullopt;
            for (const Stueck& i : icons) {
                if (i.id == "icon") ani.rahmen.push_back(i.inhalt);
            }
        }
    }
    if (!kopf || ani.bilder == 0 || ani.bilder > kMaxBilder || ani.schritte == 0 ||
        ani.schritte > kMaxBilder || ani.rahmen.size() < ani.bilder)
        return std::nullopt;
    // Surplus icons are dropped, so rahmen has exactly bilder entries and a folge value below
    // bilder is a valid index into it.
    ani.rahmen.resize(ani.bilder);

    if (mitRate) {
        if (!zahlenLesen(rateTeil, ani.schritte, ani.rate)) return std::nullopt;
    } else {
        ani.rate.assign(ani.schritte, grundRate);
    }
    if (mitFolge) {
        if (!zahlenLesen(folgeTeil, ani.schritte, ani.folge)) return std::nullopt;
        for (std::uint32_t f : ani.folge) {
            if (f >= ani.bilder) return std::nullopt;
        }
    } else {
        // Three steps over five frames give 0, 1, 2; six steps would ask for frame 5, which does
        // not exist.
        if (ani.schritte > ani.bilder) return std::nullopt;
        for (std::uint32_t i = 0; i < ani.schritte; ++i)
            ani.folge.push_back(i);
    }
    return ani;
}

std::optional<ZeigerBild> zeigerLesen(std::span<const std::uint8_t> d) {
    // ICONDIR: reserved 0, type 1 (icon) or 2 (cursor), count; then 16-byte entries.
    if (d.size() < 22 || u16(d, 0) != 0) return std::nullopt;
    const std::uint16_t typ = u16(d, 2);
    if ((typ != 1 && typ != 2) || u16(d, 4) == 0) return std::nullopt;
    const std::uint32_t laenge = u32(d, 6 + 8);
    const std::uint32_t anfang = u32(d, 6 + 12);
    // The offset is tested first so that the subtraction cannot wrap. The 40 bytes cover all
    // header fields read below.
    if (anfang > d.size() || laenge > d.size() - anfang || laenge < 40) return std::nullopt;
    const auto dib = d.subspan(anfang, laenge);

    ZeigerBild b;
    if (typ == 2) {
        // Only cursor files keep a hot spot in these two fields; icon files use them for colour
        // planes and bit depth, so an icon's hot spot stays 0, 0.
        b.hotX = u16(d, 6 + 4);
        b.hotY = u16(d, 6 + 6);
    }
    // BITMAPINFOHEADER; the height counts the colour rows and the mask rows.
    const std::uint32_t kopf = u32(dib, 0);
    const auto breite = static_cast<std::int32_t>(u32(dib, 4));
    const auto hoehe2 = static_cast<std::int32_t>(u32(dib, 8));
    const std::uint16_t tiefe = u16(dib, 14);
    const std::uint32_t kompression = u32(dib, 16);
    if (kopf < 40 || kopf > dib.size() || breite <= 0 || breite > 256 || hoehe2 <= 0 ||
        hoehe2 % 2 != 0 || hoehe2 / 2 > 256 || kompression != 0 || (tiefe != 32 && tiefe != 24))
        return std::nullopt;
    b.breite = breite;
    b.hoehe = hoehe2 / 2;
    const std::size_t w = static_cast<std::size_t>(b.breite);
    const std::size_t h = static_cast<std::size_t>(b.hoehe);
    // Rows are padded to four bytes: 17 pixels at 24 bits take 51 bytes and occupy 52, and their
    // 17 mask bits occupy 4.
    const std::size_t farbZeile = (w * tiefe / 8 + 3) / 4 * 4;
    const std::size_t maskeZeile = (w + 31) / 32 * 4;
    const std::size_t farbe = kopf;
    const std::size_t maske = farbe + farbZeile * h;
    // The mask must be present for 32-bit images too, because the fallback at the end may read it.
    if (maske > dib.size() || dib.size() - maske < maskeZeile * h) return std::nullopt;

    b.argb.resize(w * h);
    for (std::size_t y = 0; y < h; ++y) {
        const std::size_t zeile = h - 1 - y;  // rows are stored bottom up
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint8_t* p = dib.data() + farbe + zeile * farbZeile + x * (tiefe / 8);
            std::uint32_t a = 0xFF;
            if (tiefe == 32) {
                a = p[3];
            } else if ((dib[maske + zeile * maskeZeile + x / 8] >> (7 - x % 8)) & 1) {
                a = 0;  // AND mask set: a see-through pixel
            }
            b.argb[y * w + x] = (a << 24) | (std::uint32_t{p[2]} << 16) |
                                (std::uint32_t{p[1]} << 8) | std::uint32_t{p[0]};
        }
    }
    // Some writers leave the alpha channel of a 32-bit image empty and mean the AND mask.
    bool ohneAlpha = tiefe == 32;
    // A single pixel with non-zero alpha is enough to keep the stored alpha channel for the whole
    // image.
    for (std::uint32_t p : b.argb)
        ohneAlpha = ohneAlpha && (p >> 24) == 0;
    if (ohneAlpha) {
        for (std::size_t y = 0; y < h; ++y) {
            const std::size_t zeile = h - 1 - y;
            for (std::size_t x = 0; x < w; ++x) {
                const bool durch = (dib[maske + zeile * maskeZeile + x / 8] >> (7 - x % 8)) & 1;
                if (!durch) b.argb[y * w + x] |= 0xFF000000u;
            }
        }
    }
    return b;
}

}  // namespace zorbu::window
