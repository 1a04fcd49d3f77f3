// An image part of a window: a bitmap shown as it is, stretched, or keyed on one colour.
#include "game/window/ImageSurface.h"

#include <QPaintEvent>
#include <QPainter>

#include "controls/KeyColour.h"
#include "controls/ScreenDensity.h"

namespace zorbu::window {

ImageSurface::ImageSurface(QWidget* parent) : QWidget(parent) {}

void ImageSurface::setBitmap(const QImage& b) {
    // Pictures with an alpha channel (the twice-size drawings, overlays made transparent)
    // keep it; every other one becomes plain RGB.
    bitmap_ = b.convertToFormat(b.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                    : QImage::Format_RGB32);
    changed();
}

void ImageSurface::fitToBitmap() {
    resize(controls::logicalSize(bitmap_));
}

void ImageSurface::changed() {
    stale_ = bitmap_.rect();
    if (tracking_) unpainted_ = rect();
    update();
}

void ImageSurface::changed(const QRegion& part) {
    // The keyed copy is made in the bitmap's own pixels; a surface shown as it is has none.
    const qreal d = bitmap_.devicePixelRatio();
    if (keyed() && d == 1) {
        stale_ += part;
    } else if (keyed()) {
        for (const QRect& r : part)
            stale_ += QRectF(r.x() * d, r.y() * d, r.width() * d, r.height() * d).toAlignedRect();
    }
    if (stretched_) {
        if (tracking_) unpainted_ = rect();
        update();
    } else {
        if (tracking_) unpainted_ += part;
        update(part);
    }
}

void ImageSurface::repaintChanged() {
    // What changed before the first call was not kept: all of it, that once.
    if (!tracking_) unpainted_ = rect();
    tracking_ = true;
    if (!unpainted_.isEmpty()) repaint(unpainted_);
}

void ImageSurface::setKeyColour(std::optional<QRgb> colour) {
    key_ = colour;
    keyBottomLeft_ = false;
    changed();
}

void ImageSurface::setKeyBottomLeft() {
    keyBottomLeft_ = true;
    changed();
}

bool ImageSurface::keyed() const {
    // A bitmap with an alpha channel is transparent where it should be.
    return (key_ || keyBottomLeft_) && !bitmap_.hasAlphaChannel();
}

const QImage& ImageSurface::shown() const {
    if (!keyed()) {
        stale_ = QRegion();
        return bitmap_;
    }
    if (bitmap_.isNull()) {
        keyed_ = QImage();
    } else if (!stale_.isEmpty()) {
        const QRgb key = keyBottomLeft_ ? bitmap_.pixel(0, bitmap_.height() - 1) : key_.value_or(0);
        // The overlays change often and in small places (a ball, a slid stack, the border on
        // every clock tick): key only what changed, into the same buffer.
        const QRegion part = keyBottomLeft_ ? QRegion(bitmap_.rect()) : stale_;
        for (const QRect& r : part)
            controls::keyOut(bitmap_, key, keyed_, r);
    }
    stale_ = QRegion();
    return keyed_;
}

void ImageSurface::paintEvent(QPaintEvent* event) {
    unpainted_ -= event->region();
    const QImage& b = shown();
    if (b.isNull()) return;
    QPainter p(this);
    if (stretched_) {
        controls::drawPicture(p, QRectF(rect()), b);
    } else {
        controls::drawPicture(p, event->region(), b);
    }
}

}  // namespace zorbu::window
