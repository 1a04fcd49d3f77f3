// The start window (TForm2): layout, title animation, difficulty, sound, info, continue,
// clock and the slide-in hand-over to the game window.
#include "start/TForm2.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QShowEvent>

#include "assets/Assets.h"
#include "assets/catalogue/Pictures.h"
#include "controls/ButtonRing.h"
#include "controls/ScreenDensity.h"
#include "platform/qt/QtEventLoop.h"
#include "scores/Eintragen.h"
#include "start/Version.h"
#include "windows/common/Labels.h"
#include "windows/common/Texts.h"

namespace zorbu::start {

namespace b = assets::pictures;
using window::nameParts;
using window::newLabel;
using window::pixelFont;

// Runs the start window from its first showing to the hand-over to the game window. FormCreate
// builds the parts and timers, and FormShow reads the stored settings and starts the animation:
// Timer1Timer slides three pictures in, then myTimer types the title and reveals the continue
// picture. Input handlers change the shared settings behind env_ or call weiter, which stops the
// timers and shows the game window. The program's end can begin during a pause, so isEnding is
// tested after it before a sequence goes on.
QString clockText(QTime time) {
    return time.toString(QStringLiteral("HH:mm:ss"));
}

namespace {

const QColor kWhite = QColor::fromRgb(0xFFFFFF);
const QColor kSilver = QColor::fromRgb(0xC0C0C0);            // maker and version
const QColor kClockColour = QColor::fromRgb(0x80FF80);       // light green
const QColor kDifficultyColour = QColor::fromRgb(0xABACD6);  // the chosen difficulty

// Without a primary screen the window is centred in an assumed area of 1024 by 768.
QRect workAreaOrDefault() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

// loop_ refers to *ownLoop_ when no loop is passed in, so ownLoop_ must be declared before it:
// members are initialised in the order of their declaration. A loop passed in must outlive the
// window, whose destructor still stops timers in it.
TForm2::TForm2(StartServices& services, platform::EventLoop* loop, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      env_(services),
      ownLoop_(loop ? nullptr : std::make_unique<platform::QtEventLoop>()),
      loop_(loop ? *loop : *ownLoop_) {
    FormCreate();
}

TForm2::~TForm2() {
    // The timers may live on in a loop that outlasts the window: they must not fire into it.
    nullen();
}

// The new widget is a child of the window, which deletes it, and lies above the children made
// before it. The shared handlers tell the parts apart by tag.
StartPicture* TForm2::makePicture(std::string_view name, bool transparent, int tag, int x, int y) {
    auto* pic = new StartPicture(assets::picture(name, controls::pixelRatio(*this)), transparent,
                                 tag, this);
    pic->move(x, y);
    return pic;
}

void TForm2::makeDragSurface(QWidget* w) {
    w->installEventFilter(this);
}

void TForm2::FormCreate() {
    setWindowTitle(
        QStringLiteral("\u00A0%1\u00A0 ").arg(QCoreApplication::translate("zorbu3", "Zorbu 3")));
    setFixedSize(kWidth, kHeight);
    setCursor(assets::pointer("black"));
    setFocusPolicy(Qt::StrongFocus);
    setFont(pixelFont(QStringLiteral("Tahoma"), 11, false, false));

    const QCursor hand = assets::pointer("hand");
    const QCursor black = assets::pointer("black");

    // The parts in their stacking order, each above the ones before it.
    image1_ = makePicture(b::kStartBackground, false, 0, 0, 0);
    aus_ = makePicture(b::kStartAus, true, 1, b::kStartAusSpot.x, b::kStartAusSpot.y);
    aus_->setToolTip(QCoreApplication::translate("zorbu3", "Programm beenden"));
    min_ = makePicture(b::kStartMin, true, 2, b::kStartMinSpot.x, b::kStartMinSpot.y);
    min_->setToolTip(QCoreApplication::translate("zorbu3", "Minimieren"));
    gelb_ = makePicture(b::kTitleYellow, true, 0, links, oben);
    gelb_->hide();

    label1_ = newLabel(this, QString(),
                       pixelFont(QStringLiteral("Arial Rounded MT Bold"), 32, true, true), kWhite);
    label1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label1_->adjustSize();
    label1_->resize(0, label1_->height());
    // Right-aligned at the emitter's nozzle: the title grows to the left out of it.
    label1_->move(links - label1_->width() + gelb_->width(), oben - 1);

    image2_ = makePicture(b::kLyingEmitter, true, 0, b::kEmitterSpot.x, b::kEmitterSpot.y);
    rot_ = makePicture(b::kTitleRed, true, 0, links, oben);
    rot_->hide();
    blau_ = makePicture(b::kTitleBlue, true, 0, links, oben);
    blau_->hide();

    label2_ = newLabel(this, QCoreApplication::translate("zorbu3", "Schwierigkeit "),
                       pixelFont(QStringLiteral("Arial"), 23, true, true), kWhite);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label2_->setGeometry(93, 323, 154, 26);

    drei_ = makePicture(b::kGreen3, true, 3, b::kDifficultySpots[2].x, b::kDifficultySpots[2].y);
    zwei_ = makePicture(b::kGreen2, true, 2, b::kDifficultySpots[1].x, b::kDifficultySpots[1].y);
    eins_ = makePicture(b::kGreen1, true, 1, b::kDifficultySpots[0].x, b::kDifficultySpots[0].y);
    // The pink digits are made at 0, 0 and then take over the geometry of the green ones, so each
    // covers its counterpart. Being made later, they lie above them.
    einsr_ = makePicture(b::kPink1, true, 1, 0, 0);
    zweir_ = makePicture(b::kPink2, true, 2, 0, 0);
    dreir_ = makePicture(b::kPink3, true, 3, 0, 0);
    for (StartPicture* choice : {eins_, zwei_, drei_, einsr_, zweir_, dreir_}) {
        choice->setCursor(choice == einsr_ || choice == zweir_ || choice == dreir_ ? black : hand);
        choice->setOnPress([this](StartPicture& s) { einsMouseDown(s); });
        choice->setOnRelease([this](StartPicture& s) { einsMouseUp(s); });
    }
    einsr_->setGeometry(eins_->geometry());
    zweir_->setGeometry(zwei_->geometry());
    dreir_->setGeometry(drei_->geometry());
    for (StartPicture* mark : {einsr_, zweir_, dreir_})
        mark->hide();

    ifo_ = makePicture(b::kStartInfo, true, 3, b::kStartInfoSpot.x, b::kStartInfoSpot.y);
    ifo_->setToolTip(QCoreApplication::translate("zorbu3", "INFO"));

    label3_ = newLabel(this, QStringLiteral("00:00:00"),
                       pixelFont(QStringLiteral("Arial"), 24, false, false), kClockColour);
    label3_->adjustSize();
    // Placed for the clock's designed width of 72; the time grows to the right from there.
    label3_->move((width() - 72) / 2, 250);
    label3_->hide();

    label4_ = newLabel(this, QString(), pixelFont(QStringLiteral("Arial"), 19, true, true),
                       kDifficultyColour);
    label4_->setObjectName(QStringLiteral("Label4"));
    label4_->setAlignment(Qt::AlignCenter);
    label4_->setGeometry(133, 399, 67, 23);

    // The glow lies behind the continue disc and takes no clicks from the info picture.
    glow_ = makePicture(b::kGlow, true, 0, b::kGlowSpot.x, b::kGlowSpot.y);
    glow_->setAttribute(Qt::WA_TransparentForMouseEvents);
    glow_->hide();
    wei_ = makePicture(b::kWeiter, true, 4, b::kWeiterSpot.x, b::kWeiterSpot.y);
    wei_->setToolTip(QCoreApplication::translate("zorbu3", "Weiter"));
    wei_->hide();

    label5_ = newLabel(this, QStringLiteral("QVX-Software"),
                       pixelFont(QStringLiteral("Arial"), 13, false, false), kSilver);
    label5_->move(216, 16);
    label5_->adjustSize();
    const std::string version = Version(programVersion());
    label6_ = newLabel(this,
                       version.empty() ? QString()
                                       : QCoreApplication::translate("zorbu3", "Version %1")
                                             .arg(QString::fromStdString(version)),
                       pixelFont(QStringLiteral("Arial"), 13, false, false), kSilver);
    label6_->setObjectName(QStringLiteral("Label6"));
    label6_->move(227, 35);
    label6_->adjustSize();

    image3_ = makePicture("lso", true, 1, 438, 224);
    image3_->setToolTip(QCoreApplication::translate("zorbu3", "Ton ein / aus"));
    image3_->setOnPress([this](StartPicture& s) { Image3MouseDown(s); });
    image3_->setOnRelease([this](StartPicture& s) { Image3MouseUp(s); });

    for (StartPicture* command : {aus_, min_, ifo_, wei_, image3_})
        command->setCursor(hand);
    for (StartPicture* command : {aus_, min_, ifo_, wei_})
        command->setOnPress([this](StartPicture& s) { ausMouseDown(s); });
    for (StartPicture* command : {aus_, min_, wei_})
        command->setOnRelease([this](StartPicture& s) { ausMouseUp(s); });
    ifo_->setOnRelease([this](StartPicture& s) { ifoMouseUp(s); });

    for (QWidget* w : std::initializer_list<QWidget*>{image1_, label1_, image2_, label2_, label3_,
                                                      label4_, label5_, label6_})
        makeDragSurface(w);
    describeParts();

    // Centred in the work area.
    const QRect wa = workAreaOrDefault();
    move(wa.x() + (wa.width() - width()) / 2, wa.y() + (wa.height() - height()) / 2);

    // One timer serves both phases of the animation: typing_ is false while the pictures slide and
    // turns true once the blue one has arrived. img_ is the picture moving now, yellow first.
    img_ = gelb_;
    timer1_ = loop_.addTimer([this] {
        if (typing_) {
            myTimer();
        } else {
            Timer1Timer();
        }
    });
    timer2_ = loop_.addTimer([this] { Timer2Timer(); });
    timerp_ = loop_.addTimer([this] { TimerpTimer(); });
}

void TForm2::describeParts() {
    // Object names as the design names the parts (the tests find the parts by them); screen
    // readers get the switch's and the difficulty's state, the digits as names, and Tab and
    // Space among the commands.
    nameParts({{image1_, "Image1"}, {gelb_, "gelb"},     {image2_, "Image2"}, {rot_, "rot"},
               {blau_, "blau"},     {glow_, "glow"},     {aus_, "aus"},       {min_, "min"},
               {ifo_, "ifo"},       {wei_, "wei"},       {image3_, "Image3"}, {eins_, "eins"},
               {zwei_, "zwei"},     {drei_, "drei"},     {einsr_, "einsr"},   {zweir_, "zweir"},
               {dreir_, "dreir"},   {label1_, "Label1"}, {label2_, "Label2"}, {label3_, "Label3"},
               {label4_, "Label4"}, {label5_, "Label5"}, {label6_, "Label6"}});
    // The state is read from the settings whenever it is asked for, so there is no second copy to
    // keep in step.
    image3_->setChoice(QAccessible::CheckBox, [this] { return env_.settings().ton; });
    for (StartPicture* choice : {eins_, zwei_, drei_}) {
        choice->setAccessibleName(QString::number(choice->tag()));
        choice->setChoice(QAccessible::RadioButton,
                          [this, choice] { return env_.settings().stufe == choice->tag(); });
    }
    // The pink digit marks the chosen difficulty over the green one; it is no command.
    for (StartPicture* mark : {einsr_, zweir_, dreir_}) {
        mark->setAccessibleName(QString::number(mark->tag()));
        mark->setShowsOnly();
    }
    // Enter keeps continuing; Space presses the focused command.
    new controls::ButtonRing(this, {wei_, eins_, zwei_, drei_, image3_, ifo_, min_, aus_},
                             controls::ButtonRing::Keys::space);
}

// Replaces the text and keeps the right edge: with the edge at 460, a text 30 wide lands at x 430
// and one 50 wide at 410. The edge has to be read before adjustSize changes the width.
void TForm2::setTitle(const QString& text) {
    const int right = label1_->x() + label1_->width();
    label1_->setText(text);
    label1_->adjustSize();
    label1_->move(right - label1_->width(), oben - 1);
}

void TForm2::lesen() {
    const scores::StoredSettings e = env_.lesen();
    game::Settings& z = env_.settings();
    z.ton = e.ton;
    z.stufe = e.stufe;
    const scores::Difficulty s = scores::zeigen(e, *this);
    z.st = s.st;
    z.stufenstring = s.stufenstring;
}

// Runs once, from the first showEvent. The settings are read first because stshow picks the mark
// by stufe; the timers start last, so no animation tick comes during the 300 ms wait.
void TForm2::FormShow() {
    lesen();
    env_.wave("start", 0, false);
    if (env_.isEnding()) return;
    // The pointer rests on the sideways emitter.
    QCursor::setPos(x() + width() - 65, y() + 180);
    // The window is cut to an ellipse, set in by 2 pixels on every side.
    r1_ = QRegion(QRect(2, 2, width() - 4, height() - 4), QRegion::Ellipse);
    setMask(r1_);
    stshow();
    env_.pause(300);
    if (env_.isEnding()) return;
    Timer2Timer();  // the clock has its time before it first shows
    loop_.setInterval(timer2_, 1000);
    loop_.setInterval(timer1_, geschw);
}

void TForm2::FormActivate() {
    env_.closeInfoNotice();
}

// Takes 27 for Escape and 13 for Enter. Enter goes on even while the animation runs and wei_ is
// still hidden, since weiter stops the timers itself.
void TForm2::FormKeyUp(int key) {
    if (key == 27) {
        env_.endProgram();
    } else if (key == 13) {
        env_.tastet(0);
        if (env_.isEnding()) return;
        weiter();
    }
}

// True when the sender is the pink digit of the difficulty now set: with stufe 2 only zweir_ gives
// true. Both mouse handlers ask it, so the digit already chosen neither moves nor clicks.
bool TForm2::nein(const StartPicture* sender) const {
    const int stufe = env_.settings().stufe;
    return (sender == einsr_ && stufe == 1) || (sender == zweir_ && stufe == 2) ||
           (sender == dreir_ && stufe == 3);
}

void TForm2::einsMouseDown(StartPicture& sender) {
    if (!nein(&sender)) sender.pressIn();
}

// Stores the digit's tag as the new stufe and hides all three marks, because stshow only shows
// one. Going from 1 to 3, einsr_ disappears and dreir_ comes up over drei_.
void TForm2::einsMouseUp(StartPicture& sender) {
    if (nein(&sender)) return;
    env_.tastet(1);
    sender.pressOut();
    env_.settings().stufe = sender.tag();
    for (StartPicture* mark : {einsr_, zweir_, dreir_})
        if (mark) mark->hide();
    stshow();
}

// Brings the mark, the label and the derived settings in line with stufe. Values other than 1 and
// 2 show the pink 3.
void TForm2::stshow() {
    game::Settings& z = env_.settings();
    StartPicture* mark = z.stufe == 1 ? einsr_ : z.stufe == 2 ? zweir_ : dreir_;
    if (mark) mark->show();
    const scores::Difficulty s = scores::machstring(z.stufe);
    z.st = s.st;
    z.stufenstring = s.stufenstring;
    showDifficulty(s.stufenstring);
    // The state names the bit that changed, not its new value. All three digits are told, as one
    // choice going on turns another off.
    QAccessible::State changed;
    changed.checked = true;
    for (StartPicture* choice : {eins_, zwei_, drei_})
        controls::tellStateChanged(choice, changed);
}

// Shared by aus_, min_, ifo_ and wei_. glowGone_ outlasts the hiding: if the press comes while the
// title is still being built, myTimer later leaves the glow off.
void TForm2::ausMouseDown(StartPicture& sender) {
    sender.pressIn();
    glow_->hide();
    glowGone_ = true;
}

// Pending events are handled before the 120 ms wait so that the picture is seen to spring back
// before the command acts. The tag picks the command; wei_ has tag 4 and takes the default branch.
void TForm2::ausMouseUp(StartPicture& sender) {
    sender.pressOut();
    env_.processMessages();
    env_.pause(120);
    if (env_.isEnding()) return;
    env_.tastet(0);
    switch (sender.tag()) {
        case 1:
            env_.wave("beg", 0, false);
            env_.endProgram();
            break;
        case 2:
            env_.minimise();
            break;
        case 3:
            env_.Info();
            break;
        default:
            weiter();
            break;
    }
}

void TForm2::ifoMouseUp(StartPicture& sender) {
    env_.tastet(1);
    sender.pressOut();
    env_.processMessages();
    env_.pause(100);
    if (env_.isEnding()) return;
    // Info answers whether the document opened; the notice shown on failure is closed when this
    // window is activated again.
    if (!env_.Info()) env_.showInfoNotice();
}

void TForm2::Image3MouseDown(StartPicture& sender) {
    sender.pressIn();
}

void TForm2::Image3MouseUp(StartPicture& sender) {
    sender.pressOut();
    env_.einstellen(true);
}

// Leaves for the game. The timers stop first so that the animation cannot go on during the wait,
// and the board and the random seed are ready before the game window appears.
void TForm2::weiter() {
    nullen();
    env_.makebrett();
    env_.reseedRandom();
    env_.wave("print", 1, false);
    if (env_.settings().ton) env_.pause(150);
    if (env_.isEnding()) return;
    // A disabled window takes no more clicks or keys, so no second hand-over can be started from
    // it.
    setEnabled(false);
    env_.showGameWindow();
}

// An interval of 0 stops a timer but leaves it registered, so setInterval can start it again.
void TForm2::nullen() {
    loop_.setInterval(timer1_, 0);
    loop_.setInterval(timer2_, 0);
    loop_.setInterval(timerp_, 0);
}

// Moves the current picture 11 pixels left per tick. If links lies 100 to the right of ziel, nine
// ticks leave it 1 pixel short and the tenth carries it 10 past, where it stays. Yellow then hands
// over to red and red to blue; after blue the typing begins.
void TForm2::Timer1Timer() {
    img_->show();
    // Only the first step starts from links, so the sound is started once per picture.
    if (img_->x() == links) env_.wave("kg3", 1, false);
    img_->move(img_->x() - 11, img_->y());
    if (img_->x() >= ziel) return;
    loop_.setInterval(timer1_, 0);
    if (img_ == blau_) {
        typing_ = true;
        lb_ = 1;
        loop_.setInterval(timer1_, typeTick);
        return;
    }
    img_ = img_ == rot_ ? blau_ : rot_;
    img_->move(links, oben);
    loop_.setInterval(timer1_, geschw);
}

// Ticks with lb_ from 1 to 8 show that many characters of txt; after that the whole title moves 8
// pixels left per tick. A title reaching x 257 moves once more and ends at 249.
void TForm2::myTimer() {
    if (lb_ == 1) {
        env_.wave("kg3", 0, false);
        if (env_.isEnding()) return;
    }
    if (lb_ < 9) {
        setTitle(QString::fromLatin1(txt.data(), lb_));
        ++lb_;
        return;
    }
    label1_->move(label1_->x() - 8, label1_->y());
    if (label1_->x() >= 257) return;
    // The title is in place: the animation ends in this tick.
    loop_.setInterval(timer1_, 0);
    if (!env_.gameWindowVisible()) env_.wave("neu", 1, false);
    // timer1_ is already stopped, so no tick re-enters this method while the wait handles events.
    env_.pause(100);
    if (env_.isEnding()) return;
    if (!glowGone_) {
        glow_->move(wei_->x() + b::kGlowSpot.x - b::kWeiterSpot.x,
                    wei_->y() + b::kGlowSpot.y - b::kWeiterSpot.y);
        glow_->show();
    }
    wei_->show();
    label3_->show();
}

// Runs from FormShow on, although the label stays hidden until the title is in place. The system
// clock is read at each tick, so late ticks do not add up to an error.
void TForm2::Timer2Timer() {
    label3_->setText(clockText(QTime::currentTime()));
    label3_->adjustSize();
}

// Stops its own timer first, so that one startTimerp leads to a single resetPointer about a second
// later.
void TForm2::TimerpTimer() {
    loop_.setInterval(timerp_, 0);
    env_.resetPointer();
}

void TForm2::startTimerp() {
    loop_.setInterval(timerp_, 1000);
}

// The first change stops the animation and the game, takes this window off the screen, shrinks the
// game window and puts up the notice. Another change while that notice shows ends the program.
void TForm2::WMDisplayChange() {
    if (env_.displayNoticeVisible()) {
        env_.endProgram();
        return;
    }
    nullen();
    env_.stoppen();
    env_.gameWindowZeroWidth();
    hide();
    env_.showDisplayNotice();
}

void TForm2::watchDisplay() {
    // Only a real change of a screen's geometry counts: a window system may repeat the
    // current geometry (for example while the program starts), which must not end the game.
    const auto watchScreen = [this](QScreen* screen) {
        // Each connection keeps its own previous geometry, which is why the inner lambda is
        // mutable. A screen that reports 1920 by 1080 again is passed over; a switch to 1280 by
        // 720 counts.
        connect(screen, &QScreen::geometryChanged, this,
                [this, previous = screen->geometry()](const QRect& current) mutable {
                    if (current == previous) return;
                    previous = current;
                    WMDisplayChange();
                });
    };
    for (QScreen* screen : QGuiApplication::screens())
        watchScreen(screen);
    auto* app = qGuiApp;
    // A new screen is itself a change and has to be watched as well. watchScreen is captured by
    // copy because the connection outlives this method.
    connect(app, &QGuiApplication::screenAdded, this, [this, watchScreen](QScreen* screen) {
        watchScreen(screen);
        WMDisplayChange();
    });
    connect(app, &QGuiApplication::screenRemoved, this, [this] { WMDisplayChange(); });
    connect(app, &QGuiApplication::primaryScreenChanged, this, [this] { WMDisplayChange(); });
}

void TForm2::setSoundPicture(const QImage& picture) {
    image3_->setPicture(picture);
    QAccessible::State changed;
    changed.checked = true;
    controls::tellStateChanged(image3_, changed);
}

void TForm2::showDifficulty(std::string_view stufenstring) {
    label4_->setText(window::shownText(stufenstring));
}

void TForm2::showSoundPicture(std::string_view bitmap) {
    setSoundPicture(assets::picture(bitmap, controls::pixelRatio(*this)));
}

// Sets the member to null at once, although the object lives until the event loop deletes it, so
// that tests such as the one for ifo_ on F1 see it as gone. A second call does nothing.
template <class T>
void TForm2::release(T*& member) {
    T* gone = member;
    member = nullptr;
    // Later: the part may be the one whose handler is running now.
    if (gone) gone->deleteLater();
}

// Frees the background and most command pictures and leaves the window with width 0. image3_ and
// label4_ stay, because setSoundPicture and showDifficulty use them without testing for null.
void TForm2::slideInDone() {
    release(image1_);
    release(label2_);
    release(eins_);
    release(zwei_);
    release(drei_);
    release(einsr_);
    release(zweir_);
    release(dreir_);
    release(aus_);
    release(min_);
    release(ifo_);
    setFixedSize(0, height());
    // Nothing of the window is seen any more; its drawing surface (a megabyte at the full
    // size) is not made anew for a window without width, so it is shrunk here.
    if (QBackingStore* surface = backingStore()) surface->resize(size());
}

std::uint32_t TForm2::timer1() const {
    return loop_.interval(timer1_);
}
std::uint32_t TForm2::timer2() const {
    return loop_.interval(timer2_);
}
std::uint32_t TForm2::timerp() const {
    return loop_.interval(timerp_);
}

void TForm2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, as on restoring a minimised window, and
    // shown_ holds back later calls of show, so the start sequence runs once.
    if (!event->spontaneous() && !shown_) {
        shown_ = true;
        FormShow();
    }
}

void TForm2::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TForm2::closeEvent(QCloseEvent* event) {
    // The desktop's close (Alt+F4, a task bar menu) ends the program as Escape does; the
    // window itself goes with the others in the orderly end.
    event->ignore();
    FormKeyUp(27);
}

void TForm2::keyReleaseEvent(QKeyEvent* event) {
    // A held key sends repeated release events marked as auto-repeat; only the real release acts,
    // so holding Enter does not continue several times.
    if (event->isAutoRepeat()) return;
    switch (event->key()) {
        case Qt::Key_Escape:
            FormKeyUp(27);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            FormKeyUp(13);
            break;
        case Qt::Key_F1:
            // Help: what the info button does, while it is there to be pressed.
            if (ifo_ != nullptr && ifo_->isVisibleTo(this) && isEnabled()) ifo_->partPress();
            break;
        default:
            QWidget::keyReleaseEvent(event);
            break;
    }
}

// Returning true consumes the event, so a drag press does not reach the part itself; presses of
// other buttons return false and are delivered as usual.
bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    // Only drag surfaces are watched; the left button drags. The second press of a quick
    // double click comes as a double-click event and is a press like the first.
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse) return QWidget::eventFilter(watched, event);
    // Screen coordinates are needed because the window moves under the pointer, which would shift
    // positions relative to the part.
    const QPoint pointer = mouse->globalPosition().toPoint();
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (mouse->button() != Qt::LeftButton) return false;
            env_.festlegen(*this, pointer);
            return true;
        case QEvent::MouseMove:
            env_.verschieben(*this, pointer);
            return true;
        case QEvent::MouseButtonRelease:
            env_.release();
            return true;
        default:
            return QWidget::eventFilter(watched, event);
    }
}

}  // namespace zorbu::start
