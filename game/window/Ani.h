#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Reader for animated pointer files (RIFF "ACON"). Every length and index in the file is
// checked against the data before it is used; a file that does not hold up gives nothing.
namespace zorbu::window {

struct AniDatei {
    std::uint32_t bilder = 0;                           // number of frames
    std::uint32_t schritte = 0;                         // number of animation steps
    std::vector<std::uint32_t> rate;                    // per step, in 1/60 s
    std::vector<std::uint32_t> folge;                   // per step, the frame shown
    std::vector<std::span<const std::uint8_t>> rahmen;  // per frame, an icon or cursor file
};

// Parses an ACON file. Without a "rate" chunk every step takes the header's rate; without
// "seq " step i shows frame i.
std::optional<AniDatei> aniLesen(std::span<const std::uint8_t> daten);

// One image of an icon or cursor file (the first entry), decoded to 32-bit ARGB rows.
struct ZeigerBild {
    int breite = 0;
    int hoehe = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<std::uint32_t> argb;  // breite * hoehe, top row first
};

// Decodes uncompressed 32-bit (with alpha) and 24-bit (with the AND mask) images; other
// forms give nothing.
std::optional<ZeigerBild> zeigerLesen(std::span<const std::uint8_t> daten);

}  // namespace zorbu::window
