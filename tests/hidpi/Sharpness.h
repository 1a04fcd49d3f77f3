#pragma once

// How sharp the balls of a board row are on a screen of device pixel ratio 2: the share
// of the aligned 2 x 2 pixel blocks inside the balls whose four pixels are all the same.
// A picture enlarged pixel by pixel gives 1 (every block is one enlarged pixel); one drawn
// at the screen's density gives far less, because its gradients and edges change from
// pixel to pixel.

#include <QImage>
#include <QPoint>

namespace zorbu::test {

struct Sharpness {
    int blocks = 0;
    int uniform = 0;
    double share() const { return blocks == 0 ? 1.0 : double(uniform) / blocks; }
};

// shot: a capture in device pixels; top_left: the device pixel of the row's top-left
// corner; cells: balls in the row; cell: a cell's size in device pixels. Blocks are
// aligned to even device coordinates, the grid a doubling would produce for windows at
// whole logical positions; only blocks lying wholly inside a ball's disc count.
inline Sharpness sharpness(const QImage& shot, QPoint top_left, int cells, int cell) {
    const QImage b = shot.convertToFormat(QImage::Format_RGB32);
    Sharpness s;
    const double r = cell * 0.42;
    for (int c = 0; c < cells; ++c) {
        const double mx = top_left.x() + cell * (c + 0.5);
        const double my = top_left.y() + cell * 0.5;
        for (int y = (top_left.y() + 1) & ~1; y + 1 < top_left.y() + cell; y += 2) {
            for (int x = (top_left.x() + c * cell + 1) & ~1; x + 1 < top_left.x() + (c + 1) * cell;
                 x += 2) {
                bool inside = true;
                for (int k = 0; k < 4; ++k) {
                    const double dx = x + k % 2 + 0.5 - mx, dy = y + k / 2 + 0.5 - my;
                    inside = inside && dx * dx + dy * dy <= r * r;
                }
                if (!inside || !b.valid(x + 1, y + 1)) continue;
                ++s.blocks;
                const QRgb p = b.pixel(x, y);
                s.uniform +=
                    p == b.pixel(x + 1, y) && p == b.pixel(x, y + 1) && p == b.pixel(x + 1, y + 1);
            }
        }
    }
    return s;
}

}  // namespace zorbu::test
