#pragma once

// Pictures on screens of any pixel density. Windows lay out and draw in logical pixels; a
// picture carries its own device pixel ratio (2 for the twice-size drawings), and bitmaps
// the windows compose are made at the screen's ratio, so nothing is enlarged pixel by pixel.

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QRegion>
#include <QSize>

class QWidget;

namespace zorbu::controls {

// The device pixel ratio the widget's bitmaps are composed at: the screen's (before it is
// shown), but never below 1.
qreal pixelRatio(const QWidget& w);

// A picture of `size` logical pixels for drawing on at ratio `ratio`: its pixel size is
// the logical size times the ratio, rounded up, and painters on it work in logical pixels.
QImage canvas(QSize size, qreal ratio, QImage::Format format);

// The picture's size in logical pixels.
QSize logicalSize(const QImage& picture);

// Draws a picture at its logical size with its top-left corner at `at`, or stretched over
// `target`. A picture drawn at a whole multiple of its own pixels (the same ratio, or pixel
// art enlarged twice) is copied pixel for pixel; between ratios it is resampled smoothly.
void drawPicture(QPainter& p, const QPointF& at, const QImage& picture);
void drawPicture(QPainter& p, const QRectF& target, const QImage& picture);

// Draws only the part `part` (logical pixels) of a picture lying at the painter's origin, one
// rectangle at a time: a large picture repainted in a small place costs only that place
// (drawn whole and clipped, Qt blends all of it, spread over its thread pool).
void drawPicture(QPainter& p, const QRegion& part, const QImage& picture);

}  // namespace zorbu::controls
