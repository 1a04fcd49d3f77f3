// The font and label helpers of every window: fonts given by their pixel height, labels
// in the windows' looks, sized to their text where the layout asks for it.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <initializer_list>

class QWidget;

namespace zorbu::window {

// A font given by its character height in pixels.
QFont pixelFont(const QString& family, int px, bool bold, bool italic = false);
// The same with full hinting, which gives the whole-pixel advances the small windows'
// layouts were measured with (25 characters of Courier New 24 px = 350 px).
QFont hintedPixelFont(const QString& family, int px, bool bold, bool italic = false);

// Gives each part its design name as object name (the names screen readers and tests see).
struct PartName {
    QWidget* part;
    const char* name;
};
void nameParts(std::initializer_list<PartName> parts);

// Makes the label as wide as its text and as high as its font's line, as an auto-sized
// label is.
void fitToText(QLabel& label);

// The label's text colour.
void setTextColour(QLabel& label, const QColor& colour);

// A label with text, font, colour and alignment, at the parent's top left.
QLabel* newLabel(QWidget* parent, const QString& text, const QFont& font, const QColor& colour,
                 Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// Gives a label the small windows' looks: the text centred vertically (left-aligned unless
// told otherwise), transparent, or on an opaque box of colour `box` when that is valid, at
// `pos` with `size`; an empty size sizes the label to its text.
void styleLabel(QLabel& label, const char* name, const QString& text, QPoint pos, QSize size,
                const QFont& font, const QColor& colour, const QColor& box = QColor(),
                Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// Creates a label with those looks. A plain QLabel passes the mouse on to its window, so
// presses on it start a window drag; a ClickLabel keeps it.
template <class L = QLabel>
L* newLabel(QWidget* parent, const char* name, const QString& text, QPoint pos, QSize size,
            const QFont& font, const QColor& colour, const QColor& box = QColor(),
            Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new L(parent);
    styleLabel(*label, name, text, pos, size, font, colour, box, alignment);
    return label;
}

// A label that is a control of its own: it keeps the mouse and reports the release, if
// anyone asks.
class ClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onMouseUp;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace zorbu::window
