/*
 * Turns one colour of a picture into full transparency, pixel by pixel, in a buffer the caller
 * owns. The whole-picture call and both returning functions end in the overload with `teil`, which
 * does the work. The returning functions hand null pictures and pictures with alpha straight back.
 */
#include "controls/Ausstanzen.h"

namespace zorbu::controls {

void ausstanzen(const QImage& bild, QRgb schluessel, QImage& aus) {
    ausstanzen(bild, schluessel, aus, bild.rect());
}

void ausstanzen(const QImage& bild, QRgb schluessel, QImage& aus, const QRect& teil) {
    const QImage quelle = bild.convertToFormat(QImage::Format_RGB32);
    QRect r = teil & quelle.rect();
    if (aus.size() != quelle.size() || aus.format() != QImage::Format_ARGB32_Premultiplied) {
        aus = QImage(quelle.size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage starts with undefined pixels, so the whole picture is filled here, whatever
        // `teil` asks for.
        r = quelle.rect();
    }
    aus.setDevicePixelRatio(bild.devicePixelRatio());
    const QRgb gesucht = schluessel & 0x00FFFFFFu;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* von = reinterpret_cast<const QRgb*>(quelle.constScanLine(y));
        auto* nach = reinterpret_cast<QRgb*>(aus.scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = von[x] | 0xFF000000u;
            nach[x] = (p & 0x00FFFFFFu) == gesucht ? 0 : p;
        }
    }
}

QImage ausgestanzt(const QImage& bild, QRgb schluessel) {
    if (bild.isNull() || bild.hasAlphaChannel()) return bild;
    QImage aus;
    ausstanzen(bild, schluessel, aus);
    return aus;
}

QImage ausgestanztUntenLinks(const QImage& bild) {
    if (bild.isNull() || bild.hasAlphaChannel()) return bild;
    return ausgestanzt(bild, bild.pixel(0, bild.height() - 1));
}

}  // namespace zorbu::controls
