// The game window's creation and layout: its parts in their stacking order, the named
// steps of FormCreate that size and place them, and the board background (makebrett).
#include <pwd.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QPainter>
#include <cmath>

#include "assets/Assets.h"
#include "assets/catalogue/Catalogue.h"
#include "assets/catalogue/Colours.h"
#include "assets/catalogue/Pictures.h"
#include "controls/ButtonRing.h"
#include "controls/Colour.h"
#include "controls/ScreenDensity.h"
#include "controls/TFarbButton.h"
#include "controls/TPictBtn.h"
#include "game/core/Names.h"
#include "game/window/Emitter.h"
#include "game/window/ImageSurface.h"
#include "game/window/Pointers.h"
#include "game/window/TForm1.h"
#include "windows/common/Labels.h"

namespace zorbu::window {

namespace {

using game::Colour;

constexpr int clientWidth = 420;

// Colours as the game stores them, 0xBBGGRR.
constexpr Colour navy = assets::colours::kNavy;          // window, title bar and frames
constexpr Colour clockWhite = game::detail::scoreLight;  // clock, score and difficulty text
constexpr Colour captionBlue = 0xFCD7C2;                 // "Zeit" and "Punkte"
constexpr Colour buttonFrame = 0x31B2FF;                 // the command buttons' frame
constexpr Colour buttonShadow = 0xFFFFF0;                // and their text shadow
// The board backgrounds of difficulties 1 and 2, as RGB.
constexpr QRgb boardGrey = 0x555555;
constexpr QRgb boardLightGrey = 0x777777;
constexpr QRgb boardStripe = 0x444444;

// Transparent colours of the overlays, as RGB pixels.
constexpr QRgb bevelKey = 0xFFFF0000;   // pure red: the panel bevel
constexpr QRgb borderKey = 0xFFFFFFFF;  // white: the running border

std::string userName() {
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_name != nullptr)
        return pw->pw_name;
    return qEnvironmentVariable("USER").toStdString();
}

}  // namespace

// --- The parts, in their stacking order: each paints over the ones before ------------------

void TForm1::makeParts() {
    // Pictures and composed bitmaps are made for the screen's pixel density.
    dpr_ = controls::pixelRatio(*this);
    // The overlays (board, running border, panel bevel) at the next whole ratio, 1 at and
    // below 1: their cells and dashes lie on whole pixels, and between whole ratios they are
    // scaled smoothly when shown.
    overlayRatio_ = std::max(1, static_cast<int>(std::ceil(dpr_ - 1e-6)));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(pixelFont(QStringLiteral("Arial"), 11, false));
    start_ = new controls::TFarbButton(this);
    feld_ = new ImageSurface(this);
    label1_ = new QLabel(QCoreApplication::translate("zorbu3", "    ZORBU 3"), this);
    makeBeams();
    lbild_ = new Emitter(this);
    lbild_->setKeyBottomLeft();
    lbild_->resize(50, 84);
    lbild_->hide();
    frand_ = new ImageSurface(this);
    frand_->hide();
    makeLabels();
    // The board picture's place; the picture itself is read when the board background is
    // drawn with it (makebrett), so its pixels are not kept beside the background's.
    image1_ = new ImageSurface(this);
    image1_->resize(boardPictureSize());
    image1_->hide();
    pbtn_ = new controls::TFarbButton(this);
    makePictButtons();
    makePanel();
    styleTextButtons();
}

void TForm1::makeBeams() {
    for (auto& s : str_) {
        s = new ImageSurface(this);
        s->setStretched(true);
        s->hide();
    }
    str_[0]->setBitmap(assets::picture(assets::pictures::kStrahl0, dpr_));
    str_[1]->setBitmap(assets::picture(assets::pictures::kStrahl1, dpr_));
    str_[2]->setBitmap(assets::picture(assets::pictures::kStrahl2, dpr_));
}

