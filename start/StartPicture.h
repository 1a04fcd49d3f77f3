#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

namespace zorbu::start {

// A picture of the start window: drawn at its top-left corner, transparent pictures leave
// out every pixel of the colour of their bottom-left pixel (a picture with an alpha channel
// is transparent by it). It takes the picture's logical size.
// Presses and releases of the left button go to the handlers given (none: the picture
// ignores the pointer's buttons, and a press reaches the window below only for drag
// surfaces, which the window watches itself).
class StartBild : public QWidget {
public:
    using Handler = std::function<void(StartBild&)>;

    StartBild(const QImage& bild, bool transparent, int tag, QWidget* parent);

    void setBild(const QImage& bild);
    const QImage& bild() const { return bild_; }
    // The picture as drawn: the key colour cut out for transparent pictures.
    const QImage& anzeige() const { return anzeige_; }

    int tag() const { return tag_; }
    void setDruecken(Handler h) { druecken_ = std::move(h); }
    void setLoslassen(Handler h) { loslassen_ = std::move(h); }

    // Pressed pictures move one pixel right and down; back on release.
    void eindruecken() { move(x() + 1, y() + 1); }
    void zuruecknehmen() { move(x() - 1, y() - 1); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage bild_;
    QImage anzeige_;
    bool transparent_;
    int tag_;
    Handler druecken_;
    Handler loslassen_;
};

}  // namespace zorbu::start
