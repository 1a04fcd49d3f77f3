#include "game/window/Bildflaeche.h"

#include <QPainter>

namespace zorbu::window {

namespace {

// Copies `bild` (32-bit) into `aus` of the same size, key-coloured pixels fully transparent.
void stanzen(const QImage& bild, QRgb schluessel, QImage& aus) {
    const QRgb gesucht = schluessel & 0x00FFFFFFu;
    const int w = bild.width();
    const int h = bild.height();
    for (int y = 0; y < h; ++y) {
        const auto* von = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
        auto* nach = reinterpret_cast<QRgb*>(aus.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = von[x] | 0xFF000000u;
            nach[x] = (p & 0x00FFFFFFu) == gesucht ? 0 : p;
        }
    }
}

}  // namespace

QImage ausgestanzt(const QImage& bild, QRgb schluessel) {
    const QImage quelle = bild.convertToFormat(QImage::Format_RGB32);
    QImage aus(quelle.size(), QImage::Format_ARGB32);
    stanzen(quelle, schluessel, aus);
    return aus;
}

Bildflaeche::Bildflaeche(QWidget* parent) : QWidget(parent) {}

void Bildflaeche::setBitmap(const QImage& b) {
    bitmap_ = b.convertToFormat(QImage::Format_RGB32);
    geaendert();
}

void Bildflaeche::geaendert() {
    gueltig_ = false;
    update();
}

void Bildflaeche::geaendert(const QRegion& teil) {
    gueltig_ = false;
    update(teil);
}

void Bildflaeche::setSchluessel(std::optional<QRgb> farbe) {
    schluessel_ = farbe;
    untenLinks_ = false;
    geaendert();
}

void Bildflaeche::setSchluesselUntenLinks() {
    untenLinks_ = true;
    geaendert();
}

const QImage& Bildflaeche::anzeige() const {
    if (!schluessel_ && !untenLinks_) return bitmap_;
    if (!gueltig_) {
        if (bitmap_.isNull()) {
            gekeyt_ = QImage();
        } else {
            const QRgb key =
                untenLinks_ ? bitmap_.pixel(0, bitmap_.height() - 1) : schluessel_.value_or(0);
            // The overlay changes often (the border on every clock tick): keep its buffer.
            if (gekeyt_.size() != bitmap_.size() || gekeyt_.format() != QImage::Format_ARGB32)
                gekeyt_ = QImage(bitmap_.size(), QImage::Format_ARGB32);
            stanzen(bitmap_, key, gekeyt_);
        }
        gueltig_ = true;
    }
    return gekeyt_;
}

void Bildflaeche::paintEvent(QPaintEvent*) {
    const QImage& b = anzeige();
    if (b.isNull()) return;
    QPainter p(this);
    if (strecken_) {
        p.drawImage(rect(), b);
    } else {
        p.drawImage(0, 0, b);
    }
}

}  // namespace zorbu::window
