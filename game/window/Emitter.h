// The lit emitter LBild as a screen reader finds it.
#pragma once

#include <functional>

#include "controls/Accessible.h"
#include "game/window/ImageSurface.h"

namespace zorbu::window {

// The lit emitter: the image part a click fires the shot from. A screen reader finds a push
// button named by the emitter's colour, its place as the description, active while lit; its
// press does what a click on it does.
class Emitter : public ImageSurface, public controls::AccessiblePart {
public:
    explicit Emitter(QWidget* parent) : ImageSurface(parent) {}

    // The colour 0..2 (red, yellow, blue) and the place 0..2 (left, middle, right) it shows.
    void setColour(int colour);
    void setPlace(int place);
    int colour() const { return colour_; }

    // The window's click on it, and whether a click would fire now.
    std::function<void()> onPress;
    std::function<bool()> canPress;

    QAccessible::Role partRole() const override { return QAccessible::PushButton; }
    QString partName() const override;
    void addPartStates(QAccessible::State& state) const override;
    bool pressable() const override { return !isHidden() && (!canPress || canPress()); }
    void partPress() override {
        if (onPress) onPress();
    }

private:
    int colour_ = 0;
    int place_ = -1;
};

}  // namespace zorbu::window
