/*
 * Computes pixel positions and sizes for a window's border, bevel, buttons and slide-in, and draws
 * nothing itself. The functions depend on their arguments and fixed constants alone and keep no
 * state between calls. randStriche needs the RandMasse that randMasse fills, since it places the
 * bottom and right strips by hoehe and breite. einfahrt repeats einfahrtTick until that reports
 * the end, so both share one stopping rule.
 */
#include "game/window/Regeln.h"

#include "game/core/Game.h"

#include <cstddef>

namespace zorbu::window {

namespace {
using game::dick;       // dash thickness
using game::lang;       // dash length and number of phases
constexpr int lg4 = 3;  // offset of the bottom and left strips
}  // namespace

RandMasse randMasse(int label3Links, int labelPRechts, int label3Hoehe) {
    RandMasse m;
    m.waagerecht = (labelPRechts - label3Links + 18) / lang;
    m.senkrecht = (label3Hoehe + 10) / lang;
    m.breite = m.waagerecht * lang + dick;
    m.hoehe = m.senkrecht * lang + dick;
    return m;
}

std::vector<Strich> randStriche(const RandMasse& m, int fase) {
    std::vector<Strich> s;
    s.reserve(static_cast<std::size_t>(2 * (m.waagerecht + 2) + 2 * (m.senkrecht + 2)));
    for (int b = 0; b <= m.waagerecht + 1; ++b)
        s.push_back({(b - 1) * lang + fase, 0, false});
    for (int b = 0; b <= m.waagerecht + 1; ++b)
        s.push_back({b * lang - lg4 - dick - fase, m.hoehe - dick, false});
    // At phase 13 this strip begins at row 2; the two rows above it are covered by the top strip,
    // which is three pixels thick.
    for (int c = 0; c <= m.senkrecht + 1; ++c)
        s.push_back({m.breite - dick, (c - 1) * lang - lg4 + fase + 6, true});
    for (int c = 0; c <= m.senkrecht + 1; ++c)
        s.push_back({0, c * lang - lg4 - dick - fase, true});
    return s;
}

std::vector<Kante> rahmenMaske(int w, int h) {
    std::vector<Kante> maske(static_cast<std::size_t>(w > 0 && h > 0 ? w * h : 0), Kante::keine);
    auto setzen = [&](int x, int y, Kante k) {
        // Writes outside the panel are dropped. The loop below relies on this: for i = 0 the left
        // line starts at y = h, one row below the last.
        if (x >= 0 && y >= 0 && x < w && y < h) maske[static_cast<std::size_t>(y * w + x)] = k;
    };
    // Each line runs from its start point up to, but not including, its end point.
    auto senkrecht = [&](int x, int y0, int y1, Kante k) {
        const int d = y1 > y0 ? 1 : -1;
        for (int y = y0; y != y1; y += d)
            setzen(x, y, k);
    };
    auto waagerecht = [&](int y, int x0, int x1, Kante k) {
        const int d = x1 > x0 ? 1 : -1;
        for (int x = x0; x != x1; x += d)
            setzen(x, y, k);
    };
    for (int i = 0; i <= 6; ++i) {
        senkrecht(i, h - i, i, Kante::hell);
        waagerecht(i, i, w - i - 1, Kante::hell);
        senkrecht(w - i - 1, i, h - i - 1, Kante::dunkel);
        waagerecht(h - i - 1, w - i - 1, i, Kante::dunkel);
    }
    return maske;
}

std::pair<int, int> platzLinks(bool pl, int fensterBreite, int startBreite, int pbtnBreite) {
    if (pl) {
        // Widths 420, 100 and 80 leave 235, halved to 117: the lefts are 117 and 222, and the odd
        // pixel goes to the right margin.
        const int start = (fensterBreite - startBreite - 5 - pbtnBreite) / 2;
        return {start, start + startBreite + 5};
    }
    return {(fensterBreite - startBreite) / 2, -1};
}

Einfahrt einfahrt(int anfang, int startLinks) {
    Einfahrt e{0, anfang};
    // At least one tick is counted, even when anfang is already within the limit. From further
    // right, rast ends 16 to 40 pixels right of startLinks.
    for (;;) {
        const auto [neu, fertig] = einfahrtTick(e.rast, startLinks);
        e.rast = neu;
        ++e.ticks;
        if (fertig) return e;
    }
}

}  // namespace zorbu::window