void TForm1::makeLabels() {
    const QFont bigFont = pixelFont(QStringLiteral("Arial"), 29, true);
    const QFont captionFont = pixelFont(QStringLiteral("Arial"), 19, true);
    label3_ = newLabel(this, QStringLiteral("00:00"), bigFont, controls::toQColor(clockWhite),
                       Qt::AlignLeft | Qt::AlignVCenter);
    labelP_ = newLabel(this, QStringLiteral("00000"), bigFont, controls::toQColor(clockWhite),
                       Qt::AlignRight | Qt::AlignVCenter);
    label4_ = newLabel(this, QStringLiteral("Zeit"), captionFont, controls::toQColor(captionBlue),
                       Qt::AlignLeft);
    label4_->setObjectName(QStringLiteral("Label4"));
    label5_ = newLabel(this, QStringLiteral("Punkte"), captionFont, controls::toQColor(captionBlue),
                       Qt::AlignRight);
    label5_->setObjectName(QStringLiteral("Label5"));
    label6_ = newLabel(this, QStringLiteral("Schwierigkeit niedrig"),
                       pixelFont(QStringLiteral("Arial"), 20, true), controls::toQColor(clockWhite),
                       Qt::AlignRight);
    label6_->setObjectName(QStringLiteral("Label6"));
    // Every label takes the size of its German text, the layout's measure; a caption in
    // another language is drawn inside that box with the same alignment.
    for (QLabel* l : {label3_, labelP_, label4_, label5_, label6_})
        fitToText(*l);
    label6_->resize(label6_->width(), 24);
    label4_->setText(QCoreApplication::translate("zorbu3", "Zeit"));
    label5_->setText(QCoreApplication::translate("zorbu3", "Punkte"));
}

void TForm1::describeParts() {
    // Object names as the design names the parts; the tests find the parts by them.
    nameParts({{label1_, "Label1"}, {ifo_, "ifo"},       {best_, "best"},     {lsp_, "lsp"},
               {min_, "min"},       {aus_, "aus"},       {lbild_, "LBild"},   {label3_, "Label3"},
               {labelP_, "LabelP"}, {label4_, "Label4"}, {label5_, "Label5"}, {label6_, "Label6"},
               {start_, "start"},   {pbtn_, "pbtn"},     {panel1_, "Panel1"}, {feld_, "feld"},
               {image1_, "Image1"}, {str_[0], "str0"},   {str_[1], "str1"},   {str_[2], "str2"},
               {frand_, "frand"},   {image2_, "Image2"}});
    // The sound switch's pictures show its state; a reader gets it as a check box.
    lsp_->setSwitchState([this] { return settings().ton; });
    // A press on the lit emitter fires the shot as a click on it does, not while its beam flies.
    lbild_->canPress = [this] { return !ending_ && !state().beistrahl; };
    lbild_->onPress = [this] { game_->LBildMouseDown(); };
    // Tab goes round the buttons; Enter and Space keep their meaning in the game.
    new controls::ButtonRing(this, {ifo_, best_, lsp_, min_, aus_, start_, pbtn_},
                             controls::ButtonRing::Keys::tabOnly);
}

void TForm1::makePictButtons() {
    struct ButtonLook {
        controls::TPictBtn*& button;
        std::string_view up;
        std::string_view down;
        const char* tip;
    };
    for (const ButtonLook& k :
         {ButtonLook{ifo_, game::detail::infoUpPicture, assets::pictures::kInfoDown,
                     QT_TRANSLATE_NOOP("zorbu3", "Info")},
          ButtonLook{best_, game::detail::listUpPicture, assets::pictures::kBestDown,
                     QT_TRANSLATE_NOOP("zorbu3", "Bestenliste")},
          ButtonLook{lsp_, "lso", "lsu", QT_TRANSLATE_NOOP("zorbu3", "Ton ein / aus")},
          ButtonLook{min_, assets::pictures::kMinUp, assets::pictures::kMinDown,
                     QT_TRANSLATE_NOOP("zorbu3", "Minimieren")},
          ButtonLook{aus_, assets::pictures::kAusUp, assets::pictures::kAusDown,
                     QT_TRANSLATE_NOOP("zorbu3", "Programm beenden")}}) {
        k.button = new controls::TPictBtn(this);
        k.button->setTrans(true);
        k.button->setGlyph(controls::TPictBtn::pbOne);
        k.button->setcaptLeft(-1000);
        k.button->setcaptTop(-1000);
        k.button->setBo(assets::picture(k.up, dpr_));
        k.button->setBu(assets::picture(k.down, dpr_));
        k.button->setToolTip(QCoreApplication::translate("zorbu3", k.tip));
        k.button->setCursor(pointerShape(pointerHand));
        k.button->resize(40, 40);
    }
}

