// The program's pointer shapes by number and the animated waiting pointer.
#pragma once

#include <QByteArray>
#include <QCursor>
#include <QObject>
#include <QTimer>
#include <vector>

// The program's pointer shapes by their numbers: 98 dark arrow, 99 pointing hand, 100 blue
// arrow, 101 the animated waiting pointer.
namespace zorbu::window {

inline constexpr int pointerDark = 98;
inline constexpr int pointerHand = 99;
inline constexpr int pointerBlue = 100;
inline constexpr int pointerWait = 101;

// The animated waiting pointer, loaded from an ACON file. While it is the application's
// override pointer a precise timer swaps its frames at the file's own rate; it stops on its
// own once someone else restores or replaces the override pointer.
class AnimatedPointer : public QObject {
public:
    explicit AnimatedPointer(QObject* parent = nullptr);

    // Loads an ACON file's bytes; false (and no frames) when they cannot be parsed.
    bool load(const QByteArray& file);
    bool isLoaded() const { return !cursors_.empty(); }

    int stepCount() const { return static_cast<int>(sequence_.size()); }
    const QCursor& cursor(int step) const;
    int durationMs(int step) const;  // how long step `step` stays

    // Makes it the override pointer and starts the animation.
    void show();
    // Ends the animation and removes the override pointer it set.
    void reset();
    bool isRunning() const { return step_ >= 0; }
    int step() const { return step_; }

private:
    void advance();
    bool isOurs() const;

    std::vector<QCursor> cursors_;
    std::vector<int> sequence_;
    std::vector<int> durations_;
    QTimer timer_;
    int step_ = -1;
};

// Cursor table of one window: 98, 99 and 100 from the cursor assets; 101 is the first
// frame of the animated pointer (a widget's static shape) or the busy pointer without it.
QCursor pointerShape(int id, const AnimatedPointer* animated = nullptr);

}  // namespace zorbu::window
