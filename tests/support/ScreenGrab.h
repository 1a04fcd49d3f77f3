#pragma once

// Reads what the X server shows, over a connection of its own, so a thread of the test can
// take pictures while the program's own thread is blocked (in a synchronous cue, say).

#include <QImage>
#include <QRect>

#include <string>

struct xcb_connection_t;

namespace zorbu::test {

class ScreenGrab {
public:
    explicit ScreenGrab(const std::string& display);
    ~ScreenGrab();
    ScreenGrab(const ScreenGrab&) = delete;
    ScreenGrab& operator=(const ScreenGrab&) = delete;

    bool ok() const { return conn_ != nullptr; }
    // The part r of the root window as the server has it now (null image on failure).
    QImage grab(const QRect& r);

private:
    xcb_connection_t* conn_ = nullptr;
    unsigned root_ = 0;
};

}  // namespace zorbu::test
