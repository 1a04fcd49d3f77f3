// The picture button: its pictures per state, hover, press and click.
#include "controls/TPictBtn.h"

#include "controls/KeyColour.h"
#include "controls/ScreenDensity.h"

#include <QEnterEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace zorbu::controls {

TPictBtn::TPictBtn(QWidget* parent) : QWidget(parent) {
    // Hover follows every pointer move, not only moves with a button held.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    resize(70, 20);
    Resize();
}

TPictBtn::~TPictBtn() = default;

// --- pictures and layout -------------------------------------------------------------------

void TPictBtn::setBo(const QImage& b) {
    FBo = b;
    Resize();
}

void TPictBtn::setBu(const QImage& b) {
    FBu = b;
    Resize();
}

void TPictBtn::setBy(const QImage& b) {
    FBy = b;
    Resize();
}

void TPictBtn::setBao(const QImage& b) {
    FBao = b;
    Resize();
}

void TPictBtn::setFzz(bool b) {
    if (b == Fzz) return;
    Fzz = b;
    Resize();
}

void TPictBtn::setGlyph(TPicts g) {
    if (g == FGlyph) return;
    FGlyph = g;
    FG = g == pbOne ? 1 : g == pbAll ? 3 : 2;
    Resize();
}

const QImage* TPictBtn::reference() const {
    if (Fzz && !FBao.isNull()) return &FBao;
    if (!FBo.isNull()) return &FBo;
    if (!FBu.isNull()) return &FBu;
    return nullptr;
}

bool TPictBtn::hasPressPicture() const {
    return !FBo.isNull() || !FBu.isNull() || !FBao.isNull();
}

// The reference picture's pixel under a point in button coordinates (the picture may have
// more pixels than it measures, for a screen of high density).
static QPoint imagePoint(const QImage& image, int x, int y) {
    const qreal d = image.devicePixelRatio();
    if (d == 1) return {x, y};
    return {static_cast<int>(x * d), static_cast<int>(y * d)};
}

Colour TPictBtn::testen(int x, int y) const {
    const QImage* ref = reference();
    if (ref == nullptr) return kWhite;
    const QPoint p = imagePoint(*ref, x, y);
    if (!ref->valid(p)) return kInvalidColour;
    return fromQRgb(ref->pixel(p));
}

bool TPictBtn::isSeeThrough(int x, int y) const {
    const QImage* ref = reference();
    if (ref == nullptr || !ref->hasAlphaChannel()) return testen(x, y) == FTc;
    // A picture with an alpha channel is transparent where it is (almost) clear, as the key
    // colour stands where a picture without one is.
    const QPoint p = imagePoint(*ref, x, y);
    return ref->valid(p) && qAlpha(ref->pixel(p)) < 24;
}

bool TPictBtn::TestFTc(int x, int y) const {
    return !(FTrans && isSeeThrough(x, y));
}

void TPictBtn::setFTc(Colour c) {
    FTc = colorToRGB(c);
}

void TPictBtn::Resize() {
    // Fixing the size below sends a resize of its own; one pass is enough.
    if (FInResize) return;
    FInResize = true;
    if (const QImage* ref = reference()) {
        // The pictures dictate the size: one frame of the strip, in logical pixels.
        const QSize g = logicalSize(*ref);
        setFixedSize(g.width() / FG, g.height());
        setFTc(testen(0, 0));
    } else {
        setMinimumSize(20, 10);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (width() < 20 || height() < 10) resize(std::max(width(), 20), std::max(height(), 10));
        setFTc(kWhite);
    }
    kalkulate();
    setleft();
    FInResize = false;
}

void TPictBtn::setleft() {
    const int w = std::abs(width());
    int frame = 0;
    if (!isEnabled()) {
        frame = (FGlyph == pbNotEnabled) ? 1 : (FGlyph == pbAll) ? 2 : 0;
    } else if (FDrin && (FGlyph == pbOver || FGlyph == pbAll)) {
        frame = 1;
    }
    Fleft = frame * w;
    update();
}

