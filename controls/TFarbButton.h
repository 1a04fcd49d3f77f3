#pragma once

// A push button that paints itself: rounded face with a vertical shade derived from one base
// colour, one or more lines of text with an optional one-pixel shadow, a pressed look, an
// optional latch, an optional hover frame and a grey disabled look. Every paint is composed
// off-screen and copied without its white pixels, so the parent shows at the corners.

#include "controls/Accelerator.h"
#include "controls/Accessible.h"
#include "controls/Colour.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace zorbu::controls {

class TFarbButton : public QWidget, public DialogCharTarget, public AccessiblePart {
    Q_OBJECT

public:
    // Text format flags of the text drawing, by value.
    static constexpr int kCenter = 0x1;
    static constexpr int kVCenter = 0x4;
    static constexpr int kWordBreak = 0x10;
    static constexpr int kSingleLine = 0x20;
    static constexpr int kNoClip = 0x100;
    static constexpr int kNoPrefix = 0x800;
    // Colours are kept below this so that they never fall on the transparent white.
    static constexpr controls::Colour kBrightest = 0xFFFFF0;
    static constexpr controls::Colour kDisabledShadow = 0xDDDDDD;

    explicit TFarbButton(QWidget* parent = nullptr);
    ~TFarbButton() override;

    void setfarbe(controls::Colour c);
    controls::Colour Colour() const { return FFarbe; }
    void setschatten(controls::Colour c);
    controls::Colour TextShadow() const { return FSchatten; }
    // Replaces the text lines; leading and trailing blanks and line breaks are trimmed.
    void setschrift(const QStringList& lines);
    void setWords(const QString& text);
    const QStringList& Words() const { return FSchrift; }
    // The list itself, for editing in place; such edits show at the next paint.
    QStringList& Words() { return FSchrift; }
    QString firstLine() const { return FSchrift.isEmpty() ? QString() : FSchrift.front(); }
    void setoffsl(int i);
    void setoffst(int i);
    int TextSpacingLeft() const { return Foffsl; }
    int TextSpacingTop() const { return Foffst; }
    void setdoppel(bool b);
    bool Text3D() const { return FDoppel; }
    void setverlauf(bool b);
    bool Gradient() const { return FVerlauf; }
    void setAccel(bool b);
    bool ShowAccelChar() const { return FAccel; }
    void setlock(bool b);
    bool Lock() const { return FLck; }
    void setmove(bool b);
    bool TextMove() const { return FMove; }

    void setFrameColour(controls::Colour c) { Fcol = colorToRGB(c); }
    controls::Colour FrameColour() const { return Fcol; }
    void setCaptureFrame(bool b) { Frect = b; }
    bool CaptureFrame() const { return Frect; }

    // The font's colour; setting it schedules a redraw.
    void setFontColor(controls::Colour c);
    controls::Colour fontColor() const { return FFontColor; }

    // Read-outs of the state, for the window code and tests.
    bool held() const { return Fdown; }
    bool latched() const { return FRast; }
    bool hovered() const { return Fdrin; }
    int align() const { return FAlign; }
    controls::Colour recordedFontColour() const { return FFontC; }
    controls::Colour shadowInForce() const { return FFontS; }
    controls::Colour lightShade() const { return rgbColour(Frh, Fgh, Fbh); }
    controls::Colour darkShade() const { return rgbColour(Frd, Fgd, Fbd); }
    controls::Colour topColour() const { return rgbColour(Fro, Fgo, Fbo); }
    controls::Colour bottomColour() const { return rgbColour(Fru, Fgu, Fbu); }

    // The face as the last paint composed it (white where the parent shows), in the screen's
    // pixels: its device pixel ratio is the widget's.
    QImage composeFace();

    // The colour GdiGradientFill gives row y of a vertical fill from (x, y1) to (x, y2):
    // 16-bit channels interpolated per row and truncated, then the high byte taken.
    static controls::Colour gradientRow(controls::Colour top, controls::Colour bottom, int y1,
                                        int y2, int y);

    bool dialogChar(QChar c) override;

    // A click in the middle of the button, as the pointer makes it: press, click, release,
    // and the events they fire. The accessibility press and the keys of a focused button
    // use it; nothing while disabled.
    void click();

    // AccessiblePart: a push button named by its text (lines joined, marker left out).
    QAccessible::Role partRole() const override { return QAccessible::PushButton; }
    QString partName() const override;
    bool pressable() const override { return true; }
    void partPress() override { click(); }

signals:
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void OnClick();
    void OnMouseEnter();
    void OnMouseLeave();
    void OnColourChange();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void makefarbe(controls::Colour c);
    void obenhell();
    void untenhell();
    void ifnotenabled();
    void maushoch();
    void mehrzeilig();
    void Click();
    void press(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    void release(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    void applyEnabled(bool value);
    void Verlauf(QImage& img, int x1, int y1, int x2, int y2) const;
    int qtTextFlags() const;

    QImage FBitmap;
    QStringList FSchrift;
    controls::Colour FFarbe = 0;
    controls::Colour FFontC = 0;
    controls::Colour FFontS = 0;
    controls::Colour FSchatten = 0;
    controls::Colour Fcol = 3257087;
    controls::Colour FFontColor = kBrightest;
    bool FAccel = true;
    bool FDoppel = true;
    bool FVerlauf = true;
    bool Fdrin = false;
    bool Frect = false;
    bool FMove = true;
    bool Fdown = false;
    bool FLck = false;
    bool FRast = false;
    bool Fenabled = true;
    int FAlign = 0x125;
    int Fr = 0, Fg = 0, Fb = 0;
    int Frh = 0, Fgh = 0, Fbh = 0;
    int Frd = 0, Fgd = 0, Fbd = 0;
    int Fro = 0, Fgo = 0, Fbo = 0;
    int Fru = 0, Fgu = 0, Fbu = 0;
    int Foffs = 0;
    int Foffst = 10000;
    int Foffsl = 10000;
};

}  // namespace zorbu::controls
