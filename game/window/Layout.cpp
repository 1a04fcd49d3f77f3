// The game window's layout rules: border dashes, panel bevel, button places, slide-in.
#include "game/window/Layout.h"

#include "game/core/Game.h"

#include <cstddef>

namespace zorbu::window {

namespace {
using game::dick;       // dash thickness
using game::lang;       // dash length and number of phases
constexpr int lg4 = 3;  // offset of the bottom and left strips
}  // namespace

BorderSize borderSize(int label3Left, int labelPRight, int label3Height) {
    BorderSize m;
    // Integer division drops a part period, so the bitmap holds whole dash periods plus one dash
    // thickness. With lang 14 and dick 3, labels spanning 10 to 400 give 408 / 14 = 29 periods and
    // a width of 409.
    m.waagerecht = (labelPRight - label3Left + 18) / lang;
    m.senkrecht = (label3Height + 10) / lang;
    m.width = m.waagerecht * lang + dick;
    m.height = m.senkrecht * lang + dick;
    return m;
}

std::vector<Dash> borderDashes(const BorderSize& m, int fase) {
    std::vector<Dash> s;
    s.reserve(static_cast<std::size_t>(2 * (m.waagerecht + 2) + 2 * (m.senkrecht + 2)));
    // As fase grows the top strip moves right, the right one down, the bottom one left and the
    // left one up, so the pattern runs clockwise. The two dashes beyond the whole periods cover
    // the ends as a strip shifts. Going from phase 13 back to 0 is again a one-pixel step, so no
    // jump shows.
    for (int b = 0; b <= m.waagerecht + 1; ++b)
        s.push_back({(b - 1) * lang + fase, 0, false});
    for (int b = 0; b <= m.waagerecht + 1; ++b)
        s.push_back({b * lang - lg4 - dick - fase, m.height - dick, false});
    for (int c = 0; c <= m.senkrecht + 1; ++c)
        s.push_back({m.width - dick, (c - 1) * lang - lg4 + fase + 6, true});
    for (int c = 0; c <= m.senkrecht + 1; ++c)
        s.push_back({0, c * lang - lg4 - dick - fase, true});
    return s;
}

std::vector<Edge> bevelMask(int w, int h) {
    std::vector<Edge> mask(static_cast<std::size_t>(w > 0 && h > 0 ? w * h : 0), Edge::none);
    auto set = [&](int x, int y, Edge k) {
        if (x >= 0 && y >= 0 && x < w && y < h) mask[static_cast<std::size_t>(y * w + x)] = k;
    };
    // Each line runs from its start point up to, but not including, its end point.
    auto down = [&](int x, int y0, int y1, Edge k) {
        const int d = y1 > y0 ? 1 : -1;
        for (int y = y0; y != y1; y += d)
            set(x, y, k);
    };
    auto across = [&](int y, int x0, int x1, Edge k) {
        const int d = x1 > x0 ? 1 : -1;
        for (int x = x0; x != x1; x += d)
            set(x, y, k);
    };
    // Ring order matters at the lower left: in a 20 x 20 panel ring 1's left line starts at (1,
    // 19), a pixel ring 0's bottom line has just made dark, and turns it light.
    for (int i = 0; i <= 6; ++i) {
        down(i, h - i, i, Edge::light);
        across(i, i, w - i - 1, Edge::light);
        down(w - i - 1, i, h - i - 1, Edge::dark);
        across(h - i - 1, w - i - 1, i, Edge::dark);
    }
    return mask;
}

std::pair<int, int> buttonLefts(bool pl, int windowWidth, int startWidth, int pbtnWidth) {
    if (pl) {
        const int start = (windowWidth - startWidth - 5 - pbtnWidth) / 2;
        return {start, start + startWidth + 5};
    }
    return {(windowWidth - startWidth) / 2, -1};
}

SlideIn slideIn(int from, int startLeft) {
    SlideIn e{0, from};
    // From 1000 towards a startLeft of 500 the limit is 540: 19 ticks, resting at 525.
    for (;;) {
        const auto [left, done] = slideInTick(e.rest, startLeft);
        e.rest = left;
        ++e.ticks;
        if (done) return e;
    }
}

}  // namespace zorbu::window
