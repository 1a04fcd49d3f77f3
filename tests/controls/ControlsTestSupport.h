#pragma once

// Pictures, windows and pixel helpers shared by the control tests.

#include "controls/Colour.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTest>
#include <QWidget>

#include <vector>

namespace zorbu::controls::test_support {

inline constexpr Colour kCorner = 0xCC6600;  // R 0, G 102, B 204: the game's corner colour
inline constexpr Colour kNavy = 0x800000;

inline QColor qc(Colour c) {
    return toQColor(c);
}

// A strip of frames, each frameWidth wide: the frame's own colour in a disc on the corner
// colour, so the points outside the disc are transparent with transparency on.
inline QImage discStrip(const std::vector<Colour>& frames, int frameWidth, int height) {
    QImage img(frameWidth * static_cast<int>(frames.size()), height, QImage::Format_RGB32);
    img.fill(qc(kCorner));
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        p.setBrush(qc(frames[i]));
        p.drawEllipse(QRect(static_cast<int>(i) * frameWidth + 4, 4, frameWidth - 8, height - 8));
    }
    return img;
}

// A plain picture of the given size in one colour with the corner colour at (0, 0).
inline QImage plainPicture(int width, int height, Colour colour) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(qc(colour));
    img.setPixel(0, 0, qc(kCorner).rgb());
    return img;
}

inline Colour pixelAt(const QImage& img, int x, int y) {
    return fromQRgb(img.pixel(x, y));
}

// A top-level window with a flat navy background for the controls to sit on.
class NavyWindow : public QWidget {
public:
    NavyWindow() {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, qc(kNavy));
        setPalette(pal);
        setAutoFillBackground(true);
        resize(320, 200);
    }
    void showAndWait() {
        show();
        (void)QTest::qWaitForWindowExposed(this);
        activateWindow();
        (void)QTest::qWaitForWindowActive(this);
    }
};

// The widget as it shows on its window, parent background included.
inline QImage onScreen(QWidget& w) {
    QWidget* window = w.window();
    const QImage all = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return all.copy(QRect(w.mapTo(window, QPoint(0, 0)), w.size()));
}

}  // namespace zorbu::controls::test_support
