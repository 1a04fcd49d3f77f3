/*
 * Shows an image in a widget sized to it and hands left-button presses and releases to optional
 * handlers. setBild keeps both the given image and the one to paint, which for transparent
 * pictures has its key colour cut out.
 */
#include "start/StartBild.h"

#include <QMouseEvent>
#include <QPainter>

namespace zorbu::start {

QImage ausgestanzt(const QImage& bild) {
    if (bild.isNull()) return bild;
    QImage aus = bild.convertToFormat(QImage::Format_ARGB32);
    // The key is read before the loop clears that pixel. Setting the alpha bits on both sides
    // compares the colour alone: a key of 0xFF00FF00 also clears 0x8000FF00.
    const QRgb schluessel = aus.pixel(0, aus.height() - 1) | 0xFF000000u;
    for (int y = 0; y < aus.height(); ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(aus.scanLine(y));
        for (int x = 0; x < aus.width(); ++x)
            if ((zeile[x] | 0xFF000000u) == schluessel) zeile[x] = 0;
    }
    return aus;
}

StartBild::StartBild(const QImage& bild, bool transparent, int tag, QWidget* parent)
    : QWidget(parent), transparent_(transparent), tag_(tag) {
    setBild(bild);
}

void StartBild::setBild(const QImage& bild) {
    bild_ = bild;
    anzeige_ = transparent_ ? ausgestanzt(bild) : bild;
    resize(bild.size());
    update();
}

void StartBild::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, anzeige_);
}

void StartBild::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !druecken_) {
        event->ignore();
        return;
    }
    druecken_(*this);
}

void StartBild::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !loslassen_) {
        event->ignore();
        return;
    }
    loslassen_(*this);
}

}  // namespace zorbu::start
