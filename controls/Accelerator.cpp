// Accelerator keys: the & letter of a caption and who takes a typed character.
#include "controls/Accelerator.h"

#include <QString>
#include <QWidget>

namespace zorbu::controls {

bool matchesAccelerator(const QString& text, QChar c) {
    const qsizetype i = text.indexOf(QLatin1Char('&'));
    if (i < 0 || i + 1 >= text.size()) return false;
    return QString(text.at(i + 1)).toUpper() == QString(c).toUpper();
}

bool offerDialogChar(QWidget* window, QChar c) {
    if (window == nullptr) return false;
    const auto children = window->findChildren<QWidget*>();
    for (QWidget* w : children) {
        auto* target = dynamic_cast<DialogCharTarget*>(w);
        if (target == nullptr || !w->isVisibleTo(window)) continue;
        if (target->dialogChar(c)) return true;
    }
    return false;
}

}  // namespace zorbu::controls
