#include "game/window/TForm1.h"

#include <pwd.h>
#include <unistd.h>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStandardPaths>
#include <QTimer>
#include <chrono>
#include <cmath>

#include "assets/Assets.h"
#include "assets/Pictures.h"
#include "assets/catalogue/Catalogue.h"
#include "controls/Accelerator.h"
#include "controls/Ausstanzen.h"
#include "controls/Colour.h"
#include "controls/Schirm.h"
#include "controls/TFarbButton.h"
#include "controls/TPictBtn.h"
#include "game/window/Bildflaeche.h"
#include "platform/qt/PrivateDir.h"

namespace zorbu::window {

namespace {

using game::Colour;

constexpr int clientBreite = 420;
constexpr Colour navy = 8388608;             // 0x800000: RGB 0, 0, 128
constexpr QRgb feldSchluessel = 0xFFFF0000;  // pure red: the panel bevel's transparent colour
constexpr QRgb frandSchluessel = 0xFFFFFFFF;

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QFont schrift(const QString& familie, int px, bool fett, bool kursiv = false) {
    QFont f(familie);
    f.setPixelSize(px);
    f.setBold(fett);
    f.setItalic(kursiv);
    return f;
}

QLabel* neuesLabel(QWidget* parent, const QString& t, const QFont& f, Colour c, Qt::Alignment a) {
    auto* l = new QLabel(t, parent);
    l->setFont(f);
    l->setAlignment(a);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, controls::toQColor(c));
    l->setPalette(p);
    return l;
}

// A label sized to its text, as an auto-sized label is.
void textGroesse(QLabel* l) {
    const QFontMetrics fm(l->font());
    l->resize(fm.horizontalAdvance(l->text()), fm.height());
}

// The user's private runtime directory: $XDG_RUNTIME_DIR when it is ours and closed to
// everyone else, otherwise a 0700 folder in the user's cache. Never a shared temporary
// directory, where another user could have planted a link under the file's name.
QString laufzeitVerzeichnis() {
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (platform::privaterOrdner(xdg)) return xdg;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QString dir = QDir(cache.isEmpty() ? QDir::homePath() : cache).filePath("zorbu3");
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return platform::privaterOrdner(dir) ? dir : QString();
}

// A logical rectangle of the board overlay in the overlay's own pixels. The overlay has a
// whole number of pixels per logical pixel, so every cell, every cleared part and every
// slid stack lies on whole pixels and a slide moves the stack without resampling it.
QRect inPixeln(const QRect& r, int d) {
    return d == 1 ? r : QRect(r.topLeft() * d, r.size() * d);
}

// Paints on a bitmap in its own pixels, whatever its ratio.
template <class Malen>
void pixelweise(QImage& b, Malen malen) {
    const qreal d = b.devicePixelRatio();
    b.setDevicePixelRatio(1);
    {
        QPainter p(&b);
        malen(p);
    }
    b.setDevicePixelRatio(d);
}

std::string benutzerName() {
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_name != nullptr)
        return pw->pw_name;
    return qEnvironmentVariable("USER").toStdString();
}

}  // namespace

