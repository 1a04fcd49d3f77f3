// What a screen reader finds of the two controls: role, name, states and the press action,
// and the keyboard ring that moves the focus among them.
#include "controls/Accessible.h"
#include "controls/ButtonRing.h"
#include "controls/TFarbButton.h"
#include "controls/TPictBtn.h"

#include "tests/controls/ControlsTestSupport.h"

#include <QAccessibleInterface>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace zorbu::controls {
namespace {

using namespace zorbu::controls::test_support;

// Checks the two button controls through the accessibility interface Qt hands out for a widget,
// and drives the keyboard ring with simulated key presses. The fixture puts one picture button and
// one text button on a shown navy window, and the tests add further buttons as children of that
// window. iface() looks the interface up at the moment of use, so role, name, state and actions
// are compared as they stand then. pressThroughAction() triggers an action and then runs the event
// loop, because the press arrives only after doAction() has returned.
QAccessibleInterface* iface(QWidget* w) {
    installAccessibility();
    return QAccessible::queryAccessibleInterface(w);
}

// Runs the press action as a reader does and lets the event loop deliver it.
void pressThroughAction(QWidget* w,
                        const QString& action = QAccessibleActionInterface::pressAction()) {
    QAccessibleInterface* i = iface(w);
    // A failed assertion returns from this helper only, not from the calling test, and it requires
    // the helper to return void.
    ASSERT_NE(i->actionInterface(), nullptr);
    i->actionInterface()->doAction(action);
    QCoreApplication::processEvents();
}

class AccessibleControls : public ::testing::Test {
protected:
    // Both buttons exist before showAndWait(), so they become visible together with the window. A
    // child added later needs its own show(), as `third` does in the Tab test.
    AccessibleControls() {
        pict->setTrans(true);
        // One 40 by 40 frame whose disc fills the rectangle from 4 to 36. The middle is therefore
        // solid and the corners are transparent, which the coordinate check of the press action
        // relies on.
        pict->setBo(discStrip({0x0000FF}, 40, 40));
        pict->setBu(discStrip({0x00FF00}, 40, 40));
        pict->setToolTip(QStringLiteral("Programm beenden"));
        pict->move(20, 20);
        text->setWords(QStringLiteral("1x Pause"));
        text->move(100, 20);
        window.showAndWait();
    }
    // Declared before the buttons because they take it as parent while the members are
    // initialised. As their parent it also deletes them.
    NavyWindow window;
    TPictBtn* pict = new TPictBtn(&window);
    TFarbButton* text = new TFarbButton(&window);
};

TEST_F(AccessibleControls, RoleNameStateAndActionsAsQueriedNow) {
    auto* captioned = new TPictBtn(&window);
    captioned->setCaption(QStringLiteral("&Neu"));
    auto* literal = new TPictBtn(&window);
    // Switched off before the caption is set, so the ampersand counts as text: the name stays
    // "A&B", while "&Neu" above is read out as "Neu".
    literal->setAccel(false);
    literal->setCaption(QStringLiteral("A&B"));
    auto* toggle = new TPictBtn(&window);
    toggle->setRast(true);
    // Puts the toggle down from code. A button that latches reports its down state as checked, so
    // this one expects true and the untouched group member below expects false.
    toggle->NoMaus(true);
    auto* grouped = new TPictBtn(&window);
    grouped->setGrup(1);
    auto* lines = new TFarbButton(&window);
    // The lines are joined with a blank and the accelerator marker is dropped: "Zwei" and
    // "Z&eilen" become "Zwei Zeilen".
    lines->setschrift({QStringLiteral("Zwei"), QStringLiteral("Z&eilen")});
    auto* off = new TFarbButton(&window);
    off->setWords(QStringLiteral("Stoppen"));
    off->setEnabled(false);
    bool soundOn = true;
    auto* sound = new TPictBtn(&window);
    sound->setToolTip(QStringLiteral("Ton ein / aus"));
    // The callback reads the local by reference, so flipping soundOn further down changes the
    // reported state without another call on the button.
    sound->setSwitchState([&soundOn] { return soundOn; });

    struct Case {
        QWidget* widget;
        QAccessible::Role role;
        QString name;
        bool disabled;
        bool checkable;
        bool checked;
        QStringList actions;
    };
    const QString press = QAccessibleActionInterface::pressAction();
    const QString toggleAction = QAccessibleActionInterface::toggleAction();
    const Case cases[] = {
        {pict, QAccessible::PushButton, "Programm beenden", false, false, false, {press}},
        {captioned, QAccessible::PushButton, "Neu", false, false, false, {press}},
        {literal, QAccessible::PushButton, "A&B", false, false, false, {press}},
        {toggle, QAccessible::CheckBox, "", false, true, true, {press, toggleAction}},
        {grouped, QAccessible::RadioButton, "", false, true, false, {press, toggleAction}},
        {sound, QAccessible::CheckBox, "Ton ein / aus", false, true, true, {press, toggleAction}},
        {text, QAccessible::PushButton, "1x Pause", false, false, false, {press}},
        {lines, QAccessible::PushButton, "Zwei Zeilen", false, false, false, {press}},
        {off, QAccessible::PushButton, "Stoppen", true, false, false, {}},
    };
    for (const Case& c : cases) {
        QAccessibleInterface* i = iface(c.widget);
        ASSERT_NE(i, nullptr);
        // Two of the cases have no name, so their failure messages carry the role number instead.
        const QString what = c.name.isEmpty() ? QString::number(c.role) : c.name;
        EXPECT_EQ(i->role(), c.role) << what.toStdString();
        EXPECT_EQ(i->text(QAccessible::Name), c.name) << what.toStdString();
        const QAccessible::State s = i->state();
        // The members of State are one-bit fields, converted here so that they compare and print
        // like the flags in the table.
        EXPECT_EQ(bool(s.disabled), c.disabled) << what.toStdString();
        EXPECT_EQ(bool(s.checkable), c.checkable) << what.toStdString();
        EXPECT_EQ(bool(s.checked), c.checked) << what.toStdString();
        ASSERT_NE(i->actionInterface(), nullptr);
        // The list is compared in order: press comes before toggle, and a disabled button offers
        // an empty list rather than no action interface.
        EXPECT_EQ(i->actionInterface()->actionNames(), c.actions) << what.toStdString();
    }

    // Asked at query time: a new caption, tool tip, enabled state or switch state shows at once.
    soundOn = false;
    EXPECT_FALSE(iface(sound)->state().checked);
    pict->setToolTip(QStringLiteral("Exit the program"));
    EXPECT_EQ(iface(pict)->text(QAccessible::Name), "Exit the program");
    text->setWords(QStringLiteral("Weiter"));
    EXPECT_EQ(iface(text)->text(QAccessible::Name), "Weiter");
    pict->setEnabled(false);
    EXPECT_TRUE(iface(pict)->state().disabled);
    EXPECT_TRUE(iface(pict)->actionInterface()->actionNames().isEmpty());
}

TEST_F(AccessibleControls, PressActionFiresWhatAClickFires) {
    // A spy records only what is emitted after its construction, so both sets are created before
    // the first action is triggered.
    struct Spies {
        QSignalSpy down, click, up;
    };
    Spies p{QSignalSpy(pict, &TPictBtn::OnMouseDown), QSignalSpy(pict, &TPictBtn::OnClick),
            QSignalSpy(pict, &TPictBtn::OnMouseUp)};
    Spies t{QSignalSpy(text, &TFarbButton::OnMouseDown), QSignalSpy(text, &TFarbButton::OnClick),
            QSignalSpy(text, &TFarbButton::OnMouseUp)};
    iface(pict)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Later, not inside the reader's call: nothing yet.
    EXPECT_EQ(p.up.count(), 0);
    QCoreApplication::processEvents();
    pressThroughAction(text);
    for (Spies* s : {&p, &t}) {
        EXPECT_EQ(s->down.count(), 1);
        EXPECT_EQ(s->click.count(), 1);
        EXPECT_EQ(s->up.count(), 1);
    }
    // Left button, released on a solid point of the picture (its transparent corner is not
    // part of the button) and inside the text button.
    const QList<QVariant> up = p.up.front();
    // The arguments are read by position: the button is at 0 and the coordinates of the release
    // are at 2 and 3.
    EXPECT_EQ(up[0].value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_TRUE(pict->TestFTc(up[2].toInt(), up[3].toInt()));
    EXPECT_FALSE(pict->Down());
    EXPECT_FALSE(text->held());

    // Disabled, the action does nothing, also when it was asked for before.
    iface(text)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Disabling falls between the request and its delivery, so the enabled state has to be looked
    // at again when the queued press runs.
    text->setEnabled(false);
    QCoreApplication::processEvents();
    pressThroughAction(text);
    // Still the one release counted above: neither the request pending at the time of disabling
    // nor the one made afterwards adds to it.
    EXPECT_EQ(t.up.count(), 1);
}

TEST_F(AccessibleControls, ChangeEventsOnlyWhileAReaderListens) {
    // The offscreen platform has no accessibility bus: nothing is active, nothing is sent.
    static int events = 0;
    // Qt takes a plain function pointer here, so the lambda cannot capture anything and the
    // counter has to be static.
    const auto previous = QAccessible::installUpdateHandler([](QAccessibleEvent*) { ++events; });
    ASSERT_FALSE(QAccessible::isActive());
    pict->setCaption(QStringLiteral("X"));
    pict->setEnabled(false);
    text->setWords(QStringLiteral("Neu"));
    text->setEnabled(false);
    // The handler applies to the whole process, so the earlier one is put back before the test
    // ends.
    QAccessible::installUpdateHandler(previous);
    EXPECT_EQ(events, 0);
}

TEST_F(AccessibleControls, TabGoesRoundTheEnabledVisibleButtons) {
    auto* hidden = new TPictBtn(&window);
    auto* third = new TFarbButton(&window);
    third->setWords(QStringLiteral("Start"));
    third->move(200, 20);
    third->show();
    hidden->hide();
    ButtonRing ring(&window, {pict, hidden, text, third}, ButtonRing::Keys::spaceAndEnter);
    // Focus starts on the window itself, outside the ring, so the first Tab has to enter at the
    // first button.
    window.setFocus();
    struct Step {
        int key;
        Qt::KeyboardModifiers mods;
        QWidget* focus;
    };
    // Disabled after the ring was built, which shows that the ring judges its members when a key
    // arrives and not when it is constructed.
    text->setEnabled(false);
    // With `hidden` and `text` skipped, the ring is pict and third. Tab goes to pict, to third and
    // round to pict; Shift+Tab wraps backwards to third; Backtab, the other form of the same key
    // press, steps back to pict.
    const Step steps[] = {
        {Qt::Key_Tab, Qt::NoModifier, pict},        {Qt::Key_Tab, Qt::NoModifier, third},
        {Qt::Key_Tab, Qt::NoModifier, pict},        {Qt::Key_Tab, Qt::ShiftModifier, third},
        {Qt::Key_Backtab, Qt::ShiftModifier, pict},
    };
    for (const Step& s : steps) {
        // The key goes to whichever widget has the focus at that moment, so a wrong step also
        // shifts the starting point of the steps after it.
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(s.key), s.mods);
        EXPECT_EQ(QApplication::focusWidget(), s.focus) << "key " << s.key;
    }
    // Space and Enter press the focused button.
    QSignalSpy up(pict, &TPictBtn::OnMouseUp);
    QTest::keyClick(pict, Qt::Key_Space);
    QTest::keyClick(pict, Qt::Key_Return);
    EXPECT_EQ(up.count(), 2);
}

TEST_F(AccessibleControls, KeysOfTheWindowStayItsOwn) {
    {
        // This ring ends with the block, so it is gone before the next one is set up on the same
        // window. In this mode Space presses the button and Return does not.
        ButtonRing ring(&window, {pict}, ButtonRing::Keys::space);
        pict->setFocus(Qt::TabFocusReason);
        QSignalSpy up(pict, &TPictBtn::OnMouseUp);
        QTest::keyClick(pict, Qt::Key_Return);
        EXPECT_EQ(up.count(), 0);
        QTest::keyClick(pict, Qt::Key_Space);
        EXPECT_EQ(up.count(), 1);
    }
    // In this mode the ring leaves Space alone as well, so the focused button sees no release.
    ButtonRing tabOnly(&window, {text}, ButtonRing::Keys::tabOnly);
    text->setFocus(Qt::TabFocusReason);
    QSignalSpy textUp(text, &TFarbButton::OnMouseUp);
    QTest::keyClick(text, Qt::Key_Space);
    EXPECT_EQ(textUp.count(), 0);
}

}  // namespace
}  // namespace zorbu::controls
