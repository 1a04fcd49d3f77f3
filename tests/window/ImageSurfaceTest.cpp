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
const QRgb red = 0xFF0000u;  // the overlay's transparent colour
const QRgb green = 0x00A000u;
const QRgb blue = 0x0000FFu;

// A keyed overlay over a green ground, the way the board lies over the window.
class Overlay : public ::testing::Test {
protected:
    void SetUp() override {
        ground.resize(20, 10);
        ground.setAutoFillBackground(true);
        QPalette pal = ground.palette();
        pal.setColor(QPalette::Window, QColor(green));
        ground.setPalette(pal);
        QImage blank(20, 10, QImage::Format_RGB32);
        blank.fill(red);
        surface->setBitmap(blank);
        surface->setKeyColour(red);
        surface->fitToBitmap();
    }

    void fillPart(const QRect& r, QRgb colour) {
        QPainter p(&surface->bitmap());
        p.fillRect(r, QColor(colour));
        p.end();
        surface->changed(r);
    }

    QRgb at(int x, int y) { return ground.grab().toImage().pixel(x, y) & 0xFFFFFFu; }

    QWidget ground;
    ImageSurface* surface = new ImageSurface(&ground);
};

TEST_F(Overlay, ShowsWhatWasDrawnAfterEachChangeOfAPart) {
    EXPECT_EQ(at(5, 5), green) << "all transparent at first";
    fillPart(QRect(2, 2, 8, 6), blue);
    EXPECT_EQ(at(5, 5), blue);
    EXPECT_EQ(at(15, 5), green);
    // A later change elsewhere keeps the first one; clearing a part shows the ground again.
    fillPart(QRect(12, 2, 4, 4), blue);
    fillPart(QRect(4, 4, 2, 2), red);
    EXPECT_EQ(at(3, 3), blue);
    EXPECT_EQ(at(4, 4), green);
    EXPECT_EQ(at(13, 3), blue);
    // Drawing without naming the part still reaches the screen.
    surface->bitmap().fill(red);
    surface->changed();
    EXPECT_EQ(at(3, 3), green);
    EXPECT_EQ(at(13, 3), green);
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