TForm1::TForm1(QString programmDir, Anschluesse anschluesse, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), an_(std::move(anschluesse)) {
    assets::schriftenLaden();
    game_ = std::make_unique<game::Game>(*this);
    cues_ = std::make_unique<assets::CuePlayer>([this] { return game_->settings().ton; });
    info_ = new InfoDokument(QDir(programmDir).filePath(QStringLiteral("Zorbu3INF.pdf")), this);
    info_->setSpaeterFehler([this] {
        // The opener started but could not show the document: the same as a missing one.
        warten_.zuruecksetzen();
        if (beendet_) return;
        // Asked for from the start window (the game window is not in yet) the notice is all.
        if (!einfahrt_) game_->stoppen();
        if (an_.infoHinweis) an_.infoHinweis();
    });
    auto melden = [this](game::Timer t) {
        if (tickBeobachter_) tickBeobachter_(t);
    };
    timer_[0] = loop_.addTimer([this, melden] {
        melden(game::Timer::Timer1);
        game_->Timer1Timer(game::Sender::Timer1);
    });
    timer_[1] = loop_.addTimer([this, melden] {
        melden(game::Timer::Timerx);
        game_->TimerxTimer();
    });
    timer_[2] = loop_.addTimer([this, melden] {
        melden(game::Timer::Timer2);
        game_->Timer2Timer();
    });
    timer_[3] = loop_.addTimer([this, melden] {
        melden(game::Timer::Timerz);
        game_->TimerzTimer();
    });
    zufallSaeen();

    // Pictures and composed bitmaps are made for the screen's pixel density.
    dpr_ = controls::schirmFaktor(*this);
    // The overlays (board, running border, panel bevel) at the next whole ratio, 1 at and
    // below 1: their cells and dashes lie on whole pixels, and between whole ratios they are
    // scaled smoothly when shown.
    brettFaktor_ = std::max(1, static_cast<int>(std::ceil(dpr_ - 1e-6)));
    // The designed components, in their stacking order: each paints over the ones before.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(schrift(QStringLiteral("Arial"), 11, false));
    start_ = new controls::TFarbButton(this);
    feld_ = new Bildflaeche(this);
    label1_ = new QLabel(QStringLiteral("    ZORBU 3"), this);
    for (auto& s : str_) {
        s = new Bildflaeche(this);
        s->setStrecken(true);
        s->hide();
    }
    str_[0]->setBitmap(assets::bild(assets::bilder::kStrahl0, dpr_));
    str_[1]->setBitmap(assets::bild(assets::bilder::kStrahl1, dpr_));
    str_[2]->setBitmap(assets::bild(assets::bilder::kStrahl2, dpr_));
    lbild_ = new Bildflaeche(this);
    lbild_->setSchluesselUntenLinks();
    lbild_->resize(50, 84);
    lbild_->hide();
    frand_ = new Bildflaeche(this);
    frand_->hide();
    const QFont gross = schrift(QStringLiteral("Arial"), 29, true);
    const QFont klein = schrift(QStringLiteral("Arial"), 19, true);
    label3_ = neuesLabel(this, QStringLiteral("00:00"), gross, 16642024,
                         Qt::AlignLeft | Qt::AlignVCenter);
    labelP_ = neuesLabel(this, QStringLiteral("00000"), gross, 16642024,
                         Qt::AlignRight | Qt::AlignVCenter);
    label4_ = neuesLabel(this, QStringLiteral("Zeit"), klein, 16570306, Qt::AlignLeft);
    label5_ = neuesLabel(this, QStringLiteral("Punkte"), klein, 16570306, Qt::AlignRight);
    label6_ = neuesLabel(this, QStringLiteral("Schwierigkeit niedrig"),
                         schrift(QStringLiteral("Arial"), 20, true), 16642024, Qt::AlignRight);
    for (QLabel* l : {label3_, labelP_, label4_, label5_, label6_})
        textGroesse(l);
    label6_->resize(label6_->width(), 24);
    image1_ = new Bildflaeche(this);
    image1_->setBitmap(assets::bild(assets::bilder::kBrett, dpr_));
    image1_->anpassen();
    image1_->hide();
    pbtn_ = new controls::TFarbButton(this);

    struct Knopf {
        controls::TPictBtn*& knopf;
        std::string_view auf;
        std::string_view ab;
        const char* hinweis;
    };
    for (const Knopf& k :
         {Knopf{ifo_, "io", assets::bilder::kInfoAb, "Info"},
          Knopf{best_, "vo", assets::bilder::kBesteAb, "Bestenliste"},
          Knopf{lsp_, "lso", "lsu", "Ton ein / aus"},
          Knopf{min_, assets::bilder::kMinAuf, assets::bilder::kMinAb, "Minimieren"},
          Knopf{aus_, assets::bilder::kAusAuf, assets::bilder::kAusAb, "Programm beenden"}}) {
        k.knopf = new controls::TPictBtn(this);
        k.knopf->setTrans(true);
        k.knopf->setGlyph(controls::TPictBtn::pbOne);
        k.knopf->setCaptionLeft(-1000);
        k.knopf->setCaptionTop(-1000);
        k.knopf->setPictUp(assets::bild(k.auf, dpr_));
        k.knopf->setPictDown(assets::bild(k.ab, dpr_));
        k.knopf->setToolTip(QString::fromUtf8(k.hinweis));
        k.knopf->setCursor(zeiger(zeigerHand));
        k.knopf->resize(40, 40);
    }

    panel1_ = new QLabel(QStringLiteral("Spiel"), this);
    panel1_->setAlignment(Qt::AlignCenter);
    panel1_->setFont(schrift(QStringLiteral("Arial"), 27, true));
    panel1_->setAutoFillBackground(true);
    panelFarbe(0);
    panel1_->setCursor(zeiger(zeigerSchwarz));
    panel1_->hide();
    image2_ = new Bildflaeche(panel1_);
    image2_->setCursor(zeiger(zeigerSchwarz));

    for (controls::TFarbButton* b : {start_, pbtn_}) {
        b->setCursor(zeiger(zeigerHand));
        b->setfarbe(15968408);
        b->setFrameColour(3257087);
        b->setschatten(16777200);
        b->setoffsl(10000);
        b->setoffst(10000);
        b->setverlauf(true);
        b->setdoppel(true);
        b->setmove(true);
        b->setAccel(true);
        b->setCaptureFrame(false);
        b->setlock(false);
        // The rounded face is a bold design in itself; ask for its bold weight.
        b->setFont(schrift(QStringLiteral("Arial Rounded MT Bold"), 21, true));
        b->setFontColor(7756564);
        b->resize(123, 40);
    }
    start_->setWords(QStringLiteral("Start"));
    pbtn_->setWords(QStringLiteral("1x Pause"));
    pbtn_->hide();

    connect(start_, &controls::TFarbButton::OnMouseUp, this, [this] { game_->startMouseUp(); });
    connect(pbtn_, &controls::TFarbButton::OnMouseUp, this, [this] { game_->pbtnMouseUp(); });
    connect(best_, &controls::TPictBtn::OnMouseUp, this, [this] { game_->bestMouseUp(); });
    connect(aus_, &controls::TPictBtn::OnMouseUp, this, [this] { game_->ausMouseUp(); });
    connect(ifo_, &controls::TPictBtn::OnMouseUp, this, [this] { ifoMouseUp(); });
    connect(lsp_, &controls::TPictBtn::OnMouseUp, this, [this] { lspMouseUp(); });
    connect(min_, &controls::TPictBtn::OnMouseDown, this, [this] { minMouseDown(); });
    connect(min_, &controls::TPictBtn::OnMouseUp, this, [this] { minMouseUp(); });
    // Keyboard preview (the window sees every key first), and the title bar's and the
    // emitter's presses: one filter on the application sees every event once.
    qApp->installEventFilter(this);

    FormCreate();
}

