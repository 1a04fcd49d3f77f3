#pragma once

// How sharp the balls of a board row are on a screen of device pixel ratio 2: the share
// of the aligned 2 x 2 pixel blocks inside the balls whose four pixels are all the same.
// A picture enlarged pixel by pixel gives 1 (every block is one enlarged pixel); one drawn
// at the screen's density gives far less, because its gradients and edges change from
// pixel to pixel.

#include <QImage>
#include <QPoint>

namespace zorbu::test {

struct Schaerfe {
    int bloecke = 0;
    int gleich = 0;
    double anteil() const { return bloecke == 0 ? 1.0 : double(gleich) / bloecke; }
};

// shot: a capture in device pixels; links_oben: the device pixel of the row's top-left
// corner; zellen: balls in the row; zelle: a cell's size in device pixels. Blocks are
// aligned to even device coordinates, the grid a doubling would produce for windows at
// whole logical positions; only blocks lying wholly inside a ball's disc count.
inline Schaerfe schaerfe(const QImage& shot, QPoint links_oben, int zellen, int zelle) {
    const QImage b = shot.convertToFormat(QImage::Format_RGB32);
    Schaerfe s;
    const double r = zelle * 0.42;
    for (int c = 0; c < zellen; ++c) {
        const double mx = links_oben.x() + zelle * (c + 0.5);
        const double my = links_oben.y() + zelle * 0.5;
        for (int y = (links_oben.y() + 1) & ~1; y + 1 < links_oben.y() + zelle; y += 2) {
            for (int x = (links_oben.x() + c * zelle + 1) & ~1;
                 x + 1 < links_oben.x() + (c + 1) * zelle; x += 2) {
                bool innen = true;
                for (int k = 0; k < 4; ++k) {
                    const double dx = x + k % 2 + 0.5 - mx, dy = y + k / 2 + 0.5 - my;
                    innen = innen && dx * dx + dy * dy <= r * r;
                }
                if (!innen || !b.valid(x + 1, y + 1)) continue;
                ++s.bloecke;
                const QRgb p = b.pixel(x, y);
                s.gleich +=
                    p == b.pixel(x + 1, y) && p == b.pixel(x, y + 1) && p == b.pixel(x + 1, y + 1);
            }
        }
    }
    return s;
}

}  // namespace zorbu::test
