// Little-endian numbers in the bytes of bitmap, icon and cursor files.
#pragma once

#include <cstdint>
#include <span>

namespace zorbu::assets {

// The caller has made sure the bytes read lie inside `d`.
inline std::uint32_t u32(std::span<const std::uint8_t> d, std::size_t at) {
    return static_cast<std::uint32_t>(d[at]) | (static_cast<std::uint32_t>(d[at + 1]) << 8) |
           (static_cast<std::uint32_t>(d[at + 2]) << 16) |
           (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

inline std::uint16_t u16(std::span<const std::uint8_t> d, std::size_t at) {
    return static_cast<std::uint16_t>(d[at] | (d[at + 1] << 8));
}

}  // namespace zorbu::assets
