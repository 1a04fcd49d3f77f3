// The font and label helpers of every window.
#include "windows/common/Labels.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPalette>

namespace zorbu::window {

// Makes fonts from a pixel size and gives labels their text, colours and geometry. styleLabel does
// the most: it sets text and font first, then the palette, and the size last, because fitToText
// measures what the label holds by then. The ClickLabel handlers at the end accept the mouse
// events and pass the release to a callback.
QFont pixelFont(const QString& family, int px, bool bold, bool italic) {
    QFont font(family);
    font.setPixelSize(px);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont hintedPixelFont(const QString& family, int px, bool bold, bool italic) {
    QFont font = pixelFont(family, px, bold, italic);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// Measures once, with the current text and font; a later change of either needs another call.
void fitToText(QLabel& label) {
    const QFontMetrics fm(label.font());
    label.resize(fm.horizontalAdvance(label.text()), fm.height());
}

void setTextColour(QLabel& label, const QColor& colour) {
    // Works on a copy of the label's palette, so its other colours are kept.
    QPalette pal = label.palette();
    pal.setColor(QPalette::WindowText, colour);
    label.setPalette(pal);
}

QLabel* newLabel(QWidget* parent, const QString& text, const QFont& font, const QColor& colour,
                 Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setAlignment(alignment);
    setTextColour(*label, colour);
    return label;
}

void nameParts(std::initializer_list<PartName> parts) {
    for (const PartName& p : parts)
        p.part->setObjectName(QString::fromLatin1(p.name));
}

void styleLabel(QLabel& label, const char* name, const QString& text, QPoint pos, QSize size,
                const QFont& font, const QColor& colour, const QColor& box,
                Qt::Alignment alignment) {
    label.setText(text);
    label.setObjectName(QString::fromLatin1(name));
    label.setFont(font);
    // With no indent or margins the text gets the whole box, which fitToText relies on as it adds
    // no room for them.
    label.setIndent(0);
    label.setMargin(0);
    label.setContentsMargins(0, 0, 0, 0);
    label.setAlignment(alignment);
    // Without this QLabel would guess the format, and text that looks like markup would be
    // rendered as such.
    label.setTextFormat(Qt::PlainText);
    QPalette pal = label.palette();
    pal.setColor(QPalette::WindowText, colour);
    if (box.isValid()) {
        pal.setColor(QPalette::Window, box);
        label.setAutoFillBackground(true);
    }
    label.setPalette(pal);
    label.move(pos);
    // isEmpty() is true if either side is zero or less, so a size of 0 x 20 is also replaced by
    // the text's own.
    if (size.isEmpty()) {
        fitToText(label);
    } else {
        label.resize(size);
    }
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void ClickLabel::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // Runs for any button, and also when the pointer has left the label, since Qt sends the
    // release to the widget that took the press.
    if (onMouseUp) onMouseUp();
}

}  // namespace zorbu::window
