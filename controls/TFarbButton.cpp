// The gradient text button: its caption, colours, gradient and clicks.
#include "controls/TFarbButton.h"

#include "controls/KeyColour.h"
#include "controls/ScreenDensity.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace zorbu::controls {

namespace {

// Only values above 0xFFFFF0 change: 0xFFFFFF becomes 0xFFFFF0, while 0xFFFF00 stays as it is.
// Text and shadow colours go through here, because pure white would be left out of the painted
// face.
Colour cutBrightest(Colour c) {
    return std::min(c, TFarbButton::kBrightest);
}

// Removes blanks, control characters and line breaks at both ends.
QString trimText(const QString& s) {
    // The two scans meet at begin == end for a text of blanks only, so the result is then empty.
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && s.at(end - 1).unicode() <= 0x20)
        --end;
    return s.mid(begin, end - begin);
}

// Splits text into lines at CR LF, LF or CR; an empty text has no lines.
QStringList splitLines(const QString& text) {
    QStringList lines;
    if (text.isEmpty()) return lines;
    QString current;
    // CR LF counts as one break: "a\r\nb" gives two lines, "a\n\nb" three with an empty one
    // between. A break at the very end leaves an empty last line, which setschrift avoids by
    // trimming first.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            lines.push_back(current);
            current.clear();
            if (ch == QLatin1Char('\r') && i + 1 < text.size() &&
                text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            current.push_back(ch);
        }
    }
    lines.push_back(current);
    return lines;
}

}  // namespace

// The parent must show at the corners, so Qt is told not to fill a background. makefarbe is called
// directly, since setfarbe would also repaint and emit OnColourChange.
TFarbButton::TFarbButton(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground, true);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(20, 15);
    resize(75, 25);
    makefarbe(16751001);
    // The font colour is known from the start, so an enable before the first paint restores it.
    FFontC = cutBrightest(FFontColor);
}

TFarbButton::~TFarbButton() = default;

// --- shades --------------------------------------------------------------------------------

void TFarbButton::makefarbe(controls::Colour c) {
    // Derives the light and dark shades from the base colour, then picks which one is on top. With
    // the gradient, a channel of 100 gives 196 and 4; 200 gives 255 (capped) and 104. Without it
    // both shades equal the base.
    FFarbe = c;
    Fr = redOf(c);
    Fg = greenOf(c);
    Fb = blueOf(c);
    if (FVerlauf) {
        Frh = std::min(Fr + 96, 255);
        Fgh = std::min(Fg + 96, 255);
        Fbh = std::min(Fb + 96, 255);
        Frd = std::max(Fr - 96, 0);
        Fgd = std::max(Fg - 96, 0);
        Fbd = std::max(Fb - 96, 0);
        // Keeps the top of a light face off the transparent white.
        Frh = std::min(Frh, 240);
    } else {
        Frh = Frd = Fr;
        Fgh = Fgd = Fg;
        Fbh = Fbd = Fb;
    }
    // A latched button keeps its inverted shades when the colour or gradient changes; obenhell
    // handles the disabled case itself.
    if (FRast && Fenabled)
        untenhell();
    else
        obenhell();
}

// Raised look: light on top, dark below, text unshifted. Callers need not test for a disabled
// button, as it is diverted to the disabled shades here.
void TFarbButton::obenhell() {
    Foffs = 0;
    if (!Fenabled) {
        ifnotenabled();
        return;
    }
    Fro = Frh, Fgo = Fgh, Fbo = Fbh;
    Fru = Frd, Fgu = Fgd, Fbu = Fbd;
}

// Pressed look: the same shades swapped, and the text offset set to one pixel, which composeFace
// applies only while FMove is on.
void TFarbButton::untenhell() {
    Foffs = 1;
    Fro = Frd, Fgo = Fgd, Fbo = Fbd;
    Fru = Frh, Fgu = Fgh, Fbu = Fbh;
}

// Overwrites only the shades in force. FFarbe and the derived light and dark shades stay
// untouched, so enabling the button can restore its colour without recomputing.
void TFarbButton::ifnotenabled() {
    if (FVerlauf) {
        Fro = 240, Fgo = 255, Fbo = 255;
        Fru = Fgu = Fbu = 16;
    } else {
        Fro = Fgo = Fbo = 153;
        Fru = Fgu = Fbu = 153;
    }
}

// A latched button stays down on release. press has already toggled FRast, so the press that
// undoes a latch arrives here with FRast false and raises the face.
void TFarbButton::maushoch() {
    if (FRast && Fenabled) return;
    obenhell();
    repaint();
}

// --- property writers ----------------------------------------------------------------------

