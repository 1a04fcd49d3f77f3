// Owns the program's windows and ends the program in order, also on a signal.
#pragma once

#include <QObject>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QSocketNotifier;

namespace zorbu::lifecycle {

// The orderly end of the program. Owns the program's windows in the order they were made
// (start window, display notice, score list, game window, info notice) and destroys them in
// the reverse order once the event loop has ended, so the score list, whose destruction
// writes the settings file, goes while the start window still exists, and the file is
// written exactly once. Every way out goes through end(): Escape in any window, the exit
// buttons, the display notice, and SIGTERM, SIGHUP and SIGINT from the desktop session.
class Lifecycle : public QObject {
public:
    Lifecycle();
    ~Lifecycle() override;  // destroys the windows still owned, newest first
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // Makes a window and takes ownership of it; the order of the calls is the creation order.
    template <class W, class... Args>
    W& create(Args&&... args) {
        auto window = std::make_unique<W>(std::forward<Args>(args)...);
        W& ref = *window;
        adopt(std::move(window));
        return ref;
    }
    // Takes ownership of a window made elsewhere, as the next in creation order.
    QWidget& adopt(std::unique_ptr<QWidget> window);

    // Ends the program at once: hides every window and leaves the event loop, nested waits
    // included. The windows are destroyed when run returns. Later calls do nothing.
    void end();
    bool ended() const { return ended_; }

    // Runs the event loop (unless the program has already been ended), then runs the
    // onTeardown hook and destroys the windows in the reverse order of their creation.
    // Returns the loop's exit code.
    int run();

    // Runs once when the event loop has ended, before the first window is destroyed: the
    // place to take what the file needs from windows that go before the score list.
    void onTeardown(std::function<void()> f) { onTeardown_ = std::move(f); }

    // Runs the onTeardown hook, then destroys the windows, newest first. Safe to call more
    // than once.
    void destroyWindows();

    // Turns SIGTERM, SIGHUP and SIGINT into end(), through a self-pipe read on the event
    // loop (the signal handler itself only writes one byte). One Lifecycle at a time may do
    // this; returns false when another one already has or the pipe cannot be made. The
    // previous handlers come back when this object is destroyed.
    bool redirectSignals();

    std::size_t windowCount() const { return windows_.size(); }

private:
    void signalRead();
    void restoreSignals();

    std::vector<std::unique_ptr<QWidget>> windows_;
    std::function<void()> onTeardown_;
    bool ended_ = false;
    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    bool signalsActive_ = false;
};

}  // namespace zorbu::lifecycle
