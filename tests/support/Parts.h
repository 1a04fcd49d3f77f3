// Finds a window's parts by their object names, the names the window's design gives them.
#pragma once

#include <QString>
#include <QWidget>

namespace zorbu::test {

// The child of `window` named `name` as a T; nullptr when there is none (or it is gone,
// as the start window's parts after the slide-in) or it is no T. Works for part classes
// without Q_OBJECT too.
template <typename T = QWidget>
T* part(const QWidget& window, const char* name) {
    return dynamic_cast<T*>(window.findChild<QWidget*>(QString::fromLatin1(name)));
}

}  // namespace zorbu::test
