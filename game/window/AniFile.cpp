// Reads animated pointer files (RIFF "ACON").
#include "game/window/AniFile.h"

#include <cstring>
#include <string_view>

namespace zorbu::window {

namespace {

// Turns the raw bytes of a RIFF "ACON" file into frames, rates and a step sequence, or into
// nothing at the first inconsistency. The chunks are first cut into views and collected in
// whatever order they come; only then are the counts checked and the per-step tables built, since
// those need the header's numbers. The frames stay views into the caller's bytes, so that buffer
// must outlive them.
constexpr std::uint32_t kMaxFrames = 4096;
constexpr std::uint32_t kAfIcon = 0x1;  // frames are icon or cursor files

// Assembles a little-endian number byte by byte, so alignment and host byte order don't matter. It
// checks no bounds: callers must have made sure that four bytes follow.
std::uint32_t u32(std::span<const std::uint8_t> d, std::size_t at) {
    return static_cast<std::uint32_t>(d[at]) | (static_cast<std::uint32_t>(d[at + 1]) << 8) |
           (static_cast<std::uint32_t>(d[at + 2]) << 16) |
           (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

bool hasId(std::span<const std::uint8_t> d, std::size_t at, std::string_view id) {
    return at + 4 <= d.size() && std::memcmp(d.data() + at, id.data(), 4) == 0;
}

struct Chunk {
    std::string_view id;
    std::span<const std::uint8_t> body;
};

// Splits a run of RIFF chunks; false when a chunk claims more bytes than there are.
bool splitChunks(std::span<const std::uint8_t> d, std::vector<Chunk>& out) {
    std::size_t at = 0;
    while (at < d.size()) {
        if (d.size() - at < 8) return false;
        const std::uint32_t size = u32(d, at + 4);
        // Compared by subtraction, after the test above has shown that 8 bytes remain, so a huge
        // size can't wrap around and pass.
        if (size > d.size() - at - 8) return false;
        out.push_back({std::string_view(reinterpret_cast<const char*>(d.data() + at), 4),
                       d.subspan(at + 8, size)});
        at += 8 + static_cast<std::size_t>(size);
        // A 5-byte body at offset 0 ends at 13 and the next chunk starts at 14. A missing pad byte
        // after the last chunk is accepted.
        if (size % 2 != 0 && at < d.size()) ++at;  // chunks are padded to even sizes
    }
    return true;
}

bool readNumbers(std::span<const std::uint8_t> body, std::uint32_t count,
                 std::vector<std::uint32_t>& out) {
    // Dividing avoids the overflow that count * 4 could hit. A 10-byte body holds two numbers, so
    // a count of 3 fails; surplus bytes are ignored.
    if (body.size() / 4 < count) return false;
    out.resize(count);
    for (std::uint32_t i = 0; i < count; ++i)
        out[i] = u32(body, i * std::size_t{4});
    return true;
}

}  // namespace

std::optional<AniFile> parseAni(std::span<const std::uint8_t> d) {
    if (d.size() < 12 || !hasId(d, 0, "RIFF") || !hasId(d, 8, "ACON")) return std::nullopt;
    const std::uint32_t riff = u32(d, 4);
    // The RIFF size counts from offset 8 and so includes the four bytes of "ACON", which the
    // subtraction below takes off again. Bytes after that size are ignored.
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
            if (t.body.size() < 36) return std::nullopt;
            ani.frameCount = u32(t.body, 4);
            ani.stepCount = u32(t.body, 8);
            baseRate = u32(t.body, 28);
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
            // The list type takes the first four bytes, which hasId has just shown to exist; the
            // icon chunks follow it.
            if (!splitChunks(t.body.subspan(4), icons)) return std::nullopt;
            for (const Chunk& i : icons) {
                if (i.id == "icon") ani.frames.push_back(i.body);
            }
        }
    }
    if (!header || ani.frameCount == 0 || ani.frameCount > kMaxFrames || ani.stepCount == 0 ||
        ani.stepCount > kMaxFrames || ani.frames.size() < ani.frameCount)
        return std::nullopt;
    // Surplus icons are dropped, so frames and frameCount agree and checking an index against
    // frameCount is enough.
    ani.frames.resize(ani.frameCount);

    if (hasRate) {
        if (!readNumbers(rateChunk, ani.stepCount, ani.rate)) return std::nullopt;
    } else {
        ani.rate.assign(ani.stepCount, baseRate);
    }
    if (hasSeq) {
        if (!readNumbers(seqChunk, ani.stepCount, ani.sequence)) return std::nullopt;
        for (std::uint32_t f : ani.sequence) {
            if (f >= ani.frameCount) return std::nullopt;
        }
    } else {
        // Without a sequence the step number is the frame number, so more steps than frames would
        // index past the last frame.
        if (ani.stepCount > ani.frameCount) return std::nullopt;
        for (std::uint32_t i = 0; i < ani.stepCount; ++i)
            ani.sequence.push_back(i);
    }
    return ani;
}

}  // namespace zorbu::window
