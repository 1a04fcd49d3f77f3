// The names and sizes of the windows' designed pictures.
#pragma once

#include <array>
#include <string_view>

// Names of the windows' designed pictures, for zorbu::assets::picture(). All 24-bit RGB
// unless noted; "transparent" pictures drop the colour of their bottom-left pixel, the
// picture buttons' faces that of their top-left pixel (R 0, G 102, B 204).
namespace zorbu::assets::pictures {

// Game window.
inline constexpr std::string_view kStrahl0 = "str0";  // 5 x 31 beam piece, red
inline constexpr std::string_view kStrahl1 = "str1";  // 5 x 31 beam piece, yellow
inline constexpr std::string_view kStrahl2 = "str2";  // 5 x 31 beam piece, blue
inline constexpr std::string_view kBrett = "brett";   // 279 x 620 board of grey isometric
                                                      // cubes, 8-bit palette
// Title-bar picture buttons, 40 x 40 round faces on R 0, G 102, B 204. Info, score list and
// sound use the catalogue's "io"/"ig", "vo"/"vg", "lso"/"lsu"/"lgo"/"lgu" as up faces.
inline constexpr std::string_view kInfoDown = "iu";   // info button pressed
inline constexpr std::string_view kBestDown = "vu";   // score-list button pressed
inline constexpr std::string_view kMinUp = "mino";    // minimise button up
inline constexpr std::string_view kMinDown = "minu";  // minimise button pressed
inline constexpr std::string_view kAusUp = "auso";    // exit button up (also the notice's)
inline constexpr std::string_view kAusDown = "ausu";  // exit button pressed

// Score list window and notices.
inline constexpr std::string_view kWarning = "warnung";   // 48 x 48 warning sign, transparent
inline constexpr std::string_view kClose = "schliessen";  // 38 x 38 close disc, transparent

// Start window (all transparent except the background).
inline constexpr std::string_view kStartBackground = "startgrund";  // 500 x 501 grey metal sphere
                                                                    // on magenta (255, 0, 255)
inline constexpr std::string_view kStartAus = "startaus";           // 40 x 40 exit
inline constexpr std::string_view kStartMin = "startmin";           // 40 x 40 minimise
inline constexpr std::string_view kStartInfo = "startinfo";         // 40 x 40 info
// The sound switch shows the catalogue's "lso" (on) or "lgo" (off).
inline constexpr std::string_view kTitleRed = "titelrot";      // 31 x 31 red title ball
inline constexpr std::string_view kTitleYellow = "titelgelb";  // 31 x 31 yellow title ball
inline constexpr std::string_view kTitleBlue = "titelblau";    // 31 x 31 blue title ball
inline constexpr std::string_view kLyingEmitter = "liegend";   // 84 x 50 blue emitter on its side,
                                                               // nozzle to the left
inline constexpr std::string_view kGreen1 = "gruen1";          // 38 x 38 green difficulty disc "1"
inline constexpr std::string_view kGreen2 = "gruen2";          // 38 x 38 green difficulty disc "2"
inline constexpr std::string_view kGreen3 = "gruen3";          // 38 x 38 green difficulty disc "3"
inline constexpr std::string_view kPink1 = "rosa1";            // 38 x 38 pink marker "1"
inline constexpr std::string_view kPink2 = "rosa2";            // 38 x 38 pink marker "2"
inline constexpr std::string_view kPink3 = "rosa3";            // 38 x 38 pink marker "3"
inline constexpr std::string_view kGlow = "glow";      // 92 x 89 glow behind the continue disc
inline constexpr std::string_view kWeiter = "weiter";  // 55 x 55 gold continue disc, white arrow

// Where the start window's pictures stand on its background: top-left corners in the
// window. The generator blends each picture's edge into the background cut out there, so a
// picture placed elsewhere would show a seam.
struct Spot {
    int x;
    int y;
};
inline constexpr Spot kStartAusSpot{430, 280};
inline constexpr Spot kStartMinSpot{406, 326};
inline constexpr Spot kStartInfoSpot{368, 372};
inline constexpr Spot kTitleBallSpot{347, 160};  // where each rolling title ball starts
inline constexpr Spot kEmitterSpot{378, 152};    // the emitter on its side
// The difficulty discs "1" to "3"; each pink marker covers its disc.
inline constexpr std::array<Spot, 3> kDifficultySpots{{{100, 355}, {150, 355}, {200, 355}}};
inline constexpr Spot kGlowSpot{290, 389};
inline constexpr Spot kWeiterSpot{307, 407};  // the continue disc, on the glow when shown

struct PictureInfo {
    std::string_view name;
    int width;
    int height;
    bool palette;  // 8-bit palette instead of 24-bit RGB
};

// Every designed picture with its size; the generator and the tests check against it.
inline constexpr std::array<PictureInfo, 28> kPictures{{
    {kStrahl0, 5, 31, false},
    {kStrahl1, 5, 31, false},
    {kStrahl2, 5, 31, false},
    {kBrett, 279, 620, true},
    {kInfoDown, 40, 40, false},
    {kBestDown, 40, 40, false},
    {kMinUp, 40, 40, false},
    {kMinDown, 40, 40, false},
    {kAusUp, 40, 40, false},
    {kAusDown, 40, 40, false},
    {kWarning, 48, 48, false},
    {kClose, 38, 38, false},
    {kStartBackground, 500, 501, false},
    {kStartAus, 40, 40, false},
    {kStartMin, 40, 40, false},
    {kStartInfo, 40, 40, false},
    {kTitleRed, 31, 31, false},
    {kTitleYellow, 31, 31, false},
    {kTitleBlue, 31, 31, false},
    {kLyingEmitter, 84, 50, false},
    {kGreen1, 38, 38, false},
    {kGreen2, 38, 38, false},
    {kGreen3, 38, 38, false},
    {kPink1, 38, 38, false},
    {kPink2, 38, 38, false},
    {kPink3, 38, 38, false},
    {kGlow, 92, 89, false},
    {kWeiter, 55, 55, false},
}};

// Every picture above and every bitmap of the catalogue is also drawn at twice its size,
// "<name>@2x.png", for screens of high density (zorbu::assets::picture(name, ratio)). Those
// are 32-bit with their transparency in an alpha channel, except these opaque ones.
inline constexpr std::array<std::string_view, 5> kOpaque{"bunt", kBrett, kStrahl0, kStrahl1,
                                                         kStrahl2};

}  // namespace zorbu::assets::pictures
