// The variables the program sets for Qt's start, and their return to the user's values.
#include "app/launch/Environment.h"

#include <QtGlobal>

namespace zorbu::launch {

StartEnvironment::StartEnvironment() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        set("QT_QPA_PLATFORM", "xcb");
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) set("QT_XCB_NO_MITSHM", "1");
}

void StartEnvironment::set(const char* name, const QByteArray& value) {
    std::optional<QByteArray> previous;
    if (qEnvironmentVariableIsSet(name)) previous = qgetenv(name);
    set_.push_back({name, std::move(previous)});
    qputenv(name, value);
}

void StartEnvironment::restore() {
    for (const Set& s : set_) {
        if (s.previous) {
            qputenv(s.name, *s.previous);
        } else {
            qunsetenv(s.name);
        }
    }
    set_.clear();
}

}  // namespace zorbu::launch