TForm1::~TForm1() {
    // FormDestroy: the pointer file goes with the window.
    qApp->removeEventFilter(this);
    warten_.zuruecksetzen();
    if (!tmp_.isEmpty()) QFile::remove(tmp_);
}

void TForm1::FormCreate() {
    game::GameState& s = state();
    // 1. The slide-in has a timer of its own, so that a game started while the window still
    //    slides (Enter pressed twice) keeps its clock in Timerz, and stopping that game
    //    cannot halt the slide. Minimise and restore arrive in changeEvent.
    einfahrt_ = true;
    einfahrtTimer_.setTimerType(Qt::PreciseTimer);
    einfahrtTimer_.setInterval(einfahrtTakt);
    connect(&einfahrtTimer_, &QTimer::timeout, this, [this] { startTimer(); });
    // 2. The running border's dashes.
    makelines();
    // 3. The info document's path is made in the constructor.
    // 4. Pointer shapes: the window's own is the blue arrow.
    setCursor(zeiger(zeigerBlau));
    lbild_->setCursor(zeiger(zeigerHand));
    // 5. The animated pointer, written into the user's private runtime directory.
    const QString laufzeit = laufzeitVerzeichnis();
    if (!laufzeit.isEmpty()) {
        tmp_ = QDir(laufzeit).filePath(QStringLiteral("Time.ani"));
        QFile::remove(tmp_);  // replaces any file of that name, never writes through a link
        QFile f(tmp_);
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            f.write(assets::daten(assets::kAnimatedCursorName));
            f.close();
        }
    }
    lad();
    // 6. Who plays.
    usr_ = benutzerName();
    // 7. Colours.
    QPalette p = palette();
    p.setColor(QPalette::Window, controls::toQColor(navy));
    setPalette(p);
    label1_->setAutoFillBackground(true);
    QPalette lp = label1_->palette();
    lp.setColor(QPalette::Window, controls::toQColor(navy));
    lp.setColor(QPalette::WindowText, Qt::white);
    label1_->setPalette(lp);
    label1_->setFont(schrift(QStringLiteral("Arial"), 24, true, true));
    label1_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // 8. Client size.
    setFixedSize(clientBreite, game::mindest);
    // 9. Title bar.
    label1_->setGeometry(0, 0, width(), 56);
    // 10. Picture buttons from right to left.
    aus_->move(width() - aus_->width() - 10, 10);
    controls::TPictBtn* rechts = aus_;
    for (controls::TPictBtn* k : {min_, lsp_, best_, ifo_}) {
        k->move(rechts->x() - k->width() - 3, 10);
        rechts = k;
    }
    // 11. Just right of the work area, vertically centred in it.
    const QRect wa = arbeitsflaeche();
    move(wa.x() + wa.width(), wa.y() + (wa.height() - height()) / 2);
    // 12. Background texture below the title bar.
    hig_ = controls::leinwand(size(), dpr_, QImage::Format_RGB32);
    hig_.fill(controls::toQColor(navy));
    // The texture is needed only for this one drawing.
    const QImage bm = assets::bild("bunt", dpr_);
    QPainter hp(&hig_);
    if (!bm.isNull())
        controls::bildZeichnen(
            hp, QRectF(0, label1_->height(), width(), height() - label1_->height()), bm);
    // 13. Board left.
    blks_ = (width() - image1_->width()) / 2;
    // 14. The board overlay, transparent: balls keep their smooth edges on every ground.
    QImage leer =
        controls::leinwand(image1_->size(), brettFaktor_, QImage::Format_ARGB32_Premultiplied);
    leer.fill(Qt::transparent);
    feld_->setBitmap(leer);
    feld_->anpassen();
    feld_->move(blks_, game::btop);
    // 15. Navy frames: 4 pixels round the window, 1 pixel round the board.
    const QColor n = controls::toQColor(navy);
    hp.fillRect(0, 0, width(), 4, n);
    hp.fillRect(0, height() - 4, width(), 4, n);
    hp.fillRect(0, 0, 4, height(), n);
    hp.fillRect(width() - 4, 0, 4, height(), n);
    hp.setPen(QPen(n, 1));
    hp.setBrush(Qt::NoBrush);
    const QRect fr = feld_->geometry();
    hp.drawRect(fr.x() - 1, fr.y() - 1, fr.width() + 1, fr.height() + 1);
    // 16. Start button and difficulty text.
    platz(false);
    start_->move(start_->x(), height() - start_->height() - 18);
    label6_->move(label6_->x(), start_->y() - label6_->height() - 10);
    // 17. The three dark emitters below the board.
    const QImage zorbu = bildKeyed("zorbu");
    s.lft = {fr.x() + 22, fr.x() + 115, fr.x() + 208};
    oben_ = fr.y() + fr.height() + 5;
    for (int x : s.lft)
        controls::bildZeichnen(hp, QPointF(x, oben_), zorbu);
    hp.end();
    // 18. Message panel and the lit emitter's row.
    panel1_->setGeometry(fr.x(), 388, fr.width(), 93);
    lbild_->move(lbild_->x(), oben_);
    // 19. Clock and score, mirrored about the window's centre, with their captions.
    label3_->move(fr.x() + 30, game::btop - 38 - label3_->height());
    labelP_->move(width() - label3_->x() - labelP_->width(), label3_->y());
    label4_->move(label3_->x() + 20, fr.y() - label4_->height() - 7);
    label5_->move(labelP_->x() + 6, label4_->y());
    // 20. The running border's overlay: white, and white is transparent.
    rm_ = window::randMasse(label3_->x(), labelP_->x() + labelP_->width(), label3_->height());
    QImage weiss =
        controls::leinwand(QSize(rm_.breite, rm_.hoehe), brettFaktor_, QImage::Format_RGB32);
    weiss.fill(frandSchluessel);
    frand_->setBitmap(weiss);
    frand_->setSchluessel(frandSchluessel);
    frand_->anpassen();
    frand_->move(label3_->x() - 10, label3_->y() - 4);
    // 21. Board state.
    game_->leer();
    // 22. The panel's bevel overlay.
    QImage prot = controls::leinwand(panel1_->size(), brettFaktor_, QImage::Format_RGB32);
    prot.fill(feldSchluessel);
    image2_->setBitmap(prot);
    image2_->setSchluessel(feldSchluessel);
    image2_->anpassen();
    image2_->move(0, 0);
    // 23. Pause button beside the start button.
    pbtn_->move(pbtn_->x(), start_->y());
}

