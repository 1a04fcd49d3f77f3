// The small windows connected to the real game window: the score list, the info notice and
// the program end through SmallWindowServices and connectWindows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>

#include <memory>

#include "app/lifecycle/wiring/SmallWindowServices.h"
#include "notices/TForm3.h"
#include "scores/window/TForm5.h"

namespace zorbu::lifecycle {
namespace {

// The real game window connected to the score list and the info notice as the program
// connects them (over an empty program directory, so the info document is missing).
class Wiring : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        services.setEnd([this] { ++endCalls; });
        form5 = std::make_unique<scorelist::TForm5>(services, model);
        window::WindowLinks windowLinks;
        connectWindows(windowLinks, *form5, form3Pointer);
        form1 = std::make_unique<window::TForm1>(dir.path(), std::move(windowLinks));
        services.setGameWindow(form1.get());
        form3 = std::make_unique<notices::TForm3>(services);
        form3Pointer = form3.get();
    }
    void TearDown() override {
        form3Pointer = nullptr;
        form3.reset();
        if (form1) form1->host().endProgram();
        form1.reset();
        form5.reset();
    }
    std::uint32_t timerInterval(game::Timer t) const { return form1->host().interval(t); }

    QTemporaryDir dir;
    int endCalls = 0;
    int writeCalls = 0;
    SmallWindowServices services{[this] { ++writeCalls; }};
    scores::ScoreModel model;
    std::unique_ptr<scorelist::TForm5> form5;
    std::unique_ptr<window::TForm1> form1;
    std::unique_ptr<notices::TForm3> form3;
    notices::TForm3* form3Pointer = nullptr;
};

TEST_F(Wiring, ScoreListButtonShowsTheListAndMinimiseClosesItResumingTheGame) {
    form1->game().gedrueckt();  // start
    ASSERT_TRUE(form1->state().lauf);
    form1->game().bestMouseUp();
    EXPECT_TRUE(form5->isVisible());
    EXPECT_EQ(form5->findChild<QLabel*>(QStringLiteral("Label7"))->text(),
              QStringLiteral(" Bisherige Bestenliste "));
    EXPECT_EQ(timerInterval(game::Timer::Timer1), 0u);

    form1->minMouseDown();
    EXPECT_FALSE(form5->isVisible());
    EXPECT_FALSE(form1->state().bruch);
    EXPECT_EQ(timerInterval(game::Timer::Timer1), game::geschw1);
    EXPECT_EQ(timerInterval(game::Timer::Timerz), game::geschwz);
}

TEST_F(Wiring, MissingInfoDocumentStopsTheGameAndClosingTheNoticeResumesIt) {
    form1->game().gedrueckt();
    ASSERT_TRUE(form1->state().lauf);
    form1->ifoMouseUp();
    EXPECT_TRUE(form3->isVisible());
    EXPECT_EQ(timerInterval(game::Timer::Timer1), 0u);
    EXPECT_EQ(timerInterval(game::Timer::Timerx), 0u);

    form1->windowLinks().closeInfoNotice();  // what activating the game window does
    EXPECT_FALSE(form3->isVisible());
    EXPECT_EQ(timerInterval(game::Timer::Timer1), game::geschw1);
    EXPECT_EQ(timerInterval(game::Timer::Timerx), game::geschwx);
}

TEST_F(Wiring, EscapeInTheListEndsTheProgramAndTheListWritesWhenItGoesAfterTheGameWindow) {
    form5->show();
    QKeyEvent esc(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(form5.get(), &esc);
    EXPECT_EQ(endCalls, 1);

    // The game window goes before the score list; what the list reads then is harmless.
    form3Pointer = nullptr;
    form3.reset();
    form1->host().endProgram();
    form1.reset();
    services.wieder();
    services.scoreListClosed();
    EXPECT_EQ(services.gameState().mit, 255);
    form5.reset();
    EXPECT_EQ(writeCalls, 1);
}

}  // namespace
}  // namespace zorbu::lifecycle
