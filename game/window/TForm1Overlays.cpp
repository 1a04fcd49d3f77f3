// The game window's overlays: the board (cells drawn, cleared and slid), the running
// border round clock and score, and the message panel's bevel.
#include <QPainter>
#include <cstring>

#include "assets/Assets.h"
#include "controls/Colour.h"
#include "controls/KeyColour.h"
#include "controls/ScreenDensity.h"
#include "game/window/ImageSurface.h"
#include "game/window/TForm1.h"

namespace zorbu::window {

namespace {

// A logical rectangle of the board overlay in the overlay's own pixels. The overlay has a
// whole number of pixels per logical pixel, so every cell, every cleared part and every
// slid stack lies on whole pixels and a slide moves the stack without resampling it.
QRect toOverlayPixels(const QRect& r, int d) {
    return d == 1 ? r : QRect(r.topLeft() * d, r.size() * d);
}

// Paints on a bitmap in its own pixels, whatever its ratio.
template <class Paint>
void paintInPixels(QImage& b, Paint paint) {
    const qreal d = b.devicePixelRatio();
    b.setDevicePixelRatio(1);
    {
        QPainter p(&b);
        paint(p);
    }
    b.setDevicePixelRatio(d);
}

// Copies the 32-bit pixels of from into to with from's top-left at at (both in pixels),
// clipped to to: what a painter drawing an opaque image, or any image in Source mode, does,
// without setting one up.
void copyPixels(QImage& to, const QImage& from, QPoint at) {
    if (to.format() != from.format() || to.depth() != 32) {
        QImage source = from;
        source.setDevicePixelRatio(1);
        paintInPixels(to, [&](QPainter& p) {
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(at, source);
        });
        return;
    }
    const QRect target = QRect(at, from.size()) & to.rect();
    if (target.isEmpty()) return;
    const QPoint source = target.topLeft() - at;
    const auto bytes = static_cast<std::size_t>(target.width()) * sizeof(QRgb);
    for (int y = 0; y < target.height(); ++y)
        std::memcpy(reinterpret_cast<QRgb*>(to.scanLine(target.y() + y)) + target.x(),
                    reinterpret_cast<const QRgb*>(from.constScanLine(source.y() + y)) + source.x(),
                    bytes);
}

}  // namespace

// --- The board ----------------------------------------------------------------------------

const QImage& TForm1::keyedPicture(std::string_view name) {
    auto it = keyed_.find(name);
    if (it == keyed_.end()) {
        const QImage b = assets::picture(name, dpr_);
        it = keyed_.emplace(std::string(name), controls::keyedOutBottomLeft(b)).first;
    }
    return it->second;
}

void TForm1::feldDraw(std::string_view picture, int x, int y) {
    // Pictures are drawn transparent: their bottom-left colour (or their alpha channel)
    // leaves the board unchanged.
    const QImage& b = keyedPicture(picture);
    const QRect r(QPoint(x, y), controls::logicalSize(b));
    const QRect target = toOverlayPixels(r, overlayRatio_);
    paintInPixels(feld_->bitmap(), [&](QPainter& p) {
        p.setRenderHint(QPainter::SmoothPixmapTransform, target.size() != b.size());
        p.drawImage(target, b);
    });
    feld_->changed(r);
}

void TForm1::feldClear(int left, int top, int right, int bottom) {
    const QRect r(QPoint(left, top), QPoint(right - 1, bottom - 1));
    paintInPixels(feld_->bitmap(), [&](QPainter& p) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(toOverlayPixels(r, overlayRatio_), Qt::transparent);
    });
    feld_->changed(r);
}

void TForm1::feldClearAll() {
    feld_->bitmap().fill(Qt::transparent);
    feld_->changed();
}

void TForm1::hlpCopy(int width, int height) {
    // What lies beyond the board is copied as empty.
    hlpSize_ = QSize(width, height);
    hlp_ = feld_->bitmap().copy(toOverlayPixels(QRect(0, 0, width, height), overlayRatio_));
    hlp_.setDevicePixelRatio(1);
}

void TForm1::hlpDraw(int x, int y) {
    // Copied as it is, transparent parts too: the stack replaces what was there.
    const QRect r(QPoint(x, y), hlpSize_);
    copyPixels(feld_->bitmap(), hlp_, toOverlayPixels(r, overlayRatio_).topLeft());
    feld_->changed(r);
}

void TForm1::feldRefresh() {
    // Every change to the board's bitmap has marked its part: the rest is on the screen
    // already. A slide step repaints the stack, not the whole board.
    feld_->repaintChanged();
}

// --- The message panel's bevel --------------------------------------------------------------

void TForm1::rahmen(game::Colour dark, game::Colour light) {
    // The bevel is laid out in logical pixels, each f x f pixels of the overlay.
    QImage& b = image2_->bitmap();
    const int f = overlayRatio_;
    const int w = b.width() / f;
    const auto mask = bevelMask(w, b.height() / f);
    const QRgb lightPixel = controls::toQColor(light).rgb();
    const QRgb darkPixel = controls::toQColor(dark).rgb();
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            const Edge k = mask[static_cast<std::size_t>((y / f) * w + x / f)];
            if (k != Edge::none) b.setPixel(x, y, k == Edge::light ? lightPixel : darkPixel);
        }
    }
    image2_->changed();
}

// --- The running border ---------------------------------------------------------------------

void TForm1::makelines() {
    // In the border overlay's pixels: each logical pixel of a dash is f x f of them.
    const int f = overlayRatio_;
    bwaag_ = QImage(game::lang * f, game::dick * f, QImage::Format_RGB32);
    bsenk_ = QImage(game::dick * f, game::lang * f, QImage::Format_RGB32);
    for (int i = 0; i < game::lang * f; ++i) {
        const QRgb c = controls::toQColor(dashIsLight(i / f) ? game::farbe1 : game::farbe2).rgb();
        for (int d = 0; d < game::dick * f; ++d) {
            bwaag_.setPixel(i, d, c);
            bsenk_.setPixel(d, i, c);
        }
    }
    bwaag_.setDevicePixelRatio(f);
    bsenk_.setDevicePixelRatio(f);
}

void TForm1::frandSetVisible(bool visible) {
    frand_->setVisible(visible);
}

QRegion TForm1::borderStrips() const {
    const int d = game::dick;
    QRegion strips(0, 0, borderSize_.width, d);
    strips += QRect(0, borderSize_.height - d, borderSize_.width, d);
    strips += QRect(0, 0, d, borderSize_.height);
    strips += QRect(borderSize_.width - d, 0, d, borderSize_.height);
    return strips;
}

void TForm1::rand(int fase) {
    // The dashes are opaque and as wide as the strips: each is copied in, twenty times a
    // second.
    QImage& b = frand_->bitmap();
    const int f = overlayRatio_;
    for (const Dash& s : borderDashes(borderSize_, fase))
        copyPixels(b, s.vertical ? bsenk_ : bwaag_, QPoint(s.x * f, s.y * f));
    // Only the 3-pixel strips change; the clock and score inside need no repaint.
    frand_->changed(strips_);
}

}  // namespace zorbu::window