void TForm1::makelines() {
    // In the border overlay's pixels: each logical pixel of a dash is f x f of them.
    const int f = brettFaktor_;
    bwaag_ = QImage(game::lang * f, game::dick * f, QImage::Format_RGB32);
    bsenk_ = QImage(game::dick * f, game::lang * f, QImage::Format_RGB32);
    for (int i = 0; i < game::lang * f; ++i) {
        const QRgb c = controls::toQColor(strichHell(i / f) ? game::farbe1 : game::farbe2).rgb();
        for (int d = 0; d < game::dick * f; ++d) {
            bwaag_.setPixel(i, d, c);
            bsenk_.setPixel(d, i, c);
        }
    }
    bwaag_.setDevicePixelRatio(f);
    bsenk_.setDevicePixelRatio(f);
}

void TForm1::lad() {
    warten_.laden(tmp_);
}

void TForm1::makebrett() {
    const QRect brett(blks_, game::btop, game::breit * game::kbreit, game::hoch * game::khoch);
    const QColor c1(85, 85, 85);
    const QColor c2(119, 119, 119);
    const QColor c3(68, 68, 68);
    QPainter p(&hig_);
    switch (settings().stufe) {
        case 1:
            p.fillRect(brett, c1);
            for (int x = 1; x <= game::breit; ++x)
                p.fillRect(blks_ + 31 * x - 19, brett.y(), 5, brett.height(), c3);
            break;
        case 2:
            for (int x = 0; x < game::breit; ++x)
                for (int y = 0; y < game::hoch; ++y)
                    p.fillRect(blks_ + 31 * x, brett.y() + 31 * y, 31, 31, (x + y) % 2 ? c1 : c2);
            break;
        default:
            controls::bildZeichnen(p, QPointF(brett.topLeft()), image1_->bitmap());
            break;
    }
    update();
}

