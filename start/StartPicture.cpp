#include "start/StartBild.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "controls/Ausstanzen.h"
#include "controls/Schirm.h"

namespace zorbu::start {

StartBild::StartBild(const QImage& bild, bool transparent, int tag, QWidget* parent)
    : QWidget(parent), transparent_(transparent), tag_(tag) {
    setBild(bild);
}

void StartBild::setBild(const QImage& bild) {
    bild_ = bild;
    anzeige_ = transparent_ ? controls::ausgestanztUntenLinks(bild) : bild;
    resize(controls::logischeGroesse(bild));
    update();
}

void StartBild::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    controls::bildZeichnen(p, event->region(), anzeige_);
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
