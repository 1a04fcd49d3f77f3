/*
 * Loads an animated pointer from a file, plays it as the application's override pointer, and maps
 * pointer numbers to cursors. Loading fills the frames, the order of the steps and their
 * durations, and has to come before showing. Showing starts a one-shot timer, and each timeout
 * moves one step on and starts it again. The current step ties this together: -1 means not
 * running, otherwise it names the picture by which the override pointer is recognised as our own.
 */
#include "game/window/Zeiger.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include "assets/Assets.h"
#include "game/window/Ani.h"

namespace zorbu::window {

AnimierterZeiger::AnimierterZeiger(QObject* parent) : QObject(parent) {
    takt_.setTimerType(Qt::PreciseTimer);
    takt_.setSingleShot(true);
    connect(&takt_, &QTimer::timeout, this, [this] { weiter(); });
}

bool AnimierterZeiger::laden(const QString& pfad) {
    bilder_.clear();
    folge_.clear();
    dauer_.clear();
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray roh = f.readAll();
    const std::span<const std::uint8_t> daten(reinterpret_cast<const std::uint8_t*>(roh.data()),
                                              static_cast<std::size_t>(roh.size()));
    const auto ani = aniLesen(daten);
    if (!ani) return false;
    // On a screen of high density the frames come from their twice-size drawing, one strip
    // of them side by side; the file gives the hot spot and the timing.
    const qreal schirm = assets::pointerRatio();
    const QImage doppelt = schirm > 1 ? assets::pictureDoubleSize("ei") : QImage();
    // Frames collect here and reach bilder_ only once all have parsed, so one bad frame leaves
    // geladen() false.
    std::vector<QCursor> bilder;
    for (const auto& rahmen : ani->rahmen) {
        const auto b = zeigerLesen(rahmen);
        if (!b) return false;
        const int i = static_cast<int>(bilder.size());
        // A 32 by 32 frame at index 3 takes x 192 to 255 of the strip. Where the strip is too
        // short, the file's own pixels are used instead.
        const QRect fein(2 * b->breite * i, 0, 2 * b->breite, 2 * b->hoehe);
        if (!doppelt.isNull() && doppelt.rect().contains(fein)) {
            bilder.push_back(assets::pointerFor(doppelt.copy(fein), b->hotX, b->hotY, schirm));
            continue;
        }
        QImage img(b->breite, b->hoehe, QImage::Format_ARGB32);
        for (int y = 0; y < b->hoehe; ++y) {
            auto* zeile = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < b->breite; ++x)
                zeile[x] = b->argb[static_cast<std::size_t>(y * b->breite + x)];
        }
        bilder.emplace_back(QPixmap::fromImage(img), b->hotX, b->hotY);
    }
    bilder_ = std::move(bilder);
    for (std::size_t i = 0; i < ani->folge.size(); ++i) {
        folge_.push_back(static_cast<int>(ani->folge[i]));
        // Rates are in 1/60 s; a zero rate would spin, so every step lasts at least 1/60 s.
        const std::uint32_t jiffies = ani->rate[i] == 0 ? 1 : ani->rate[i];
        // The cap keeps the product within 32 bits and a step at 100000 ms at most; 10 jiffies
        // give 166 ms, the remainder being dropped.
        dauer_.push_back(static_cast<int>(std::min<std::uint32_t>(jiffies, 6000) * 1000 / 60));
    }
    return true;
}

const QCursor& AnimierterZeiger::bild(int schritt) const {
    return bilder_.at(static_cast<std::size_t>(folge_.at(static_cast<std::size_t>(schritt))));
}

int AnimierterZeiger::dauerMs(int schritt) const {
    return dauer_.at(static_cast<std::size_t>(schritt));
}

void AnimierterZeiger::zeigen() {
    if (!geladen()) return;
    // Qt stacks override pointers, so ours is changed in place: a second push would need a second
    // restore.
    if (laeuft() && istUnserer()) {
        schritt_ = 0;
        QGuiApplication::changeOverrideCursor(bild(0));
    } else {
        schritt_ = 0;
        QGuiApplication::setOverrideCursor(bild(0));
    }
    takt_.start(dauerMs(0));
}

void AnimierterZeiger::zuruecksetzen() {
    takt_.stop();
    // This must run before schritt_ becomes -1, because istUnserer() compares with that step's
    // picture. Someone else's pointer stays.
    if (laeuft() && istUnserer()) QGuiApplication::restoreOverrideCursor();
    schritt_ = -1;
}

bool AnimierterZeiger::istUnserer() const {
    const QCursor* c = QGuiApplication::overrideCursor();
    // Copies of a cursor keep the pixmap's cache key, so no pixels are compared. The test of
    // schritt_ comes first because bild() throws on -1.
    return c != nullptr && schritt_ >= 0 && c->shape() == Qt::BitmapCursor &&
           c->pixmap().cacheKey() == bild(schritt_).pixmap().cacheKey();
}

void AnimierterZeiger::weiter() {
    if (!laeuft()) return;
    if (!istUnserer()) {  // restored or replaced elsewhere: the animation is over
        schritt_ = -1;
        return;
    }
    schritt_ = (schritt_ + 1) % schritte();
    QGuiApplication::changeOverrideCursor(bild(schritt_));
    takt_.start(dauerMs(schritt_));
}

QCursor zeiger(int id, const AnimierterZeiger* animiert) {
    switch (id) {
        case zeigerSchwarz:
            return assets::pointer("black");
        case zeigerHand:
            return assets::pointer("hand");
        case zeigerBlau:
            return assets::pointer("blue");
        case zeigerWarten:
            if (animiert != nullptr && animiert->geladen()) return animiert->bild(0);
            return QCursor(Qt::BusyCursor);
        default:
            return QCursor(Qt::ArrowCursor);
    }
}

}  // namespace zorbu::window
