// The colours that the generated pictures and the windows must agree on.
#pragma once

#include <cstdint>

// In the byte order the game stores colours in, 0x00BBGGRR (red in the low byte). Plain C++,
// so the generator, the windows and the core's host checks share one definition.
namespace zorbu::assets::colours {

// RGB(0, 0, 128): the windows' frames, title bars and title boxes; the title-bar buttons'
// faces have their corners flattened onto it.
inline constexpr std::uint32_t kNavy = 0x800000;
// RGB(214, 227, 252): the small windows' background; the warning and close pictures'
// edges are blended into it.
inline constexpr std::uint32_t kSmallWindowGround = 0xFCE3D6;

constexpr int redOf(std::uint32_t c) {
    return static_cast<int>(c & 0xFFu);
}
constexpr int greenOf(std::uint32_t c) {
    return static_cast<int>((c >> 8) & 0xFFu);
}
constexpr int blueOf(std::uint32_t c) {
    return static_cast<int>((c >> 16) & 0xFFu);
}

}  // namespace zorbu::assets::colours