void TPictBtn::kalkulate() {
    Fp = static_cast<int>(FCaption.indexOf(QLatin1Char('&'))) + 1;
    QString s = FCaption;
    if (FAccel) {
        if (FCaption == QLatin1String("&")) {
            // A lone ampersand would underline nothing; it becomes "& " and is laid out anew.
            setCaption(QStringLiteral("& "));
            return;
        }
        if (Fp != 0) s.remove(Fp - 1, 1);
    }
    // Without a caption there is nothing to place, and the font need not be loaded to
    // measure it (the notices' buttons would load the desktop's default face for nothing).
    const QFontMetrics fm(font());
    const int cx = FCaption.isEmpty() ? 0 : fm.horizontalAdvance(s);
    const int cy = FCaption.isEmpty() ? 0 : fm.height();
    const int w = std::abs(width());
    const int left = FCaptLeft < -cx ? (w - cx) / 2 : FCaptLeft;
    const int top = FCaptTop < -cy ? (height() - cy) / 2 : FCaptTop;
    FTs = QSize(left, top);
    FRect = QRect(left, top, w, height());
    update();
}

// --- property writers ----------------------------------------------------------------------

void TPictBtn::setTrans(bool b) {
    if (b == FTrans) return;
    FTrans = b;
    setAttribute(Qt::WA_OpaquePaintEvent, !b);
    update();
}

void TPictBtn::setRast(bool b) {
    if (b == FRast) return;
    FRast = b;
    if (!b) {
        // Leaving toggle mode ends any group membership and raises the button.
        FGrup = 0;
        FZ = false;
        FDown = false;
    }
    update();
}

void TPictBtn::setGrup(std::uint8_t b) {
    if (b == FGrup) return;
    FGrup = b;
    FRast = b > 0;
    if (FDown) prf();
}

void TPictBtn::NoMaus(bool b) {
    FF = false;
    changeDown(b);
}

void TPictBtn::setcaptLeft(int i) {
    if (i == FCaptLeft) return;
    FCaptLeft = i;
    kalkulate();
}

void TPictBtn::setcaptTop(int i) {
    if (i == FCaptTop) return;
    FCaptTop = i;
    kalkulate();
}

void TPictBtn::setAccel(bool b) {
    if (b == FAccel) return;
    FAccel = b;
    Flags = b ? 0x20 : 0x820;
    kalkulate();
}

void TPictBtn::setNot(Colour c) {
    c = colorToRGB(c);
    if (c == FNot) return;
    FNot = c;
    if (!isEnabled()) update();
}

void TPictBtn::setCaption(const QString& text) {
    FCaption = text;
    kalkulate();
    tellNameChanged(this);
}

void TPictBtn::setColor(Colour c) {
    FColor = colorToRGB(c);
    FColorSet = true;
    update();
}

Colour TPictBtn::Color() const {
    if (FColorSet) return FColor;
    const QWidget* source = parentWidget() != nullptr ? parentWidget() : this;
    return fromQColor(source->palette().color(source->backgroundRole()));
}

void TPictBtn::setFontColor(Colour c) {
    FFontColor = colorToRGB(c);
    update();
}

// --- down state and groups -----------------------------------------------------------------

void TPictBtn::builddown(bool b) {
    FDown = b;
    if (FRast) FZ = b && FF;
    repaint();
}

void TPictBtn::changeDown(bool b) {
    if (b == FDown) return;
    builddown(b);
    if (b && FGrup > 0) prf();
}

void TPictBtn::makedown(bool b) {
    FF = false;
    if (b != FDown) builddown(b);
}

void TPictBtn::prf() {
    // The group is the set of sibling picture buttons with the same number; a button without
    // a parent has no siblings to raise.
    if (FGrup == 0 || parentWidget() == nullptr) return;
    const auto siblings = parentWidget()->findChildren<TPictBtn*>(Qt::FindDirectChildrenOnly);
    for (TPictBtn* other : siblings) {
        if (other != this && other->FGrup == FGrup) other->makedown(false);
    }
}

