// The score list window (TForm5): its table, its titles, the marked row and its ways of closing.
#include "scores/window/TForm5.h"

#include <QCoreApplication>
#include <QCursor>

#include <cstdio>
#include <exception>
#include <string>

#include "assets/Assets.h"
#include "assets/catalogue/Pictures.h"
#include "controls/Colour.h"
#include "controls/ScreenDensity.h"
#include "windows/common/Texts.h"

namespace zorbu::scorelist {

using smallwindow::kNavy;
using window::hintedPixelFont;

namespace {

const QString kArial = QStringLiteral("Arial");
const QString kCourier = QStringLiteral("Courier New");

// fromRgb takes red from the high byte, unlike spez in the header, where 0xFF0000 is blue and goes
// through toQColor.
const QColor kPointsColour = QColor::fromRgb(0x7D80DD);  // the points beside the title
const QColor kTitleColour = QColor::fromRgb(0x000088);   // Label7, the title

// Columns of the table: the key letter as the layout spells the labels of rows 1 and 2..5,
// left edge, width, and the tops of rows 1..5.
struct Column {
    char first;
    char later;
    int left;
    int width;
    int tops[5];
};
// The names of rows 2 to 5 sit two pixels lower than the other columns, so the tops are listed per
// column.
constexpr Column kColumns[] = {
    {'N', 'N', 72, 350, {108, 140, 170, 200, 230}},
    {'D', 'D', 446, 140, {108, 138, 168, 198, 228}},
    {'P', 'P', 614, 70, {108, 138, 168, 198, 228}},
    {'S', 's', 712, 98, {108, 138, 168, 198, 228}},
};

// A row's text as the list shows it: a stored difficulty in the player's language (the file
// keeps the German text), every other column as it is.
QString shown(char letter, const std::string& text) {
    if (letter == 'S' || letter == 's') return window::shownText(text);
    return QString::fromStdString(text);
}

}  // namespace

TForm5::TForm5(smallwindow::SmallWindowHost& host, scores::ScoreModel& model)
    : SmallWindow(host, {kWidth, kHeight}, true), model_(model) {
    setObjectName(QStringLiteral("Form5"));
    setCursor(assets::pointer("blue"));
    const QCursor hand = assets::pointer("hand");

    titleBox({72, 22, 185, 34}, 29, true);

    Label11 = window::newLabel(this, "Label11", QStringLiteral("(100)"), {296, 26}, {},
                               hintedPixelFont(kCourier, 27, true), kPointsColour);

    Image2 = new smallwindow::PictureBox(this, "Image2");
    Image2->setPicture(assets::picture(assets::pictures::kClose, controls::pixelRatio(*this)));
    Image2->setGeometry(780, 19, 38, 38);
    Image2->setToolTip(QCoreApplication::translate("zorbu3", "Schließen"));
    Image2->setCursor(hand);
    Image2->onMouseDown = [this] { Image2MouseDown(); };
    Image2->onMouseUp = [this] { Image2MouseUp(); };

    const QFont headerFont = hintedPixelFont(kCourier, 19, true);
    window::newLabel(this, "Label8", QCoreApplication::translate("zorbu3", "Benutzer"), {72, 80},
                     {}, headerFont, controls::toQColor(kNavy));
    window::newLabel(this, "Label9", QCoreApplication::translate("zorbu3", "Datum"), {446, 80}, {},
                     headerFont, controls::toQColor(kNavy));
    window::newLabel(this, "Label10", QCoreApplication::translate("zorbu3", "Punkte"), {614, 80},
                     {}, headerFont, controls::toQColor(kNavy));
    window::newLabel(this, "Label17", QCoreApplication::translate("zorbu3", "Stufe"), {712, 80}, {},
                     headerFont, controls::toQColor(kNavy));

    const QFont rowFont = hintedPixelFont(kCourier, 24, true);
    constexpr const char* kRanks[] = {"Label5", "Label1", "Label2", "Label3", "Label6"};
    for (int i = 0; i < 5; ++i) {
        ranks_.push_back(window::newLabel(this, kRanks[i], QString::number(i + 1),
                                          {40, 108 + 30 * i}, {}, rowFont,
                                          controls::toQColor(kNavy)));
    }
    for (const Column& column : kColumns) {
        for (int row = 1; row <= 5; ++row) {
            const std::string name{row == 1 ? column.first : column.later,
                                   static_cast<char>('0' + row)};
            rows_.push_back(window::newLabel(this, name.c_str(), QString(),
                                             {column.left, column.tops[row - 1]},
                                             {column.width, 27}, rowFont, Qt::black));
        }
    }
    readRows();
    model_.onChange([this](char letter, int row, const std::string& text) {
        if (QLabel* label = rowLabel(letter, row)) label->setText(shown(letter, text));
        describeRow(row);
    });

    // The title, centred by liste; a second close control.
    Label7 = window::newLabel<window::ClickLabel>(
        this, "Label7", QCoreApplication::translate("zorbu3", "Liste"), {0, 286}, {},
        hintedPixelFont(kArial, 27, true), kTitleColour, Qt::white);
    Label7->setToolTip(QCoreApplication::translate("zorbu3", "Schließen"));
    Label7->setCursor(hand);
    Label7->onMouseUp = [this] { Label7MouseUp(); };

    keyPreview();
}

TForm5::~TForm5() {
    // Unhooked first, because the model is only referenced here and can outlive the window; a
    // later setText would otherwise reach labels that no longer exist.
    model_.onChange(nullptr);
    // FormDestroy. A destructor must not throw: a failed write is reported, not rethrown.
    try {
        host_.schreiben();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zorbu3: writing the settings file failed: %s\n", e.what());
    }
}

void TForm5::liste(std::string_view s) {
    Label7->setText(window::shownText(s));
    window::fitToText(*Label7);
    Label7->move((width() - Label7->width()) / 2, Label7->y());
}

// Searches the row labels by object name. A letter or row without a label, such as row 6, gives
// nullptr, so callers test the result.
QLabel* TForm5::rowLabel(char letter, int row) const {
    const QString name = QString(QChar::fromLatin1(letter)) + QString::number(row);
    for (QLabel* label : rows_) {
        if (label->objectName().compare(name, Qt::CaseInsensitive) == 0) return label;
    }
    return nullptr;
}

void TForm5::readRows() {
    for (int row = 1; row <= scores::ScoreModel::kRows; ++row) {
        for (char letter : scores::ScoreModel::kLetters) {
            if (QLabel* label = rowLabel(letter, row)) {
                label->setText(shown(letter, model_.text(letter, row)));
            }
        }
        describeRow(row);
    }
}

void TForm5::describeRow(int row) {
    if (row < 1 || row > static_cast<int>(ranks_.size())) return;
    // A reader on the rank hears the whole row: name, date, points, difficulty.
    QStringList parts;
    for (char letter : {'N', 'D', 'P', 'S'}) {
        const QLabel* label = rowLabel(letter, row);
        QString text = label != nullptr ? label->text().trimmed() : QString();
        // Names are filled up with dots to the column's width; a reader skips the fill.
        if (letter == 'N') {
            while (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        }
        if (!text.isEmpty()) parts << text;
    }
    ranks_[static_cast<std::size_t>(row - 1)]->setAccessibleDescription(
        parts.join(QStringLiteral(", ")));
}

void TForm5::FormShow() {
    centre();
    mark();
}

// show() does nothing for a window that is already visible, so the open list is marked and raised
// directly. A hidden one is marked through FormShow.
void TForm5::showList() {
    // Shown, the list takes the keyboard, so any key closes it.
    if (isVisible()) {
        mark();
        raise();
    } else {
        show();
    }
    activateWindow();
}

void TForm5::mark() {
    const smallwindow::GameView s = host_.gameState();
    // The points on their own, when the result just entered ranked nowhere.
    Label11->setVisible(s.mit == 255 && s.punkte > 0);
    Label11->setText(QCoreApplication::translate("zorbu3", "%1 Punkte").arg(s.punkte));
    window::fitToText(*Label11);

    // The row of the result just entered in blue; 250 (opened on request) and 255 mark none.
    for (int i = 1; i <= 5; ++i) {
        const QColor c = controls::toQColor(i == s.mit ? spez : allg);
        for (char letter : {'P', 'D', 'N', 'S'}) {
            QLabel* label = rowLabel(letter, i);
            if (label == nullptr) continue;
            QPalette pal = label->palette();
            pal.setColor(QPalette::WindowText, c);
            label->setPalette(pal);
        }
    }
}

void TForm5::FormClose() {
    host_.scoreListClosed();
}

// Escape (27) ends the program and returns before the close request below. Any other key closes
// just the list.
void TForm5::FormKeyUp(int key) {
    if (key == 27) {
        host_.endProgram();
        return;
    }
    host_.tastet(1);
    requestClose();
}

// A hidden list is left alone, so neither the focus nor the mouse pointer moves then.
void TForm5::bringToFront() {
    if (!isVisible()) return;
    raise();
    activateWindow();
    setFocus();
    QCursor::setPos(pointerPoint());
}

// Adds the picture's place in the window to the window's own position. With the window at (100,
// 50) and the picture at (780, 19), 38 pixels square, the result is (918, 112), five pixels below
// its lower edge.
QPoint TForm5::pointerPoint() const {
    return {x() + Image2->x() + Image2->width(), y() + Image2->y() + Image2->height() + 5};
}

void TForm5::Image2MouseDown() {
    Image2->press(true);
}

// A release counts only after Image2MouseDown has set the pressed state. That state is cleared
// before closing, so the picture is not still pressed when the list is next shown.
void TForm5::Image2MouseUp() {
    if (!Image2->isPressed()) return;
    Image2->press(false);
    host_.tastet(1);
    requestClose();
}

// The title has no pressed state, so the release alone closes the list.
void TForm5::Label7MouseUp() {
    host_.tastet(1);
    requestClose();
}

}  // namespace zorbu::scorelist
