// Checks that the X11 display can be reached, and guards the platform start-up of Qt.
#include "app/launch/Display.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zorbu::launch {

namespace {

const char* const kNeedsX11 = ". The game needs an X11 display.\n";

bool unixConnect(const QByteArray& path, bool abstractName) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::size_t start = abstractName ? 1 : 0;  // abstract names start with a NUL
    if (start + static_cast<std::size_t>(path.size()) >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path + start, path.constData(), static_cast<std::size_t>(path.size()));
    const socklen_t length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + start +
                               static_cast<std::size_t>(path.size()) + (abstractName ? 0 : 1));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), length) == 0;
    ::close(fd);
    return ok;
}

// The number of a display on this machine (":N", "unix:N", with or without a screen);
// none for a display elsewhere, which only a real connection can check.
std::optional<int> localDisplayNumber(const QByteArray& display) {
    const qsizetype colon = display.lastIndexOf(':');
    if (colon < 0) return std::nullopt;
    const QByteArray host = display.left(colon);
    if (!host.isEmpty() && host != "unix") return std::nullopt;
    QByteArray number = display.mid(colon + 1);
    if (const qsizetype dot = number.indexOf('.'); dot >= 0) number.truncate(dot);
    bool ok = false;
    const int n = number.toInt(&ok);
    if (!ok || n < 0) return std::nullopt;
    return n;
}

std::optional<std::string> x11Problem() {
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) return std::string("DISPLAY is not set");
    // A local server listens on its socket; a knock there costs no X connection (Qt makes
    // the real one a moment later). A server that answers the knock but refuses Qt is
    // left to PlatformStartGuard.
    const std::optional<int> n = localDisplayNumber(display);
    if (!n) return std::nullopt;
    const QByteArray socket = "/tmp/.X11-unix/X" + QByteArray::number(*n);
    if (unixConnect(socket, true) || unixConnect(socket, false)) return std::nullopt;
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
    const bool ok = unixConnect(path, false);
    if (ok) return std::nullopt;
    return "no Wayland compositor at " + path.toStdString();
}

// The guard whose handler is installed, and the lock for it and its held messages: Qt
// logs from whatever thread a message comes up on.
std::mutex guardMutex;
PlatformStartGuard* activeGuard = nullptr;

void passOn(QtMessageHandler to, QtMsgType type, const QMessageLogContext& context,
            const QString& text) {
    if (to) {
        to(type, context, text);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    }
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
    std::lock_guard lock(guardMutex);
    activeGuard = this;
    previous_ = qInstallMessageHandler(&PlatformStartGuard::handle);
}

void PlatformStartGuard::handle(QtMsgType type, const QMessageLogContext& context,
                                const QString& text) {
    std::unique_lock lock(guardMutex);
    PlatformStartGuard* guard = activeGuard;
    const QtMessageHandler previous = guard ? guard->previous_ : nullptr;
    const QByteArray category = context.category ? QByteArray(context.category) : QByteArray();
    if (type != QtFatalMsg) {
        // Qt's platform messages while the guard is on: replayed when the start succeeds,
        // folded into the one line when it fails.
        if (guard && category.startsWith("qt.qpa")) {
            guard->held_.append({type, category, text});
            return;
        }
        lock.unlock();  // the next handler may log itself
        passOn(previous, type, context, text);
        return;
    }
    // The first platform message says what went wrong ("could not connect to display :1").
    const QString reason = !guard || guard->held_.isEmpty()
                               ? QStringLiteral("no window system could be started")
                               : guard->held_.front().text.trimmed();
    std::fprintf(stderr, "zorbu3: %s", qPrintable(reason));
    std::fputs(kNeedsX11, stderr);
    std::_Exit(1);
}

void PlatformStartGuard::release() {
    if (!active_) return;
    active_ = false;
    QList<Message> held;
    {
        std::lock_guard lock(guardMutex);
        qInstallMessageHandler(previous_);
        activeGuard = nullptr;
        held.swap(held_);
    }
    for (const Message& m : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
        passOn(previous_, m.type, context, m.text);
    }
}

}  // namespace zorbu::launch