// --- hover and focus -----------------------------------------------------------------------

void TPictBtn::setzen(bool b) {
    FDrin = b;
    setleft();
}

void TPictBtn::XEnter(int x, int y) {
    if (!isEnabled()) return;
    // One pixel beyond the right and bottom edges still counts as inside.
    const bool inside = x >= 0 && x <= std::abs(width()) && y >= 0 && y <= height();
    if (!inside) {
        if (FDrin) setzen(false);
    } else if (!hasPressPicture()) {
        if (!FDrin) setzen(true);
        return;
    } else {
        const bool over = !isSeeThrough(x, y) || !FTrans;
        if (over != FDrin) setzen(over);
    }
    if (FDrin) Resize();
}

void TPictBtn::XExit() {
    if (!FDrin) return;
    FDrin = false;
    setleft();
}

void TPictBtn::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    emit OnMouseEnter();
}

void TPictBtn::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    emit OnMouseLeave();
    // A focused button keeps its hover look when the pointer leaves.
    if (!Fgrafted) XExit();
}

void TPictBtn::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The window regaining activation gives back the focus its control kept.
    if (event->reason() == Qt::ActiveWindowFocusReason && Fgrafted) return;
    Fgrafted = true;
    // Focus taken by a press looks at the pressed point, so that the click on a transparent
    // button is not lost to the transparent corner; other focus looks at (0, 0).
    if (event->reason() == Qt::MouseFocusReason)
        XEnter(FPressPoint.x(), FPressPoint.y());
    else
        XEnter(0, 0);
}

void TPictBtn::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // The window losing activation is no focus change between its controls.
    if (event->reason() == Qt::ActiveWindowFocusReason) return;
    Fgrafted = false;
    XExit();
}

// --- mouse ---------------------------------------------------------------------------------

void TPictBtn::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
    const bool accepted = button == Qt::LeftButton && TestFTc(x, y) && isEnabled();
    // Transparent points are not part of a picture button; one without pictures takes any press.
    if (!accepted && hasPressPicture()) return;
    FF = true;
    changeDown(true);
    repaint();
    emit OnMouseDown(button, shift, x, y);
    FPressPoint = QPoint(x, y);
    setFocus(Qt::MouseFocusReason);
}

void TPictBtn::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
    const bool accepted = button == Qt::LeftButton && (FDrin || !FRast) && FDown && isEnabled() &&
                          TestFTc(x, y) && (FGrup == 0 || FDesp);
    if (!accepted && hasPressPicture()) return;
    FF = true;
    changeDown(FZ);
    if (FRast) FZ = !FZ;
    repaint();
    // OnClick only when released over a solid point of the button.
    FYes = FDrin;
    Fgrafted = true;
    Click();
    emit OnMouseUp(button, shift, x, y);
}

void TPictBtn::Click() {
    const bool fire = FYes;
    FYes = false;
    if (fire) emit OnClick();
}

void TPictBtn::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    MouseDown(event->button(), event->modifiers(), p.x(), p.y());
    event->accept();
}

void TPictBtn::mouseDoubleClickEvent(QMouseEvent* event) {
    // A fast second click is an ordinary press.
    mousePressEvent(event);
}

void TPictBtn::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    MouseUp(event->button(), event->modifiers(), p.x(), p.y());
    event->accept();
}

void TPictBtn::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    XEnter(p.x(), p.y());
    event->accept();
}

bool TPictBtn::dialogChar(QChar c) {
    if (!isEnabled() || !FAccel || Fp == 0) return false;
    if (!matchesAccelerator(FCaption, c)) return false;
    try {
        setFocus(Qt::ShortcutFocusReason);
        FYes = true;
        Click();
    } catch (...) {
        // A failing click handler must not take the key handling of the window down with it.
    }
    return true;
}

// --- keyboard and assistive technology ----------------------------------------------------

