// Whether the window system can be reached, and the guard around Qt platform start-up.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <string>

namespace zorbu::launch {

// Why the window system the program would start on cannot be reached, as one plain line
// ending in a newline; empty when it can (or when Qt is asked for a platform that needs
// no server, such as offscreen). Looks at QT_QPA_PLATFORM as Qt does, trying each entry of
// a list in turn, and at X11 when nothing is chosen: DISPLAY must be set and, for a display
// on this machine, its server's socket must answer; a Wayland entry needs its
// compositor's socket. Qt would abort in all these cases. Makes no X connection.
std::optional<std::string> displayProblem();

// Until release(), a fatal Qt message (no platform plugin could be started for a reason
// displayProblem() did not foresee, such as a server that refuses the connection) prints
// one plain line, with the reason Qt's platform gave, and ends the process with status 1
// instead of aborting. Qt's platform messages meanwhile are held back, and passed on at
// release(); other messages go on as before.
class PlatformStartGuard {
public:
    PlatformStartGuard();
    ~PlatformStartGuard() { release(); }
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
    void release();

private:
    struct Message {
        QtMsgType type;
        QByteArray category;
        QString text;
    };
    // The message handler while a guard is on; it reaches the guard through one static
    // pointer, under a lock.
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);

    bool active_ = true;
    QtMessageHandler previous_ = nullptr;
    QList<Message> held_;  // Qt's platform messages, under the lock
};

}  // namespace zorbu::launch
