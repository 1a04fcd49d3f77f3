#pragma once

// What the owner-drawn parts of the windows tell assistive technology (a screen reader over
// the desktop's accessibility bus): each part's role, name, states and press action, and the
// events that tell of a change.

#include <QAccessible>
#include <QString>

class QObject;
class QWidget;

namespace zorbu::controls {

// Registers the factory with Qt's accessibility; calling it again does nothing.
void installAccessibility();

// Implemented by every widget that draws a control of its own (the picture button, the
// gradient text button, the windows' clickable pictures). The factory that
// installAccessibility() registers gives such a widget an accessibility interface that asks
// these functions at query time, so a caption or tool tip changed later, or shown in another
// language, is what the reader gets.
class AccessiblePart {
public:
    // Qt keeps the first interface it made for a widget, also while no reader listens: the
    // factory is registered before any part can be asked for.
    AccessiblePart();
    virtual ~AccessiblePart() = default;
    // A push button, a check box, a radio button or a picture.
    virtual QAccessible::Role partRole() const = 0;
    // The visible caption without its accelerator marker, or a picture's tool tip.
    virtual QString partName() const = 0;
    // States beyond the widget's own (disabled, invisible, focused): checkable, checked, ...
    virtual void addPartStates(QAccessible::State& state) const { (void)state; }
    // Whether the press action does anything now, and the press: exactly what a click does.
    virtual bool pressable() const = 0;
    virtual void partPress() = 0;
};

// "&Start" reads "Start", "A&&B" reads "A&B": the caption as the player sees it.
QString withoutAccelMarker(const QString& caption);

// Change events. Sent only while assistive technology listens (QAccessible::isActive());
// with the bus off nothing is built or sent.
void tellNameChanged(QObject* object);
void tellStateChanged(QObject* object, QAccessible::State changed);

}  // namespace zorbu::controls
