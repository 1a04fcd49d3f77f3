#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

#include "windows/common/SmallWindowHost.h"

namespace zorbu::small {

inline constexpr std::uint32_t kNavy = 8388608;  // RGB(0, 0, 128)
inline const QColor kHintergrund{214, 227, 252};
inline const QString kTitel = QStringLiteral("    ZORBU 3    ");
inline const QString kFensterTitel = QStringLiteral("Zorbu 3");

// A font given by its character height in pixels. Full hinting gives the whole-pixel
// advances the layouts were measured with (25 characters of Courier New 24 px = 350 px).
QFont schrift(const QString& family, int px, bool bold, bool italic = false);

// Makes the label as wide as its text and as high as its font's line.
void anTextAnpassen(QLabel& label);

// Gives a label the layouts' looks: the text centred vertically (left-aligned unless told
// otherwise), transparent, or on an opaque box of colour `kasten` when that is valid, at
// `pos` with `size`; an empty size sizes the label to its text.
void gestalten(QLabel& label, const char* name, const QString& text, QPoint pos, QSize size,
               const QFont& font, const QColor& textFarbe, const QColor& kasten = QColor(),
               Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignVCenter);

// Creates a label with those looks. A plain QLabel passes the mouse on to its window, so
// presses on it start a window drag; a KlickLabel keeps it.
template <class L = QLabel>
L* neuesLabel(QWidget* parent, const char* name, const QString& text, QPoint pos, QSize size,
              const QFont& font, const QColor& textFarbe, const QColor& kasten = QColor(),
              Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new L(parent);
    gestalten(*label, name, text, pos, size, font, textFarbe, kasten, ausrichtung);
    return label;
}

// A label that is a control of its own: it keeps the mouse and reports the release, if
// anyone asks.
class KlickLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onMouseUp;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A picture box. Without handlers the mouse goes on to the window (a drag surface); with
// onMouseDown or onMouseUp set the picture keeps it.
class Bild : public QWidget {
public:
    explicit Bild(QWidget* parent, const char* name = nullptr);

    // Shows the picture at its own size; drawn transparent (bottom-left colour left out).
    void setBild(const QImage& picture);
    const QImage& bild() const { return bild_; }

    std::function<void()> onMouseDown;
    std::function<void()> onMouseUp;

    // The pressed look of a close picture: down moves it one pixel right and down, up moves
    // it back; each only from the other state, so an unmatched release moves nothing.
    void druecken(bool unten);
    bool gedrueckt() const { return gedrueckt_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool eigeneMaus() const { return onMouseDown || onMouseUp; }
    QImage bild_;
    bool gedrueckt_ = false;
};

// Base of the score list window and the two notices: a borderless window of a fixed client
// size on the light blue background, with the 5-pixel navy frame, centred in the work area
// whenever it is shown, and keyboard preview (every key released in it reaches FormKeyUp).
// Draggable windows move with presses on their background and labels.
class SmallWindow : public QWidget {
public:
    SmallWindow(SmallWindowHost& host, QSize client, bool ziehbar,
                Qt::WindowFlags extra = Qt::WindowFlags());

    // A close request: runs FormClose, also when the window is already hidden, and hides it.
    void schliessen();

    // The frame the window paints: everything inside `aussen` and outside `innen`. It is
    // what a 5-pixel pen covers when a rectangle is drawn from (3, 3) to
    // (width - 3, height - 3) with the right and bottom edge one pixel inside, as the
    // desktop's rectangle call draws it: columns 1..5 and width-6..width-2, and the same
    // rows, leaving a one-pixel margin of background all round.
    static QRect rahmenAussen(QSize client);
    static QRect rahmenInnen(QSize client);

protected:
    virtual void FormShow() {}
    virtual void FormClose() {}
    // Key codes of the desktop: 27 Escape, 13 Enter; other keys give other codes.
    virtual void FormKeyUp(int key) { (void)key; }

    // Centres the window in the work area.
    void zentrieren();
    // Passes keys released in any child to the window first (call after adding them).
    void tastenVorschau();
    // The "    ZORBU 3    " box, white text on navy, centred in `box`; a drag surface or not.
    QLabel* titelBox(QRect box, int px, bool ziehen);
    // The release on a close picture: the key click, the picture back in place, a short
    // wait so the player sees it, then the window closes. Nothing for an unmatched release.
    void schliessbildLoslassen(Bild& bild);

    SmallWindowHost& host_;

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ziehbar_;
};

// The desktop's key code of a Qt key event.
int tastenCode(const QKeyEvent& event);

}  // namespace zorbu::small
