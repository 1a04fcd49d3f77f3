// The benchmarks' player, which shoots at a lit emitter that will hit.
#pragma once

#include <QCoreApplication>
#include <QMouseEvent>

#include "game/window/ImageSurface.h"
#include "game/window/TForm1.h"
#include "tests/support/Parts.h"

// The benchmarks' player: it fires at a lit emitter whose colour matches the lowest ball of
// its column, so hits keep the game going, and at any lit emitter while the stack is low,
// which covers a miss now and then.
namespace zorbu::bench {

inline bool worthAShot(window::TForm1& w) {
    const game::GameState& s = w.state();
    if (!w.host().lbildIsVisible() || s.beistrahl || !s.lauf) return false;
    return s.kugel(s.ss * 3 + 1, 0) == s.w3 || s.stelle <= 4;
}

// A press on the lit emitter, as the player's click; false when it is not worth a shot.
inline bool shoot(window::TForm1& w) {
    if (!worthAShot(w)) return false;
    const QPointF p(25, 40);
    QMouseEvent press(QEvent::MouseButtonPress, p,
                      zorbu::test::partOf<zorbu::window::ImageSurface>(w, "LBild").mapToGlobal(p),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&zorbu::test::partOf<zorbu::window::ImageSurface>(w, "LBild"),
                                &press);
    return true;
}

}  // namespace zorbu::bench
