#include "app/launch/Display.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zorbu::launch {

namespace {

const char* const kNeedsX11 = ". The game needs an X11 display.\n";

std::optional<std::string> x11Problem() {
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) return std::string("DISPLAY is not set");
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const bool ok = xcb_connection_has_error(c) == 0;
    xcb_disconnect(c);
    if (ok) return std::nullopt;
    return "cannot connect to the X11 display \"" + display.toStdString() + "\"";
}

std::optional<std::string> waylandProblem() {
    QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty()) name = "wayland-0";
    QByteArray path = name;
    if (!name.startsWith('/')) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return std::string("no Wayland compositor: XDG_RUNTIME_DIR is not set");
        path = runtime + '/' + name;
    }
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    bool ok = false;
    if (static_cast<std::size_t>(path.size()) < sizeof addr.sun_path) {
        std::memcpy(addr.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0) {
            ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
            ::close(fd);
        }
    }
    if (ok) return std::nullopt;
    return "no Wayland compositor at " + path.toStdString();
}

QtMessageHandler vorher = nullptr;

void todesmeldung(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        if (vorher) {
            vorher(type, context, text);
        } else {
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
        }
        return;
    }
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    std::fprintf(stderr, "zorbu3: no window system could be started%s%s%s",
                 chosen.isEmpty() ? "" : " (QT_QPA_PLATFORM=", chosen.constData(),
                 chosen.isEmpty() ? "" : ")");
    std::fputs(kNeedsX11, stderr);
    std::_Exit(1);
}

}  // namespace

std::optional<std::string> displayProblem() {
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    const QList<QByteArray> entries =
        chosen.isEmpty() ? QList<QByteArray>{"xcb"} : chosen.split(';');
    std::string reasons;
    for (const QByteArray& entry : entries) {
        const qsizetype colon = entry.indexOf(':');
        const QByteArray name = (colon < 0 ? entry : entry.left(colon)).trimmed();
        if (name.isEmpty()) continue;
        std::optional<std::string> problem;
        if (name == "xcb") {
            problem = x11Problem();
        } else if (name.startsWith("wayland")) {
            problem = waylandProblem();
        }
        if (!problem) return std::nullopt;
        if (!reasons.empty()) reasons += ", ";
        reasons += *problem;
    }
    if (reasons.empty()) return std::nullopt;
    if (!chosen.isEmpty()) reasons += " (QT_QPA_PLATFORM=" + chosen.toStdString() + ")";
    return "zorbu3: " + reasons + kNeedsX11;
}

PlatformStartGuard::PlatformStartGuard() {
    vorher = qInstallMessageHandler(todesmeldung);
}

void PlatformStartGuard::release() {
    if (!active_) return;
    active_ = false;
    qInstallMessageHandler(vorher);
}

}  // namespace zorbu::launch
