// Measures the balls of one board row in a screenshot:
//   hidpi_schaerfe <png> <x> <y> <cells> <cell size>   (device pixels)
// Prints "<uniform blocks> <blocks> <share>" and exits 0 when every cell shows a ball (a
// saturated colour in its middle), 3 while some cell is still empty, 2 on bad arguments.

#include <QColor>
#include <QCoreApplication>
#include <QImage>

#include <cstdio>

#include "tests/hidpi/Schaerfe.h"

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: hidpi_schaerfe <png> <x> <y> <cells> <cell size>\n");
        return 2;
    }
    const QImage shot(QString::fromLocal8Bit(argv[1]));
    const QPoint ecke(std::atoi(argv[2]), std::atoi(argv[3]));
    const int zellen = std::atoi(argv[4]), zelle = std::atoi(argv[5]);
    if (shot.isNull() || zellen <= 0 || zelle <= 1) {
        std::fprintf(stderr, "hidpi_schaerfe: cannot read %s or bad numbers\n", argv[1]);
        return 2;
    }
    const zorbu::test::Schaerfe s = zorbu::test::schaerfe(shot, ecke, zellen, zelle);
    std::printf("%d %d %.3f\n", s.gleich, s.bloecke, s.anteil());
    for (int c = 0; c < zellen; ++c) {
        const QColor mitte(shot.pixel(ecke.x() + zelle * c + zelle / 2, ecke.y() + zelle / 2));
        if (mitte.hsvSaturationF() < 0.4) return 3;
    }
    return 0;
}