void TForm1::einstellen(bool b) {
    game::Settings& s = settings();
    if (b) s.ton = !s.ton;
    const char* auf = s.ton ? "lso" : "lgo";
    if (s.ton && b) tastet(1);
    lsp_->setPictDown(assets::bild(s.ton ? "lsu" : "lgu", dpr_));
    lsp_->setPictUp(assets::bild(auf, dpr_));
    if (an_.tonBild) an_.tonBild(assets::bild(auf, dpr_));
}

bool TForm1::Info() {
    if (an_.timerpStarten) an_.timerpStarten();
    const bool ok = info_->oeffnen();
    if (ok) warten_.zeigen();
    return ok;
}

void TForm1::ifoMouseUp() {
    tastet(1);
    pause(100);
    if (beendet_) return;
    if (!Info()) {
        game_->stoppen();
        if (an_.infoHinweis) an_.infoHinweis();
    }
}

void TForm1::minMouseDown() {
    if (an_.listeSchliessen) an_.listeSchliessen();
}

void TForm1::minMouseUp() {
    tastet(1);
    minimieren();
}

void TForm1::FormShow() {
    label6_->setText(QStringLiteral("Schwierigkeit ") + text(settings().stufenstring));
    const QFontMetrics fm(label6_->font());
    label6_->resize(fm.horizontalAdvance(label6_->text()), label6_->height());
    label6_->move((width() - label6_->width()) / 2, label6_->y());
    einstellen(false);
    // The slide-in runs once.
    if (einfahrt_ && !beendet_ && !einfahrtTimer_.isActive()) einfahrtTimer_.start();
}

void TForm1::startTimer() {
    const int startLinks = an_.startLinks ? an_.startLinks() : x();
    const auto [links, fertig] = einfahrtTick(x(), startLinks);
    move(links, y());
    if (!fertig) return;
    einfahrtTimer_.stop();
    einfahrt_ = false;
    if (an_.einfahrtBeendet) an_.einfahrtBeendet();
}

void TForm1::FormActivate() {
    if (an_.listeVorholen) an_.listeVorholen();
    if (an_.infoHinweisSchliessen) an_.infoHinweisSchliessen();
}