void TForm1::makePanel() {
    panel1_ = new QLabel(QCoreApplication::translate("zorbu3", "Spiel"), this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setAlignment(Qt::AlignCenter);
    panel1_->setFont(pixelFont(QStringLiteral("Arial"), 27, true));
    panel1_->setAutoFillBackground(true);
    panel1SetColour(0);
    panel1_->setCursor(pointerShape(pointerDark));
    panel1_->hide();
    image2_ = new ImageSurface(panel1_);
    image2_->setCursor(pointerShape(pointerDark));
}

void TForm1::styleTextButtons() {
    for (controls::TFarbButton* b : {start_, pbtn_}) {
        b->setCursor(pointerShape(pointerHand));
        b->setfarbe(game::detail::lightBlue);
        b->setFrameColour(buttonFrame);
        b->setschatten(buttonShadow);
        b->setoffsl(10000);
        b->setoffst(10000);
        b->setverlauf(true);
        b->setdoppel(true);
        b->setmove(true);
        b->setAccel(true);
        b->setCaptureFrame(false);
        b->setlock(false);
        // The rounded face is a bold design in itself; ask for its bold weight.
        b->setFont(pixelFont(QStringLiteral("Arial Rounded MT Bold"), 21, true));
        b->setFontColor(game::detail::lightBlueFont);
        b->resize(123, 40);
    }
    textButtonSetText(game::TextButton::start, "Start");
    textButtonSetText(game::TextButton::pbtn, "1x Pause");
    pbtn_->hide();
}

// --- FormCreate: sizes and places the parts and draws the static background ----------------

void TForm1::FormCreate() {
    setUpSlideIn();
    makelines();
    setUpPointers();
    usr_ = userName();
    styleTitleBar();
    setFixedSize(clientWidth, game::mindest);
    placeTitleBar();
    placeOnScreen();
    paintTexture();
    makeBoardOverlay();
    paintFrames();
    placeTextButtons();
    placeEmitters();
    placePanel();
    placeClockAndScore();
    makeBorderOverlay();
    game_->leer();
    makePanelBevel();
}

void TForm1::setUpSlideIn() {
    // The slide-in has a timer of its own, so that a game started while the window still
    // slides (Enter pressed twice) keeps its clock in Timerz, and stopping that game cannot
    // halt the slide. Minimise and restore arrive in changeEvent.
    slidingIn_ = true;
    slideInTimer_.setTimerType(Qt::PreciseTimer);
    slideInTimer_.setInterval(slideInTickMs);
    connect(&slideInTimer_, &QTimer::timeout, this, [this] { startTimer(); });
}

void TForm1::setUpPointers() {
    // The window's own pointer is the blue arrow.
    setCursor(pointerShape(pointerBlue));
    lbild_->setCursor(pointerShape(pointerHand));
    lad();
}

void TForm1::lad() {
    // Straight from the embedded bytes: no file to write, to clean up or to have planted.
    waitPointer_->load(assets::data(assets::kAnimatedCursorName));
}

void TForm1::styleTitleBar() {
    QPalette p = palette();
    p.setColor(QPalette::Window, controls::toQColor(navy));
    setPalette(p);
    label1_->setAutoFillBackground(true);
    QPalette lp = label1_->palette();
    lp.setColor(QPalette::Window, controls::toQColor(navy));
    lp.setColor(QPalette::WindowText, Qt::white);
    label1_->setPalette(lp);
    label1_->setFont(pixelFont(QStringLiteral("Arial"), 24, true, true));
    label1_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TForm1::placeTitleBar() {
    label1_->setGeometry(0, 0, width(), 56);
    // Picture buttons from right to left.
    aus_->move(width() - aus_->width() - 10, 10);
    controls::TPictBtn* right = aus_;
    for (controls::TPictBtn* k : {min_, lsp_, best_, ifo_}) {
        k->move(right->x() - k->width() - 3, 10);
        right = k;
    }
}

void TForm1::placeOnScreen() {
    // Just right of the work area, vertically centred in it: the slide-in starts there.
    const QRect wa = workArea();
    move(wa.x() + wa.width(), wa.y() + (wa.height() - height()) / 2);
}

void TForm1::paintTexture() {
    // Background texture below the title bar, drawn once into the static background.
    hig_ = controls::canvas(size(), dpr_, QImage::Format_RGB32);
    hig_.fill(controls::toQColor(navy));
    const QImage bm = assets::picture("bunt", dpr_);
    if (bm.isNull()) return;
    QPainter hp(&hig_);
    controls::drawPicture(hp, QRectF(0, label1_->height(), width(), height() - label1_->height()),
                          bm);
}

void TForm1::makeBoardOverlay() {
    blks_ = (width() - image1_->width()) / 2;
    // Transparent: balls keep their smooth edges on every ground.
    QImage empty =
        controls::canvas(image1_->size(), overlayRatio_, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    feld_->setBitmap(empty);
    feld_->fitToBitmap();
    feld_->move(blks_, game::btop);
}

void TForm1::paintFrames() {
    // Navy frames: 4 pixels round the window, 1 pixel round the board.
    QPainter hp(&hig_);
    const QColor n = controls::toQColor(navy);
    hp.fillRect(0, 0, width(), 4, n);
    hp.fillRect(0, height() - 4, width(), 4, n);
    hp.fillRect(0, 0, 4, height(), n);
    hp.fillRect(width() - 4, 0, 4, height(), n);
    hp.setPen(QPen(n, 1));
    hp.setBrush(Qt::NoBrush);
    const QRect fr = feld_->geometry();
    hp.drawRect(fr.x() - 1, fr.y() - 1, fr.width() + 1, fr.height() + 1);
}

void TForm1::placeTextButtons() {
    // The start button alone, the difficulty text above it, the pause button beside it.
    platz(false);
    start_->move(start_->x(), height() - start_->height() - 18);
    label6_->move(label6_->x(), start_->y() - label6_->height() - 10);
    pbtn_->move(pbtn_->x(), start_->y());
}

void TForm1::placeEmitters() {
    // The three dark emitters below the board, drawn into the static background; the lit
    // one is a part of its own in the same row.
    const QImage zorbu = keyedPicture("zorbu");
    const QRect fr = feld_->geometry();
    state().lft = {fr.x() + 22, fr.x() + 115, fr.x() + 208};
    oben_ = fr.y() + fr.height() + 5;
    QPainter hp(&hig_);
    for (int x : state().lft)
        controls::drawPicture(hp, QPointF(x, oben_), zorbu);
    lbild_->move(lbild_->x(), oben_);
}

void TForm1::placePanel() {
    const QRect fr = feld_->geometry();
    panel1_->setGeometry(fr.x(), 388, fr.width(), 93);
}

void TForm1::placeClockAndScore() {
    // Mirrored about the window's centre, with their captions.
    const QRect fr = feld_->geometry();
    label3_->move(fr.x() + 30, game::btop - 38 - label3_->height());
    labelP_->move(width() - label3_->x() - labelP_->width(), label3_->y());
    label4_->move(label3_->x() + 20, fr.y() - label4_->height() - 7);
    label5_->move(labelP_->x() + 6, label4_->y());
}

void TForm1::makeBorderOverlay() {
    // The running border round clock and score: white, and white is transparent.
    borderSize_ =
        window::borderSize(label3_->x(), labelP_->x() + labelP_->width(), label3_->height());
    QImage white = controls::canvas(QSize(borderSize_.width, borderSize_.height), overlayRatio_,
                                    QImage::Format_RGB32);
    white.fill(borderKey);
    frand_->setBitmap(white);
    frand_->fitToBitmap();
    frand_->move(label3_->x() - 10, label3_->y() - 4);
    strips_ = borderStrips();
    rand(0);
    if (std::abs(dpr_ - overlayRatio_) < 1e-6) {
        // On whole pixels the strips are all there is of the border, and the dashes cover
        // them: the window need not paint what lies below them on every tick.
        frand_->setMask(strips_);
        frand_->setAttribute(Qt::WA_OpaquePaintEvent);
    } else {
        // Scaled smoothly, the strips' inner edges blend with what shows through.
        frand_->setKeyColour(borderKey);
    }
}

void TForm1::makePanelBevel() {
    // The message panel's bevel overlay: red, and red is transparent.
    QImage red = controls::canvas(panel1_->size(), overlayRatio_, QImage::Format_RGB32);
    red.fill(bevelKey);
    image2_->setBitmap(red);
    image2_->setKeyColour(bevelKey);
    image2_->fitToBitmap();
    image2_->move(0, 0);
}

// --- The board background for the current difficulty ----------------------------------------

QSize TForm1::boardPictureSize() {
    const auto* info = assets::findPicture(assets::pictures::kBrett);
    return QSize(info->width, info->height);
}

QImage TForm1::boardPicture() const {
    // In the format an image part keeps an opaque picture in.
    const QImage b = assets::picture(assets::pictures::kBrett, dpr_);
    return b.convertToFormat(b.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                 : QImage::Format_RGB32);
}

void TForm1::makebrett() {
    const QRect boardRect(blks_, game::btop, game::breit * game::kbreit, game::hoch * game::khoch);
    QPainter p(&hig_);
    switch (settings().stufe) {
        case 1:
            p.fillRect(boardRect, QColor(boardGrey));
            for (int x = 1; x <= game::breit; ++x)
                p.fillRect(blks_ + 31 * x - 19, boardRect.y(), 5, boardRect.height(),
                           QColor(boardStripe));
            break;
        case 2:
            for (int x = 0; x < game::breit; ++x)
                for (int y = 0; y < game::hoch; ++y)
                    p.fillRect(blks_ + 31 * x, boardRect.y() + 31 * y, 31, 31,
                               QColor((x + y) % 2 ? boardGrey : boardLightGrey));
            break;
        default:
            controls::drawPicture(p, QPointF(boardRect.topLeft()), boardPicture());
            break;
    }
    update();
}

}  // namespace zorbu::window
