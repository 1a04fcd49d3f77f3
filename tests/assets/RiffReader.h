// Little-endian field readers and chunk lookup for RIFF files in the asset tests.
#pragma once

#include <QByteArray>

#include <cstdint>

// Little-endian field readers for the tests' own look into the resource files.
namespace zorbu::assets::test {

inline std::uint32_t u32(const QByteArray& d, qsizetype at) {
    if (at < 0 || at + 4 > d.size()) return 0xffffffffu;
    auto byte = [&](qsizetype i) {
        return static_cast<std::uint32_t>(static_cast<std::uint8_t>(d[at + i]));
    };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

inline std::uint16_t u16(const QByteArray& d, qsizetype at) {
    if (at < 0 || at + 2 > d.size()) return 0xffff;
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(d[at]) |
                                      static_cast<std::uint8_t>(d[at + 1]) << 8);
}

// Offset of the first chunk with this id at or after `from` in a RIFF body, -1 if none.
inline qsizetype findChunk(const QByteArray& d, const char* id, qsizetype from) {
    while (from + 8 <= d.size()) {
        if (d.mid(from, 4) == id) return from;
        from += 8 + ((u32(d, from + 4) + 1) & ~1u);
    }
    return -1;
}

}  // namespace zorbu::assets::test