void TForm1::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    controls::bildZeichnen(p, event->region(), hig_);
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // The desktop's close (Alt+F4, a task bar menu) ends the program as Escape does: a
    // running game is left without an entry, and the window goes in the orderly end.
    event->ignore();
    if (!beendet_) game_->FormKeyUp(27);
}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        const bool jetzt = (windowState() & Qt::WindowMinimized) != 0;
        if (jetzt && !minimiert_) {
            minimiert_ = true;
            game_->MyMinimize();
        } else if (!jetzt && minimiert_) {
            minimiert_ = false;
            game_->MyRestore();
        }
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        FormActivate();
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // The second press of a quick double click comes as a double-click event: it is a press
    // like any other, on the title bar as on the emitter.
    const bool druck =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (watched == label1_) {
        // The title bar is the window's drag handle, for the left button.
        if (druck && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            drag_.festlegen(*this, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        } else if (event->type() == QEvent::MouseMove) {
            drag_.verschieben(*this, arbeitsflaeche(),
                              static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            drag_.loslassen();
        }
        return false;
    }
    if (watched == lbild_ && druck) {
        // The emitter stays shown while its beam flies; a click then would fire a second
        // shot from the same prompt inside the first one.
        if (!beendet_ && !state().beistrahl) game_->LBildMouseDown();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        // A typed letter is offered to the buttons as their accelerator.
        auto* w = qobject_cast<QWidget*>(watched);
        const auto* k = static_cast<QKeyEvent*>(event);
        if (w == nullptr || w->window() != this || beendet_ || k->text().isEmpty() ||
            (k->modifiers() & Qt::ControlModifier) != 0)
            return false;
        return controls::offerDialogChar(this, k->text().front());
    }
    if (event->type() == QEvent::KeyRelease) {
        auto* w = qobject_cast<QWidget*>(watched);
        const auto* k = static_cast<QKeyEvent*>(event);
        if (w == nullptr || w->window() != this || k->isAutoRepeat()) return false;
        int code = 0;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) code = 13;
        if (k->key() == Qt::Key_Escape) code = 27;
        if (k->key() == Qt::Key_Space) code = 32;
        if (code == 0) return false;
        if (!beendet_) game_->FormKeyUp(code);
        return true;
    }
    return false;
}

// --- GameHost -------------------------------------------------------------------------

const QImage& TForm1::bildKeyed(std::string_view name) {
    auto it = keyed_.find(name);
    if (it == keyed_.end()) {
        const QImage b = assets::bild(name, dpr_);
        it = keyed_.emplace(std::string(name), controls::ausgestanztUntenLinks(b)).first;
    }
    return it->second;
}

void TForm1::feldBild(std::string_view picture, int x, int y) {
    // Pictures are drawn transparent: their bottom-left colour (or their alpha channel)
    // leaves the board unchanged.
    const QImage& b = bildKeyed(picture);
    const QRect r(QPoint(x, y), controls::logischeGroesse(b));
    const QRect ziel = inPixeln(r, brettFaktor_);
    pixelweise(feld_->bitmap(), [&](QPainter& p) {
        p.setRenderHint(QPainter::SmoothPixmapTransform, ziel.size() != b.size());
        p.drawImage(ziel, b);
    });
    feld_->geaendert(r);
}

void TForm1::feldLeeren(int left, int top, int right, int bottom) {
    const QRect r(QPoint(left, top), QPoint(right - 1, bottom - 1));
    pixelweise(feld_->bitmap(), [&](QPainter& p) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(inPixeln(r, brettFaktor_), Qt::transparent);
    });
    feld_->geaendert(r);
}

void TForm1::feldLeerenGanz() {
    feld_->bitmap().fill(Qt::transparent);
    feld_->geaendert();
}

void TForm1::hlpKopieren(int width, int height) {
    // What lies beyond the board is copied as empty.
    hlpGroesse_ = QSize(width, height);
    hlp_ = feld_->bitmap().copy(inPixeln(QRect(0, 0, width, height), brettFaktor_));
    hlp_.setDevicePixelRatio(1);
}

void TForm1::hlpZeichnen(int x, int y) {
    const QRect r(QPoint(x, y), hlpGroesse_);
    pixelweise(feld_->bitmap(), [&](QPainter& p) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(inPixeln(r, brettFaktor_).topLeft(), hlp_);
    });
    feld_->geaendert(r);
}

void TForm1::feldAuffrischen() {
    feld_->geaendert();
    feld_->repaint();
}

