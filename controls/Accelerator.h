#pragma once

// Accelerator letters: a character typed in a window is offered to the window's controls in
// turn until one of them takes it (its caption marks that letter with an ampersand).

#include <QChar>

class QWidget;

namespace zorbu::controls {

// Implemented by every control that can be clicked through an accelerator letter.
class DialogCharTarget {
public:
    virtual ~DialogCharTarget() = default;
    // Returns true when the character was this control's accelerator and it acted on it.
    virtual bool dialogChar(QChar c) = 0;
};

// Offers c to the visible TPictBtn / TFarbButton descendants of window, in creation order,
// until one handles it. Returns true when one did. The windows call this from their key
// handler for keys that produced text.
bool offerDialogChar(QWidget* window, QChar c);

// True when c equals, ignoring case, the character that follows the first ampersand of text.
// In "A&&B" that is the second ampersand; an ampersand at the very end matches nothing.
bool matchesAccelerator(const QString& text, QChar c);

}  // namespace zorbu::controls
