// Draws both controls in each of their looks side by side into one PNG, for looking at.
// Usage: controls_looks <output.png>

#include "controls/TFarbButton.h"
#include "controls/TPictBtn.h"
#include "tests/support/PrivateRuntimeDir.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QWidget>

#include <cstdio>
#include <functional>

using namespace zorbu::controls;

namespace {

// Builds one sheet widget, fills it with variants of the two buttons and saves a grab of it as an
// image. main() walks three tables of label and setup function: a loop creates a button with
// common defaults, places it with its label and then applies the setup. Looks that depend on the
// mouse come from press(), release() and hover(), which send made-up events straight to the
// widget, so no real pointer is involved. The grid has five columns, with text buttons in rows 0
// and 1, picture buttons in row 2 and captioned ones in row 3.
const QColor kCornerColour(0, 102, 204);

// One round icon frame: a shaded disc with a mark, on the corner colour.
void drawIcon(QPainter& p, int left, QColor disc, QColor mark, int shift) {
    // Without antialiasing no edge pixel is a blend with the corner colour. A blended pixel would
    // no longer equal that colour and would stay visible as a fringe round the disc.
    p.setRenderHint(QPainter::Antialiasing, false);
    QRadialGradient g(QPointF(left + 15 + shift, 14 + shift), 22);
    g.setColorAt(0, disc.lighter(150));
    g.setColorAt(1, disc.darker(130));
    p.setPen(QPen(disc.darker(200), 2));
    p.setBrush(g);
    // At a shift of 1 the outline ends at 3 + 1 + 33 plus half the 2-pixel pen, which is 38. It
    // stays inside the 40-pixel frame and leaves the corner pixel and the next frame untouched.
    p.drawEllipse(QRect(left + 3 + shift, 3 + shift, 33, 33));
    p.setPen(QPen(mark, 4));
    p.drawLine(left + 20 + shift, 17 + shift, left + 20 + shift, 29 + shift);
    p.drawPoint(left + 20 + shift, 11 + shift);
}

// Three frames of 40 pixels in the order that pbAll reads them: normal, hover, disabled. The
// pressed strip has the same layout, with the drawing moved one pixel down and right and a darker
// first disc.
QImage iconStrip(bool pressed) {
    QImage img(120, 40, QImage::Format_RGB32);
    img.fill(kCornerColour);
    QPainter p(&img);
    const int shift = pressed ? 1 : 0;
    drawIcon(p, 0, pressed ? QColor(40, 120, 60) : QColor(70, 170, 90), Qt::white, shift);
    drawIcon(p, 40, QColor(250, 190, 60), Qt::white, shift);
    drawIcon(p, 80, QColor(150, 150, 150), QColor(220, 220, 220), shift);
    return img;
}

// The point (20, 20) lies inside the smallest button on the sheet, which is 110 by 30 or 40 by 40,
// and on the solid part of the icon.
void press(QWidget* w) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(20, 20), w->mapToGlobal(QPointF(20, 20)),
                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Qt reports the buttons still held after the event, hence NoButton here where press() passes the
// left button.
void release(QWidget* w) {
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(20, 20), w->mapToGlobal(QPointF(20, 20)),
                  Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Sends the enter event before the move, the order in which a real pointer arrives, and with no
// button held.
void hover(QWidget* w) {
    QEnterEvent enter(QPointF(20, 20), QPointF(20, 20), QPointF(20, 20));
    QApplication::sendEvent(w, &enter);
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), w->mapToGlobal(QPointF(20, 20)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.png>\n", argv[0]);
        return 2;
    }
    // Created before the application object and therefore destroyed after it, so the directory
    // object outlives the application.
    const auto runtime = zorbu::test::privateRuntimeDir();
    QApplication app(argc, argv);
    QWidget sheet;
    QPalette pal = sheet.palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 128));
    pal.setColor(QPalette::WindowText, Qt::white);
    sheet.setPalette(pal);
    sheet.setAutoFillBackground(true);
    sheet.resize(5 * 140 + 20, 330);

    QFont buttonFont(QStringLiteral("Quicksand"), 16, QFont::Bold);
    // Replaces the 16 given as point size above, so the text height does not depend on the
    // screen's resolution.
    buttonFont.setPixelSize(21);
    QFont labelFont(QStringLiteral("Liberation Sans"));
    labelFont.setPixelSize(11);

    int slot = 0;
    // The column comes from the running slot and the row from the caller. Slot 7 with row 1 gives
    // x = 20 + 2 * 140 = 300 and y = 100, with the label at 146.
    const auto place = [&](QWidget* w, int row, const QString& name) {
        const int x = 20 + (slot % 5) * 140;
        const int y = 20 + row * 80;
        w->move(x, y);
        auto* label = new QLabel(name, &sheet);
        label->setFont(labelFont);
        label->move(x, y + 46);
        ++slot;
    };

    using Setup = std::function<void(TFarbButton&)>;
    const std::pair<const char*, Setup> textLooks[] = {
        {"raised", [](TFarbButton&) {}},
        {"hover frame",
         [](TFarbButton& b) {
             b.setCaptureFrame(true);
             hover(&b);
         }},
        {"held", [](TFarbButton& b) { press(&b); }},
        {"latched (Lock)",
         [](TFarbButton& b) {
             b.setlock(true);
             press(&b);
             release(&b);
             b.setWords(QStringLiteral("Stoppen"));
         }},
        {"disabled", [](TFarbButton& b) { b.setEnabled(false); }},
        {"flat face", [](TFarbButton& b) { b.setverlauf(false); }},
        {"flat, held",
         [](TFarbButton& b) {
             b.setverlauf(false);
             press(&b);
         }},
        {"flat, disabled",
         [](TFarbButton& b) {
             b.setverlauf(false);
             b.setEnabled(false);
         }},
        {"two lines (14 px)",
         [](TFarbButton& b) {
             // A copy of the font already set keeps family and weight, so only the size shrinks to
             // let two lines fit into 40 pixels.
             QFont small = b.font();
             small.setPixelSize(14);
             b.setFont(small);
             b.setschrift({"1x", "Pause"});
         }},
        {"other colour, &S",
         [](TFarbButton& b) {
             b.setfarbe(9893301);
             b.setWords(QStringLiteral("&Start"));
         }},
    };
    for (const auto& [name, setup] : textLooks) {
        auto* b = new TFarbButton(&sheet);
        b->resize(123, 40);
        b->setFont(buttonFont);
        b->setfarbe(15968408);
        b->setschatten(16777200);
        b->setFontColor(7756564);
        b->setWords(QStringLiteral("Start"));
        // The row is worked out before place() advances the slot, so slots 0 to 4 land in row 0
        // and 5 to 9 in row 1.
        place(b, slot / 5, QString::fromUtf8(name));
        // Runs last, so a setup can override the defaults above, as the looks with another
        // caption, font or colour do.
        setup(*b);
    }

    // A multiple of five starts the row in the first column. The row itself is passed as a
    // constant below, so the text table can change length without shifting the pictures.
    slot = 10;
    using PictSetup = std::function<void(TPictBtn&)>;
    const std::pair<const char*, PictSetup> pictLooks[] = {
        {"picture: up", [](TPictBtn&) {}},
        {"hover (pbAll)", [](TPictBtn& b) { hover(&b); }},
        {"down", [](TPictBtn& b) { press(&b); }},
        {"disabled (pbAll)", [](TPictBtn& b) { b.setEnabled(false); }},
        {"no transparency", [](TPictBtn& b) { b.setTrans(false); }},
    };
    for (const auto& [name, setup] : pictLooks) {
        // No resize here: the button takes its size from one frame of the strip, 120 / 3 = 40
        // pixels wide.
        auto* b = new TPictBtn(&sheet);
        b->setTrans(true);
        b->setGlyph(TPictBtn::pbAll);
        b->setBo(iconStrip(false));
        b->setBu(iconStrip(true));
        place(b, 2, QString::fromUtf8(name));
        setup(*b);
    }
    slot = 15;
    const std::pair<const char*, PictSetup> captionLooks[] = {
        {"caption &Info", [](TPictBtn&) {}},
        {"caption, down", [](TPictBtn& b) { press(&b); }},
        {"caption, disabled", [](TPictBtn& b) { b.setEnabled(false); }},
        {"ShowAccelChar off", [](TPictBtn& b) { b.setAccel(false); }},
        {"toggle (Snap), down",
         [](TPictBtn& b) {
             b.setRast(true);
             b.NoMaus(true);
         }},
    };
    for (const auto& [name, setup] : captionLooks) {
        auto* b = new TPictBtn(&sheet);
        b->resize(110, 30);
        b->setFontColor(0x000000);
        b->setCaption(QStringLiteral("&Info"));
        place(b, 3, QString::fromUtf8(name));
        setup(*b);
    }

    sheet.show();
    QApplication::processEvents();
    const QImage shot = sheet.grab().toImage();
    // The image format follows from the suffix of the file name, so an unknown suffix fails just
    // like a path that cannot be written. That ends with code 1, a wrong argument count with 2.
    if (!shot.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
