#include "controls/Schirm.h"

#include <QPaintDevice>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace zorbu::controls {

namespace {

// Nearest pixels where the painter's ratio is a whole multiple of the picture's; smooth
// resampling otherwise.
void glaetten(QPainter& p, const QImage& bild) {
    const qreal geraet = p.device() != nullptr ? p.device()->devicePixelRatio() : 1.0;
    const qreal faktor = geraet / bild.devicePixelRatio();
    const bool ganz = faktor >= 1 && std::abs(faktor - std::round(faktor)) < 1e-6;
    p.setRenderHint(QPainter::SmoothPixmapTransform, !ganz);
}

}  // namespace

qreal schirmFaktor(const QWidget& w) {
    // Qt's painter never draws fewer than one pixel per logical pixel, on a bitmap as on a
    // window: below a ratio of 1 the bitmaps are composed at 1 and shown scaled down.
    return std::max<qreal>(1, w.devicePixelRatioF());
}

QImage leinwand(QSize groesse, qreal faktor, QImage::Format format) {
    QImage b(static_cast<int>(std::ceil(groesse.width() * faktor - 1e-6)),
             static_cast<int>(std::ceil(groesse.height() * faktor - 1e-6)), format);
    b.setDevicePixelRatio(faktor);
    return b;
}

QSize logischeGroesse(const QImage& bild) {
    return bild.deviceIndependentSize().toSize();
}

void bildZeichnen(QPainter& p, const QPointF& ort, const QImage& bild) {
    glaetten(p, bild);
    p.drawImage(ort, bild);
}

void bildZeichnen(QPainter& p, const QRectF& ziel, const QImage& bild) {
    glaetten(p, bild);
    p.drawImage(ziel, bild);
}

void bildZeichnen(QPainter& p, const QRegion& teil, const QImage& bild) {
    glaetten(p, bild);
    const qreal f = bild.devicePixelRatio();
    for (const QRect& r : teil& QRect(QPoint(0, 0), logischeGroesse(bild)))
        p.drawImage(QRectF(r), bild, QRectF(r.x() * f, r.y() * f, r.width() * f, r.height() * f));
}

}  // namespace zorbu::controls
