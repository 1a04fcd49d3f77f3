// Keys a colour out of a picture: every pixel of that colour becomes transparent.
#include "controls/KeyColour.h"

namespace zorbu::controls {

void keyOut(const QImage& picture, QRgb key, QImage& out) {
    keyOut(picture, key, out, picture.rect());
}

void keyOut(const QImage& picture, QRgb key, QImage& out, const QRect& part) {
    // RGB32 gives one 32-bit value per pixel, which the row pointers below rely on; pictures in
    // other formats are converted first.
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    QRect r = part & source.rect();
    if (out.size() != source.size() || out.format() != QImage::Format_ARGB32_Premultiplied) {
        out = QImage(source.size(), QImage::Format_ARGB32_Premultiplied);
        r = source.rect();
    }
    out.setDevicePixelRatio(picture.devicePixelRatio());
    // Both sides of the comparison drop their alpha: key 0x80FF0000 and pixel 0xFFFF0000 both
    // become 0xFF0000, so that pixel turns into 0.
    const QRgb keyRgb = key & 0x00FFFFFFu;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = from[x] | 0xFF000000u;
            to[x] = (p & 0x00FFFFFFu) == keyRgb ? 0 : p;
        }
    }
}

QImage keyedOut(const QImage& picture, QRgb key) {
    if (picture.isNull() || picture.hasAlphaChannel()) return picture;
    QImage out;
    keyOut(picture, key, out);
    return out;
}

QImage keyedOutBottomLeft(const QImage& picture) {
    // The null test must come before the pixel read, since a null picture's height of 0 would ask
    // for row -1.
    if (picture.isNull() || picture.hasAlphaChannel()) return picture;
    return keyedOut(picture, picture.pixel(0, picture.height() - 1));
}

}  // namespace zorbu::controls
