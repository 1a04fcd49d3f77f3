#include "game/window/Bildflaeche.h"

#include <QPainter>

#include "controls/Ausstanzen.h"

namespace zorbu::window {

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
            controls::ausstanzen(bitmap_, key, gekeyt_);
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
