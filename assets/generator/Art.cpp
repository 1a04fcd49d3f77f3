// Draws every picture, pointer and the program icon of the game with QPainter.
#include "assets/generator/Art.h"

#include "assets/catalogue/Colours.h"
#include "assets/catalogue/Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace zorbu::assets::art {

namespace {

// Key colour of the transparent pictures other than the title-bar buttons: flatten writes it
// wherever a drawing is empty.
constexpr QRgb kMagenta = qRgb(255, 0, 255);
constexpr QRgb kButtonCorner = qRgb(0, 102, 204);  // corner colour of the picture buttons
// Turns the catalogue's 0x00BBGGRR into Qt's 0xAARRGGBB with full alpha: 0x800000 gives red 0,
// green 0, blue 128.
constexpr QRgb rgbOf(std::uint32_t c) {
    return qRgb(colours::redOf(c), colours::greenOf(c), colours::blueOf(c));
}
constexpr QRgb kNavy = rgbOf(colours::kNavy);
constexpr QRgb kNoticeGround = rgbOf(colours::kSmallWindowGround);

// Deterministic pseudo-random numbers for textures.
class SeededRandom {
public:
    // The same seed gives the same sequence, so a texture comes out alike on every run. Adding,
    // dropping or reordering calls of next() shifts all later numbers and changes the picture.
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
    double next() {  // 0..1
        // A linear congruential step; the unsigned product wraps modulo 2^64, which the language
        // defines, and that wrapping is part of the generator.
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 53 bits are as many as a double holds exactly. Divided by 2^53 they give 0 up
        // to, but not including, 1.
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53);
    }

private:
    std::uint64_t state_;
};

// Every drawing takes a scale s: it paints in the picture's own units on a canvas s times
// its size, so the picture at twice the size comes from the very same drawing code.
QImage canvas(int w, int h, int s = 1) {
    // QPainter blends onto premultiplied pixels. A new QImage has undefined contents, so it must
    // be cleared before anything translucent is drawn on it.
    QImage image(w * s, h * s, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void preparePainter(QPainter& p, int s = 1) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The scale acts on pen widths and gradients as well as on shapes: a pen of width 1 covers two
    // device pixels at s = 2. Callers therefore keep to picture units and must not multiply by s
    // themselves.
    if (s != 1) p.scale(s, s);
}

// Lays an ARGB drawing over its matte (what it will stand on, a colour or a picture of the
// same size) and puts the key colour where the drawing is (almost) empty. Drawn pixels
// never take the key colour itself.
QImage flatten(const QImage& drawing, QRgb key, const QImage& matte) {
    // mix weights the colours by alpha itself, so it needs straight values; premultiplied ones
    // would be weighted twice and darken the soft edges.
    const QImage src = drawing.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            const QRgb s = src.pixel(x, y);
            const int a = qAlpha(s);
            // Below 24 of 255, about 9 percent cover, a pixel counts as empty, so the faintest
            // parts of soft edges and shadows turn into the key colour rather than a fringe of
            // matte.
            if (a < 24) {
                out.setPixel(x, y, key);
                continue;
            }
            // Read at the same coordinates as the drawing, so the matte must be at least as large.
            const QRgb m = matte.pixel(x, y);
            // Weighted mean of drawing and matte; the added 127 rounds to the nearest value. With
            // 200 over 96 at alpha 128: (25600 + 12192 + 127) / 255 = 148.
            auto mix = [&](int sc, int mc) { return (sc * a + mc * (255 - a) + 127) / 255; };
            QRgb c =
                qRgb(mix(qRed(s), qRed(m)), mix(qGreen(s), qGreen(m)), mix(qBlue(s), qBlue(m)));
            // Flipping the lowest bit of red is invisible but keeps a drawn pixel from being
            // dropped as transparent: a blended (255, 0, 255) is stored as (254, 0, 255).
            if ((c & 0xffffff) == (key & 0xffffff)) c = qRgb(qRed(c) ^ 1, qGreen(c), qBlue(c));
            out.setPixel(x, y, c);
        }
    }
    return out;
}

// Same result for a drawing that stands on one plain colour: the colour is spread over an image of
// the drawing's size and handed to the overload above.
QImage flatten(const QImage& drawing, QRgb key, QRgb matte) {
    QImage m(drawing.size(), QImage::Format_RGB32);
    m.fill(matte);
    return flatten(drawing, key, m);
}

// Moves each channel the fraction f of its way to white and keeps alpha: 0.5 with f = 0.55 gives
// 0.775. The cap stops a rounding excess from passing 1.
QColor towardWhite(QColor c, double f) {
    return QColor::fromRgbF(std::min(1.0f, static_cast<float>(c.redF() + (1 - c.redF()) * f)),
                            std::min(1.0f, static_cast<float>(c.greenF() + (1 - c.greenF()) * f)),
                            std::min(1.0f, static_cast<float>(c.blueF() + (1 - c.blueF()) * f)),
                            c.alphaF());
}

// Scales each channel by 1 - f, so f = 1 is black. With f between 0 and 1 no channel can grow, so
// no cap is needed.
QColor towardBlack(QColor c, double f) {
    return QColor::fromRgbF(static_cast<float>(c.redF() * (1 - f)),
                            static_cast<float>(c.greenF() * (1 - f)),
                            static_cast<float>(c.blueF() * (1 - f)), c.alphaF());
}

// qGray weights green most and blue least, so the grey keeps the perceived brightness. The result
// is opaque whatever alpha came in.
QColor greyed(QColor c) {
    const int g = qGray(c.rgb());
    return QColor(g, g, g);
}

// A shaded sphere lit from the top left, with a soft specular spot.
void shadedBall(QPainter& p, const QRectF& r, QColor base) {
    // All positions are fractions of r, so the same code serves a rivet 3.6 units wide and the
    // start window's 31-unit balls. The bright centre sits up and left of the middle, and the
    // stops darken towards the far side.
    QRadialGradient body(r.left() + r.width() * 0.36, r.top() + r.height() * 0.32,
                         r.width() * 0.72);
    body.setColorAt(0.0, towardWhite(base, 0.55));
    body.setColorAt(0.35, base);
    body.setColorAt(0.85, towardBlack(base, 0.45));
    body.setColorAt(1.0, towardBlack(base, 0.7));
    // The pen and brush set in here stay set after the return; a caller that goes on to draw an
    // outline has to set both again, as disc does.
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawEllipse(r);
    // Reflected light along the lower right rim.
    QRadialGradient rim(r.center() + QPointF(r.width() * 0.1, r.height() * 0.12), r.width() * 0.5);
    rim.setColorAt(0.78, QColor(255, 255, 255, 0));
    rim.setColorAt(0.95, QColor(255, 255, 255, 40));
    rim.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(rim);
    p.drawEllipse(r);
    // Specular highlight.
    const QRectF spot(r.left() + r.width() * 0.2, r.top() + r.height() * 0.13, r.width() * 0.34,
                      r.height() * 0.24);
    QRadialGradient hi(spot.center(), spot.width() * 0.6);
    hi.setColorAt(0.0, QColor(255, 255, 255, 230));
    hi.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(hi);
    p.drawEllipse(spot);
}

