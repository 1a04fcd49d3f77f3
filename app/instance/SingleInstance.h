// Only one copy of the game runs: the lock, the knock of a later copy, the runtime folder.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QSocketNotifier;
class QTimer;
class QWidget;

namespace zorbu::instance {

// The name every copy of the game agrees on.
inline constexpr char kName[] = "0CB49894-20260807-QVX-3E58B9D5207C";

// How long the first copy waits to take calls again when it has no descriptor for one.
inline constexpr int kAcceptRetryMs = 200;
// Calls the first copy holds open at once, and how long each may take to knock.
inline constexpr std::size_t kMaxCalls = 8;
inline constexpr int kKnockTimeoutMs = 1000;

// The single-instance rule for one user. What it protects is the settings file: the first
// copy holds a lock file beside the settings file it will write, for its whole run, so
// that copies started with different environments (with and without a runtime directory)
// still agree. It listens on a local socket in the user's private runtime directory (else
// beside the lock, where that folder is private); a later copy finds the lock taken, asks
// the first one through the socket to bring its windows to the front, and ends without
// making any window, reading any file or playing any sound. A later copy creates no folder
// either: the lock's folder exists while a copy holds a lock in it.
//
// Where no settings folder can be written, the lock goes into the private runtime
// directory; where neither gives a lock, the program counts as the first copy.
class SingleInstance : public QObject {
public:
    using Fallback = std::function<std::optional<std::filesystem::path>()>;

    // dir: the runtime directory; empty: platform::runtimeDir(). fallback: the settings file's
    // folder (made when missing), asked for once by isFirst().
    explicit SingleInstance(QString dir = {}, Fallback fallback = {});
    ~SingleInstance() override;

    // True when this is the first copy (it now holds the lock), false when another copy
    // runs (and has been asked to come forward where a socket is available). Where no lock
    // can be made anywhere, the program counts as the first copy. A lock held on another
    // host (a shared home folder) cannot be checked from here: stderr names it and its
    // host, so that the user can remove it.
    bool isFirst();

    // True when isFirst() took a lock: no other copy of this user's game writes the
    // settings file meanwhile.
    bool holdsLock() const { return lock_ != nullptr; }

    // In the first copy: what to do when a later copy knocks. A knock that comes before
    // this is set is kept and handed on when it is set.
    void setBringToFront(std::function<void()> bringToFront);

    // Takes no more calls and closes those open, for the end of the program: the save then
    // has every descriptor the calls held. The lock stays until this object goes.
    void stopListening();

    // The paths in use, for the tests: the lock (in the folder isFirst() chose) and the
    // socket (empty where none is possible).
    QString lockPath() const;
    QString socketPath() const;
    bool isListening() const;
    bool knockOpen() const { return knockPending_; }

private:
    enum class LockState { ours, held, none };
    // Tries the lock in `dir`; on success, or when it is held, `dir` is the lock's folder.
    LockState tryLock(const QString& dir);
    bool knock();  // false when nobody answered
    void listen();
    void accept();
    void acceptLater();
    class Call;
    void endCall(Call* call);
    void knocked();

    QString runtimeDir_;  // the runtime directory
    QString lockDir_;     // the folder of the lock
    Fallback fallback_;
    std::unique_ptr<QLockFile> lock_;
    QString foreignHost_;  // the host holding the lock, when it is not this one
    qint64 foreignPid_ = 0;
    int listener_ = -1;  // the listening socket
    QSocketNotifier* calls_ = nullptr;  // the listener's: a caller is waiting
    std::vector<Call*> openCalls_;      // at most kMaxCalls
    QTimer* retry_ = nullptr;  // takes calls again after accepting one failed
    std::function<void()> bringToFront_;
    bool knockPending_ = false;  // a knock not yet handed on
};

// Brings a window of the running copy to the front: a minimised window is restored, a
// visible one raised and activated; a hidden window stays hidden.
void bringWindowToFront(QWidget& window);

}  // namespace zorbu::instance
