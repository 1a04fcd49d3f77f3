// The player's settings: difficulty and sound switch. The start window and the score file
// set them, the game reads them, the sound switch toggles `ton`.
#pragma once

#include <string>

namespace zorbu::game {

struct Settings {
    int stufe = 1;  // difficulty 1..3
    int st = 0;     // rows the board shrinks by after a hit: 4, 3, 2 for stufe 1, 2, 3
    std::string stufenstring = "niedrig";  // difficulty text: "niedrig", " mittel ", "  hoch  "
    bool ton = true;                       // sound on
};

}  // namespace zorbu::game
