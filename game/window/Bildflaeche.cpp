#include "game/window/Bildflaeche.h"

#include <QPaintEvent>
#include <QPainter>

#include "controls/Ausstanzen.h"
#include "controls/Schirm.h"

namespace zorbu::window {

Bildflaeche::Bildflaeche(QWidget* parent) : QWidget(parent) {}

void Bildflaeche::setBitmap(const QImage& b) {
    // Pictures with an alpha channel (the twice-size drawings, overlays made transparent)
    // keep it; every other one becomes plain RGB.
    bitmap_ = b.convertToFormat(b.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                    : QImage::Format_RGB32);
    geaendert();
}

void Bildflaeche::anpassen() {
    resize(controls::logischeGroesse(bitmap_));
}

void Bildflaeche::geaendert() {
    veraltet_ = bitmap_.rect();
    update();
}

void Bildflaeche::geaendert(const QRegion& teil) {
    // The keyed copy is made in the bitmap's own pixels.
    const qreal d = bitmap_.devicePixelRatio();
    if (d == 1) {
        veraltet_ += teil;
    } else {
        for (const QRect& r : teil)
            veraltet_ +=
                QRectF(r.x() * d, r.y() * d, r.width() * d, r.height() * d).toAlignedRect();
    }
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
    // A bitmap with an alpha channel is transparent where it should be.
    if ((!schluessel_ && !untenLinks_) || bitmap_.hasAlphaChannel()) {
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

void Bildflaeche::paintEvent(QPaintEvent* event) {
    const QImage& b = anzeige();
    if (b.isNull()) return;
    QPainter p(this);
    if (strecken_) {
        controls::bildZeichnen(p, QRectF(rect()), b);
    } else {
        controls::bildZeichnen(p, event->region(), b);
    }
}

}  // namespace zorbu::window
