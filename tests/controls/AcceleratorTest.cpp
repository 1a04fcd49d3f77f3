// Accelerator letters: which control takes a typed character.
#include "controls/Accelerator.h"
#include "controls/TFarbButton.h"
#include "controls/TPictBtn.h"

#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

namespace zorbu::controls {
namespace {

// The offer searches the window's whole tree: 's' passes over the hidden button, although it was
// created first and its letter fits, and reaches "&Start" inside panel before "&Sonst" on the
// window itself. The window is never shown, so a plain isVisible() check would turn down every
// control here; only the explicit hide() may count.
TEST(OfferDialogChar, GoesToTheFirstVisibleControlThatTakesIt) {
    QWidget window;
    TFarbButton hidden(&window);
    hidden.setWords(QStringLiteral("&Stoppen"));
    hidden.hide();
    QWidget panel(&window);  // controls further down the tree count as well
    TPictBtn info(&panel);
    info.setCaption(QStringLiteral("&Info"));
    TFarbButton start(&panel);
    start.setWords(QStringLiteral("&Start"));
    TFarbButton second(&window);
    second.setWords(QStringLiteral("&Sonst"));

    QSignalSpy hiddenClicks(&hidden, &TFarbButton::OnClick);
    QSignalSpy infoClicks(&info, &TPictBtn::OnClick);
    QSignalSpy startClicks(&start, &TFarbButton::OnClick);
    QSignalSpy secondClicks(&second, &TFarbButton::OnClick);

    EXPECT_TRUE(offerDialogChar(&window, QLatin1Char('s')));
    EXPECT_EQ(hiddenClicks.count(), 0);
    EXPECT_EQ(startClicks.count(), 1);
    EXPECT_EQ(secondClicks.count(), 0) << "handled once, offered no further";
    EXPECT_TRUE(offerDialogChar(&window, QLatin1Char('I')));
    EXPECT_EQ(infoClicks.count(), 1);
    // No caption has x as its letter, so nothing is clicked; a null window gives the same false
    // answer.
    EXPECT_FALSE(offerDialogChar(&window, QLatin1Char('x')));
    EXPECT_FALSE(offerDialogChar(nullptr, QLatin1Char('s')));
}

}  // namespace
}  // namespace zorbu::controls
