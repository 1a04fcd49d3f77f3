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
    veraltet_ = bitmap_.rect();
    update();
}

void Bildflaeche::geaendert(const QRegion& teil) {
    veraltet_ += teil;
    if (strecken_) {
        update();
    } else {
        update(teil);
    }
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
    if (!schluessel_ && !untenLinks_) {
        veraltet_ = QRegion();
        return bitmap_;
    }
    if (bitmap_.isNull()) {
        gekeyt_ = QImage();
    } else if (!veraltet_.isEmpty()) {
        const QRgb key =
            untenLinks_ ? bitmap_.pixel(0, bitmap_.height() - 1) : schluessel_.value_or(0);
        // The overlays change often and in small places (a ball, a slid stack, the border on
        // every clock tick): key only what changed, into the same buffer.
        const QRegion teil = untenLinks_ ? QRegion(bitmap_.rect()) : veraltet_;
        for (const QRect& r : teil)
            controls::ausstanzen(bitmap_, key, gekeyt_, r);
    }
    veraltet_ = QRegion();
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
