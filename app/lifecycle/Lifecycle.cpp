// The program's orderly end: signals through a self-pipe, window teardown in reverse order.
#include "app/lifecycle/Lifecycle.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace zorbu::lifecycle {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// A signal handler gets no context, so the write end of the self-pipe has to be reachable
// from it: the one piece of process-wide state, owned by the Lifecycle that installed it.
std::atomic<int> gWriteEnd{-1};
struct sigaction gPrevious[3];

extern "C" void onSignal(int signo) {
    const int saved = errno;
    const int fd = gWriteEnd.load();
    if (fd >= 0) {
        const unsigned char byte = static_cast<unsigned char>(signo);
        // Non-blocking: when the pipe is full an end is already on its way.
        [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);
    }
    errno = saved;
}

}  // namespace

Lifecycle::Lifecycle() {
    // Hiding or closing windows never ends the program; only end() does.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

Lifecycle::~Lifecycle() {
    destroyWindows();
    restoreSignals();
}

QWidget& Lifecycle::adopt(std::unique_ptr<QWidget> window) {
    QWidget& ref = *window;
    windows_.push_back(std::move(window));
    return ref;
}

void Lifecycle::end() {
    if (ended_) return;
    ended_ = true;
    for (const auto& w : windows_)
        w->hide();
    QCoreApplication::exit(0);
}

int Lifecycle::run() {
    int code = 0;
    if (!ended_) code = QCoreApplication::exec();
    ended_ = true;
    destroyWindows();
    return code;
}

void Lifecycle::destroyWindows() {
    if (onTeardown_) {
        auto f = std::move(onTeardown_);
        onTeardown_ = nullptr;
        f();
    }
    while (!windows_.empty()) {
        // Out of the list first, so a window's destruction never sees itself listed.
        std::unique_ptr<QWidget> last = std::move(windows_.back());
        windows_.pop_back();
        last.reset();
    }
}

bool Lifecycle::redirectSignals() {
    if (signalsActive_) return true;
    if (gWriteEnd.load() >= 0) return false;
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] { signalRead(); });
    gWriteEnd.store(pipe_[1]);

    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &sa, &gPrevious[i]);
    signalsActive_ = true;
    return true;
}

void Lifecycle::signalRead() {
    unsigned char buffer[16];
    while (::read(pipe_[0], buffer, sizeof buffer) > 0) {
    }
    end();
}

void Lifecycle::restoreSignals() {
    if (!signalsActive_) return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &gPrevious[i], nullptr);
    gWriteEnd.store(-1);
    delete notifier_;
    notifier_ = nullptr;
    ::close(pipe_[0]);
    ::close(pipe_[1]);
    pipe_[0] = pipe_[1] = -1;
    signalsActive_ = false;
}

}  // namespace zorbu::lifecycle
