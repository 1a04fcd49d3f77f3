// Measures the balls of one board row in a screenshot:
//   hidpi_sharpness <png> <x> <y> <cells> <cell size>   (device pixels)
// Prints "<uniform blocks> <blocks> <share>" and exits 0 when every cell shows a ball (a
// saturated colour in its middle), 3 while some cell is still empty, 2 on bad arguments.

#include <QColor>
#include <QCoreApplication>
#include <QImage>

#include <cstdio>

#include "tests/hidpi/Sharpness.h"

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: hidpi_sharpness <png> <x> <y> <cells> <cell size>\n");
        return 2;
    }
    const QImage shot(QString::fromLocal8Bit(argv[1]));
    const QPoint corner(std::atoi(argv[2]), std::atoi(argv[3]));
    const int cells = std::atoi(argv[4]), cell = std::atoi(argv[5]);
    if (shot.isNull() || cells <= 0 || cell <= 1) {
        std::fprintf(stderr, "hidpi_sharpness: cannot read %s or bad numbers\n", argv[1]);
        return 2;
    }
    const zorbu::test::Sharpness s = zorbu::test::sharpness(shot, corner, cells, cell);
    std::printf("%d %d %.3f\n", s.uniform, s.blocks, s.share());
    for (int c = 0; c < cells; ++c) {
        const QColor middle(shot.pixel(corner.x() + cell * c + cell / 2, corner.y() + cell / 2));
        if (middle.hsvSaturationF() < 0.4) return 3;
    }
    return 0;
}