void TFarbButton::setfarbe(controls::Colour c) {
    // A disabled button ignores the new colour altogether; it is not kept for later. The
    // conversion comes before the comparison so that RGB is compared with RGB.
    if (!Fenabled) return;
    c = colorToRGB(c);
    if (c == FFarbe) return;
    makefarbe(c);
    repaint();
    emit OnColourChange();
}

void TFarbButton::setschatten(controls::Colour c) {
    if (!Fenabled) return;
    c = cutBrightest(colorToRGB(c));
    if (c == FSchatten) return;
    // FSchatten is the lasting setting, FFontS the shadow now in force. Disabling replaces only
    // FFontS, and enabling copies FSchatten back.
    FSchatten = c;
    FFontS = c;
    update();
}

void TFarbButton::setschrift(const QStringList& lines) {
    // The comparison uses the lines after trimming and splitting, so a new list that comes out the
    // same announces no name change. One entry " A\r\nB " becomes the two lines "A" and "B".
    const QStringList before = FSchrift;
    FSchrift = splitLines(trimText(lines.join(QLatin1Char('\n'))));
    update();
    if (FSchrift != before) tellNameChanged(this);
}

void TFarbButton::setWords(const QString& text) {
    setschrift(QStringList{text});
}

void TFarbButton::setoffsl(int i) {
    // INT_MIN has no positive counterpart in an int, so it is mapped to INT_MAX before std::abs
    // could overflow.
    i = i == INT_MIN ? INT_MAX : std::abs(i);
    if (i == Foffsl) return;
    Foffsl = i;
    // An offset of 10000 or more means centred, a smaller one is a distance in pixels: -12 is
    // stored as 12 and aligns left. The flag must follow the offset, because qtTextFlags reads
    // only the flag.
    FAlign = i >= 10000 ? (FAlign | kCenter) : (FAlign & ~kCenter);
    update();
}

void TFarbButton::setoffst(int i) {
    i = i == INT_MIN ? INT_MAX : std::abs(i);
    if (i == Foffst) return;
    Foffst = i;
    // Same convention as the left offset, but the flag takes effect only while the text is a
    // single line.
    FAlign = i >= 10000 ? (FAlign | kVCenter) : (FAlign & ~kVCenter);
    update();
}

void TFarbButton::setdoppel(bool b) {
    if (b == FDoppel) return;
    FDoppel = b;
    update();
}

void TFarbButton::setverlauf(bool b) {
    if (b == FVerlauf) return;
    FVerlauf = b;
    // The base colour is unchanged; this recomputes the shades for the new mode and keeps a
    // latched look.
    makefarbe(FFarbe);
    repaint();
}

void TFarbButton::setAccel(bool b) {
    if (b == FAccel) return;
    FAccel = b;
    FAlign = b ? (FAlign & ~kNoPrefix) : (FAlign | kNoPrefix);
    update();
}

void TFarbButton::setlock(bool b) {
    if (b == FLck) return;
    FLck = b;
    if (b) return;
    // A button held at this moment is raised at once. If it is latched too, maushoch returns
    // without effect, and the block below does the raising.
    if (Fdown) {
        Fdown = false;
        maushoch();
    }
    // Without Lock no press could undo a latch, so leaving the mode releases it as well.
    if (FRast) {
        FRast = false;
        obenhell();
        repaint();
    }
}

void TFarbButton::setmove(bool b) {
    if (b == FMove) return;
    FMove = b;
    if (Fdown) update();
}

void TFarbButton::setFontColor(controls::Colour c) {
    FFontColor = colorToRGB(c);
    // Remembered at once, so that enabling the button brings back the latest colour asked for.
    FFontC = cutBrightest(FFontColor);
    update();
}

// --- enabled state -------------------------------------------------------------------------

void TFarbButton::applyEnabled(bool value) {
    // Must be set before the shades are chosen, since obenhell reads it. FRast is left alone on
    // disabling, so a latched button comes back latched.
    Fenabled = value;
    if (value) {
        FFontColor = FFontC;
        FFontS = FSchatten;
        if (FRast)
            untenhell();
        else
            obenhell();
    } else {
        Foffs = 0;
        ifnotenabled();
        FFontColor = kBlack;
        FFontS = kDisabledShadow;
    }
    update();
}

// Fenabled mirrors Qt's own enabled state, which can also change through a parent; comparing the
// two skips events that change nothing.
void TFarbButton::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Qt tells screen readers of an enabled change itself.
    if (event->type() == QEvent::EnabledChange && isEnabled() != Fenabled)
        applyEnabled(isEnabled());
    else if (event->type() == QEvent::FontChange)
        update();
}

// --- painting ------------------------------------------------------------------------------

