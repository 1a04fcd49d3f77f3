#include "game/window/Bildflaeche.h"

#include <QPainter>

namespace zorbu::window {

QImage ausgestanzt(const QImage& bild, QRgb schluessel) {
    QImage aus = bild.convertToFormat(QImage::Format_ARGB32);
    const QRgb gesucht = schluessel & 0x00FFFFFFu;
    for (int y = 0; y < aus.height(); ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(aus.scanLine(y));
        for (int x = 0; x < aus.width(); ++x) {
            if ((zeile[x] & 0x00FFFFFFu) == gesucht) zeile[x] = 0;
        }
    }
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
            gekeyt_ = ausgestanzt(bitmap_, key);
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
