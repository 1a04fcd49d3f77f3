#pragma once

#include <QCursor>
#include <QObject>
#include <QString>
#include <QTimer>
#include <vector>

// The program's pointer shapes by their numbers: 98 dark arrow, 99 pointing hand, 100 blue
// arrow, 101 the animated waiting pointer.
namespace zorbu::window {

inline constexpr int zeigerSchwarz = 98;
inline constexpr int zeigerHand = 99;
inline constexpr int zeigerBlau = 100;
inline constexpr int zeigerWarten = 101;

// The animated waiting pointer, loaded from an ACON file. While it is the application's
// override pointer a precise timer swaps its frames at the file's own rate; it stops on its
// own once someone else restores or replaces the override pointer.
class AnimierterZeiger : public QObject {
public:
    explicit AnimierterZeiger(QObject* parent = nullptr);

    // Loads the file; false (and no frames) when it cannot be read or parsed.
    bool laden(const QString& pfad);
    bool geladen() const { return !bilder_.empty(); }

    int schritte() const { return static_cast<int>(folge_.size()); }
    const QCursor& bild(int schritt) const;
    int dauerMs(int schritt) const;  // how long step `schritt` stays

    // Makes it the override pointer and starts the animation.
    void zeigen();
    // Ends the animation and removes the override pointer it set.
    void zuruecksetzen();
    bool laeuft() const { return schritt_ >= 0; }
    int schritt() const { return schritt_; }

private:
    void weiter();
    bool istUnserer() const;

    std::vector<QCursor> bilder_;
    std::vector<int> folge_;
    std::vector<int> dauer_;
    QTimer takt_;
    int schritt_ = -1;
};

// Cursor table of one window: 98, 99 and 100 from the cursor assets; 101 is the first
// frame of the animated pointer (a widget's static shape) or the busy pointer without it.
QCursor zeiger(int id, const AnimierterZeiger* animiert = nullptr);

}  // namespace zorbu::window
