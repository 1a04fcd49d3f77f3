// The core's own tables: picture names by cell and colour, the command buttons' colours,
// the message panel's looks and the board's size in pixels.
#pragma once

#include <array>
#include <string_view>

#include "game/core/Game.h"

namespace zorbu::game::detail {

// Picture names by cell value, "ku0".."ku10" (values above 10 are not drawn).
inline constexpr std::array<std::string_view, 11> ballPictures{
    "ku0", "ku1", "ku2", "ku3", "ku4", "ku5", "ku6", "ku7", "ku8", "ku9", "ku10"};
// The grey ball that covers the whole board when a game ends.
inline constexpr std::string_view greyBallPicture = "kux";
// Emitter pictures by colour.
inline constexpr std::array<std::string_view, 3> emitterPictures{"zor0", "zor1", "zor2"};
// The title bar's info and score-list buttons, enabled (up) and disabled.
inline constexpr std::string_view infoUpPicture = "io";
inline constexpr std::string_view infoDisabledPicture = "ig";
inline constexpr std::string_view listUpPicture = "vo";
inline constexpr std::string_view listDisabledPicture = "vg";

// Command button colours: the face (`Colour`) and its font colour.
inline constexpr Colour lightBlue = 15968408;  // "Start", "Neu", "1x Pause"
inline constexpr Colour lightBlueFont = 7756564;
inline constexpr Colour pink = 11049215;  // "Stoppen"
inline constexpr Colour pinkFont = 6690692;
inline constexpr Colour lightGreen = 9893301;  // "Weiter"
inline constexpr Colour lightGreenFont = 1210435;

// The message panel at the end of a game and in a pause: its text, its colour and the
// dark and light colours of its frame.
struct PanelLook {
    std::string_view text;
    Colour colour;
    Colour dark;
    Colour light;
};
inline constexpr PanelLook panelBoardFull{" Spiel beendet ", 8400928, 12607584, 16756896};
inline constexpr PanelLook panelTimeUp{" Zeit ist abgelaufen ", 8388736, 12607680, 16691198};
inline constexpr PanelLook panelStopped{" Spiel abgebrochen ", 0, 7368816, 12566463};
inline constexpr PanelLook panelPause{"Pause", 32768, 6340704, 11533999};

// Score label colours during a drain. scoreLight is also the label's first colour, which
// the window's clock and difficulty text share.
inline constexpr Colour scoreNavy = 8388608;
inline constexpr Colour scoreLight = 16642024;
inline constexpr Colour scoreNormal = 16573398;

inline constexpr int feldWidth = breit * kbreit;  // 279
inline constexpr int feldHeight = hoch * khoch;   // 620

}  // namespace zorbu::game::detail
