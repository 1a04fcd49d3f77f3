#include "windows/common/SmallWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QShowEvent>
#include <QWindow>

#include <chrono>
#include <thread>

#include "controls/Accelerator.h"
#include "controls/Ausstanzen.h"
#include "controls/Colour.h"
#include "controls/Schirm.h"
#include "windows/common/Drag.h"

namespace zorbu::small {

QFont schrift(const QString& family, int px, bool bold, bool italic) {
    QFont font(family);
    font.setPixelSize(px);
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void anTextAnpassen(QLabel& label) {
    const QFontMetrics fm(label.font());
    label.resize(fm.horizontalAdvance(label.text()), fm.height());
}

void gestalten(QLabel& label, const char* name, const QString& text, QPoint pos, QSize size,
               const QFont& font, const QColor& textFarbe, const QColor& kasten,
               Qt::Alignment ausrichtung) {
    label.setText(text);
    label.setObjectName(QString::fromLatin1(name));
    label.setFont(font);
    label.setIndent(0);
    label.setMargin(0);
    label.setContentsMargins(0, 0, 0, 0);
    label.setAlignment(ausrichtung);
    label.setTextFormat(Qt::PlainText);
    QPalette pal = label.palette();
    pal.setColor(QPalette::WindowText, textFarbe);
    if (kasten.isValid()) {
        pal.setColor(QPalette::Window, kasten);
        label.setAutoFillBackground(true);
    }
    label.setPalette(pal);
    label.move(pos);
    if (size.isEmpty()) {
        anTextAnpassen(label);
    } else {
        label.resize(size);
    }
}

void KlickLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void KlickLabel::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void KlickLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (onMouseUp) onMouseUp();
}

Bild::Bild(QWidget* parent, const char* name) : QWidget(parent) {
    if (name != nullptr) setObjectName(QString::fromLatin1(name));
}

void Bild::setBild(const QImage& picture) {
    bild_ = controls::ausgestanztUntenLinks(picture);
    if (!bild_.isNull()) resize(controls::logischeGroesse(bild_));
    update();
}

void Bild::druecken(bool unten) {
    if (unten == gedrueckt_) return;
    gedrueckt_ = unten;
    move(pos() + (unten ? QPoint(1, 1) : QPoint(-1, -1)));
}

void Bild::paintEvent(QPaintEvent* event) {
    if (bild_.isNull()) return;
    QPainter p(this);
    controls::bildZeichnen(p, event->region(), bild_);
}

void Bild::mousePressEvent(QMouseEvent* event) {
    if (!eigeneMaus()) {
        event->ignore();
        return;
    }
    event->accept();
    if (onMouseDown) onMouseDown();
}

void Bild::mouseMoveEvent(QMouseEvent* event) {
    if (eigeneMaus()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void Bild::mouseReleaseEvent(QMouseEvent* event) {
    if (!eigeneMaus()) {
        event->ignore();
        return;
    }
    event->accept();
    if (onMouseUp) onMouseUp();
}

SmallWindow::SmallWindow(SmallWindowHost& host, QSize client, bool ziehbar, Qt::WindowFlags extra)
    // A dialog window, so the desktop takes it as belonging to the window it is transient
    // for and gives it no task-bar entry of its own.
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint | extra),
      host_(host),
      ziehbar_(ziehbar) {
    setWindowTitle(kFensterTitel);
    setFixedSize(client);
    setFocusPolicy(Qt::StrongFocus);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kHintergrund);
    setPalette(pal);
}

void SmallWindow::schliessen() {
    FormClose();
    hide();
}

QRect SmallWindow::rahmenAussen(QSize client) {
    return QRect(QPoint(1, 1), QPoint(client.width() - 2, client.height() - 2));
}

QRect SmallWindow::rahmenInnen(QSize client) {
    return QRect(QPoint(6, 6), QPoint(client.width() - 7, client.height() - 7));
}

void SmallWindow::zentrieren() {
    const QRect wa = host_.arbeitsflaeche();
    move(wa.x() + (wa.width() - width()) / 2, wa.y() + (wa.height() - height()) / 2);
}

void SmallWindow::tastenVorschau() {
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

QLabel* SmallWindow::titelBox(QRect box, int px, bool ziehen) {
    const QFont font = schrift(QStringLiteral("Arial"), px, true, true);
    if (ziehen) {
        return neuesLabel(this, "Label4", kTitel, box.topLeft(), box.size(), font, Qt::white,
                          controls::toQColor(kNavy), Qt::AlignCenter);
    }
    return neuesLabel<KlickLabel>(this, "Label4", kTitel, box.topLeft(), box.size(), font,
                                  Qt::white, controls::toQColor(kNavy), Qt::AlignCenter);
}

void SmallWindow::schliessbildLoslassen(Bild& bild) {
    if (!bild.gedrueckt()) return;
    host_.tastet(1);
    bild.druecken(false);
    // Let the released picture show before the window goes away.
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    schliessen();
}

void SmallWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kHintergrund);
    const QRect aussen = rahmenAussen(size());
    const QRect innen = rahmenInnen(size());
    const QColor navy = controls::toQColor(kNavy);
    p.fillRect(QRect(aussen.left(), aussen.top(), aussen.width(), innen.top() - aussen.top()),
               navy);
    p.fillRect(
        QRect(aussen.left(), innen.bottom() + 1, aussen.width(), aussen.bottom() - innen.bottom()),
        navy);
    p.fillRect(QRect(aussen.left(), innen.top(), innen.left() - aussen.left(), innen.height()),
               navy);
    p.fillRect(
        QRect(innen.right() + 1, innen.top(), aussen.right() - innen.right(), innen.height()),
        navy);
}

void SmallWindow::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the desktop (a restored window), not from a show.
    if (!event->spontaneous()) {
        // Set before the window is mapped, which follows this event.
        QWidget* oeffner = host_.oeffner();
        if (oeffner != nullptr && oeffner != this && windowHandle() != nullptr)
            windowHandle()->setTransientParent(oeffner->window()->windowHandle());
        FormShow();
    }
    QWidget::showEvent(event);
}

void SmallWindow::closeEvent(QCloseEvent* event) {
    // The window is only ever hidden; it lives until the program ends.
    event->ignore();
    schliessen();
}

void SmallWindow::keyPressEvent(QKeyEvent* event) {
    // A typed letter is offered to the window's buttons as their accelerator.
    if (!event->text().isEmpty() && (event->modifiers() & Qt::ControlModifier) == 0 &&
        controls::offerDialogChar(this, event->text().front()))
        return;
    QWidget::keyPressEvent(event);
}

void SmallWindow::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;
    FormKeyUp(tastenCode(*event));
}

void SmallWindow::mousePressEvent(QMouseEvent* event) {
    // The left button drags (a double click's second press arrives here too).
    if (!ziehbar_ || event->button() != Qt::LeftButton) return;
    host_.drag().festlegen(*this, event->globalPosition().toPoint());
}

void SmallWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!ziehbar_) return;
    host_.drag().verschieben(*this, host_.arbeitsflaeche(), event->globalPosition().toPoint());
}

void SmallWindow::mouseReleaseEvent(QMouseEvent*) {
    if (!ziehbar_) return;
    host_.drag().loslassen();
}

bool SmallWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease && watched != this) {
        // The window handles the key in the child's place, so it is not seen twice when the
        // child passes it on.
        keyReleaseEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

int tastenCode(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        default:
            // Letters and digits have the desktop's codes; Qt's other keys lie far above
            // both codes the windows test.
            return event.key();
    }
}

}  // namespace zorbu::small
