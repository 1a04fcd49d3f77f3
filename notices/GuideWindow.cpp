// The guide window: the generated guide shown in the game where no viewer can show it.
#include "notices/GuideWindow.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>

#include "assets/Assets.h"
#include "assets/catalogue/Guide.h"
#include "assets/catalogue/Pictures.h"
#include "controls/ButtonRing.h"
#include "controls/Colour.h"
#include "controls/ScreenDensity.h"
#include "windows/common/Texts.h"

namespace zorbu::notices {

namespace {
const QColor kPage = QColor::fromRgb(0xF6F9FF);  // the text's background, near white
}  // namespace

GuideWindow::GuideWindow(smallwindow::SmallWindowHost& host)
    : SmallWindow(host, {kWidth, kHeight}, true) {
    setObjectName(QStringLiteral("Guide"));
    setCursor(assets::pointer("blue"));

    titleBox({(kWidth - 177) / 2, 24, 177, 32}, 27, false);

    close_ = new smallwindow::PictureBox(this, "Image2");
    close_->setPicture(assets::picture(assets::pictures::kClose, controls::pixelRatio(*this)));
    close_->move(kWidth - 38 - 22, 20);
    close_->setToolTip(QCoreApplication::translate("zorbu3", "Schließen"));
    close_->setCursor(assets::pointer("hand"));
    close_->onMouseDown = [this] { close_->press(true); };
    close_->onMouseUp = [this] { closePictureReleased(*close_); };

    text_ = new QTextBrowser(this);
    text_->setObjectName(QStringLiteral("Text"));
    text_->setGeometry(22, 72, kWidth - 44, kHeight - 72 - 22);
    text_->setFrameShape(QFrame::NoFrame);
    text_->setOpenLinks(false);
    text_->setCursor(assets::pointer("blue"));
    text_->viewport()->setCursor(assets::pointer("blue"));
    QPalette pal = text_->palette();
    pal.setColor(QPalette::Base, kPage);
    pal.setColor(QPalette::Text, controls::toQColor(smallwindow::kNavy));
    text_->setPalette(pal);
    text_->document()->setDocumentMargin(14);
    text_->document()->addResource(QTextDocument::ImageResource,
                                   QUrl(QString::fromLatin1(assets::kGuidePicture)),
                                   assets::programIcon().pixmap(256).toImage());
    // The guide in the player's language, as the info button's document is.
    const bool english = window::infoDocumentName() ==
                         QLatin1String(assets::kInfoDocumentEnglish.data(),
                                       static_cast<qsizetype>(assets::kInfoDocumentEnglish.size()));
    text_->setHtml(
        QString::fromUtf8(assets::data(english ? assets::kGuideEnglish : assets::kGuide, "html")));

    // Tab reaches the text and the close picture; Enter and Space, which do nothing here, press it.
    new controls::ButtonRing(this, {text_, close_}, controls::ButtonRing::Keys::spaceAndEnter);
    keyPreview();
}

void GuideWindow::FormShow() {
    centre();
    // A window shown again starts at the top, and the focus lets the keyboard scroll at once.
    text_->verticalScrollBar()->setValue(0);
    text_->setFocus();
}

void GuideWindow::FormClose() {
    host_.wieder();
}

void GuideWindow::FormKeyUp(int key) {
    if (key == 27) host_.endProgram();
}

}  // namespace zorbu::notices