void TPictBtn::click() {
    if (!isEnabled()) return;
    // The centre, or else the first solid point row by row: a transparent corner is not
    // part of the button.
    QPoint p(width() / 2, height() / 2);
    for (int y = 0; y < height() && !TestFTc(p.x(), p.y()); ++y)
        for (int x = 0; x < width(); ++x)
            if (TestFTc(x, y)) {
                p = QPoint(x, y);
                break;
            }
    // The pointer stands over the point for a click made with it.
    XEnter(p.x(), p.y());
    MouseDown(Qt::LeftButton, Qt::NoModifier, p.x(), p.y());
    MouseUp(Qt::LeftButton, Qt::NoModifier, p.x(), p.y());
}

void TPictBtn::setSwitchState(std::function<bool()> on) {
    switchState_ = std::move(on);
}

QAccessible::Role TPictBtn::partRole() const {
    if (switchState_) return QAccessible::CheckBox;
    if (FRast) return FGrup > 0 ? QAccessible::RadioButton : QAccessible::CheckBox;
    return QAccessible::PushButton;
}

QString TPictBtn::partName() const {
    if (!FCaption.isEmpty()) return FAccel ? withoutAccelMarker(FCaption) : FCaption;
    return toolTip();
}

void TPictBtn::addPartStates(QAccessible::State& state) const {
    if (switchState_) {
        state.checkable = true;
        state.checked = switchState_();
    } else if (FRast) {
        state.checkable = true;
        state.checked = FDown;
    } else if (FDown) {
        state.pressed = true;
    }
}

// --- Qt events -----------------------------------------------------------------------------

void TPictBtn::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Resize();
}

void TPictBtn::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    switch (event->type()) {
        case QEvent::EnabledChange:
            // Qt tells screen readers of the change itself.
            setleft();
            break;
        case QEvent::FontChange:
            kalkulate();
            break;
        case QEvent::PaletteChange:
            update();
            break;
        default:
            break;
    }
}

// --- painting ------------------------------------------------------------------------------

const QImage* TPictBtn::chosenPicture() const {
    if (FDown) {
        if (!FBu.isNull()) return (Fgrafted || FBy.isNull()) ? &FBu : &FBy;
        if (!FBy.isNull()) return &FBy;
        if (!FBo.isNull()) return &FBo;
        if (Fzz && !FBao.isNull()) return &FBao;
        return nullptr;
    }
    if (Fzz && !FBao.isNull()) return &FBao;
    if (!FBo.isNull()) return &FBo;
    if (!FBu.isNull()) return &FBu;
    if (!FBy.isNull()) return &FBy;
    return nullptr;
}

void TPictBtn::zeigen(QPainter& p, const QImage& picture) const {
    if (!FTrans || picture.hasAlphaChannel()) {
        drawPicture(p, QPointF(-Fleft, 0), picture);
        return;
    }
    // The colour of the reference picture's top-left pixel is left out of whichever picture
    // is drawn, so what lies behind shows.
    drawPicture(p, QPointF(-Fleft, 0), keyedOut(picture, toQColor(testen(0, 0)).rgb()));
}

void TPictBtn::DoDrawText(QPainter& p, QRect rct) const {
    if (isEnabled()) {
        p.setPen(toQColor(FFontColor));
        if (FDown && FMove) rct.translate(1, 1);
    } else {
        p.setPen(toQColor(FNot));
    }
    int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    if ((Flags & 0x800) == 0) flags |= Qt::TextShowMnemonic;
    p.drawText(rct, flags, FCaption);
}

void TPictBtn::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect clip = event->rect();
    // Without a colour of its own and with transparency on, the parent shows behind the button.
    const bool fill = FColorSet || !FTrans;
    if (fill) p.fillRect(clip, toQColor(Color()));
    if (const QImage* picture = chosenPicture()) {
        zeigen(p, *picture);
    } else if (!FTrans) {
        p.fillRect(clip, Qt::white);
    }
    if (!FCaption.isEmpty()) DoDrawText(p, FRect);
}

}  // namespace zorbu::controls