void TForm1::labelPText(std::string_view t) {
    labelP_->setText(text(t));
}

void TForm1::labelPFarbe(Colour colour) {
    QPalette p = labelP_->palette();
    p.setColor(QPalette::WindowText, controls::toQColor(colour));
    labelP_->setPalette(p);
}

void TForm1::label3Text(std::string_view t) {
    label3_->setText(text(t));
}

void TForm1::panelText(std::string_view t) {
    panel1_->setText(text(t));
}

void TForm1::panelFarbe(Colour colour) {
    QPalette p = panel1_->palette();
    p.setColor(QPalette::Window, controls::toQColor(colour));
    p.setColor(QPalette::WindowText, Qt::white);
    panel1_->setPalette(p);
}

void TForm1::panelSichtbar(bool visible) {
    panel1_->setVisible(visible);
}

void TForm1::rahmen(Colour dark, Colour light) {
    // The bevel is laid out in logical pixels, each f x f pixels of the overlay.
    QImage& b = image2_->bitmap();
    const int f = brettFaktor_;
    const int w = b.width() / f;
    const auto maske = rahmenMaske(w, b.height() / f);
    const QRgb hell = controls::toQColor(light).rgb();
    const QRgb dunkel = controls::toQColor(dark).rgb();
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            const Kante k = maske[static_cast<std::size_t>((y / f) * w + x / f)];
            if (k != Kante::keine) b.setPixel(x, y, k == Kante::hell ? hell : dunkel);
        }
    }
    image2_->geaendert();
}

void TForm1::lbildBild(std::string_view picture) {
    lbild_->setBitmap(assets::bild(picture, dpr_));
}

void TForm1::lbildLinks(int left) {
    lbild_->move(left, lbild_->y());
}

void TForm1::lbildSichtbar(bool visible) {
    lbild_->setVisible(visible);
}

bool TForm1::lbildIstSichtbar() const {
    return !lbild_->isHidden();
}

void TForm1::strahlPlatz(int colour, int left, int top, int height) {
    str_.at(static_cast<std::size_t>(colour))->setGeometry(left, top, 5, std::max(height, 0));
}

void TForm1::strahlSichtbar(int colour, bool visible) {
    str_.at(static_cast<std::size_t>(colour))->setVisible(visible);
}

void TForm1::frandSichtbar(bool visible) {
    frand_->setVisible(visible);
}

void TForm1::rand(int fase) {
    QImage& b = frand_->bitmap();
    QPainter p(&b);
    for (const Strich& s : randStriche(rm_, fase))
        p.drawImage(s.x, s.y, s.senkrecht ? bsenk_ : bwaag_);
    p.end();
    // Only the 3-pixel strips change; the clock and score inside need no repaint.
    const int d = game::dick;
    QRegion streifen(0, 0, rm_.breite, d);
    streifen += QRect(0, rm_.hoehe - d, rm_.breite, d);
    streifen += QRect(0, 0, d, rm_.hoehe);
    streifen += QRect(rm_.breite - d, 0, d, rm_.hoehe);
    frand_->geaendert(streifen);
}

controls::TFarbButton* TForm1::textKnopf(game::TextButton b) const {
    return b == game::TextButton::start ? start_ : pbtn_;
}

controls::TPictBtn* TForm1::bildKnopf(game::PictButton b) const {
    return b == game::PictButton::ifo ? ifo_ : best_;
}

void TForm1::textKnopfFarbe(game::TextButton b, Colour c) {
    textKnopf(b)->setfarbe(c);
}

void TForm1::textKnopfSchrift(game::TextButton b, Colour c) {
    textKnopf(b)->setFontColor(c);
}

void TForm1::textKnopfText(game::TextButton b, std::string_view t) {
    textKnopf(b)->setWords(text(t));
}

std::string TForm1::textKnopfErsteZeile(game::TextButton b) const {
    return textKnopf(b)->firstLine().toStdString();
}

void TForm1::textKnopfAktiv(game::TextButton b, bool enabled) {
    textKnopf(b)->setEnabled(enabled);
}

bool TForm1::textKnopfIstAktiv(game::TextButton b) const {
    return textKnopf(b)->isEnabled();
}

void TForm1::textKnopfSichtbar(game::TextButton b, bool visible) {
    textKnopf(b)->setVisible(visible);
}

