// An image part of a window (board, beams, emitter, overlays) that shows one bitmap.
#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <optional>

// An image component: shows its bitmap at its top-left corner, or stretched over the whole
// widget, optionally leaving out every pixel of one key colour so that what lies below
// shows through.
namespace zorbu::window {

class ImageSurface : public QWidget {
public:
    explicit ImageSurface(QWidget* parent = nullptr);

    // The bitmap to draw into; call changed() after drawing so the screen follows. It may
    // carry a device pixel ratio: painters on it and the widget work in logical pixels.
    QImage& bitmap() { return bitmap_; }
    const QImage& bitmap() const { return bitmap_; }
    void setBitmap(const QImage& b);
    void changed();
    // Only this part changed (logical bitmap coordinates, which are the widget's unless
    // stretched).
    void changed(const QRegion& part);
    // Paints at once what changed since the last paint (nothing when that is on the screen).
    void repaintChanged();

    // Pixels of this colour are not drawn (a transparent overlay); none: the bitmap is opaque.
    // A bitmap with an alpha channel needs no key colour and ignores it.
    void setKeyColour(std::optional<QRgb> colour);
    // Keys on the colour of the bitmap's bottom-left pixel, as transparent pictures do.
    void setKeyBottomLeft();
    void setStretched(bool on) { stretched_ = on; }
    // Auto-size: the widget takes the bitmap's logical size.
    void fitToBitmap();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool keyed() const;  // shown through a keyed copy
    const QImage& shown() const;

    QImage bitmap_;
    std::optional<QRgb> key_;
    bool keyBottomLeft_ = false;
    bool stretched_ = false;
    // The keyed copy and the part of the bitmap changed since it was last made.
    mutable QImage keyed_;
    mutable QRegion stale_;
    // The part of the widget changed since it was last painted, kept once repaintChanged()
    // is used.
    QRegion unpainted_;
    bool tracking_ = false;
};

}  // namespace zorbu::window