// Leaves 0.6 units free on each side of the 31 x 31 canvas, so the ball's smoothed edge is not cut
// off.
QImage ballDrawing(QColor base, bool blocked, int s) {
    QImage img = canvas(31, 31, s);
    QPainter p(&img);
    preparePainter(p, s);
    shadedBall(p, QRectF(0.6, 0.6, 29.8, 29.8), base);
    if (blocked) {
        // A blocked ball carries a dark ring with a bar: it no longer counts as a colour.
        p.setPen(QPen(QColor(70, 0, 60, 200), 2.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(8.5, 8.5, 14, 14));
        // The ring has its centre at (15.5, 15.5) and radius 7. The bar's ends lie 4.9 * sqrt(2) =
        // 6.93 from there, so it just meets the ring on both sides.
        p.drawLine(QPointF(10.6, 20.4), QPointF(20.4, 10.6));
    }
    return img;
}

// One index order, red, yellow, blue, for balls, emitters, beam pieces and title balls. Changing a
// colour here changes all of them and the icon together, which keeps a beam matching its ball.
QColor ballColour(int i) {
    switch (i) {
        case 0:
            return QColor(218, 32, 28);
        case 1:
            return QColor(246, 204, 24);
        case 2:
            return QColor(30, 88, 228);
        default:
            return QColor(150, 150, 150);
    }
}

// The emitter: a steel housing with a glass window and an upward arrow; lit emitters glow
// in their colour.
// sideways: drawn for turning a quarter to the left, so its light is set up from the right and
// ends up coming from the top like everywhere else.
QImage emitterDrawing(QColor colour, bool lit, bool sideways, int s) {
    // Horizontal gradients run from the lit side to the shaded one.
    auto gradientAcross = [sideways](double a, double b) {
        // Swapping the two ends mirrors the light. After the quarter turn to the left in
        // liegendDrawing the right side becomes the top, so a gradient lit from the right ends up
        // lit from above.
        return sideways ? QLinearGradient(b, 0, a, 0) : QLinearGradient(a, 0, b, 0);
    };
    QImage img = canvas(50, 84, s);
    QPainter p(&img);
    preparePainter(p, s);
    const QColor steel(150, 158, 172);
    // Nozzle.
    QPainterPath nozzle;
    // The foot of the nozzle reaches down to y = 15, while the housing begins at 13.5 and is
    // painted later, so the housing hides the joint.
    nozzle.moveTo(17, 15);
    nozzle.lineTo(19, 2.5);
    nozzle.quadTo(25, 0.5, 31, 2.5);
    nozzle.lineTo(33, 15);
    nozzle.closeSubpath();
    QLinearGradient ng = gradientAcross(15, 35);
    ng.setColorAt(0, towardWhite(steel, 0.5));
    ng.setColorAt(0.45, steel);
    ng.setColorAt(1, towardBlack(steel, 0.55));
    p.setPen(QPen(towardBlack(steel, 0.7), 1));
    p.setBrush(ng);
    p.drawPath(nozzle);
    if (lit) {
        QRadialGradient tip(25, 3, 9);
        tip.setColorAt(0, QColor(255, 255, 255, 230));
        tip.setColorAt(0.4, QColor(colour.red(), colour.green(), colour.blue(), 200));
        // The outer stop keeps the emitter's colour and lowers just the alpha, so the glow fades
        // out without turning grey.
        tip.setColorAt(1, QColor(colour.red(), colour.green(), colour.blue(), 0));
        p.setPen(Qt::NoPen);
        p.setBrush(tip);
        p.drawEllipse(QPointF(25, 4), 9, 6);
    }
    // Housing.
    const QRectF body(4.5, 13.5, 41, 68);
    QLinearGradient bg = gradientAcross(body.left(), body.right());
    bg.setColorAt(0, towardWhite(steel, 0.6));
    bg.setColorAt(0.3, steel);
    bg.setColorAt(1, towardBlack(steel, 0.6));
    p.setPen(QPen(towardBlack(steel, 0.75), 1));
    p.setBrush(bg);
    p.drawRoundedRect(body, 10, 10);
    // Top bevel.
    QLinearGradient top(0, body.top(), 0, body.top() + 8);
    top.setColorAt(0, QColor(255, 255, 255, 120));
    top.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(top);
    // This rectangle reaches down to y = 31.5, but the gradient is clear from 21.5 on, so just the
    // upper 7 units lighten the housing.
    p.drawRoundedRect(body.adjusted(1, 1, -1, -50), 9, 9);
    // Glass window.
    const QRectF glass(11.5, 21.5, 27, 53);
    // Unlit, the colour passed in plays no part: glass and arrow take fixed greys. Lit, it tints
    // the glow at the nozzle, the glass and the arrow.
    const QColor g = lit ? colour : QColor(52, 58, 70);
    QLinearGradient gg(0, glass.top(), 0, glass.bottom());
    gg.setColorAt(0, lit ? towardWhite(g, 0.35) : towardBlack(g, 0.3));
    gg.setColorAt(1, lit ? towardBlack(g, 0.35) : g);
    p.setPen(QPen(towardBlack(steel, 0.8), 1));
    p.setBrush(gg);
    p.drawRoundedRect(glass, 6, 6);
    // Arrow.
    QPainterPath arrow;
    arrow.moveTo(25, 26);
    arrow.lineTo(35, 40);
    arrow.lineTo(29, 40);
    arrow.lineTo(29, 69);
    arrow.lineTo(21, 69);
    arrow.lineTo(21, 40);
    arrow.lineTo(15, 40);
    arrow.closeSubpath();
    if (lit) {
        QLinearGradient ag(0, 26, 0, 69);
        ag.setColorAt(0, Qt::white);
        ag.setColorAt(1, towardWhite(colour, 0.6));
        p.setPen(QPen(towardBlack(colour, 0.5), 1));
        p.setBrush(ag);
    } else {
        QLinearGradient ag = gradientAcross(15, 35);
        ag.setColorAt(0, QColor(120, 126, 138));
        ag.setColorAt(1, QColor(84, 90, 102));
        p.setPen(QPen(QColor(30, 34, 42), 1));
        p.setBrush(ag);
    }
    p.drawPath(arrow);
    // Glass sheen.
    QLinearGradient sheen = gradientAcross(glass.left(), glass.right());
    sheen.setColorAt(0, QColor(255, 255, 255, 90));
    sheen.setColorAt(0.35, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sheen);
    p.drawRoundedRect(glass.adjusted(1, 1, -1, -1), 5, 5);
    // Rivets.
    for (const QPointF c : {QPointF(9, 18), QPointF(41, 18), QPointF(9, 77), QPointF(41, 77)}) {
        shadedBall(p, QRectF(c.x() - 1.8, c.y() - 1.8, 3.6, 3.6), QColor(190, 195, 205));
    }
    return img;
}

enum class Glyph { Info, List, SoundOn, SoundOff, Minimise, Exit, Arrow };

void drawGlyph(QPainter& p, Glyph g, const QRectF& r, QColor ink) {
    const QPointF c = r.center();
    // The symbols use coordinates around a centre of (0, 0), so one definition fits any target. A
    // 40-unit button has a dome 29.6 units wide, which gives a factor of 0.74.
    const double s = r.width() / 40.0;  // drawn on a 40-unit grid
    // Paired with restore() at the end: the shift, scale, pen and brush must not leak to the
    // caller, which draws the symbol twice and then goes on in its own units. A case must
    // therefore leave the switch with break, not return.
    p.save();
    p.translate(c);
    p.scale(s, s);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    switch (g) {
        case Glyph::Info:
            p.drawEllipse(QPointF(0, -8.5), 2.8, 2.8);
            p.drawRoundedRect(QRectF(-2.6, -3.5, 5.2, 14), 1.5, 1.5);
            p.drawRect(QRectF(-5, 8.5, 10, 2.4));
            p.drawRect(QRectF(-5, -3.5, 4, 2.2));
            break;
        case Glyph::List: {
            // A podium: the top five.
            p.drawRect(QRectF(-3.5, -3, 7, 13));
            p.drawRect(QRectF(-10.5, 2, 6, 8));
            p.drawRect(QRectF(4.5, 4.5, 6, 5.5));
            QPainterPath star;
            for (int i = 0; i < 10; ++i) {
                // Ten points, 36 degrees apart, start straight up. Even ones lie at radius 5 and
                // odd ones at 2.2, which makes five spikes around (0, -9.5); point 0 is (0,
                // -14.5).
                const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
                const double rad = i % 2 ? 2.2 : 5.0;
                const QPointF pt(rad * std::cos(a), -9.5 + rad * std::sin(a));
                // The first point has to be a moveTo, or the outline would start at the path's
                // default origin (0, 0).
                i ? star.lineTo(pt) : star.moveTo(pt);
            }
            star.closeSubpath();
            p.drawPath(star);
            break;
        }
        case Glyph::SoundOn:
        case Glyph::SoundOff: {
            QPainterPath sp;
            sp.moveTo(-11, -4);
            sp.lineTo(-6, -4);
            sp.lineTo(1, -10);
            sp.lineTo(1, 10);
            sp.lineTo(-6, 4);
            sp.lineTo(-11, 4);
            sp.closeSubpath();
            p.drawPath(sp);
            p.setBrush(Qt::NoBrush);
            QPen pen(ink, 2.4, Qt::SolidLine, Qt::RoundCap);
            p.setPen(pen);
            if (g == Glyph::SoundOn) {
                // Qt counts arc angles in sixteenths of a degree, counterclockwise from the right.
                // From -50 over a span of 100 degrees, the waves open towards the right, away from
                // the speaker.
                p.drawArc(QRectF(-3, -6, 12, 12), -50 * 16, 100 * 16);
                p.drawArc(QRectF(-6, -11, 22, 22), -50 * 16, 100 * 16);
            } else {
                p.drawLine(QPointF(4.5, -5), QPointF(12, 5));
                p.drawLine(QPointF(12, -5), QPointF(4.5, 5));
            }
            break;
        }
        case Glyph::Minimise:
            p.drawRoundedRect(QRectF(-9, 4, 18, 4.5), 1.5, 1.5);
            break;
        case Glyph::Exit: {
            QPen pen(ink, 3.2, Qt::SolidLine, Qt::RoundCap);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            // The arc starts at 120 degrees and runs 300 degrees, ending at 60, which leaves a
            // 60-degree gap at the top for the upright line.
            p.drawArc(QRectF(-9, -8, 18, 18), 120 * 16, 300 * 16);
            p.drawLine(QPointF(0, -11), QPointF(0, -1));
            break;
        }
        case Glyph::Arrow: {
            QPainterPath a;
            a.moveTo(-9, -3.5);
            a.lineTo(1, -3.5);
            a.lineTo(1, -10);
            a.lineTo(11, 0);
            a.lineTo(1, 10);
            a.lineTo(1, 3.5);
            a.lineTo(-9, 3.5);
            a.closeSubpath();
            p.drawPath(a);
            break;
        }
    }
    p.restore();
}

// A round glossy button face: steel ring, coloured dome, white symbol. Pressed faces are
// darker and lit from below (the dome pushed in); disabled ones grey and flat.
enum class Face { Up, Pressed, Disabled };

// Paints from back to front: shadow, ring, dome, symbol, gloss. The order matters because each
// layer covers part of the one before.
QImage buttonDrawing(int size, QColor colour, Glyph g, Face z, int s) {
    QImage img = canvas(size, size, s);
    QPainter p(&img);
    preparePainter(p, s);
    // For size 40 the ring spans 1.5 to 38.5. The shadow, shifted by 0.8 and 1.0, ends at 39.3 and
    // 39.5 and so still fits on the canvas.
    const double d = size - 3.0;
    const QRectF outer(1.5, 1.5, d, d);
    // Done before anything is drawn, so the dome, its outline and its shading all derive from the
    // grey.
    if (z == Face::Disabled) colour = greyed(colour).lighter(105);
    // Drop shadow towards the bottom right.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawEllipse(outer.translated(0.8, 1.0));
    // Steel ring.
    QLinearGradient ring(outer.topLeft(), outer.bottomRight());
    ring.setColorAt(0, QColor(240, 242, 246));
    ring.setColorAt(0.5, QColor(160, 166, 178));
    ring.setColorAt(1, QColor(70, 74, 84));
    p.setPen(QPen(QColor(30, 32, 40), 1));
    p.setBrush(ring);
    p.drawEllipse(outer);
    // Dome.
    const QRectF inner = outer.adjusted(d * 0.1, d * 0.1, -d * 0.1, -d * 0.1);
    const bool pressed = z == Face::Pressed;
    // A pressed face moves the bright centre from the upper left to below and right of the middle
    // and starts from a darker colour, which is what makes the dome look hollow.
    QRadialGradient dome(
        pressed ? inner.center() + QPointF(inner.width() * 0.15, inner.height() * 0.2)
                : inner.topLeft() + QPointF(inner.width() * 0.35, inner.height() * 0.3),
        inner.width() * 0.8);
    const QColor base = pressed ? towardBlack(colour, 0.2) : colour;
    dome.setColorAt(0, z == Face::Disabled ? towardWhite(base, 0.2) : towardWhite(base, 0.45));
    dome.setColorAt(0.5, base);
    dome.setColorAt(1, towardBlack(base, z == Face::Disabled ? 0.25 : 0.5));
    p.setPen(QPen(towardBlack(colour, 0.6), 0.8));
    p.setBrush(dome);
    p.drawEllipse(inner);
    // Symbol with a soft shadow.
    const QColor ink = z == Face::Disabled ? QColor(205, 205, 205) : QColor(255, 255, 255);
    // The shadow copy must come first, or it would darken the symbol itself. Disabled faces go
    // without it and so look flat.
    if (z != Face::Disabled) drawGlyph(p, g, inner.translated(0.7, 0.9), QColor(0, 0, 0, 90));
    drawGlyph(p, g, inner, ink);
    // Gloss on the upper half (not when pushed in or disabled).
    if (z == Face::Up) {
        // White fades to nothing at the middle of the dome. The ellipse is 70 percent as wide as
        // the dome, so the gloss stays clear of the dome's edge.
        QLinearGradient gloss(0, inner.top(), 0, inner.center().y());
        gloss.setColorAt(0, QColor(255, 255, 255, 150));
        gloss.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(gloss);
        p.drawEllipse(QRectF(inner.left() + inner.width() * 0.15, inner.top() + 1,
                             inner.width() * 0.7, inner.height() * 0.48));
    }
    return img;
}

// The title-bar faces stand on the navy title bar; at scale 1 their corners take the key colour.
QImage button(QColor colour, Glyph g, Face z, int s) {
    const QImage drawing = buttonDrawing(40, colour, g, z, s);
    // Flattening is for scale 1, where a key colour stands for transparency. Larger faces keep
    // their alpha channel and can stand on any ground.
    return s == 1 ? flatten(drawing, kButtonCorner, kNavy) : drawing;
}

// Base colours from which buttonDrawing derives the pressed and disabled shades, so one change
// here reaches every face of that button. Info, minimise and exit also colour the start window's
// buttons.
const QColor kInfoBlue(40, 140, 230);
const QColor kListGold(226, 160, 30);
const QColor kSoundGreen(40, 170, 80);
const QColor kSoundRed(200, 60, 50);
const QColor kMinBlue(60, 110, 200);
const QColor kExitRed(210, 40, 40);

// Blue cracked surface: Voronoi cells with dark cracks along their borders.
QImage bunt(int s) {
    const int w = 300, h = 533;
    // The points are drawn before any pixel, so the cells lie in the same places at each scale.
    // The grain takes one number per device pixel and so differs between scales.
    SeededRandom z(1234);
    struct P {
        double x, y, shade;
    };
    std::vector<P> pts;
    // Braces evaluate from left to right, so each point takes x, y and shade from the sequence in
    // that order; a rewrite as function arguments would lose this guarantee.
    for (int i = 0; i < 150; ++i)
        pts.push_back({z.next() * w, z.next() * h, z.next()});
    QImage img(w * s, h * s, QImage::Format_RGB32);
    for (int py = 0; py < h * s; ++py) {
        for (int px = 0; px < w * s; ++px) {
            // The centre of the device pixel in the picture's units.
            const double x = s == 1 ? px : (px + 0.5) / s - 0.5;
            // At s = 2 the device rows 0 and 1 fall on -0.25 and 0.25, whose mean is row 0 of the
            // small picture, so both sizes show the same cracks.
            const double y = s == 1 ? py : (py + 0.5) / s - 0.5;
            // Squared distances are enough to find the two nearest centres; roots are taken once
            // per pixel, after the loop.
            double d1 = 1e9, d2 = 1e9;
            const P* near = &pts[0];
            const P* second = &pts[0];
            for (const P& pt : pts) {
                double dx = x - pt.x, dy = y - pt.y;
                const double d = dx * dx + dy * dy;
                if (d < d1) {
                    // The former nearest centre moves to second place before it is overwritten.
                    // After two centres have been seen, near and second point to different
                    // entries.
                    d2 = d1;
                    second = near;
                    d1 = d;
                    near = &pt;
                } else if (d < d2) {
                    d2 = d;
                    second = &pt;
                }
            }
            const double edge = std::sqrt(d2) - std::sqrt(d1);  // 0 on a crack
            // Darkness falls off over a distance difference of 2.2: at edge = 1.1, crack is 0.5
            // and the brightness factor k further down is 0.65.
            const double crack = std::clamp(edge / 2.2, 0.0, 1.0);
            // The crack's walls: the one facing the light (the crack lies to the upper
            // left of the pixel) catches a bright rim, the other falls into shadow.
            const double nx = second->x - near->x, ny = second->y - near->y;
            // The cosine between the direction to the neighbouring cell and the upper left: 1 if
            // the neighbour lies exactly there, -1 towards the lower right. The tiny addend avoids
            // a division by zero when two centres coincide.
            const double facing =
                -(nx + ny) / (std::sqrt(nx * nx + ny * ny) + 1e-9) / std::sqrt(2.0);
            // Nothing up to a difference of 1.2, where the crack itself lies, then full strength
            // fading to zero at 3.7.
            const double rim = edge > 1.2 ? std::clamp(1.0 - (edge - 1.2) / 2.5, 0.0, 1.0) : 0.0;
            // Ranges from 0.7 on the shaded wall to 1.3 on the lit one.
            const double bevel = 1.0 + 0.3 * rim * facing;
            // Light from the top left: a gentle gradient over the whole picture plus cell shade.
            const double light = 0.85 + 0.15 * (1.0 - (x / w + y / h) / 2);
            const double tone = (0.8 + 0.2 * near->shade) * light * bevel;
            const double n = z.next();
            const double r = (30 + 6 * n) * tone, g = (72 + 8 * n) * tone,
                         b = (178 + 14 * n) * tone;
            // A floor of 0.3 keeps the cracks dark blue instead of black.
            const double k = 0.3 + 0.7 * crack;
            img.setPixel(px, py,
                         qRgb(std::clamp(int(r * k), 0, 255), std::clamp(int(g * k), 0, 255),
                              std::clamp(int(b * k), 0, 255)));
        }
    }
    return img;
}

// Grey isometric cubes: each cube a hexagon of a light top and a mid and a dark side face.
// At scale 1 an 8-bit palette of greys, at larger scales 8-bit grey.
QImage brett(int scale) {
    const int w = 279, h = 620;
    QImage rgb(w * scale, h * scale, QImage::Format_RGB32);
    rgb.fill(qRgb(85, 85, 85));
    QPainter p(&rgb);
    p.setRenderHint(QPainter::Antialiasing);
    if (scale != 1) p.scale(scale, scale);
    const double s = 15.5;                 // edge length
    // Width of a hexagon standing on its point: 15.5 * 1.732 = 26.85.
    const double cw = s * std::sqrt(3.0);  // cube width
    // Rows are 23.25 apart, because neighbouring rows interlock by half an edge. Starting at -1
    // and running past the far edges (the last row is 27, at y = 627.75) fills the borders with
    // cut cubes instead of gaps.
    for (int row = -1; row * s * 1.5 < h + s * 2; ++row) {
        for (int col = -1; col * cw < w + cw; ++col) {
            // Odd rows shift by half a cube. Row -1 shifts too: its remainder is -1, which still
            // counts as true.
            const double cx = col * cw + (row % 2 ? cw / 2 : 0);
            const double cy = row * s * 1.5;
            const QPointF top(cx, cy - s), ur(cx + cw / 2, cy - s / 2), lr(cx + cw / 2, cy + s / 2),
                bottom(cx, cy + s), ll(cx - cw / 2, cy + s / 2), ul(cx - cw / 2, cy - s / 2),
                mid(cx, cy);
            auto face = [&](std::initializer_list<QPointF> pts, int grey) {
                QPolygonF poly(pts);
                // The thin outline in the face's own grey covers the seam that smoothed edges
                // would leave between neighbouring faces.
                p.setPen(QPen(QColor(grey, grey, grey), 0.6));
                p.setBrush(QColor(grey, grey, grey));
                p.drawPolygon(poly);
            };
            face({top, ur, mid, ul}, 122);
            face({ul, mid, bottom, ll}, 92);
            face({mid, ur, lr, bottom}, 66);
        }
    }
    p.end();
    if (scale != 1) return rgb.convertToFormat(QImage::Format_Grayscale8);
    // Entry i is the grey i, so a pixel's index equals its brightness and every result of qGray, 0
    // to 255, has an entry.
    QList<QRgb> greys;
    for (int i = 0; i < 256; ++i)
        greys.append(qRgb(i, i, i));
    QImage out(w, h, QImage::Format_Indexed8);
    out.setColorTable(greys);
    // Smoothed edges give greys between the three face tones, which the full table can hold. On an
    // indexed image setPixel takes the index, not a colour.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.setPixel(x, y, static_cast<uint>(qGray(rgb.pixel(x, y))));
    return out;
}

// Five colours across, flickering along; larger scales blend between the five.
QImage beamPiece(QColor colour, int s) {
    // Opaque and without a key colour: the piece fills its whole 5 x 31 area, so paintNamed
    // returns it without flattening.
    QImage img(5 * s, 31 * s, QImage::Format_RGB32);
    const QColor edge = towardBlack(colour, 0.2);
    const QColor mid = towardWhite(colour, 0.45);
    const QColor core(255, 255, 255);
    // Symmetrical from the dark edge to the white core; at scale 1 these are exactly the five
    // columns.
    const QColor across[5] = {edge, mid, core, mid, edge};
    auto channel = [](const QColor& c, int k) {
        return double(k == 0 ? c.red() : k == 1 ? c.green() : c.blue());
    };
    auto channelAt = [&](int px, int k) {
        if (s == 1) return channel(across[px], k);
        // At s = 2 the ten columns fall on -0.25 to 4.25; the clamp pulls the outer two back to
        // the edge colours.
        const double x = std::clamp((px + 0.5) / s - 0.5, 0.0, 4.0);
        // For x = 4 this picks 3 with t = 1, which gives the last colour without reading
        // across[5].
        const int a = std::min(static_cast<int>(x), 3);
        const double t = x - a;
        return channel(across[a], k) * (1 - t) + channel(across[a + 1], k) * t;
    };
    for (int py = 0; py < 31 * s; ++py) {
        const double y = s == 1 ? py : (py + 0.5) / s - 0.5;
        // Swings between 0.84 and 1.0. Since it does not pass 1, no channel can exceed 255.
        const double flicker = 0.92 + 0.08 * std::sin(y * 0.9);
        for (int px = 0; px < 5 * s; ++px) {
            img.setPixel(px, py,
                         qRgb(int(channelAt(px, 0) * flicker), int(channelAt(px, 1) * flicker),
                              int(channelAt(px, 2) * flicker)));
        }
    }
    return img;
}

// The start window's metal sphere, transparent around it.
QImage startSphere(int s) {
    const int w = 500, h = 501;
    QImage sphere = canvas(w, h, s);
    QPainter p(&sphere);
    preparePainter(p, s);
    // A touch larger than the window's oval, so no magenta fringe shows along its edge.
    const QRectF r(-0.5, -0.5, w + 1, h + 1);
    QRadialGradient body(w * 0.36, h * 0.3, w * 0.78);
    body.setColorAt(0, QColor(236, 238, 242));
    body.setColorAt(0.35, QColor(172, 176, 186));
    body.setColorAt(0.8, QColor(96, 100, 112));
    body.setColorAt(1, QColor(54, 56, 64));
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawEllipse(r);
    // Brushed metal: fine concentric rings around the highlight, on the sphere only.
    QPainterPath outline;
    outline.addEllipse(r);
    // Must be set before the rings: they grow to a radius of almost 500 and would otherwise run
    // over the transparent corners.
    p.setClipPath(outline);
    SeededRandom z(99);
    p.setBrush(Qt::NoBrush);
    for (double rad = 4; rad < w; rad += 1.5) {
        // Every ring takes two numbers, first its strength (alpha 0 to 13), then light or dark.
        // The loop counts picture units, so the rings are the same at each scale.
        const int a = static_cast<int>(z.next() * 14);
        p.setPen(QPen(z.next() < 0.5 ? QColor(255, 255, 255, a) : QColor(0, 0, 0, a), 0.8));
        p.drawEllipse(QPointF(w * 0.36, h * 0.3), rad, rad);
    }
    // Rim: bright edge top left, shadow bottom right.
    QLinearGradient rim(0, 0, w, h);
    rim.setColorAt(0, QColor(255, 255, 255, 200));
    rim.setColorAt(0.5, QColor(160, 160, 170, 60));
    rim.setColorAt(1, QColor(20, 20, 30, 220));
    p.setPen(QPen(QBrush(rim), 5));
    p.drawEllipse(r.adjusted(4, 4, -4, -4));
    p.setClipping(false);
    // Recessed panel behind the difficulty choice and the buttons.
    QPainterPath panel;
    // Sits under the difficulty discs: by kDifficultySpots they cover x 100 to 238 and y 355 to
    // 393, inside this panel. Moving the spots means moving the panel.
    panel.addRoundedRect(QRectF(82, 312, 206, 128), 24, 24);
    QLinearGradient pg(0, 312, 0, 440);
    pg.setColorAt(0, QColor(40, 44, 60, 150));
    pg.setColorAt(1, QColor(70, 74, 92, 110));
    p.setPen(QPen(QColor(255, 255, 255, 90), 1.2));
    p.setBrush(pg);
    p.drawPath(panel);
    // Title plate.
    QLinearGradient tg(0, 145, 0, 210);
    tg.setColorAt(0, QColor(30, 40, 80, 170));
    tg.setColorAt(1, QColor(50, 60, 110, 120));
    p.setPen(QPen(QColor(255, 255, 255, 80), 1.2));
    p.setBrush(tg);
    // Spans y 146 to 208 and carries the title balls, which start at y 160, and the lying emitter
    // at y 152 to 202, so their spots depend on this plate.
    p.drawRoundedRect(QRectF(40, 146, 430, 62), 30, 30);
    return sphere;
}

// The sphere on magenta, the ground that the window's oval cuts away.
QImage startBackground() {
    // Drawn at scale 1, because it serves as the stored picture and as the matte for others, and
    // mattes are needed only at that scale.
    QImage img(500, 501, QImage::Format_RGB32);
    img.fill(kMagenta);
    QPainter q(&img);
    q.drawImage(0, 0, startSphere(1));
    return img;
}

// The part of the start background a picture of w x h at `at` stands on.
QImage cutOut(const QImage& background, pictures::Spot at, int w, int h) {
    // w and h must match the picture's size, since flatten reads both images at the same
    // coordinates.
    return background.copy(at.x, at.y, w, h).convertToFormat(QImage::Format_RGB32);
}

QImage disc(QColor colour, int digit, int size, int s) {
    QImage img = canvas(size, size, s);
    QPainter p(&img);
    preparePainter(p, s);
    // For size 38 the disc ends at 36.5, which leaves room for the shadow shifted by up to 1.
    const QRectF r(1, 1, size - 2.5, size - 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawEllipse(r.translated(0.8, 1));
    shadedBall(p, r, colour);
    p.setPen(QPen(towardBlack(colour, 0.55), 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r);
    // Qt falls back to another font when this one is not installed, so the digits' shape depends
    // on the machine that runs the generator.
    QFont f("Liberation Sans");
    f.setBold(true);
    // Whole-number arithmetic: 38 * 6 / 10 = 22, in picture units, so 44 device pixels at s = 2.
    f.setPixelSize(size * 6 / 10);
    p.setFont(f);
    p.setPen(QColor(0, 0, 0, 110));
    p.drawText(r.translated(1, 1), Qt::AlignCenter, QString::number(digit));
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, QString::number(digit));
    return img;
}

QImage glowDrawing(int s) {
    QImage img = canvas(92, 89, s);
    QPainter p(&img);
    preparePainter(p, s);
    // The gradient is clear at radius 45, close to the ellipse's half axes of 46 and 44.5, so the
    // glow ends without a visible edge.
    QRadialGradient g(46, 44.5, 45);
    g.setColorAt(0, QColor(255, 250, 200, 255));
    g.setColorAt(0.45, QColor(255, 220, 90, 200));
    g.setColorAt(0.75, QColor(255, 170, 40, 90));
    g.setColorAt(1, QColor(255, 150, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QRectF(0, 0, 92, 89));
    return img;
}

QImage weiterDrawing(int s) {
    QImage img = canvas(55, 55, s);
    QPainter p(&img);
    preparePainter(p, s);
    const QRectF r(1.5, 1.5, 51, 51);
    QLinearGradient ring(r.topLeft(), r.bottomRight());
    ring.setColorAt(0, QColor(255, 240, 170));
    ring.setColorAt(0.5, QColor(214, 160, 40));
    ring.setColorAt(1, QColor(120, 78, 10));
    p.setPen(QPen(QColor(90, 56, 0), 1));
    p.setBrush(ring);
    p.drawEllipse(r);
    shadedBall(p, r.adjusted(4.5, 4.5, -4.5, -4.5), QColor(230, 172, 30));
    // The arrow's box is 43 wide, a factor of 1.075 in drawGlyph. The brown copy goes underneath
    // as its shadow.
    drawGlyph(p, Glyph::Arrow, r.adjusted(4, 4, -4, -4).translated(0.8, 1),
              QColor(120, 70, 0, 120));
    drawGlyph(p, Glyph::Arrow, r.adjusted(4, 4, -4, -4), Qt::white);
    return img;
}

QImage warnungDrawing(int s) {
    QImage img = canvas(48, 48, s);
    QPainter p(&img);
    preparePainter(p, s);
    QPainterPath tri;
    tri.moveTo(24, 3);
    tri.lineTo(45.5, 42);
    tri.lineTo(2.5, 42);
    tri.closeSubpath();
    p.setPen(QPen(QColor(0, 0, 0, 70), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawPath(tri.translated(1, 1.5));
    QLinearGradient g(0, 3, 0, 42);
    g.setColorAt(0, QColor(255, 236, 110));
    g.setColorAt(1, QColor(236, 170, 0));
    // Round joins keep the stroke within half the pen of each corner, y = 1.5 at the tip and x =
    // 47 at the right. Pointed joins would reach further out at these sharp corners.
    p.setPen(QPen(QColor(150, 90, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(tri);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 30, 10));
    QPainterPath bang;
    bang.moveTo(21, 15);
    bang.lineTo(27, 15);
    bang.lineTo(25.5, 31);
    bang.lineTo(22.5, 31);
    bang.closeSubpath();
    p.drawPath(bang);
    p.drawEllipse(QPointF(24, 36), 2.8, 2.8);
    return img;
}

QImage schliessenDrawing(int s) {
    QImage img = canvas(38, 38, s);
    QPainter p(&img);
    preparePainter(p, s);
    const QRectF r(1.5, 1.5, 34, 34);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(r.translated(0.8, 1));
    shadedBall(p, r, QColor(20, 40, 150));
    p.setPen(QPen(QColor(0, 0, 60), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r);
    QPen pen(Qt::white, 3.6, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    // Both strokes cross at (18.5, 18.5), the centre of the disc.
    p.drawLine(QPointF(12.5, 12.5), QPointF(24.5, 24.5));
    p.drawLine(QPointF(24.5, 12.5), QPointF(12.5, 24.5));
    return img;
}

QImage liegendDrawing(int s) {
    // Turning the 50 x 84 drawing a quarter to the left gives 84 x 50, the size in kPictures, with
    // the nozzle on the left.
    return emitterDrawing(ballColour(2), true, true, s).transformed(QTransform().rotate(-90));
}

// One picture by name at scale s. At scale 1 it is the stored bitmap: laid over what it
// will stand on, its transparent parts in the key colour. At larger scales it is the
// drawing itself, its transparency in the alpha channel.
QImage paintNamed(std::string_view name, int s) {
    // Built on the first call and then shared by all later ones. It stays at scale 1 whatever s
    // is.
    static const QImage background = startBackground();
    // matte: a colour or a picture of the same size.
    auto finish = [s](const QImage& drawing, QRgb key, const auto& matte) {
        // The type of matte selects the flatten overload. Above scale 1 neither key nor matte has
        // any effect, and the drawing keeps its own alpha.
        return s == 1 ? flatten(drawing, key, matte) : drawing;
    };
    const QRgb emitterGround = qRgb(24, 54, 130);
    // Names are compared exactly here, unlike the catalogue's lookups, so they must arrive in
    // lower case.
    if (name == "bunt") return bunt(s);
    // The length is checked before name[2] is read. A fitting name with another last character
    // drops through to the comparisons below and ends in the null image.
    if (name.size() == 3 && name.substr(0, 2) == "ku") {
        const char c = name[2];
        if (c >= '0' && c <= '2')
            return finish(ballDrawing(ballColour(c - '0'), false, s), kMagenta, qRgb(96, 96, 96));
        if (c == '3')
            return finish(ballDrawing(QColor(214, 30, 196), true, s), kMagenta, qRgb(96, 96, 96));
        if (c == 'x')
            return finish(ballDrawing(QColor(150, 150, 150), false, s), kMagenta, qRgb(96, 96, 96));
    }
    // The length of 4 keeps "zorbu" out of this branch; it has its own below.
    if (name.size() == 4 && name.substr(0, 3) == "zor" && name[3] >= '0' && name[3] <= '2')
        return finish(emitterDrawing(ballColour(name[3] - '0'), true, false, s), kMagenta,
                      emitterGround);
    if (name == "zorbu")
        return finish(emitterDrawing(QColor(80, 80, 90), false, false, s), kMagenta, emitterGround);
    if (name == "io") return button(kInfoBlue, Glyph::Info, Face::Up, s);
    if (name == "iu") return button(kInfoBlue, Glyph::Info, Face::Pressed, s);
    if (name == "ig") return button(kInfoBlue, Glyph::Info, Face::Disabled, s);
    if (name == "vo") return button(kListGold, Glyph::List, Face::Up, s);
    if (name == "vu") return button(kListGold, Glyph::List, Face::Pressed, s);
    if (name == "vg") return button(kListGold, Glyph::List, Face::Disabled, s);
    if (name == "lso") return button(kSoundGreen, Glyph::SoundOn, Face::Up, s);
    if (name == "lsu") return button(kSoundGreen, Glyph::SoundOn, Face::Pressed, s);
    if (name == "lgo") return button(kSoundRed, Glyph::SoundOff, Face::Up, s);
    if (name == "lgu") return button(kSoundRed, Glyph::SoundOff, Face::Pressed, s);
    if (name == "mino") return button(kMinBlue, Glyph::Minimise, Face::Up, s);
    if (name == "minu") return button(kMinBlue, Glyph::Minimise, Face::Pressed, s);
    if (name == "auso") return button(kExitRed, Glyph::Exit, Face::Up, s);
    if (name == "ausu") return button(kExitRed, Glyph::Exit, Face::Pressed, s);
    if (name.size() == 4 && name.substr(0, 3) == "str" && name[3] >= '0' && name[3] <= '2')
        return beamPiece(ballColour(name[3] - '0'), s);
    if (name == "brett") return brett(s);
    if (name == "warnung") return finish(warnungDrawing(s), kMagenta, kNoticeGround);
    if (name == "schliessen") return finish(schliessenDrawing(s), kMagenta, kNoticeGround);
    // The larger version is the bare sphere with alpha around it, not the sphere on magenta.
    if (name == "startgrund") return s == 1 ? background : startSphere(s);
    if (name == "startaus")
        return finish(buttonDrawing(40, kExitRed, Glyph::Exit, Face::Up, s), kMagenta,
                      cutOut(background, pictures::kStartAusSpot, 40, 40));
    if (name == "startmin")
        return finish(buttonDrawing(40, kMinBlue, Glyph::Minimise, Face::Up, s), kMagenta,
                      cutOut(background, pictures::kStartMinSpot, 40, 40));
    if (name == "startinfo")
        return finish(buttonDrawing(40, kInfoBlue, Glyph::Info, Face::Up, s), kMagenta,
                      cutOut(background, pictures::kStartInfoSpot, 40, 40));
    if (name == "titelrot" || name == "titelgelb" || name == "titelblau") {
        const int i = name == "titelrot" ? 0 : name == "titelgelb" ? 1 : 2;
        return finish(ballDrawing(ballColour(i), false, s), kMagenta,
                      cutOut(background, pictures::kTitleBallSpot, 31, 31));
    }
    if (name == "liegend")
        return finish(liegendDrawing(s), kMagenta,
                      cutOut(background, pictures::kEmitterSpot, 84, 50));
    if (name.size() == 6 && name.substr(0, 5) == "gruen" && name[5] >= '1' && name[5] <= '3') {
        // The digit also selects the spot, counted from zero: "gruen2" gives d = 2 and the entry
        // at index 1, (150, 355).
        const int d = name[5] - '0';
        return finish(disc(QColor(40, 180, 70), d, 38, s), kMagenta,
                      cutOut(background,
                             pictures::kDifficultySpots[static_cast<std::size_t>(d - 1)], 38, 38));
    }
    if (name.size() == 5 && name.substr(0, 4) == "rosa" && name[4] >= '1' && name[4] <= '3') {
        // The pink marker is blended into the same cut-out as the green disc of that number,
        // because it takes the disc's place.
        const int d = name[4] - '0';
        return finish(disc(QColor(240, 90, 190), d, 38, s), kMagenta,
                      cutOut(background,
                             pictures::kDifficultySpots[static_cast<std::size_t>(d - 1)], 38, 38));
    }
    if (name == "glow")
        return finish(glowDrawing(s), kMagenta, cutOut(background, pictures::kGlowSpot, 92, 89));
    if (name == "weiter") {
        // It stands on the glow when that is shown; blend its edge into glow and ground.
        QImage m = cutOut(background, pictures::kWeiterSpot, 55, 55);
        QPainter p(&m);
        // The glow's corner lies 17 left of and 18 above this cut-out (290 - 307, 389 - 407). The
        // painter clips what hangs over, so just the part behind the disc is added.
        p.drawImage(pictures::kGlowSpot.x - pictures::kWeiterSpot.x,
                    pictures::kGlowSpot.y - pictures::kWeiterSpot.y, glowDrawing(1));
        p.end();
        return finish(weiterDrawing(s), kMagenta, m);
    }
    // An unknown name gives a null image, which the caller can tell by isNull().
    return {};
}

}  // namespace

QImage picture(std::string_view name) {
    return paintNamed(name, 1);
}

QImage pictureDoubleSize(std::string_view name) {
    QImage b = paintNamed(name, 2);
    // Drawings arrive premultiplied and leave with straight alpha. The opaque pictures, such as
    // "bunt" and "brett", have other formats and pass through untouched, as does a null image.
    if (b.format() == QImage::Format_ARGB32_Premultiplied)
        b = b.convertToFormat(QImage::Format_ARGB32);
    return b;
}

QImage pointer(std::string_view name, int s) {
    QImage img = canvas(32, 32, s);
    QPainter p(&img);
    preparePainter(p, s);
    if (name == "hand") {
        // Pointing hand, fingertip at (11, 1).
        QPainterPath hand;
        // The curve peaks at y = 1.75, and half the 1.3-wide pen adds to that, so the tip touches
        // the hot spot (11, 1) given in kCursors. A new shape has to keep this point.
        hand.moveTo(9, 3);
        hand.quadTo(11, 0.5, 13, 3);
        hand.lineTo(13, 11);
        hand.quadTo(15, 9.5, 17, 11.5);
        hand.quadTo(19, 10, 21, 12.5);
        hand.quadTo(23.5, 11.5, 24.5, 14);
        hand.lineTo(24.5, 21);
        hand.quadTo(24, 26, 21, 28.5);
        hand.lineTo(11.5, 28.5);
        hand.quadTo(8, 25, 4.5, 19);
        hand.quadTo(3.5, 16.5, 5.5, 16);
        hand.quadTo(7.5, 16, 9, 18.5);
        hand.lineTo(9, 3);
        hand.closeSubpath();
        p.setPen(QPen(Qt::black, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::white);
        p.drawPath(hand);
        p.setPen(QPen(QColor(90, 90, 90), 1));
        for (double x : {17.0, 21.0})
            p.drawLine(QPointF(x, 13), QPointF(x, 18));
        p.drawLine(QPointF(13, 12), QPointF(13, 18));
        return img;
    }
    // Tested before the arrow is drawn, so an unknown name gives a null image and not a blank
    // pointer.
    if (name != "black" && name != "blue") return {};
    // Arrow with its tip at (0, 7).
    QPainterPath arrow;
    // (0.5, 7.5) is the middle of pixel (0, 7), the hot spot both arrows have in kCursors.
    arrow.moveTo(0.5, 7.5);
    arrow.lineTo(0.5, 24.5);
    arrow.lineTo(5, 20);
    arrow.lineTo(8.5, 27.5);
    arrow.lineTo(11.5, 26);
    arrow.lineTo(8, 19);
    arrow.lineTo(14, 19);
    arrow.closeSubpath();
    // The two arrows share one outline and differ just in the gradient.
    const bool blue = name == "blue";
    QLinearGradient g(0, 7, 10, 26);
    g.setColorAt(0, blue ? QColor(110, 170, 255) : QColor(80, 80, 90));
    g.setColorAt(1, blue ? QColor(10, 50, 170) : QColor(0, 0, 0));
    p.setPen(QPen(Qt::white, 1.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(g);
    p.drawPath(arrow);
    return img;
}

std::vector<QImage> hourglass(int s) {
    // A ring of eight dots around (15, 16); the bright head runs round once per cycle.
    std::vector<QImage> frames;
    // Eight frames, matching kAnimatedCursorFrames; their order in the vector is the order of the
    // movement.
    for (int f = 0; f < 8; ++f) {
        QImage img = canvas(32, 32, s);
        QPainter p(&img);
        preparePainter(p, s);
        for (int i = 0; i < 8; ++i) {
            // Dot 0 stands at the top and the others follow clockwise in steps of 45 degrees, as y
            // grows downwards. The centre (15.5, 16.5) is the middle of the hot-spot pixel.
            const double a = (i * 45 - 90) * std::numbers::pi / 180;
            const QPointF c(15.5 + 10 * std::cos(a), 16.5 + 10 * std::sin(a));
            // Counts how many steps ago the head passed this dot: frame 2, dot 7 gives (2 - 7 + 8)
            // % 8 = 3. Adding 8 avoids a negative remainder, and the cycle closes without a jump
            // from frame 7 to 0.
            const int age = (f - i + 8) % 8;  // 0: the head
            // Older dots shrink from 4.2 to 1.75, and the next line also fades and darkens them,
            // which forms the tail.
            const double r = 4.2 - age * 0.35;
            const QColor col = QColor::fromHsv(210, 200 - age * 15, 255 - age * 18);
            p.setPen(QPen(QColor(0, 0, 40), 0.9));
            shadedBall(p, QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), col);
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r));
        }
        frames.push_back(img);
    }
    return frames;
}

QImage icon(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    // Called without a scale, as the line below sets its own: paintIcon works on a 64-unit grid,
    // so size 256 needs a factor of 4.
    preparePainter(p);
    p.scale(size / 64.0, size / 64.0);
    paintIcon(p);
    return img;
}

// Draws in whatever transform the painter already has and sets no render hints; the caller
// provides both. The pen and brush are left changed.
void paintIcon(QPainter& p) {
    QLinearGradient g(0, 0, 64, 64);
    g.setColorAt(0, QColor(40, 90, 200));
    g.setColorAt(1, QColor(8, 20, 90));
    p.setPen(QPen(QColor(4, 10, 50), 1.5));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    // A beam from below into the three balls.
    QLinearGradient beam(28, 0, 36, 0);
    beam.setColorAt(0, QColor(255, 255, 255, 0));
    beam.setColorAt(0.5, QColor(255, 255, 255, 220));
    beam.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(beam);
    // Must come before the balls: the lower one, from y 30 to 56, covers most of the beam, and its
    // foot down to y = 60 stays visible.
    p.drawRect(QRectF(28, 34, 8, 26));
    shadedBall(p, QRectF(6, 8, 26, 26), ballColour(0));
    shadedBall(p, QRectF(32, 8, 26, 26), ballColour(1));
    shadedBall(p, QRectF(19, 30, 26, 26), ballColour(2));
}

}  // namespace zorbu::assets::art
