#pragma once

// Pictures drawn transparent: every pixel of one colour is left out, so what lies behind
// shows there.

#include <QImage>

namespace zorbu::controls {

// Copies `picture` into `out` (premultiplied ARGB32, which with only opaque and fully transparent
// pixels holds the same values as plain ARGB32 and draws without a conversion; resized when its
// size differs, so a caller that keys the same picture often keeps one buffer): pixels of colour
// `key` (alpha ignored) become fully transparent, every other pixel opaque. `out` takes the
// picture's device pixel ratio.
void keyOut(const QImage& picture, QRgb key, QImage& out);

// The same for the part `part` of the picture only, for a picture that changes in small
// places: the rest of `out` is kept. When `out` does not match the picture's size yet, the
// whole picture is keyed.
void keyOut(const QImage& picture, QRgb key, QImage& out, const QRect& part);

// The picture with every pixel of colour `key` left out; a null picture stays null,
// and a picture with an alpha channel of its own (the twice-size drawings) is already
// transparent where it should be and stays as it is.
QImage keyedOut(const QImage& picture, QRgb key);

// The same with the colour of the picture's bottom-left pixel, the usual transparent colour.
QImage keyedOutBottomLeft(const QImage& picture);

}  // namespace zorbu::controls
