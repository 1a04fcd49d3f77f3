#include "app/instance/Einzelstart.h"

#include "platform/qt/PrivateDir.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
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

}  // namespace

QString laufzeitOrdner() {
    const QString ordner = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return !ordner.isEmpty() && platform::privaterOrdner(ordner) ? ordner : QString();
}

Einzelstart::Einzelstart(QString ordner, Ersatz ersatz)
    : ordner_(std::move(ordner)), ersatz_(std::move(ersatz)) {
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

Einzelstart::Sperre Einzelstart::sperren(const QString& ordner) {
    const QString vorher = ordner_;
    ordner_ = ordner;
    // In a folder others may write to, a lock under our name that is not a file of ours
    // is not ours to read or take over.
    struct stat info {};
    if (::lstat(QFile::encodeName(sperrPfad()).constData(), &info) == 0 &&
        (!S_ISREG(info.st_mode) || info.st_uid != ::getuid())) {
        ordner_ = vorher;
        return Sperre::fehlt;
    }
    sperre_ = std::make_unique<QLockFile>(sperrPfad());
    // A lock left by a copy that has died is taken over; a live one never goes stale.
    sperre_->setStaleLockTime(0);
    if (sperre_->tryLock(0)) return Sperre::frei;
    const bool belegt = sperre_->error() == QLockFile::LockFailedError;
    sperre_.reset();
    if (!belegt) ordner_ = vorher;
    return belegt ? Sperre::belegt : Sperre::fehlt;
}

bool Einzelstart::erster() {
    Sperre sperre = Sperre::fehlt;
    if (!ordner_.isEmpty() && platform::privaterOrdner(ordner_)) sperre = sperren(ordner_);
    if (sperre == Sperre::fehlt && ersatz_) {
        if (const auto ersatz = ersatz_()) sperre = sperren(QFile::decodeName(ersatz->c_str()));
    }
    switch (sperre) {
        case Sperre::frei:
            if (socketMoeglich()) lauschen();
            return true;
        case Sperre::belegt:
            if (!socketMoeglich() || !anklopfen())
                std::fputs("zorbu3: the game is already running\n", stderr);
            return false;
        case Sperre::fehlt:
            break;
    }
    return true;
}

bool Einzelstart::socketMoeglich() const {
    // Only where nobody else can answer in our place, and where the path fits a socket.
    return platform::privaterOrdner(ordner_) &&
           QFile::encodeName(socketPfad()).size() < qsizetype(sizeof(sockaddr_un::sun_path));
}

bool Einzelstart::anklopfen() {
    // The other copy may still be on its way to listening: try for a short while, then give
    // up (the other copy is there either way).
    for (int versuch = 0; versuch < 20; ++versuch) {
        QLocalSocket socket;
        socket.connectToServer(socketPfad());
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

void Einzelstart::lauschen() {
    // A socket file left by a copy that died is in the way.
    QLocalServer::removeServer(socketPfad());
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &Einzelstart::verbunden);
    server_->listen(socketPfad());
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
