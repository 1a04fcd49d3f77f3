// Paints widgets through a scaled painter where the windows are shown smaller than designed.
#include "app/fit/ScaledPainting.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace zorbu::fit {

bool ScaledPainting::eventFilter(QObject* watched, QEvent* event) {
    if (inside_ || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show) {
        // Qt would fill a child's background unscaled before its paint event; the scaled
        // rendering below draws it instead.
        if (!w->isWindow() && w->autoFillBackground())
            w->setAttribute(Qt::WA_NoSystemBackground, true);
        return false;
    }
    if (event->type() != QEvent::Paint) return false;
    const qreal dpr = w->devicePixelRatioF();
    if (dpr >= 1) return false;

    // Device position = (logical position in the window) x dpr; the painter on the widget
    // already adds the unscaled offset, so the transform takes back what it adds too much.
    const QPoint off = w->mapTo(w->window(), QPoint(0, 0));
    QPainter p(w);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setWorldTransform(QTransform(dpr, 0, 0, dpr, off.x() * (dpr - 1), off.y() * (dpr - 1)));
    const QRegion& region = static_cast<QPaintEvent*>(event)->region();
    if (!w->isWindow() && w->autoFillBackground()) {
        p.setClipRegion(region);
        p.fillRect(w->rect(), w->palette().brush(w->backgroundRole()));
        p.setClipping(false);
    }
    inside_ = true;
    // render() paints the widget anew; it is in its paint event already.
    w->setAttribute(Qt::WA_WState_InPaintEvent, false);
    w->render(&p, region.boundingRect().topLeft(), region, QWidget::RenderFlags());
    w->setAttribute(Qt::WA_WState_InPaintEvent, true);
    inside_ = false;
    return true;
}

}  // namespace zorbu::fit
