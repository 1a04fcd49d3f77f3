// Pictures at any pixel density: the ratio bitmaps are composed at, canvases in logical
// pixels, and drawing that copies pixels where it can and resamples smoothly otherwise.
#include "controls/ScreenDensity.h"

#include <QPaintDevice>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace zorbu::controls {

namespace {

// Nearest pixels where the painter's ratio is a whole multiple of the picture's; smooth
// resampling otherwise.
void chooseSampling(QPainter& p, const QImage& picture) {
    const qreal deviceRatio = p.device() != nullptr ? p.device()->devicePixelRatio() : 1.0;
    const qreal ratio = deviceRatio / picture.devicePixelRatio();
    const bool whole = ratio >= 1 && std::abs(ratio - std::round(ratio)) < 1e-6;
    p.setRenderHint(QPainter::SmoothPixmapTransform, !whole);
}

}  // namespace

qreal pixelRatio(const QWidget& w) {
    // Qt's painter never draws fewer than one pixel per logical pixel, on a bitmap as on a
    // window: below a ratio of 1 the bitmaps are composed at 1 and shown scaled down.
    return std::max<qreal>(1, w.devicePixelRatioF());
}

QImage canvas(QSize size, qreal ratio, QImage::Format format) {
    QImage b(static_cast<int>(std::ceil(size.width() * ratio - 1e-6)),
             static_cast<int>(std::ceil(size.height() * ratio - 1e-6)), format);
    b.setDevicePixelRatio(ratio);
    return b;
}

QSize logicalSize(const QImage& picture) {
    return picture.deviceIndependentSize().toSize();
}

void drawPicture(QPainter& p, const QPointF& at, const QImage& picture) {
    chooseSampling(p, picture);
    p.drawImage(at, picture);
}

void drawPicture(QPainter& p, const QRectF& target, const QImage& picture) {
    chooseSampling(p, picture);
    p.drawImage(target, picture);
}

void drawPicture(QPainter& p, const QRegion& part, const QImage& picture) {
    chooseSampling(p, picture);
    const qreal f = picture.devicePixelRatio();
    for (const QRect& r : part& QRect(QPoint(0, 0), logicalSize(picture)))
        p.drawImage(QRectF(r), picture,
                    QRectF(r.x() * f, r.y() * f, r.width() * f, r.height() * f));
}

}  // namespace zorbu::controls
