// The real program with a remote control, for program_bench. It takes one command a line on
// standard input and says on standard output when the start window first paints. Between
// commands it does nothing at all, so it adds no wake-ups of its own; while a game runs it
// shoots 150 ms after an emitter lights up, when the shot is worth it (see Shooter.h).
//
// Commands: continue (Enter on the start window), enter (Enter on the game window: start
// or stop), pause (a click on the pause button), sound (a click on the sound switch), quit
// (Escape).

#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSocketNotifier>
#include <QTimer>

#include "app/Program.h"
#include "bench/window/Shooter.h"
#include "bench/window/Shown.h"
#include "controls/TFarbButton.h"
#include "controls/TPictBtn.h"
#include "game/window/TForm1.h"
#include "start/TForm2.h"
#include "tests/support/Parts.h"

using zorbu::test::partOf;

namespace {

template <class Window>
Window* findWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<Window*>(w)) return found;
    return nullptr;
}

void key(QWidget* w, int k) {
    if (w == nullptr) return;
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

void click(QWidget* w) {
    const QPointF p(w->width() / 2.0, w->height() / 2.0);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, p, w->mapToGlobal(p), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
}

class Remote : public QObject {
public:
    explicit Remote(QObject* parent)
        : QObject(parent), input_(STDIN_FILENO, QSocketNotifier::Read) {
        connect(&input_, &QSocketNotifier::activated, this, [this] { read(); });
        shooter_.setSingleShot(true);
        shooter_.setTimerType(Qt::PreciseTimer);
        shooter_.setInterval(150);
        connect(&shooter_, &QTimer::timeout, this, [] {
            if (auto* w = findWindow<zorbu::window::TForm1>()) zorbu::bench::shoot(*w);
        });
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The start window's first paint: the program is up. Only this is watched until the
        // game window comes in, so the filter costs next to nothing.
        if (!shown_ && event->type() == QEvent::Paint &&
            dynamic_cast<zorbu::start::TForm2*>(watched) != nullptr) {
            shown_ = true;
            zorbu::bench::sayShown();
            qApp->removeEventFilter(this);
        } else if (event->type() == QEvent::Show && watched == emitter_) {
            shooter_.start();
        }
        return false;
    }

private:
    void read() {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input_.setEnabled(false);  // the bench is gone: stay as we are until killed
            return;
        }
        pending_.append(buffer, n);
        for (qsizetype end; (end = pending_.indexOf('\n')) >= 0;) {
            const QByteArray command = pending_.left(end).trimmed();
            pending_.remove(0, end + 1);
            // Run outside the notifier: a command may wait in a nested event loop.
            QTimer::singleShot(0, this, [this, command] { run(command); });
        }
    }

    void run(const QByteArray& command) {
        auto* game = findWindow<zorbu::window::TForm1>();
        if (command == "continue") {
            key(findWindow<zorbu::start::TForm2>(), Qt::Key_Return);
        } else if (command == "enter" && game != nullptr) {
            if (emitter_ == nullptr) {
                emitter_ = &partOf<zorbu::window::ImageSurface>(*game, "LBild");
                emitter_->installEventFilter(this);
            }
            key(game, Qt::Key_Return);
        } else if (command == "pause" && game != nullptr) {
            click(&partOf<zorbu::controls::TFarbButton>(*game, "pbtn"));
        } else if (command == "sound" && game != nullptr) {
            click(&partOf<zorbu::controls::TPictBtn>(*game, "lsp"));
        } else if (command == "quit") {
            key(game != nullptr && game->isVisible() ? static_cast<QWidget*>(game)
                                                     : findWindow<zorbu::start::TForm2>(),
                Qt::Key_Escape);
        }
    }

    QSocketNotifier input_;
    QByteArray pending_;
    QTimer shooter_;
    QObject* emitter_ = nullptr;
    bool shown_ = false;
};

void installRemote() {
    new Remote(qApp);
}
Q_COREAPP_STARTUP_FUNCTION(installRemote)

}  // namespace

int main(int argc, char** argv) {
    return zorbu::app::run(argc, argv);
}
