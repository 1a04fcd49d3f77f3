// The display notice (TForm4): its layout and the ways it ends the program.
#include "notices/TForm4.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include "assets/Assets.h"
#include "assets/catalogue/Pictures.h"
#include "controls/ButtonRing.h"
#include "controls/ScreenDensity.h"
#include "controls/TPictBtn.h"

namespace zorbu::notices {

using window::hintedPixelFont;

TForm4::TForm4(smallwindow::SmallWindowHost& host)
    : SmallWindow(host, {kWidth, kHeight}, false, Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Form4"));

    titleBox({132, 16, 238, 42}, 37, false);

    auto* image1 = new smallwindow::PictureBox(this, "Image1");
    const qreal ratio = controls::pixelRatio(*this);
    image1->setPicture(assets::picture(assets::pictures::kWarning, ratio));
    image1->move(21, 16);

    // One message in four lines, read from top to bottom: two sentences of two lines each,
    // each translated whole and broken where its text says.
    static constexpr const char* kSentences[] = {
        QT_TRANSLATE_NOOP("zorbu3", "Die Bildschirmeinstellung\nwurde geändert."),
        QT_TRANSLATE_NOOP("zorbu3", "Das Programm muss leider\nbeendet werden!"),
    };
    struct Line {
        const char* name;
        int top;
    };
    static constexpr Line kLines[] = {
        {"Label5", 80}, {"Label1", 107}, {"Label2", 153}, {"Label3", 185}};
    QStringList texts;
    for (const char* sentence : kSentences) {
        const QStringList lines = QCoreApplication::translate("zorbu3", sentence).split(u'\n');
        texts << lines.value(0) << lines.value(1);
    }
    // The rounded face is a bold face of its own; its stand-in is the bold cut of its family.
    const QFont font = hintedPixelFont(QStringLiteral("Arial Rounded MT Bold"), 27, true);
    const QCursor hand = assets::pointer("hand");
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const Line& line = kLines[i];
        QLabel* label =
            window::newLabel(this, line.name, texts[i], {81, line.top}, {}, font, Qt::black);
        label->setCursor(hand);
    }

    aus_ = new controls::TPictBtn(this);
    aus_->setObjectName(QStringLiteral("aus"));
    aus_->setTrans(true);
    aus_->setGlyph(controls::TPictBtn::pbOne);
    aus_->setBo(assets::picture(assets::pictures::kAusUp, ratio));
    aus_->setBu(assets::picture(assets::pictures::kAusDown, ratio));
    aus_->setGeometry(444, 18, 40, 40);
    aus_->setToolTip(QCoreApplication::translate("zorbu3", "Beenden"));
    aus_->setCursor(hand);
    QObject::connect(aus_, &controls::TPictBtn::OnMouseUp, this, [this] { ausMouseUp(); });

    // Tab reaches the exit button; Enter and Space, which do nothing here, press it.
    new controls::ButtonRing(this, {aus_}, controls::ButtonRing::Keys::spaceAndEnter);
    keyPreview();
}

void TForm4::FormShow() {
    centre();
}

void TForm4::FormKeyUp(int key) {
    if (key == 27) host_.endProgram();
}

void TForm4::closeEvent(QCloseEvent* event) {
    // There is no way back into the game from this notice: closing it ends the program.
    event->ignore();
    host_.endProgram();
}

void TForm4::ausMouseUp() {
    host_.endProgram();
}

}  // namespace zorbu::notices
