// Tests of the image part: a keyed overlay shows each drawn part and clears again.
#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include "game/window/ImageSurface.h"

namespace zorbu::window {
namespace {

// Colours without alpha, as pixels are compared.
const QRgb rot = 0xFF0000u;  // the overlay's transparent colour
const QRgb gruen = 0x00A000u;
const QRgb blau = 0x0000FFu;

// A keyed overlay over a green ground, the way the board lies over the window.
class Overlay : public ::testing::Test {
protected:
    void SetUp() override {
        grund.resize(20, 10);
        grund.setAutoFillBackground(true);
        QPalette pal = grund.palette();
        pal.setColor(QPalette::Window, QColor(gruen));
        grund.setPalette(pal);
        QImage leer(20, 10, QImage::Format_RGB32);
        leer.fill(rot);
        flaeche->setBitmap(leer);
        flaeche->setKeyColour(rot);
        flaeche->fitToBitmap();
    }

    void fuellen(const QRect& r, QRgb farbe) {
        QPainter p(&flaeche->bitmap());
        p.fillRect(r, QColor(farbe));
        p.end();
        flaeche->changed(r);
    }

    QRgb bei(int x, int y) { return grund.grab().toImage().pixel(x, y) & 0xFFFFFFu; }

    QWidget grund;
    ImageSurface* flaeche = new ImageSurface(&grund);
};

TEST_F(Overlay, ShowsWhatWasDrawnAfterEachChangeOfAPart) {
    EXPECT_EQ(bei(5, 5), gruen) << "all transparent at first";
    fuellen(QRect(2, 2, 8, 6), blau);
    EXPECT_EQ(bei(5, 5), blau);
    EXPECT_EQ(bei(15, 5), gruen);
    // A later change elsewhere keeps the first one; clearing a part shows the ground again.
    fuellen(QRect(12, 2, 4, 4), blau);
    fuellen(QRect(4, 4, 2, 2), rot);
    EXPECT_EQ(bei(3, 3), blau);
    EXPECT_EQ(bei(4, 4), gruen);
    EXPECT_EQ(bei(13, 3), blau);
    // Drawing without naming the part still reaches the screen.
    flaeche->bitmap().fill(rot);
    flaeche->changed();
    EXPECT_EQ(bei(3, 3), gruen);
    EXPECT_EQ(bei(13, 3), gruen);
}

// A board-like surface that notes what each paint covered.
class NotedSurface : public ImageSurface {
public:
    using ImageSurface::ImageSurface;
    QRegion painted;

protected:
    void paintEvent(QPaintEvent* event) override {
        painted += event->region();
        ImageSurface::paintEvent(event);
    }
};

TEST(RepaintChanged, PaintsEveryPartChangedSinceTheLastPaintAndNothingElse) {
    QWidget window;
    window.resize(40, 20);
    auto* s = new NotedSurface(&window);
    QImage b(40, 20, QImage::Format_ARGB32_Premultiplied);
    b.fill(Qt::transparent);
    s->setBitmap(b);
    s->fitToBitmap();
    window.show();
    QCoreApplication::processEvents();
    s->repaintChanged();  // the first call cannot know what changed before it

    const QRect a(1, 1, 4, 4), c(30, 10, 5, 5);
    s->painted = QRegion();
    s->changed(a);
    s->changed(c);
    s->repaintChanged();
    EXPECT_TRUE((QRegion(a) + c - s->painted).isEmpty()) << "a changed part left unpainted";
    EXPECT_FALSE(s->painted.contains(QPoint(20, 5))) << "an unchanged part repainted";

    // Painted meanwhile by the event loop: nothing is left to repaint.
    s->changed(a);
    QCoreApplication::processEvents();
    s->painted = QRegion();
    s->repaintChanged();
    EXPECT_TRUE(s->painted.isEmpty());
}

}  // namespace
}  // namespace zorbu::window
