// The game window's layout rules as plain functions, without Qt.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// The game window's layout rules as plain functions: the running border's dashes, the
// panel's bevel, the placement of the start and pause buttons and the slide-in.
namespace zorbu::window {

// --- The running border around the clock and the score -----------------------------------

struct BorderSize {
    int waagerecht = 0;  // dash periods across
    int senkrecht = 0;   // dash periods down
    int width = 0;       // bitmap width
    int height = 0;      // bitmap height
};

// Sizes from the clock label's left edge and height and the score label's right edge.
BorderSize borderSize(int label3Left, int labelPRight, int label3Height);

struct Dash {
    int x = 0;
    int y = 0;
    bool vertical = false;  // a 3 x 14 dash (sides) instead of 14 x 3 (top and bottom)
};

// Where the dashes go at phase fase (0..13), top strip first, then bottom, right, left.
// Dashes may reach outside the bitmap; drawing clips them.
std::vector<Dash> borderDashes(const BorderSize& m, int fase);

// Colour index along a dash (0..13): the first seven pixels light, the rest dark.
inline constexpr bool dashIsLight(int i) {
    return i < 7;
}

// --- The message panel's bevel frame -----------------------------------------------------

enum class Edge : std::uint8_t { none, light, dark };

// The 7-pixel bevel of a w x h panel as the frame's lines paint it (end points left out):
// light on the upper and left edges, dark on the lower and right ones, row after row.
std::vector<Edge> bevelMask(int w, int h);

// --- Start and pause buttons ---------------------------------------------------------------

// Lefts of start and pbtn: side by side, 5 pixels apart and centred as a pair (pl true),
// or start centred alone (pl false; the pause button's left is then unchanged, -1).
std::pair<int, int> buttonLefts(bool pl, int windowWidth, int startWidth, int pbtnWidth);

// --- Slide-in --------------------------------------------------------------------------------

inline constexpr int slideInStep = 25;    // pixels per tick
inline constexpr int slideInTickMs = 10;  // ms per tick

// The window starts at `from` (just right of the work area) and moves 25 pixels left per
// tick; the tick that brings it to startLeft + 40 or less is the last.
struct SlideIn {
    int ticks = 0;
    int rest = 0;  // resting left edge
};
SlideIn slideIn(int from, int startLeft);

// One tick: the new left and whether the slide is over.
inline std::pair<int, bool> slideInTick(int left, int startLeft) {
    const int next = left - slideInStep;
    return {next, next <= startLeft + 40};
}

}  // namespace zorbu::window
