// Captures a test X server's screen over xcb.
#include "tests/support/ScreenGrab.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace zorbu::test {

// Copies a rectangle of the X root window into a QImage over its own xcb connection. The
// constructor keeps the connection and root window only on success, grab sends one request and
// blocks for its reply, and the destructor disconnects.
ScreenGrab::ScreenGrab(const std::string& display) {
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(c) != 0) {
        // xcb_connect returns an object even on failure, and it must be released too.
        xcb_disconnect(c);
        return;
    }
    conn_ = c;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

ScreenGrab::~ScreenGrab() {
    if (conn_ != nullptr) xcb_disconnect(conn_);
}

QImage ScreenGrab::grab(const QRect& r) {
    if (conn_ == nullptr) return {};
    const xcb_get_image_cookie_t cookie =
        xcb_get_image(conn_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<int16_t>(r.x()),
                      static_cast<int16_t>(r.y()), static_cast<uint16_t>(r.width()),
                      static_cast<uint16_t>(r.height()), ~0U);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(conn_, cookie, nullptr);
    // The server refuses, for example, a rectangle reaching outside the root window.
    if (reply == nullptr) return {};
    QImage out;
    // A 24-bit screen keeps 32 bits a pixel, bytes B, G, R and one unused.
    const int bytes = xcb_get_image_data_length(reply);
    if (reply->depth == 24 && bytes == r.width() * r.height() * 4) {
        out = QImage(r.size(), QImage::Format_RGB32);
        for (int y = 0; y < r.height(); ++y)
            std::memcpy(out.scanLine(y), xcb_get_image_data(reply) + y * r.width() * 4,
                        static_cast<std::size_t>(r.width()) * 4);
    }
    // xcb allocates replies with malloc and leaves freeing them to the caller.
    std::free(reply);
    return out;
}

}  // namespace zorbu::test
