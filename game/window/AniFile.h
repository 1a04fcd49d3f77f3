// The animated pointer file format: its frames, rates and sequence, and one cursor image.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Reader for animated pointer files (RIFF "ACON"). Every length and index in the file is
// checked against the data before it is used; a file that does not hold up gives nothing.
namespace zorbu::window {

struct AniFile {
    std::uint32_t frameCount = 0;                       // number of frames
    std::uint32_t stepCount = 0;                        // number of animation steps
    std::vector<std::uint32_t> rate;                    // per step, in 1/60 s
    std::vector<std::uint32_t> sequence;                // per step, the frame shown
    std::vector<std::span<const std::uint8_t>> frames;  // per frame, an icon or cursor file
};

// Parses an ACON file. Without a "rate" chunk every step takes the header's rate; without
// "seq " step i shows frame i.
std::optional<AniFile> parseAni(std::span<const std::uint8_t> bytes);

// The frames' images are read by assets::parseCursor.

}  // namespace zorbu::window