Colour TFarbButton::gradientRow(controls::Colour top, controls::Colour bottom, int y1, int y2,
                                int y) {
    // Also keeps the division below from dividing by zero.
    if (y2 <= y1) return top;
    // Works in 1/256 steps. From 200 to 100 over rows 2 to 10, row 5 gives 51200 - 25600 * 3 / 8 =
    // 41600, and 41600 >> 8 is 162. The end row y2 is exclusive, so the last row, 9, gives 112 and
    // not 100.
    const auto channel = [&](int c0, int c1) {
        const int v0 = c0 << 8;
        const int v1 = c1 << 8;
        const int v = v0 + (v1 - v0) * (y - y1) / (y2 - y1);
        return v >> 8;
    };
    return rgbColour(channel(redOf(top), redOf(bottom)), channel(greenOf(top), greenOf(bottom)),
                     channel(blueOf(top), blueOf(bottom)));
}

// Fills the half-open area x1..x2, y1..y2. Pixels are written straight into the scan lines as
// QRgb, so the image must have a 32-bit format and no painter should be active on it.
void TFarbButton::Verlauf(QImage& img, int x1, int y1, int x2, int y2) const {
    const controls::Colour top = rgbColour(Fro, Fgo, Fbo);
    const controls::Colour bottom = rgbColour(Fru, Fgu, Fbu);
    // Logical coordinates; the rows are filled in the face's own pixels.
    const qreal d = img.devicePixelRatio();
    // At a ratio of 1.5, a left edge of 2 becomes pixel 3 and a bottom edge of 24 becomes 36.
    if (d != 1) {
        x1 = qRound(x1 * d);
        y1 = qRound(y1 * d);
        x2 = qRound(x2 * d);
        y2 = qRound(y2 * d);
    }
    const int left = std::max(x1, 0);
    const int right = std::min(x2, img.width());
    // Only the loop is clipped to the image. gradientRow still gets the unclipped y1 and y2, so
    // clipping does not shift the shades.
    for (int y = std::max(y1, 0); y < std::min(y2, img.height()); ++y) {
        const controls::Colour c = gradientRow(top, bottom, y1, y2, y);
        const QRgb px = qRgb(redOf(c), greenOf(c), blueOf(c));
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = left; x < right; ++x)
            line[x] = px;
    }
}

// Runs at each paint because the list returned by Words() can be edited without a setter.
// kWordBreak may remain set after going back to one line; qtTextFlags ignores it there.
void TFarbButton::mehrzeilig() {
    if (FSchrift.size() < 2) {
        FAlign |= kSingleLine;
    } else {
        FAlign &= ~kSingleLine;
        FAlign |= kWordBreak;
    }
}

int TFarbButton::qtTextFlags() const {
    int f = Qt::TextDontClip;
    f |= (FAlign & kCenter) ? Qt::AlignHCenter : Qt::AlignLeft;
    if (FAlign & kSingleLine) {
        f |= Qt::TextSingleLine;
        // Vertical centring applies to a single line only.
        f |= (FAlign & kVCenter) ? Qt::AlignVCenter : Qt::AlignTop;
    } else {
        if (FAlign & kWordBreak) f |= Qt::TextWordWrap;
        f |= Qt::AlignTop;
    }
    // kNoPrefix has the opposite sense to Qt's flag: when it is clear, an ampersand marks the
    // accelerator.
    if ((FAlign & kNoPrefix) == 0) f |= Qt::TextShowMnemonic;
    return f;
}

