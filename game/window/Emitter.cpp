// The lit emitter's name, place and state for screen readers.
#include "game/window/Emitter.h"

#include <QCoreApplication>

#include <algorithm>

namespace zorbu::window {

// Keeps what a screen reader is told in step with the emitter shown. The name is worked out from
// the stored colour when asked for, so a colour change only has to be announced, while the place
// is pushed as a description when it changes.
void Emitter::setColour(int colour) {
    if (colour == colour_) return;
    colour_ = colour;
    controls::tellNameChanged(this);
}

void Emitter::setPlace(int place) {
    if (place == place_) return;
    place_ = place;
    // The macro only marks the words for translation; the lookup happens below, on the clamped
    // place.
    const char* const places[] = {QT_TRANSLATE_NOOP("zorbu3", "links"),
                                  QT_TRANSLATE_NOOP("zorbu3", "Mitte"),
                                  QT_TRANSLATE_NOOP("zorbu3", "rechts")};
    setAccessibleDescription(
        QCoreApplication::translate("zorbu3", places[std::clamp(place, 0, 2)]));
}

QString Emitter::partName() const {
    switch (colour_) {
        case 0:
            return QCoreApplication::translate("zorbu3", "Strahler rot");
        case 1:
            return QCoreApplication::translate("zorbu3", "Strahler gelb");
        // Colours other than 0 and 1 are named as blue.
        default:
            return QCoreApplication::translate("zorbu3", "Strahler blau");
    }
}

void Emitter::addPartStates(QAccessible::State& state) const {
    // Lit: shown, and the one a press fires from.
    if (!isHidden()) state.active = true;
}

}  // namespace zorbu::window
