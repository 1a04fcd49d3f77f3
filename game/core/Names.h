#pragma once

#include <array>
#include <string_view>

#include "game/core/Game.h"

namespace zorbu::game::detail {

// Picture names by cell value, "ku0".."ku10" (values above 10 are not drawn).
inline constexpr std::array<std::string_view, 11> kuName{"ku0", "ku1", "ku2", "ku3", "ku4", "ku5",
                                                         "ku6", "ku7", "ku8", "ku9", "ku10"};
// Emitter pictures by colour.
inline constexpr std::array<std::string_view, 3> zorName{"zor0", "zor1", "zor2"};

// Command button colours: the face (`Colour`) and its font colour.
inline constexpr Colour hellblau = 15968408;  // "Start", "Neu", "1x Pause"
inline constexpr Colour hellblauSchrift = 7756564;
inline constexpr Colour rosa = 11049215;  // "Stoppen"
inline constexpr Colour rosaSchrift = 6690692;
inline constexpr Colour hellgruen = 9893301;  // "Weiter"
inline constexpr Colour hellgruenSchrift = 1210435;

// The message panel at the end of a game and in a pause: its text, its colour and the
// dark and light colours of its frame.
struct Tafel {
    std::string_view text;
    Colour farbe;
    Colour dunkel;
    Colour hell;
};
inline constexpr Tafel tafelVoll{" Spiel beendet ", 8400928, 12607584, 16756896};
inline constexpr Tafel tafelZeit{" Zeit ist abgelaufen ", 8388736, 12607680, 16691198};
inline constexpr Tafel tafelAbbruch{" Spiel abgebrochen ", 0, 7368816, 12566463};
inline constexpr Tafel tafelPause{"Pause", 32768, 6340704, 11533999};

// Score label colours during a drain.
inline constexpr Colour punkteNavy = 8388608;
inline constexpr Colour punkteHell = 16642024;
inline constexpr Colour punkteNormal = 16573398;

inline constexpr int feldBreite = breit * kbreit;  // 279
inline constexpr int feldHoehe = hoch * khoch;     // 620

}  // namespace zorbu::game::detail
