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
constexpr char kKlopfen[] = "vorholen\n";
constexpr qsizetype kKlopfLaenge = sizeof(kKlopfen) - 1;

// The lock's and the socket's name in a folder.
QString pathIn(const QString& dir, const char* suffix = "") {
    return QDir(dir).filePath(QStringLiteral("%1-%2%3")
                                  .arg(QLatin1String(kName))
                                  .arg(::getuid())
                                  .arg(QLatin1String(suffix)));
}

// Only where nobody else can answer in our place, and where the path fits a socket.
bool socketMoeglich(const QString& ordner) {
    return !ordner.isEmpty() && platform::privaterOrdner(ordner) &&
           QFile::encodeName(pathIn(ordner)).size() < qsizetype(sizeof(sockaddr_un::sun_path));
}

}  // namespace

QString runtimeDir() {
    const QString ordner = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return !ordner.isEmpty() && platform::privaterOrdner(ordner) ? ordner : QString();
}

SingleInstance::SingleInstance(QString ordner, Fallback ersatz)
    : runtimeDir_(std::move(ordner)), ersatz_(std::move(ersatz)) {
    if (runtimeDir_.isEmpty()) runtimeDir_ = runtimeDir();
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockPath() const {
    return pathIn(lockDir_.isEmpty() ? runtimeDir_ : lockDir_, ".lock");
}

QString SingleInstance::socketPath() const {
    if (socketMoeglich(runtimeDir_)) return pathIn(runtimeDir_);
    if (!lockDir_.isEmpty() && socketMoeglich(lockDir_)) return pathIn(lockDir_);
    return {};
}

bool SingleInstance::isListening() const {
    return server_ && server_->isListening();
}

SingleInstance::Sperre SingleInstance::sperren(const QString& ordner) {
    const QString pfad = pathIn(ordner, ".lock");
    // In a folder others may write to, a lock under our name that is not a file of ours
    // is not ours to read or take over.
    struct stat info {};
    if (::lstat(QFile::encodeName(pfad).constData(), &info) == 0 &&
        (!S_ISREG(info.st_mode) || info.st_uid != ::getuid()))
        return Sperre::fehlt;
    auto sperre = std::make_unique<QLockFile>(pfad);
    // A lock left by a copy that has died is taken over; a live one never goes stale.
    sperre->setStaleLockTime(0);
    if (sperre->tryLock(0)) {
        sperre_ = std::move(sperre);
        lockDir_ = ordner;
        return Sperre::frei;
    }
    if (sperre->error() != QLockFile::LockFailedError) return Sperre::fehlt;
    lockDir_ = ordner;
    // A process on another host cannot be checked from here, so its lock never goes stale:
    // remember whose it is, for the message.
    QString host, app;
    qint64 pid = 0;
    if (sperre->getLockInfo(&pid, &host, &app) && !host.isEmpty() &&
        host != QSysInfo::machineHostName()) {
        foreignHost_ = host;
        foreignPid_ = pid;
    }
    return Sperre::belegt;
}

bool SingleInstance::isFirst() {
    Sperre sperre = Sperre::fehlt;
    if (ersatz_) {
        if (const auto ordner = ersatz_()) sperre = sperren(QFile::decodeName(ordner->c_str()));
    }
    if (sperre == Sperre::fehlt && !runtimeDir_.isEmpty() && platform::privaterOrdner(runtimeDir_))
        sperre = sperren(runtimeDir_);
    switch (sperre) {
        case Sperre::frei:
            if (!socketPath().isEmpty()) lauschen();
            return true;
        case Sperre::belegt:
            if (!foreignHost_.isEmpty()) {
                std::fprintf(stderr,
                             "zorbu3: the game is already running on host %s (process %lld); "
                             "if it is not, remove the lock file %s\n",
                             qPrintable(foreignHost_), static_cast<long long>(foreignPid_),
                             QFile::encodeName(lockPath()).constData());
            } else if (socketPath().isEmpty() || !anklopfen()) {
                std::fputs("zorbu3: the game is already running\n", stderr);
            }
            return false;
        case Sperre::fehlt:
            break;
    }
    return true;
}

bool SingleInstance::anklopfen() {
    // The other copy may still be on its way to listening: try for a short while, then give
    // up (the other copy is there either way).
    for (int versuch = 0; versuch < 20; ++versuch) {
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(100)) {
            socket.write(kKlopfen, kKlopfLaenge);
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return true;
        }
        QThread::msleep(50);
    }
    return false;
}

void SingleInstance::lauschen() {
    // A socket file left by a copy that died is in the way.
    QLocalServer::removeServer(socketPath());
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::verbunden);
    server_->listen(socketPath());
}

void SingleInstance::verbunden() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() < kKlopfLaenge) return;
            const QByteArray nachricht = socket->read(kKlopfLaenge);
            socket->disconnectFromServer();
            if (nachricht == QByteArray(kKlopfen, kKlopfLaenge)) geklopft();
        });
    }
}

void SingleInstance::geklopft() {
    if (vorholen_) {
        vorholen_();
    } else {
        offen_ = true;
    }
}

void SingleInstance::setBringToFront(std::function<void()> vorholen) {
    vorholen_ = std::move(vorholen);
    if (offen_ && vorholen_) {
        offen_ = false;
        vorholen_();
    }
}

void bringWindowToFront(QWidget& fenster) {
    if (fenster.isMinimized()) fenster.showNormal();
    if (!fenster.isVisible()) return;
    fenster.raise();
    fenster.activateWindow();
}

}  // namespace zorbu::instance
