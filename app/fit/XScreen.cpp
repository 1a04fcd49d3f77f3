// Reading the primary screen's work area and Xft.dpi from the X server, the way Qt's X11
// platform will once it starts: one short connection, all requests sent before the first
// answer is awaited.

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/fit/ScreenFit.h"

namespace zorbu::fit {

namespace {

// Measures the primary screen over an XCB connection and returns its work area and Xft.dpi as an
// XScreen. readXScreen picks the root window, queries the resource string and the monitors, and
// then clips the desktop's work area to the chosen monitor. The monitor step has to come first,
// because the work area property is used only when there is a single monitor. Replies and the
// connection are held by owning pointers, so early returns release them as well.
struct Free {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, Free>;

// Takes void* to match the deleter type of XConnectionHold, which keeps XCB types out of the
// header.
void disconnect(void* c) {
    xcb_disconnect(static_cast<xcb_connection_t*>(c));
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Works on edges rather than sizes; rectangles that only touch or lie apart give an all-zero Rect,
// which fittingFactor later answers with no factor.
Rect intersect(const Rect& a, const Rect& b) {
    const int l = std::max(a.x, b.x);
    const int t = std::max(a.y, b.y);
    const int r = std::min(a.x + a.w, b.x + b.w);
    const int u = std::min(a.y + a.h, b.y + b.h);
    return r > l && u > t ? Rect{l, t, r - l, u - t} : Rect{};
}

// "Xft.dpi:\t144" in the resource string; Qt also takes a fraction, rounded.
double xftDpi(std::string_view resources) {
    constexpr std::string_view key = "Xft.dpi:\t";
    std::size_t pos = 0;
    while (pos < resources.size()) {
        // find returns npos for a last line without a newline; min turns that into the end of the
        // string.
        const std::size_t end = std::min(resources.find('\n', pos), resources.size());
        const std::string_view line = resources.substr(pos, end - pos);
        if (line.starts_with(key)) {
            // The copy gives strtod the terminating null that a string_view does not guarantee.
            const std::string value(line.substr(key.size()));
            char* rest = nullptr;
            const double dpi = std::strtod(value.c_str(), &rest);
            // strtod leaves rest at the start when it finds no number; the search then goes on
            // with the following lines, and 0 is returned if none fits.
            if (rest != value.c_str()) return std::round(dpi);
        }
        pos = end + 1;
    }
    return 0;
}

}  // namespace

std::optional<XScreen> readXScreen(XConnectionHold* keep) {
    int number = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &number);
    // Owned before the error check, because xcb_connect returns a connection object even on
    // failure and that must be disconnected too.
    XConnectionHold connection(c, &disconnect);
    if (xcb_connection_has_error(c) != 0) return std::nullopt;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    // number is the screen named in DISPLAY, so ":0.1" steps once to the second root.
    for (int i = 0; i < number && it.rem > 0; ++i)
        xcb_screen_next(&it);
    if (it.rem == 0) return std::nullopt;
    const xcb_screen_t* root = it.data;

    constexpr std::string_view workName = "_NET_WORKAREA";
    // The 1 means only if it exists: a server that does not know the name answers with
    // XCB_ATOM_NONE instead of creating the atom.
    const xcb_intern_atom_cookie_t workAtom =
        xcb_intern_atom(c, 1, static_cast<std::uint16_t>(workName.size()), workName.data());
    // The length counts 32-bit units, so 16384 reads up to 64 KiB of resources.
    const xcb_get_property_cookie_t resources =
        xcb_get_property(c, 0, root->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 16384);
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
    const bool haveRandr = randr != nullptr && randr->present != 0;
    xcb_randr_query_version_cookie_t version{};
    if (haveRandr) version = xcb_randr_query_version(c, 1, 5);

    XScreen out;
    if (Reply<xcb_get_property_reply_t> r{xcb_get_property_reply(c, resources, nullptr)};
        r && r->format == 8) {
        out.xftDpi = xftDpi({static_cast<const char*>(xcb_get_property_value(r.get())),
                             static_cast<std::size_t>(xcb_get_property_value_length(r.get()))});
    }

    // The primary monitor (else the first); the whole X screen without monitor information.
    Rect monitor{0, 0, root->width_in_pixels, root->height_in_pixels};
    int monitors = 1;
    if (haveRandr) {
        Reply<xcb_randr_query_version_reply_t> v{
            xcb_randr_query_version_reply(c, version, nullptr)};
        // The monitors request exists only from RandR 1.5 on; with an older version the whole X
        // screen stays as the monitor.
        if (v && (v->major_version > 1 || (v->major_version == 1 && v->minor_version >= 5))) {
            Reply<xcb_randr_get_monitors_reply_t> m{
                xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, root->root, 1), nullptr)};
            if (m && m->nMonitors > 0) {
                monitors = static_cast<int>(m->nMonitors);
                xcb_randr_monitor_info_iterator_t mi =
                    xcb_randr_get_monitors_monitors_iterator(m.get());
                bool found = false;
                for (; mi.rem > 0; xcb_randr_monitor_info_next(&mi)) {
                    // The first monitor is taken as a fallback, and a later primary one replaces
                    // it and ends the loop.
                    if (!found || mi.data->primary) {
                        monitor = {mi.data->x, mi.data->y, mi.data->width, mi.data->height};
                        found = true;
                        if (mi.data->primary) break;
                    }
                }
            }
        }
    }

    Rect work = monitor;
    if (Reply<xcb_intern_atom_reply_t> a{xcb_intern_atom_reply(c, workAtom, nullptr)};
        a && a->atom != XCB_ATOM_NONE && monitors == 1) {
        Reply<xcb_get_property_reply_t> w{xcb_get_property_reply(
            c, xcb_get_property(c, 0, root->root, a->atom, XCB_ATOM_CARDINAL, 0, 4), nullptr)};
        // Four 32-bit values take 16 bytes; a shorter or differently typed property must not be
        // read as g[0] to g[3], and work then stays the whole monitor.
        if (w && w->type == XCB_ATOM_CARDINAL && w->format == 32 &&
            xcb_get_property_value_length(w.get()) >= 16) {
            const auto* g = static_cast<const std::uint32_t*>(xcb_get_property_value(w.get()));
            // On a 1920 x 1080 monitor, a property of 0, 27, 1920, 1053 gives a work area 1920
            // wide and 1053 high.
            work = intersect(monitor, {static_cast<int>(g[0]), static_cast<int>(g[1]),
                                       static_cast<int>(g[2]), static_cast<int>(g[3])});
        }
    }
    out.workWidth = work.w;
    out.workHeight = work.h;
    // Reached only on success, so a failed read leaves *keep as it was. Without keep the
    // connection closes on return.
    if (keep != nullptr) *keep = std::move(connection);
    return out;
}

}  // namespace zorbu::fit
