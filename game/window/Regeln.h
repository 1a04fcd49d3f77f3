#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// The game window's layout rules as plain functions: the running border's dashes, the
// panel's bevel, the placement of the start and pause buttons and the slide-in.
namespace zorbu::window {

// --- The running border around the clock and the score -----------------------------------

struct RandMasse {
    int waagerecht = 0;  // dash periods across
    int senkrecht = 0;   // dash periods down
    int breite = 0;      // bitmap width
    int hoehe = 0;       // bitmap height
};

// Sizes from the clock label's left edge and height and the score label's right edge.
RandMasse randMasse(int label3Links, int labelPRechts, int label3Hoehe);

struct Strich {
    int x = 0;
    int y = 0;
    bool senkrecht = false;  // a 3 x 14 dash (sides) instead of 14 x 3 (top and bottom)
};

// Where the dashes go at phase fase (0..13), top strip first, then bottom, right, left.
// Dashes may reach outside the bitmap; drawing clips them.
std::vector<Strich> randStriche(const RandMasse& m, int fase);

// Colour index along a dash (0..13): the first seven pixels light, the rest dark.
inline constexpr bool strichHell(int i) {
    return i < 7;
}

// --- The message panel's bevel frame -----------------------------------------------------

enum class Kante : std::uint8_t { keine, hell, dunkel };

// The 7-pixel bevel of a w x h panel as the frame's lines paint it (end points left out):
// light on the upper and left edges, dark on the lower and right ones, row after row.
std::vector<Kante> rahmenMaske(int w, int h);

// --- Start and pause buttons ---------------------------------------------------------------

// Lefts of start and pbtn: side by side, 5 pixels apart and centred as a pair (pl true),
// or start centred alone (pl false; the pause button's left is then unchanged, -1).
std::pair<int, int> platzLinks(bool pl, int fensterBreite, int startBreite, int pbtnBreite);

// --- Slide-in --------------------------------------------------------------------------------

inline constexpr int einfahrtSchritt = 25;  // pixels per tick
inline constexpr int einfahrtTakt = 10;     // ms per tick

// The window starts at `anfang` (just right of the work area) and moves 25 pixels left per
// tick; the tick that brings it to startLinks + 40 or less is the last.
struct Einfahrt {
    int ticks = 0;
    int rast = 0;  // resting left edge
};
Einfahrt einfahrt(int anfang, int startLinks);

// One tick: the new left and whether the slide is over.
inline std::pair<int, bool> einfahrtTick(int links, int startLinks) {
    const int neu = links - einfahrtSchritt;
    return {neu, neu <= startLinks + 40};
}

}  // namespace zorbu::window
