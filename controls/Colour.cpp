// Colour values as the windows store them, and the system colours they may name.
#include "controls/Colour.h"

namespace zorbu::controls {

Colour colorToRGB(Colour c) {
    if ((c & 0xFF000000u) != 0xFF000000u) return c & 0x00FFFFFFu;
    // The desktop's system colours, by index, as this game's windows use them.
    switch (c & 0xFFu) {
        case 5:   // window background
        case 14:  // highlighted text
            return kWhite;
        case 13:  // highlight
            return rgbColour(0, 120, 215);
        case 15:  // button face
            return rgbColour(240, 240, 240);
        case 16:  // button shadow
            return rgbColour(160, 160, 160);
        case 17:  // grey text
            return rgbColour(109, 109, 109);
        case 20:  // button highlight
            return kWhite;
        default:  // window text, button text and the rest
            return kBlack;
    }
}

}  // namespace zorbu::controls
