// The single-instance rule: the lock beside the settings file and the socket a later copy
// knocks on to bring the running one to the front.
#include "app/instance/SingleInstance.h"

#include "platform/qt/PrivateDir.h"
#include "platform/qt/RuntimeDir.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QSysInfo>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace zorbu::instance {

namespace {

// What a later copy sends; anything else on the socket is ignored. A wire format between
// copies, which may be of different versions: it keeps its spelling.
constexpr char kKnock[] = "vorholen\n";
constexpr std::size_t kKnockLength = sizeof(kKnock) - 1;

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

// A socket of this user's under `path`, not a link or anything else: the only thing the
// game connects to or removes there.
bool isOurSocket(const QByteArray& path) {
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && S_ISSOCK(info.st_mode) &&
           info.st_uid == ::getuid();
}

// socketPossible() has made sure the path fits.
sockaddr_un socketAddress(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return address;
}

// Connects to the first copy and knocks; false when nobody takes the call.
bool sendKnock(const sockaddr_un& address) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // A first copy whose queue of calls is full holds this one up for a moment at most.
    const timeval wait{0, 100000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    const bool sent =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, kKnock, kKnockLength, MSG_NOSIGNAL) == static_cast<ssize_t>(kKnockLength);
    ::close(fd);
    return sent;
}

}  // namespace

// A call the first copy has taken, closed with this object or by hangUp(): what the caller
// says, up to the length of a knock, within kKnockTimeoutMs.
class SingleInstance::Call : public QSocketNotifier {
public:
    Call(int fd, QObject* parent) : QSocketNotifier(fd, QSocketNotifier::Read, parent) {
        deadline_.setSingleShot(true);
        deadline_.setTimerType(Qt::PreciseTimer);
        deadline_.start(kKnockTimeoutMs);
    }
    ~Call() override { hangUp(); }

    // Reads what has come; true once the call is over: a knock's length heard, the caller
    // gone, or the connection broken.
    bool over() {
        char buffer[kKnockLength];
        const ssize_t n = ::read(static_cast<int>(socket()), buffer, kKnockLength - heard_.size());
        if (n < 0) return errno != EAGAIN && errno != EINTR;
        heard_.append(buffer, static_cast<std::size_t>(n));
        return n == 0 || heard_.size() == kKnockLength;
    }
    bool knocked() const { return heard_ == std::string_view(kKnock, kKnockLength); }
    // Ends the call now; its descriptor is free at once.
    void hangUp() {
        if (!open_) return;
        open_ = false;
        setEnabled(false);
        deadline_.stop();
        ::close(static_cast<int>(socket()));
    }
    bool isOpen() const { return open_; }
    QTimer& deadline() { return deadline_; }

private:
    std::string heard_;
    QTimer deadline_;
    bool open_ = true;
};

SingleInstance::SingleInstance(QString dir, Fallback fallback)
    : runtimeDir_(std::move(dir)), fallback_(std::move(fallback)) {
    if (runtimeDir_.isEmpty()) runtimeDir_ = platform::runtimeDir();
}

SingleInstance::~SingleInstance() {
    stopListening();
}

void SingleInstance::stopListening() {
    for (Call* call : openCalls_)
        delete call;
    openCalls_.clear();
    if (listener_ < 0) return;
    delete calls_;
    calls_ = nullptr;
    delete retry_;
    retry_ = nullptr;
    ::close(listener_);
    listener_ = -1;
    const QByteArray path = QFile::encodeName(socketPath());
    if (isOurSocket(path)) ::unlink(path.constData());
}

QString SingleInstance::lockPath() const {
    return pathIn(lockDir_.isEmpty() ? runtimeDir_ : lockDir_, ".lock");
}

QString SingleInstance::socketPath() const {
    if (socketPossible(runtimeDir_)) return pathIn(runtimeDir_);
    if (!lockDir_.isEmpty() && socketPossible(lockDir_)) return pathIn(lockDir_);
    return {};
}

bool SingleInstance::isListening() const {
    return listener_ >= 0;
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
        // The lock names the process, its host and the session: for this user's eyes only.
        ::chmod(QFile::encodeName(path).constData(), S_IRUSR | S_IWUSR);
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
    const QByteArray path = QFile::encodeName(socketPath());
    const sockaddr_un address = socketAddress(path);
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (isOurSocket(path) && sendKnock(address)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void SingleInstance::listen() {
    const QByteArray path = QFile::encodeName(socketPath());
    // A socket left by a copy that was killed is in the way; anything else under the name
    // stays, and this copy then takes no calls.
    if (isOurSocket(path)) ::unlink(path.constData());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    const sockaddr_un address = socketAddress(path);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (!bound || ::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 ||
        ::listen(fd, SOMAXCONN) != 0) {
        if (bound) ::unlink(path.constData());
        ::close(fd);
        return;
    }
    listener_ = fd;
    calls_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(calls_, &QSocketNotifier::activated, this, &SingleInstance::accept);
}

void SingleInstance::accept() {
    // A few calls at a time: callers that hold their call open and say nothing must not
    // take this copy's descriptors. The others wait in the queue meanwhile.
    while (openCalls_.size() < kMaxCalls) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) acceptLater();
            return;  // no more calls waiting, or none can be taken now
        }
        auto* call = new Call(fd, this);
        openCalls_.push_back(call);
        connect(call, &QSocketNotifier::activated, this, [this, call] {
            if (call->over()) endCall(call);
        });
        connect(&call->deadline(), &QTimer::timeout, this, [this, call] { endCall(call); });
    }
    calls_->setEnabled(false);
}

void SingleInstance::endCall(Call* call) {
    if (!call->isOpen()) return;
    const bool knock = call->knocked();
    call->hangUp();
    call->deleteLater();
    openCalls_.erase(std::find(openCalls_.begin(), openCalls_.end(), call));
    // Room for the next caller in the queue, unless a lack of descriptors is being waited out.
    if (calls_ && !(retry_ && retry_->isActive())) calls_->setEnabled(true);
    if (knock) knocked();
}

void SingleInstance::acceptLater() {
    // Out of descriptors or memory: the call stays queued and the socket readable, so the
    // notifier would fire again at once, and again, until a descriptor is free. Listen
    // again a moment later; the caller's knock waits in the queue meanwhile.
    calls_->setEnabled(false);
    if (!retry_) {
        retry_ = new QTimer(this);
        retry_->setSingleShot(true);
        retry_->setTimerType(Qt::PreciseTimer);
        retry_->setInterval(kAcceptRetryMs);
        connect(retry_, &QTimer::timeout, this, [this] {
            calls_->setEnabled(true);
            accept();
        });
    }
    retry_->start();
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
