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
// written exactly once. Every way out goes through beenden(): Escape in any window, the exit
// buttons, the display notice, and SIGTERM, SIGHUP and SIGINT from the desktop session.
class Lifecycle : public QObject {
public:
    Lifecycle();
    ~Lifecycle() override;  // destroys the windows still owned, newest first
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // Makes a window and takes ownership of it; the order of the calls is the creation order.
    template <class W, class... Args>
    W& erzeugen(Args&&... args) {
        auto window = std::make_unique<W>(std::forward<Args>(args)...);
        W& ref = *window;
        uebernehmen(std::move(window));
        return ref;
    }
    // Takes ownership of a window made elsewhere, as the next in creation order.
    QWidget& uebernehmen(std::unique_ptr<QWidget> window);

    // Ends the program at once: hides every window and leaves the event loop, nested waits
    // included. The windows are destroyed when ausfuehren returns. Later calls do nothing.
    void beenden();
    bool beendet() const { return beendet_; }

    // Runs the event loop (unless the program has already been ended), then runs the
    // beimAbbau hook and destroys the windows in the reverse order of their creation.
    // Returns the loop's exit code.
    int ausfuehren();

    // Runs once when the event loop has ended, before the first window is destroyed: the
    // place to take what the file needs from windows that go before the score list.
    void beimAbbau(std::function<void()> f) { beimAbbau_ = std::move(f); }

    // Runs the beimAbbau hook, then destroys the windows, newest first. Safe to call more
    // than once.
    void fensterZerstoeren();

    // Turns SIGTERM, SIGHUP and SIGINT into beenden(), through a self-pipe read on the event
    // loop (the signal handler itself only writes one byte). One Lifecycle at a time may do
    // this; returns false when another one already has or the pipe cannot be made. The
    // previous handlers come back when this object is destroyed.
    bool signaleUmleiten();

    std::size_t anzahlFenster() const { return fenster_.size(); }

private:
    void signalGelesen();
    void signaleZuruecksetzen();

    std::vector<std::unique_ptr<QWidget>> fenster_;
    std::function<void()> beimAbbau_;
    bool beendet_ = false;
    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    bool signaleAktiv_ = false;
};

}  // namespace zorbu::lifecycle
