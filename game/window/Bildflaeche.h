#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <optional>

// An image component: shows its bitmap at its top-left corner, or stretched over the whole
// widget, optionally leaving out every pixel of one key colour so that what lies below
// shows through.
namespace zorbu::window {

class Bildflaeche : public QWidget {
public:
    explicit Bildflaeche(QWidget* parent = nullptr);

    // The bitmap to draw into; call geaendert() after drawing so the screen follows. It may
    // carry a device pixel ratio: painters on it and the widget work in logical pixels.
    QImage& bitmap() { return bitmap_; }
    const QImage& bitmap() const { return bitmap_; }
    void setBitmap(const QImage& b);
    void geaendert();
    // Only this part changed (logical bitmap coordinates, which are the widget's unless
    // stretched).
    void geaendert(const QRegion& teil);

    // Pixels of this colour are not drawn (a transparent overlay); none: the bitmap is opaque.
    // A bitmap with an alpha channel needs no key colour and ignores it.
    void setSchluessel(std::optional<QRgb> farbe);
    // Keys on the colour of the bitmap's bottom-left pixel, as transparent pictures do.
    void setSchluesselUntenLinks();
    void setStrecken(bool an) { strecken_ = an; }
    // Auto-size: the widget takes the bitmap's logical size.
    void anpassen();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& anzeige() const;

    QImage bitmap_;
    std::optional<QRgb> schluessel_;
    bool untenLinks_ = false;
    bool strecken_ = false;
    // The keyed copy and the part of the bitmap changed since it was last made.
    mutable QImage gekeyt_;
    mutable QRegion veraltet_;
};

}  // namespace zorbu::window
