// The scaled painting at a device pixel ratio below 1: what a window's parts paint at their
// full size arrives on the screen scaled down, in the right place, and Qt has nothing to say.
#include "app/fit/ScaledPainting.h"

#include <QApplication>
#include <QBackingStore>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include "tests/support/PrivateRuntimeDir.h"

namespace zorbu::fit {
namespace {

constexpr double kRatio = 0.5;

// Paints its whole rectangle green, with a black one-pixel line at its left edge.
class Painted : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::green);
        p.fillRect(0, 0, 1, height(), Qt::black);
    }
};

// Qt's warnings while the windows paint (a painter begun outside a paint event, a
// recursive repaint) are faults of the scaled painting.
QStringList& warnings() {
    static QStringList list;
    return list;
}

void collect(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtDebugMsg && type != QtInfoMsg) warnings().append(text);
}

class ScaledPaintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        warnings().clear();
        previous_ = qInstallMessageHandler(collect);
        qApp->installEventFilter(&filter_);
        window_.setFixedSize(200, 120);
        QPalette p = window_.palette();
        p.setColor(QPalette::Window, Qt::white);
        window_.setPalette(p);
        window_.setAutoFillBackground(true);

        filled_ = new QWidget(&window_);
        filled_->setGeometry(20, 20, 60, 40);
        QPalette red = filled_->palette();
        red.setColor(QPalette::Window, Qt::red);
        filled_->setPalette(red);
        filled_->setAutoFillBackground(true);

        painted_ = new Painted(&window_);
        painted_->setGeometry(100, 40, 80, 60);
        // A child of a child: its offset in the window is its parent's plus its own.
        inner_ = new Painted(filled_);
        inner_->setGeometry(30, 10, 20, 20);
    }
    void TearDown() override {
        qApp->removeEventFilter(&filter_);
        qInstallMessageHandler(previous_);
    }

    // What the window shows, in device pixels.
    QImage shown() {
        window_.show();
        window_.update();
        inner_->update();  // a part painted on its own, not as part of the whole window
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        return window_.windowHandle()->screen()->grabWindow(window_.winId()).toImage();
    }

    ScaledPainting filter_;
    QWidget window_;
    QWidget* filled_ = nullptr;
    Painted* painted_ = nullptr;
    Painted* inner_ = nullptr;
    QtMessageHandler previous_ = nullptr;
};

TEST_F(ScaledPaintingTest, PartsPaintScaledDownInTheirPlaces) {
    ASSERT_DOUBLE_EQ(window_.devicePixelRatioF(), kRatio);
    const QImage b = shown();
    ASSERT_EQ(b.size(), QSize(100, 60));
    const struct {
        const char* where;
        QPoint at;  // device pixels
        QColor colour;
    } cases[] = {
        {"window background", {2, 2}, Qt::white},
        {"filled part", {11, 11}, Qt::red},
        {"filled part's far corner", {38, 28}, Qt::red},
        {"beyond the filled part's scaled size (where it would reach unscaled)",
         {45, 35},
         Qt::white},
        {"painted part", {60, 30}, Qt::green},
        {"painted part's left line", {50, 30}, Qt::black},
        {"painted part's far corner", {88, 48}, Qt::green},
        {"beyond the painted part", {95, 55}, Qt::white},
        {"part inside a part", {30, 18}, Qt::green},
        {"its left line", {25, 18}, Qt::black},
    };
    for (const auto& c : cases)
        EXPECT_EQ(b.pixelColor(c.at).name().toStdString(), c.colour.name().toStdString())
            << c.where;
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

TEST_F(ScaledPaintingTest, LabelsPaintTheirTextScaledDown) {
    auto* label = new QLabel(QStringLiteral("MMMMMMMM"), &window_);
    QFont f = label->font();
    f.setPixelSize(20);
    label->setFont(f);
    label->setGeometry(0, 70, 200, 30);
    const QImage b = shown();
    // The text lies in device rows 35 to 50; none of it below, where it would lie unscaled.
    // (Left of the painted part, whose black line runs down to row 50.)
    int inText = 0;
    int below = 0;
    for (int y = 35; y < 60; ++y)
        for (int x = 0; x < 48; ++x)
            if (qGray(b.pixel(x, y)) < 128) ++(y < 50 ? inText : below);
    EXPECT_GT(inText, 20);
    EXPECT_EQ(below, 0);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

}  // namespace
}  // namespace zorbu::fit

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(zorbu::fit::kRatio));
    const auto runtime = zorbu::test::privateRuntimeDir();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
