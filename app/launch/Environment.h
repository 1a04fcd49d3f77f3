// The variables the program sets for Qt's start, and their return to the user's values.
#pragma once

#include <QByteArray>
#include <optional>
#include <vector>

namespace zorbu::launch {

// Sets what Qt reads as the application starts: QT_QPA_PLATFORM=xcb where a display exists
// and the user chose no platform (the game's window positioning, dragging and slide-in need
// X11), and QT_XCB_NO_MITSHM=1 unless the user set it (the windows repaint small places,
// for which shared memory saves nothing; its wait for the server before every paint costs a
// round trip and three thread wake-ups). restore() puts back the user's own values once
// the application exists, so that programs the game starts (the document viewer) inherit
// the user's environment, not the game's choices.
class StartEnvironment {
public:
    StartEnvironment();
    ~StartEnvironment() { restore(); }
    StartEnvironment(const StartEnvironment&) = delete;
    StartEnvironment& operator=(const StartEnvironment&) = delete;
    void restore();

private:
    struct Set {
        const char* name;
        std::optional<QByteArray> previous;  // the user's value; none: it was unset
    };
    void set(const char* name, const QByteArray& value);
    std::vector<Set> set_;
};

}  // namespace zorbu::launch
