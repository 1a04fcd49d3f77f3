// An application-wide event filter that paints widgets at a device pixel ratio below 1.
#pragma once

#include <QObject>

namespace zorbu::fit {

// Qt's painter never scales below a device pixel ratio of 1: with the windows scaled down,
// positions and sizes shrink but every widget would still paint at full size, cut off.
// Installed on the application, this answers each paint event of a widget whose ratio is
// below 1 by rendering the widget through a painter scaled to that ratio; Qt's own labels
// and the game's widgets alike then paint what they paint at full size, only smaller.
// Widgets that fill their background are given theirs through the same scaled painter.
// At a ratio of 1 and above nothing changes.
class ScaledPainting : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inside_ = false;
};

}  // namespace zorbu::fit