QImage TFarbButton::composeFace() {
    const int w = width();
    const int h = height();
    const int i1 = Foffsl < 10000 ? Foffsl : 0;
    const int i2 = Foffst < 10000 ? Foffst : 0;
    const controls::Colour fontColour = cutBrightest(colorToRGB(FFontColor));
    // Recorded only while enabled, so the black set by applyEnabled never replaces the colour to
    // be restored.
    if (Fenabled) FFontC = fontColour;

    // Composed at the screen's pixel density, so face and text stay sharp on every screen.
    FBitmap = canvas(QSize(w, h), pixelRatio(*this), QImage::Format_RGB32);
    // Pixels that nothing covers stay white, the colour paintEvent leaves out.
    FBitmap.fill(Qt::white);
    QRect rec(0, 0, w, h);
    // The shift moves the text rectangle only; the face stays in place.
    if (FMove) rec.translate(Foffs, Foffs);

    // Rounded face: black outline with 5 x 5 corners, inside in the brush colour.
    const bool blackRing = !FVerlauf && (Fdown || FRast) && Fenabled;
    const QColor brush = blackRing ? QColor(Qt::black) : toQColor(kBrightest);
    {
        // This painter's scope ends before Verlauf writes to the same bitmap directly.
        QPainter p(&FBitmap);
        // Smaller sizes would give the edges zero or negative lengths.
        if (w >= 5 && h >= 5) {
            p.fillRect(QRect(1, 1, w - 2, h - 2), brush);
            p.fillRect(QRect(2, 0, w - 4, 1), Qt::black);
            p.fillRect(QRect(2, h - 1, w - 4, 1), Qt::black);
            p.fillRect(QRect(0, 2, 1, h - 4), Qt::black);
            p.fillRect(QRect(w - 1, 2, 1, h - 4), Qt::black);
            for (const QPoint& corner :
                 {QPoint(1, 1), QPoint(w - 2, 1), QPoint(1, h - 2), QPoint(w - 2, h - 2)})
                p.fillRect(QRect(corner, QSize(1, 1)), Qt::black);
        }
    }
    // Leaves the outline and the inner ring at the left, top and right. On a 75 x 25 button it
    // covers columns 2 to 72 and rows 2 to 23.
    Verlauf(FBitmap, 2, 2, w - 2, h - 1);

    mehrzeilig();
    const QString text = trimText(FSchrift.join(QLatin1Char('\n')));
    QPainter p(&FBitmap);
    p.setFont(font());
    const int flags = qtTextFlags();
    if (FDoppel) {
        // The shadow goes first, one pixel right and down, so that the caption drawn at its true
        // place covers it.
        rec.translate(i1 + 1, i2 + 1);
        p.setPen(toQColor(FFontS));
        p.drawText(rec, flags, text);
        rec.translate(-1, -1);
    } else {
        rec.translate(i1, i2);
    }
    p.setPen(Fenabled ? toQColor(fontColour) : QColor(Qt::black));
    p.drawText(rec, flags, text);

    if (Frect && Fdrin && Fenabled) {
        QPen pen(toQColor(Fcol));
        pen.setWidth(2);
        p.setPen(pen);
        p.drawLine(2, 2, 2, h - 3);
        p.drawLine(2, h - 2, w - 3, h - 2);
        p.drawLine(w - 2, 2, w - 2, h - 3);
        p.drawLine(1, 2, w - 3, 2);
    }
    return FBitmap;
}

void TFarbButton::paintEvent(QPaintEvent* /*event*/) {
    // The bottom-left pixel lies outside the rounded corner; its colour is left out.
    QPainter p(this);
    drawPicture(p, QPointF(0, 0), keyedOutBottomLeft(composeFace()));
}

// --- mouse and accelerator -----------------------------------------------------------------

void TFarbButton::press(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos) {
    Fdown = true;
    // With Lock on, the first press latches and the second unlatches. Both look pressed until
    // release, where maushoch reads the new FRast.
    if (FLck) FRast = !FRast;
    untenhell();
    repaint();
    emit OnMouseDown(button, shift, pos.x(), pos.y());
}

void TFarbButton::release(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos) {
    // A click is a primary press released over the button; it comes before the release.
    if (button == Qt::LeftButton && rect().contains(pos)) Click();
    // Cleared after Click, so held() is still true inside an OnClick handler.
    Fdown = false;
    maushoch();
    emit OnMouseUp(button, shift, pos.x(), pos.y());
}

void TFarbButton::click() {
    if (!Fenabled || !isEnabled()) return;
    // The middle lies inside the button, so release accepts it as a click. The latch toggles just
    // as with the mouse.
    const QPoint middle(width() / 2, height() / 2);
    press(Qt::LeftButton, Qt::NoModifier, middle);
    release(Qt::LeftButton, Qt::NoModifier, middle);
}

QString TFarbButton::partName() const {
    const QString text = FSchrift.join(QLatin1Char(' '));
    return FAccel ? withoutAccelMarker(text) : text;
}

void TFarbButton::mousePressEvent(QMouseEvent* event) {
    press(event->button(), event->modifiers(), event->position().toPoint());
    event->accept();
}

void TFarbButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // A fast second click is an ordinary press.
    mousePressEvent(event);
}

void TFarbButton::mouseReleaseEvent(QMouseEvent* event) {
    release(event->button(), event->modifiers(), event->position().toPoint());
    event->accept();
}

void TFarbButton::Click() {
    // Raises the face before the handler runs, so a slow handler does not leave an unlatched
    // button looking pressed.
    maushoch();
    emit OnClick();
}

void TFarbButton::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    Fdrin = true;
    repaint();
    emit OnMouseEnter();
}

void TFarbButton::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    Fdrin = false;
    repaint();
    emit OnMouseLeave();
}

bool TFarbButton::dialogChar(QChar c) {
    // Only the first line is searched for an accelerator. The key goes straight to Click, so it
    // neither toggles the latch nor emits the mouse signals, and it counts as handled even if the
    // handler throws.
    if (!Fenabled || FSchrift.isEmpty() || !FAccel) return false;
    if (!matchesAccelerator(FSchrift.front(), c)) return false;
    try {
        Click();
    } catch (...) {
        // A failing click handler must not take the key handling of the window down with it.
    }
    return true;
}

}  // namespace zorbu::controls
