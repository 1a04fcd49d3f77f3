#pragma once

// Pictures drawn transparent: every pixel of one colour is left out, so what lies behind
// shows there.

#include <QImage>

namespace zorbu::controls {

// Copies `bild` into `aus` (premultiplied ARGB32, which with only opaque and fully transparent
// pixels holds the same values as plain ARGB32 and draws without a conversion; resized when its
// size differs, so a caller that keys the same picture often keeps one buffer): pixels of colour
// `schluessel` (alpha ignored) become fully transparent, every other pixel opaque. `aus` takes the
// picture's device pixel ratio.
void ausstanzen(const QImage& bild, QRgb schluessel, QImage& aus);

// The same for the part `teil` of the picture only, for a picture that changes in small
// places: the rest of `aus` is kept. When `aus` does not match the picture's size yet, the
// whole picture is keyed.
void ausstanzen(const QImage& bild, QRgb schluessel, QImage& aus, const QRect& teil);

// The picture with every pixel of colour `schluessel` left out; a null picture stays null,
// and a picture with an alpha channel of its own (the twice-size drawings) is already
// transparent where it should be and stays as it is.
QImage ausgestanzt(const QImage& bild, QRgb schluessel);

// The same with the colour of the picture's bottom-left pixel, the usual transparent colour.
QImage ausgestanztUntenLinks(const QImage& bild);

}  // namespace zorbu::controls
