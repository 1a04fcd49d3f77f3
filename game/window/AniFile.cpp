// Reads animated pointer files (RIFF "ACON") and the icon or cursor images inside them.
#include "game/window/AniFile.h"

#include <cstring>
#include <string_view>

namespace zorbu::window {

namespace {

// Checked against both counts before any per-step table is filled, which limits each table to 16
// KiB.
constexpr std::uint32_t kMaxFrames = 4096;
constexpr std::uint32_t kAfIcon = 0x1;  // frames are icon or cursor files

std::uint32_t u32(std::span<const std::uint8_t> d, std::size_t at) {
    return static_cast<std::uint32_t>(d[at]) | (static_cast<std::uint32_t>(d[at + 1]) << 8) |
           (static_cast<std::uint32_t>(d[at + 2]) << 16) |
           (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

// Little-endian like u32, and equally unchecked: both bytes must be known to exist.
std::uint16_t u16(std::span<const std::uint8_t> d, std::size_t at) {
    return static_cast<std::uint16_t>(d[at] | (d[at + 1] << 8));
}

// The length test comes first, so a body too short to hold an id simply does not match. The id
// must have four characters, as in "seq " with its trailing space.
bool hasId(std::span<const std::uint8_t> d, std::size_t at, std::string_view id) {
    return at + 4 <= d.size() && std::memcmp(d.data() + at, id.data(), 4) == 0;
}

// Both members point into the parsed bytes and own nothing, so a Chunk is valid only as long as
// that buffer.
struct Chunk {
    std::string_view id;
    std::span<const std::uint8_t> body;
};

// Splits a run of RIFF chunks; false when a chunk claims more bytes than there are.
bool splitChunks(std::span<const std::uint8_t> d, std::vector<Chunk>& out) {
    std::size_t at = 0;
    while (at < d.size()) {
        // An id and a size take 8 bytes; a shorter remainder makes the whole run invalid.
        if (d.size() - at < 8) return false;
        const std::uint32_t size = u32(d, at + 4);
        if (size > d.size() - at - 8) return false;
        out.push_back({std::string_view(reinterpret_cast<const char*>(d.data() + at), 4),
                       d.subspan(at + 8, size)});
        at += 8 + static_cast<std::size_t>(size);
        if (size % 2 != 0 && at < d.size()) ++at;  // chunks are padded to even sizes
    }
    return true;
}

// Reads count little-endian values from the start of the body and ignores surplus bytes. Dividing
// the body size, instead of multiplying count by 4, rules out an overflow in the check.
bool readNumbers(std::span<const std::uint8_t> body, std::uint32_t count,
                 std::vector<std::uint32_t>& out) {
    if (body.size() / 4 < count) return false;
    out.resize(count);
    for (std::uint32_t i = 0; i < count; ++i)
        out[i] = u32(body, i * std::size_t{4});
    return true;
}

}  // namespace

// Works in two passes: the loop collects the header fields, the frames and the raw "rate" and "seq
// " bodies, in whatever order they come, and the checks and tables follow once all counts are
// known. If "anih", "rate" or "seq " occurs twice, the last one counts, while the icons of several
// "fram" lists add up.
std::optional<AniFile> parseAni(std::span<const std::uint8_t> d) {
    if (d.size() < 12 || !hasId(d, 0, "RIFF") || !hasId(d, 8, "ACON")) return std::nullopt;
    const std::uint32_t riff = u32(d, 4);
    if (riff < 4 || riff > d.size() - 8) return std::nullopt;
    std::vector<Chunk> chunks;
    if (!splitChunks(d.subspan(12, riff - 4), chunks)) return std::nullopt;

    AniFile ani;
    std::uint32_t baseRate = 0;
    bool header = false;
    std::span<const std::uint8_t> rateChunk;
    std::span<const std::uint8_t> seqChunk;
    bool hasRate = false;
    bool hasSeq = false;
    for (const Chunk& t : chunks) {
        if (t.id == "anih") {
            // The last field read, the flags, occupies bytes 32 to 35.
            if (t.body.size() < 36) return std::nullopt;
            ani.frameCount = u32(t.body, 4);
            ani.stepCount = u32(t.body, 8);
            baseRate = u32(t.body, 28);
            // Without this flag the frames are raw bitmap data, which parseCursor cannot decode.
            if ((u32(t.body, 32) & kAfIcon) == 0) return std::nullopt;
            header = true;
        } else if (t.id == "rate") {
            rateChunk = t.body;
            hasRate = true;
        } else if (t.id == "seq ") {
            seqChunk = t.body;
            hasSeq = true;
        } else if (t.id == "LIST" && hasId(t.body, 0, "fram")) {
            std::vector<Chunk> icons;
            // The list body opens with the four bytes "fram", which hasId has just confirmed, so
            // the nested chunks start at 4.
            if (!splitChunks(t.body.subspan(4), icons)) return std::nullopt;
            for (const Chunk& i : icons) {
                if (i.id == "icon") ani.frames.push_back(i.body);
            }
        }
    }
    if (!header || ani.frameCount == 0 || ani.frameCount > kMaxFrames || ani.stepCount == 0 ||
        ani.stepCount > kMaxFrames || ani.frames.size() < ani.frameCount)
        return std::nullopt;
    ani.frames.resize(ani.frameCount);

    if (hasRate) {
        if (!readNumbers(rateChunk, ani.stepCount, ani.rate)) return std::nullopt;
    } else {
        ani.rate.assign(ani.stepCount, baseRate);
    }
    if (hasSeq) {
        if (!readNumbers(seqChunk, ani.stepCount, ani.sequence)) return std::nullopt;
        // Every value is used as an index into frames, so with 5 frames a 5 is refused and 4 is
        // the highest allowed.
        for (std::uint32_t f : ani.sequence) {
            if (f >= ani.frameCount) return std::nullopt;
        }
    } else {
        if (ani.stepCount > ani.frameCount) return std::nullopt;
        for (std::uint32_t i = 0; i < ani.stepCount; ++i)
            ani.sequence.push_back(i);
    }
    return ani;
}

// Takes the first directory entry, finds its bitmap, checks header and sizes, and then builds the
// pixels from the colour rows and the mask rows behind them. Further entries are ignored, even if
// they hold a larger image.
std::optional<CursorImage> parseCursor(std::span<const std::uint8_t> d) {
    // ICONDIR: reserved 0, type 1 (icon) or 2 (cursor), count; then 16-byte entries.
    if (d.size() < 22 || u16(d, 0) != 0) return std::nullopt;
    const std::uint16_t type = u16(d, 2);
    if ((type != 1 && type != 2) || u16(d, 4) == 0) return std::nullopt;
    // The first entry starts at 6, right after the directory header; its byte count is at 14 and
    // its data offset at 18.
    const std::uint32_t length = u32(d, 6 + 8);
    const std::uint32_t offset = u32(d, 6 + 12);
    if (offset > d.size() || length > d.size() - offset || length < 40) return std::nullopt;
    const auto dib = d.subspan(offset, length);

    CursorImage b;
    if (type == 2) {
        b.hotX = u16(d, 6 + 4);
        b.hotY = u16(d, 6 + 6);
    }
    // BITMAPINFOHEADER; the height counts the colour rows and the mask rows.
    const std::uint32_t header = u32(dib, 0);
    const auto width = static_cast<std::int32_t>(u32(dib, 4));
    // Read as signed, so a negative height, which marks a top-down bitmap, fails the check below.
    // A stored 64 means 32 colour rows and 32 mask rows.
    const auto height2 = static_cast<std::int32_t>(u32(dib, 8));
    const std::uint16_t depth = u16(dib, 14);
    const std::uint32_t compression = u32(dib, 16);
    if (header < 40 || header > dib.size() || width <= 0 || width > 256 || height2 <= 0 ||
        height2 % 2 != 0 || height2 / 2 > 256 || compression != 0 || (depth != 32 && depth != 24))
        return std::nullopt;
    b.width = width;
    b.height = height2 / 2;
    const std::size_t w = static_cast<std::size_t>(b.width);
    const std::size_t h = static_cast<std::size_t>(b.height);
    // Both row sizes round up to four bytes: a width of 33 at 24 bits gives 99 bytes, padded to
    // 100, and a mask row of 8. With sides of at most 256 these products stay small.
    const std::size_t colourRow = (w * depth / 8 + 3) / 4 * 4;
    const std::size_t maskRow = (w + 31) / 32 * 4;
    const std::size_t colours = header;
    const std::size_t mask = colours + colourRow * h;
    // Testing mask first keeps the subtraction from wrapping. After this check no colour or mask
    // access in the loops can leave dib.
    if (mask > dib.size() || dib.size() - mask < maskRow * h) return std::nullopt;

    b.argb.resize(w * h);
    for (std::size_t y = 0; y < h; ++y) {
        const std::size_t row = h - 1 - y;  // rows are stored bottom up
        for (std::size_t x = 0; x < w; ++x) {
            // Pixels are stored blue, green, red, and at 32 bits a fourth byte for alpha; p[3] is
            // therefore read only at that depth.
            const std::uint8_t* p = dib.data() + colours + row * colourRow + x * (depth / 8);
            std::uint32_t a = 0xFF;
            if (depth == 32) {
                a = p[3];
            } else if ((dib[mask + row * maskRow + x / 8] >> (7 - x % 8)) & 1) {
                a = 0;  // AND mask set: a see-through pixel
            }
            b.argb[y * w + x] = (a << 24) | (std::uint32_t{p[2]} << 16) |
                                (std::uint32_t{p[1]} << 8) | std::uint32_t{p[0]};
        }
    }
    // Some writers leave the alpha channel of a 32-bit image empty and mean the AND mask.
    bool noAlpha = depth == 32;
    // Stays true only if every pixel has alpha 0. A 24-bit image starts with false, as its mask
    // has already been applied.
    for (std::uint32_t p : b.argb)
        noAlpha = noAlpha && (p >> 24) == 0;
    if (noAlpha) {
        for (std::size_t y = 0; y < h; ++y) {
            const std::size_t row = h - 1 - y;
            for (std::size_t x = 0; x < w; ++x) {
                // The leftmost pixel is the highest bit: x = 10 lies in byte 1, shifted right by
                // 5. Pixels with a set bit keep alpha 0, the others become opaque.
                const bool seeThrough = (dib[mask + row * maskRow + x / 8] >> (7 - x % 8)) & 1;
                if (!seeThrough) b.argb[y * w + x] |= 0xFF000000u;
            }
        }
    }
    return b;
}

}  // namespace zorbu::window
