#include "app/instance/Einzelstart.h"

#include "platform/qt/PrivateDir.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

#include <unistd.h>

namespace zorbu::instance {

namespace {

// What a later copy sends; anything else on the socket is ignored.
constexpr char kKlopfen[] = "vorholen\n";
constexpr qsizetype kKlopfLaenge = sizeof(kKlopfen) - 1;

}  // namespace

QString laufzeitOrdner() {
    const QString ordner = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return !ordner.isEmpty() && platform::privaterOrdner(ordner) ? ordner : QString();
}

Einzelstart::Einzelstart(QString ordner) : ordner_(std::move(ordner)) {
    if (ordner_.isEmpty()) ordner_ = laufzeitOrdner();
}

Einzelstart::~Einzelstart() = default;

QString Einzelstart::sperrPfad() const {
    return socketPfad() + QStringLiteral(".lock");
}

QString Einzelstart::socketPfad() const {
    return QDir(ordner_).filePath(
        QStringLiteral("%1-%2").arg(QLatin1String(kName)).arg(::getuid()));
}

bool Einzelstart::lauscht() const {
    return server_ && server_->isListening();
}

bool Einzelstart::erster() {
    if (ordner_.isEmpty() || !platform::privaterOrdner(ordner_)) return true;
    sperre_ = std::make_unique<QLockFile>(sperrPfad());
    // A lock left by a copy that has died is taken over; a live one never goes stale.
    sperre_->setStaleLockTime(0);
    if (!sperre_->tryLock(0)) {
        if (sperre_->error() != QLockFile::LockFailedError) {
            sperre_.reset();
            return true;
        }
        sperre_.reset();
        // Another copy holds the lock. It may still be on its way to listening: try for a
        // short while, then give up quietly (the other copy is there either way).
        for (int versuch = 0; versuch < 20; ++versuch) {
            QLocalSocket socket;
            socket.connectToServer(socketPfad());
            if (socket.waitForConnected(100)) {
                socket.write(kKlopfen, kKlopfLaenge);
                socket.waitForBytesWritten(1000);
                socket.disconnectFromServer();
                return false;
            }
            QThread::msleep(50);
        }
        return false;
    }
    // We are the first copy. A socket file left by a copy that died is in the way.
    QLocalServer::removeServer(socketPfad());
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &Einzelstart::verbunden);
    server_->listen(socketPfad());
    return true;
}

void Einzelstart::verbunden() {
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

void Einzelstart::geklopft() {
    if (vorholen_) {
        vorholen_();
    } else {
        offen_ = true;
    }
}

void Einzelstart::setVorholen(std::function<void()> vorholen) {
    vorholen_ = std::move(vorholen);
    if (offen_ && vorholen_) {
        offen_ = false;
        vorholen_();
    }
}

void fensterVorholen(QWidget& fenster) {
    if (fenster.isMinimized()) fenster.showNormal();
    if (!fenster.isVisible()) return;
    fenster.raise();
    fenster.activateWindow();
}

}  // namespace zorbu::instance
