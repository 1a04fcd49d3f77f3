// Finds a window's parts by their object names, the names the window's design gives them.
#pragma once

#include <QString>
#include <QWidget>

#include <stdexcept>
#include <string>

namespace zorbu::test {

// The child of `window` named `name` as a T; nullptr when there is none (or it is gone,
// as the start window's parts after the slide-in) or it is no T. Works for part classes
// without Q_OBJECT too.
template <typename T = QWidget>
T* part(const QWidget& window, const char* name) {
    return dynamic_cast<T*>(window.findChild<QWidget*>(QString::fromLatin1(name)));
}

// The same for a part the window always has; a missing one fails the test at once.
template <typename T = QWidget>
T& partOf(const QWidget& window, const char* name) {
    T* found = part<T>(window, name);
    if (found == nullptr) throw std::logic_error(std::string("the window has no part ") + name);
    return *found;
}

}  // namespace zorbu::test
