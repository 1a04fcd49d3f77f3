// libFuzzer target for the animated pointer reader: a parsed file's steps and frames agree
// with its header, every step shows a frame that exists, every frame lies inside the input,
// and each frame then goes through the cursor reader as the game's pointer does.
#include <cstddef>
#include <cstdint>
#include <span>

#include "assets/CursorFile.h"
#include "assets/fuzz/FuzzCheck.h"
#include "game/window/AniFile.h"

using zorbu::assets::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto ani = zorbu::window::parseAni(std::span(data, size));
    if (!ani) return 0;
    check(ani->frames.size() == ani->frameCount);
    check(ani->rate.size() == ani->stepCount && ani->sequence.size() == ani->stepCount);
    for (const std::uint32_t frame : ani->sequence)
        check(frame < ani->frameCount);
    for (const auto frame : ani->frames) {
        check(frame.empty() ||
              (frame.data() >= data && frame.data() + frame.size() <= data + size));
        if (const auto image = zorbu::assets::parseCursor(frame))
            check(image->argb.size() ==
                  static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height));
    }
    return 0;
}
