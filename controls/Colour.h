#pragma once

// Colours as the controls store them: 0x00BBGGRR, red in the low byte. Values with the top
// byte set to 0xFF name one of the desktop's system colours (0xFF000000 | index) and are turned
// into plain RGB with colorToRGB before they are stored or compared.

#include <QColor>

#include <cstdint>

namespace zorbu::controls {

using Colour = std::uint32_t;

// The value a point outside a picture yields; it equals no RGB colour.
inline constexpr Colour kInvalidColour = 0xFFFFFFFFu;
inline constexpr Colour kWhite = 0x00FFFFFFu;
inline constexpr Colour kBlack = 0x00000000u;

constexpr int redOf(Colour c) {
    return static_cast<int>(c & 0xFFu);
}
constexpr int greenOf(Colour c) {
    return static_cast<int>((c >> 8) & 0xFFu);
}
constexpr int blueOf(Colour c) {
    return static_cast<int>((c >> 16) & 0xFFu);
}

constexpr Colour rgbColour(int r, int g, int b) {
    return static_cast<Colour>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// Turns a system colour into plain RGB; plain colours pass through with their top byte cleared.
Colour colorToRGB(Colour c);

inline QColor toQColor(Colour c) {
    const Colour rgb = colorToRGB(c);
    return QColor(redOf(rgb), greenOf(rgb), blueOf(rgb));
}

inline Colour fromQColor(const QColor& c) {
    return rgbColour(c.red(), c.green(), c.blue());
}

inline Colour fromQRgb(QRgb p) {
    return rgbColour(qRed(p), qGreen(p), qBlue(p));
}

}  // namespace zorbu::controls