void TForm1::textKnopfNeuZeichnen(game::TextButton b) {
    textKnopf(b)->repaint();
}

void TForm1::bildKnopfBild(game::PictButton b, std::string_view picture) {
    bildKnopf(b)->setPictUp(assets::bild(picture, dpr_));
}

void TForm1::bildKnopfAktiv(game::PictButton b, bool enabled) {
    bildKnopf(b)->setEnabled(enabled);
}

void TForm1::bildKnopfNeuZeichnen(game::PictButton b) {
    bildKnopf(b)->repaint();
}

void TForm1::platz(bool pl) {
    const auto [startLinks, pbtnLinks] = platzLinks(pl, width(), start_->width(), pbtn_->width());
    start_->move(startLinks, start_->y());
    if (pl) {
        pbtn_->move(pbtnLinks, pbtn_->y());
        pbtn_->show();
        state().pausiert = false;
    } else {
        pbtn_->hide();
    }
}

void TForm1::kursor() {
    // Nothing to do: whenever a widget under the resting pointer is shown or hidden (the lit
    // emitter), Qt sends it and the widget below the matching enter and leave, which set the
    // pointer shape. Warping the pointer onto its own position would not help; Qt drops such
    // a move.
}

void TForm1::tastet(int w) {
    wave("taste", w, false);
}

void TForm1::setInterval(game::Timer timer, std::uint32_t ms) {
    if (beendet_ && ms != 0) return;
    loop_.setInterval(timer_[static_cast<std::size_t>(timer)], ms);
}

std::uint32_t TForm1::interval(game::Timer timer) const {
    return loop_.interval(timer_[static_cast<std::size_t>(timer)]);
}

void TForm1::wave(std::string_view n, int a, bool k) {
    if (beendet_ && !k) return;
    // A synchronous cue blocks the thread: what was drawn before it must be on the screen
    // while it sounds.
    if (a == 0 && !k && settings().ton) loop_.flushScreen();
    cues_->wave(n, a, k);
}

void TForm1::eintragen() {
    if (an_.eintragen) an_.eintragen();
}

void TForm1::liste(std::string_view title) {
    if (an_.liste) an_.liste(std::string(title));
}

void TForm1::zeigeListe() {
    if (an_.zeigeListe) {
        an_.zeigeListe();
        return;
    }
    // Without a score list window the list counts as closed at once.
    QTimer::singleShot(0, this, [this] {
        if (!beendet_) game_->listeGeschlossen();
    });
}

void TForm1::minimieren() {
    showMinimized();
}

void TForm1::beenden() {
    if (beendet_) return;
    beendet_ = true;
    for (platform::EventLoop::TimerId t : timer_)
        loop_.setInterval(t, 0);
    einfahrtTimer_.stop();
    warten_.zuruecksetzen();
    for (QEventLoop* w : warteschleifen_)
        w->quit();  // every wait returns at once
    if (an_.programmEnde) {
        an_.programmEnde();
    } else {
        QCoreApplication::exit(0);
    }
}

int TForm1::zufall(int n) {
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(zufall_);
}

void TForm1::zufallSaeen() {
    zufall_.seed(static_cast<std::mt19937::result_type>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
}

void TForm1::processMessages() {
    if (!beendet_) loop_.processMessages();
}

void TForm1::pause(std::uint32_t ms) {
    if (beendet_) return;
    const std::uint32_t anfang = loop_.tickCount();
    loop_.processMessages();
    // Sleeps in a nested event loop woken by a precise single-shot timer: no spinning, and
    // the program's end breaks the wait off at once.
    while (!beendet_) {
        const std::uint32_t vergangen = loop_.tickCount() - anfang;
        if (vergangen >= ms) return;
        QEventLoop warte;
        QTimer wecker;
        wecker.setTimerType(Qt::PreciseTimer);
        wecker.setSingleShot(true);
        bool geweckt = false;
        QObject::connect(&wecker, &QTimer::timeout, &warte, [&] {
            geweckt = true;
            warte.quit();
        });
        wecker.start(static_cast<int>(ms - vergangen));
        warteschleifen_.push_back(&warte);
        warte.exec();
        warteschleifen_.pop_back();
        // Left before its time from outside (the application is quitting, which ends every
        // event loop): this is the program's end, whoever began it.
        if (!geweckt && !beendet_) beenden();
    }
}

}  // namespace zorbu::window
