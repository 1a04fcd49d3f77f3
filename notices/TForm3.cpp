// The info notice (TForm3): its layout, its close picture and its keys.
#include "notices/TForm3.h"

#include <QCoreApplication>

#include "assets/Assets.h"
#include "assets/catalogue/Pictures.h"
#include "controls/ButtonRing.h"
#include "controls/Colour.h"
#include "controls/ScreenDensity.h"

namespace zorbu::notices {

using smallwindow::kNavy;
using window::hintedPixelFont;

TForm3::TForm3(smallwindow::SmallWindowHost& host) : SmallWindow(host, {kWidth, kHeight}, true) {
    setObjectName(QStringLiteral("Form3"));
    setCursor(assets::pointer("blue"));

    titleBox({72, 24, 177, 32}, 27, false);

    auto* image1 = new smallwindow::PictureBox(this, "Image1");
    image1->setPicture(assets::picture(assets::pictures::kWarning, controls::pixelRatio(*this)));
    image1->move(29, 72);

    QLabel* label2 = window::newLabel(
        this, "Label2",
        QCoreApplication::translate("zorbu3", "Die INFO-Datei wurde nicht gefunden!"), {83, 72},
        {166, 78}, hintedPixelFont(QStringLiteral("Arial"), 23, true, true),
        controls::toQColor(kNavy), QColor(), Qt::AlignCenter);
    label2->setWordWrap(true);
    // Three lines of this font may need a pixel or two more than the designed box: grow it
    // about its middle rather than clip the text.
    const int needed = label2->heightForWidth(label2->width());
    if (needed > label2->height()) {
        label2->setGeometry(83, 72 - (needed - 78 + 1) / 2, 166, needed);
    }

    Image2 = new smallwindow::PictureBox(this, "Image2");
    Image2->setPicture(assets::picture(assets::pictures::kClose, controls::pixelRatio(*this)));
    Image2->move(272, 72);
    Image2->setToolTip(QCoreApplication::translate("zorbu3", "Schließen"));
    Image2->setCursor(assets::pointer("hand"));
    Image2->onMouseDown = [this] { Image2MouseDown(); };
    Image2->onMouseUp = [this] { Image2MouseUp(); };

    // Tab reaches the close picture; Enter and Space, which do nothing here, press it.
    new controls::ButtonRing(this, {Image2}, controls::ButtonRing::Keys::spaceAndEnter);
    keyPreview();
}

void TForm3::FormShow() {
    centre();
    host_.wave("error", 1, false);
}

void TForm3::FormClose() {
    host_.wieder();
}

void TForm3::FormKeyUp(int key) {
    if (key == 27) host_.endProgram();
}

void TForm3::Image2MouseDown() {
    Image2->press(true);
}

void TForm3::Image2MouseUp() {
    closePictureReleased(*Image2);
}

}  // namespace zorbu::notices
