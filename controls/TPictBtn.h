#pragma once

// A button drawn from pictures. Each of the four pictures is a strip of one to three frames
// (normal, hover, disabled); the reference picture decides the button's size and, with
// transparency on, which points belong to the button.

#include "controls/Accelerator.h"
#include "controls/Accessible.h"
#include "controls/Colour.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace zorbu::controls {

class TPictBtn : public QWidget, public DialogCharTarget, public AccessiblePart {
    Q_OBJECT

public:
    enum TPicts { pbOne = 0, pbOver = 1, pbNotEnabled = 2, pbAll = 3 };

    explicit TPictBtn(QWidget* parent = nullptr);
    ~TPictBtn() override;

    // Each property has one writer, the lower-case method named after its field (setBo for
    // PictUp, setTrans for Transparency, NoMaus for Down, ...), and a reader named after
    // the property.

    // Pictures. Each writer copies the picture and lays the button out again.
    void setBo(const QImage& b);
    void setBu(const QImage& b);
    void setBy(const QImage& b);
    void setBao(const QImage& b);
    const QImage& PictUp() const { return FBo; }
    const QImage& PictDown() const { return FBu; }
    const QImage& PictDownX() const { return FBy; }
    const QImage& PictUpX() const { return FBao; }

    void setFzz(bool b);
    bool AlterPictUp() const { return Fzz; }

    void setGlyph(TPicts g);
    TPicts PictType() const { return FGlyph; }

    void setTrans(bool b);
    bool Transparency() const { return FTrans; }

    void setRast(bool b);
    bool Snap() const { return FRast; }

    void setGrup(std::uint8_t b);
    std::uint8_t Group() const { return FGrup; }

    // Writer of Down: a change made from code, not by the mouse.
    void NoMaus(bool b);
    bool Down() const { return FDown; }

    void setcaptLeft(int i);
    void setcaptTop(int i);
    int CaptionLeft() const { return FCaptLeft; }
    int CaptionTop() const { return FCaptTop; }

    void setAccel(bool b);
    bool ShowAccelChar() const { return FAccel; }

    void setNot(Colour c);
    Colour DisabledFont() const { return FNot; }

    void setCaptionMove(bool b) { FMove = b; }
    bool CaptionMove() const { return FMove; }
    void setAllowUp(bool b) { FDesp = b; }
    bool AllowUp() const { return FDesp; }

    // Caption: one line; an ampersand marks the accelerator letter while ShowAccelChar is on.
    void setCaption(const QString& text);
    const QString& Caption() const { return FCaption; }

    // Background colour behind transparent points. Until it is set the button follows its
    // parent: with transparency on the parent's own drawing shows through.
    void setColor(Colour c);
    Colour Color() const;
    // Caption colour while enabled.
    void setFontColor(Colour c);
    Colour fontColor() const { return FFontColor; }

    // Read-outs of the layout, for the window code and tests.
    int frameLeft() const { return Fleft; }
    int frameCount() const { return FG; }
    QRect captionRect() const { return FRect; }
    Colour transparentColour() const { return FTc; }
    bool hovered() const { return FDrin; }
    bool focused() const { return Fgrafted; }

    // Point tests in button coordinates. Pictures may carry a device pixel ratio (drawn for
    // a screen of high density, with an alpha channel); they measure their logical size.
    Colour testen(int x, int y) const;
    bool TestFTc(int x, int y) const;

    bool dialogChar(QChar c) override;

    // A click at a solid point of the button, as the pointer makes it: press, release, and
    // the events both fire. The accessibility press and the keys of a focused button use it;
    // nothing while disabled.
    void click();

    // Makes the button a switch for assistive technology: a check box whose state is what
    // `on` answers (the sound switch, whose pictures show the state). Without it a button
    // in Snap mode is a check box (a radio button in a group) showing Down.
    void setSwitchState(std::function<bool()> on);

    // AccessiblePart: the caption without its marker, or the tool tip's words.
    QAccessible::Role partRole() const override;
    QString partName() const override;
    void addPartStates(QAccessible::State& state) const override;
    bool pressable() const override { return true; }
    void partPress() override { click(); }

signals:
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void OnClick();
    void OnMouseEnter();
    void OnMouseLeave();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    const QImage* reference() const;
    bool isSeeThrough(int x, int y) const;
    bool hasPressPicture() const;
    void Resize();
    void setleft();
    void kalkulate();
    void setFTc(Colour c);
    void setzen(bool b);
    void XEnter(int x, int y);
    void XExit();
    void builddown(bool b);
    void changeDown(bool b);
    void makedown(bool b);
    void prf();
    void Click();
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    const QImage* chosenPicture() const;
    void zeigen(QPainter& p, const QImage& picture) const;
    void DoDrawText(QPainter& p, QRect rct) const;

    bool Fgrafted = false;
    bool FAccel = true;
    bool FDown = false;
    bool FTrans = false;
    bool FRast = false;
    bool FZ = false;
    bool FDrin = false;
    bool FDesp = false;
    bool FYes = false;
    bool FMove = true;
    bool FF = false;
    bool Fzz = false;
    bool FColorSet = false;
    bool FInResize = false;
    int Fleft = 0;
    int FG = 1;
    int Fp = 0;
    int FCaptLeft = -1000;
    int FCaptTop = -1000;
    QImage FBu;
    QImage FBo;
    QImage FBy;
    QImage FBao;
    Colour FTc = kWhite;
    Colour FNot = 0x808080;
    Colour FColor = kWhite;
    Colour FFontColor = kBlack;
    TPicts FGlyph = pbOne;
    QRect FRect;
    int Flags = 0x20;
    std::uint8_t FGrup = 0;
    QSize FTs;
    QString FCaption;
    QPoint FPressPoint;
    std::function<bool()> switchState_;
};

}  // namespace zorbu::controls
