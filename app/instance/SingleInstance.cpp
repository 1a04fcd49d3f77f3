// The single-instance rule: the lock beside the settings file and the socket a later copy
// knocks on to bring the running one to the front.
#include "app/instance/SingleInstance.h"

#include "platform/qt/PrivateDir.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <QWidget>

#include <cstdio>

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace zorbu::instance {

namespace {

// What a later copy sends; anything else on the socket is ignored.
constexpr char kKnock[] = "vorholen\n";
constexpr qsizetype kKnockLength = sizeof(kKnock) - 1;

// The lock's and the socket's name in a folder.
QString pathIn(const QString& dir, const char* suffix = "") {
    return QDir(dir).filePath(QStringLiteral("%1-%2%3")
                                  .arg(QLatin1String(kName))
                                  .arg(::getuid())
                                  .arg(QLatin1String(suffix)));
}

// Only where nobody else can answer in our place, and where the path fits a socket.
bool socketPossible(const QString& dir) {
    return !dir.isEmpty() && platform::isPrivateDir(dir) &&
           QFile::encodeName(pathIn(dir)).size() < qsizetype(sizeof(sockaddr_un::sun_path));
}

}  // namespace

QString runtimeDir() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return !dir.isEmpty() && platform::isPrivateDir(dir) ? dir : QString();
}

SingleInstance::SingleInstance(QString dir, Fallback fallback)
    : runtimeDir_(std::move(dir)), fallback_(std::move(fallback)) {
    if (runtimeDir_.isEmpty()) runtimeDir_ = runtimeDir();
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockPath() const {
    return pathIn(lockDir_.isEmpty() ? runtimeDir_ : lockDir_, ".lock");
}

QString SingleInstance::socketPath() const {
    if (socketPossible(runtimeDir_)) return pathIn(runtimeDir_);
    if (!lockDir_.isEmpty() && socketPossible(lockDir_)) return pathIn(lockDir_);
    return {};
}

bool SingleInstance::isListening() const {
    return server_ && server_->isListening();
}

SingleInstance::LockState SingleInstance::tryLock(const QString& dir) {
    const QString path = pathIn(dir, ".lock");
    // In a folder others may write to, a lock under our name that is not a file of ours
    // is not ours to read or take over.
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) == 0 &&
        (!S_ISREG(info.st_mode) || info.st_uid != ::getuid()))
        return LockState::none;
    auto lock = std::make_unique<QLockFile>(path);
    // A lock left by a copy that has died is taken over; a live one never goes stale.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        lock_ = std::move(lock);
        lockDir_ = dir;
        return LockState::ours;
    }
    if (lock->error() != QLockFile::LockFailedError) return LockState::none;
    lockDir_ = dir;
    // A process on another host cannot be checked from here, so its lock never goes stale:
    // remember whose it is, for the message.
    QString host, app;
    qint64 pid = 0;
    if (lock->getLockInfo(&pid, &host, &app) && !host.isEmpty() &&
        host != QSysInfo::machineHostName()) {
        foreignHost_ = host;
        foreignPid_ = pid;
    }
    return LockState::held;
}

bool SingleInstance::isFirst() {
    LockState lock = LockState::none;
    if (fallback_) {
        if (const auto dir = fallback_()) lock = tryLock(QFile::decodeName(dir->c_str()));
    }
    if (lock == LockState::none && !runtimeDir_.isEmpty() && platform::isPrivateDir(runtimeDir_))
        lock = tryLock(runtimeDir_);
    switch (lock) {
        case LockState::ours:
            if (!socketPath().isEmpty()) listen();
            return true;
        case LockState::held:
            if (!foreignHost_.isEmpty()) {
                std::fprintf(stderr,
                             "zorbu3: the game is already running on host %s (process %lld); "
                             "if it is not, remove the lock file %s\n",
                             qPrintable(foreignHost_), static_cast<long long>(foreignPid_),
                             QFile::encodeName(lockPath()).constData());
            } else if (socketPath().isEmpty() || !knock()) {
                std::fputs("zorbu3: the game is already running\n", stderr);
            }
            return false;
        case LockState::none:
            break;
    }
    return true;
}

bool SingleInstance::knock() {
    // The other copy may still be on its way to listening: try for a short while, then give
    // up (the other copy is there either way).
    for (int attempt = 0; attempt < 20; ++attempt) {
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(100)) {
            socket.write(kKnock, kKnockLength);
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return true;
        }
        QThread::msleep(50);
    }
    return false;
}

void SingleInstance::listen() {
    // A socket file left by a copy that died is in the way.
    QLocalServer::removeServer(socketPath());
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::connected);
    server_->listen(socketPath());
}

void SingleInstance::connected() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() < kKnockLength) return;
            const QByteArray message = socket->read(kKnockLength);
            socket->disconnectFromServer();
            if (message == QByteArray(kKnock, kKnockLength)) knocked();
        });
    }
}

void SingleInstance::knocked() {
    if (bringToFront_) {
        bringToFront_();
    } else {
        knockPending_ = true;
    }
}

void SingleInstance::setBringToFront(std::function<void()> bringToFront) {
    bringToFront_ = std::move(bringToFront);
    if (knockPending_ && bringToFront_) {
        knockPending_ = false;
        bringToFront_();
    }
}

void bringWindowToFront(QWidget& window) {
    if (window.isMinimized()) window.showNormal();
    if (!window.isVisible()) return;
    window.raise();
    window.activateWindow();
}

}  // namespace zorbu::instance
