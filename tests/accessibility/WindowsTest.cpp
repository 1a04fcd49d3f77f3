// Every window as a screen reader finds it: each control's role, name, states and action,
// the game reacting to a press through the action, and the keys among the buttons.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>
#include <memory>

#include "app/language/Language.h"
#include "game/window/TForm1.h"
#include "notices/GuideWindow.h"
#include "notices/TForm3.h"
#include "notices/TForm4.h"
#include "platform/SimEventLoop.h"
#include "scores/ScoreModel.h"
#include "scores/window/TForm5.h"
#include "start/TForm2.h"
#include "tests/start/FakeStartServices.h"
#include "tests/support/SmallWindowTestHost.h"
#include "tests/window/WindowFixture.h"

namespace zorbu {
namespace {

// One row of a window's tree: the part (by object name), and what a reader gets of it.
struct Row {
    const char* object;
    QAccessible::Role role;
    QString name;
    bool disabled = false;
    bool checked = false;
    bool pressable = true;
};

QAccessibleInterface* iface(QObject* o) {
    return QAccessible::queryAccessibleInterface(o);
}

bool hasPress(QAccessibleInterface* i) {
    return i->actionInterface() != nullptr &&
           i->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction());
}

void checkRows(QWidget& window, const QString& title, std::initializer_list<Row> rows) {
    QAccessibleInterface* w = iface(&window);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->role(), QAccessible::Window);
    EXPECT_EQ(w->text(QAccessible::Name), title);
    for (const Row& r : rows) {
        auto* part = window.findChild<QWidget*>(QString::fromLatin1(r.object));
        ASSERT_NE(part, nullptr) << r.object;
        QAccessibleInterface* i = iface(part);
        ASSERT_NE(i, nullptr) << r.object;
        EXPECT_EQ(i->role(), r.role) << r.object;
        EXPECT_EQ(i->text(QAccessible::Name), r.name) << r.object;
        EXPECT_EQ(bool(i->state().disabled), r.disabled) << r.object;
        EXPECT_EQ(bool(i->state().checked), r.checked) << r.object;
        EXPECT_EQ(hasPress(i), r.pressable && !r.disabled) << r.object;
        // Reachable from the window: the reader walks the tree down from it.
        EXPECT_GE(w->indexOfChild(i), 0) << r.object;
    }
}

void press(QWidget* part) {
    iface(part)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
}

void key(QWidget* w, Qt::Key k) {
    QTest::keyClick(w, k);
}

// --- the start window ------------------------------------------------------------------------

class StartWindowTree : public ::testing::Test {
protected:
    StartWindowTree() {
        form.show();
        loop.runUntil(3000);  // the title animation has ended, continue is up
    }
    platform::SimEventLoop loop;
    start::testing::FakeStartServices env{loop};
    start::TForm2 form{env, &loop};
};

TEST_F(StartWindowTree, EveryCommandNamedWithItsState) {
    constexpr auto button = QAccessible::PushButton;
    constexpr auto radio = QAccessible::RadioButton;
    constexpr auto label = QAccessible::StaticText;
    // Stored settings: sound on, difficulty 2.
    checkRows(form, QStringLiteral("\u00A0Zorbu 3\u00A0 "),
              {{"aus", button, "Programm beenden"},
               {"min", button, "Minimieren"},
               {"ifo", button, "INFO"},
               {"wei", button, "Weiter"},
               {"Image3", QAccessible::CheckBox, "Ton ein / aus", false, true},
               {"eins", radio, "1"},
               {"zwei", radio, "2", false, true, false},
               {"drei", radio, "3"},
               {"zweir", QAccessible::Graphic, "2", false, false, false},
               {"Label2", label, "Schwierigkeit ", false, false, false},
               {"Label4", label, " mittel ", false, false, false},
               {"Label1", label, "ZORBU 3 ", false, false, false}});
    auto* clock = form.findChild<QLabel*>(QStringLiteral("Label3"));
    EXPECT_EQ(iface(clock)->text(QAccessible::Name), clock->text());
    EXPECT_EQ(clock->text().size(), 8);  // "HH:mm:ss"
}

TEST_F(StartWindowTree, PressesAndKeysDoWhatClicksDo) {
    // The difficulty through its radio button, the sound through its check box.
    press(form.findChild<QWidget*>(QStringLiteral("drei")));
    EXPECT_EQ(env.z.stufe, 3);
    EXPECT_TRUE(iface(form.findChild<QWidget*>(QStringLiteral("drei")))->state().checked);
    EXPECT_FALSE(iface(form.findChild<QWidget*>(QStringLiteral("zwei")))->state().checked);
    press(form.findChild<QWidget*>(QStringLiteral("Image3")));
    EXPECT_TRUE(env.has("einstellen 1"));

    // F1 asks for the guide as the info button does.
    env.log.clear();
    key(&form, Qt::Key_F1);
    loop.runUntil(loop.now() + 500);
    EXPECT_TRUE(env.has("Info"));

    // Tab goes round the commands from "Weiter"; Space presses the focused one, Enter still
    // continues.
    key(&form, Qt::Key_Tab);
    EXPECT_EQ(form.focusWidget(), form.findChild<QWidget*>(QStringLiteral("wei")));
    key(form.focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(form.focusWidget(), form.findChild<QWidget*>(QStringLiteral("eins")));
    key(form.focusWidget(), Qt::Key_Space);
    EXPECT_EQ(env.z.stufe, 1);
    env.log.clear();
    key(form.focusWidget(), Qt::Key_Return);
    loop.runUntil(loop.now() + 500);
    EXPECT_TRUE(env.has("showGameWindow"));
    EXPECT_EQ(env.z.stufe, 1);
}

// --- the game window -----------------------------------------------------------------------

class GameWindowTree : public window::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        w->settings().ton = false;
        w->show();
        ASSERT_TRUE(waitUntil([&] { return slidIn == 1; }, 5000));
    }
    QWidget* part(const char* name) { return w->findChild<QWidget*>(QString::fromLatin1(name)); }
};

TEST_F(GameWindowTree, EveryControlAndReadingNamed) {
    constexpr auto button = QAccessible::PushButton;
    constexpr auto label = QAccessible::StaticText;
    w->setWindowTitle(QStringLiteral("Zorbu 3"));
    checkRows(*w, QStringLiteral("Zorbu 3"),
              {{"ifo", button, "Info"},
               {"best", button, "Bestenliste"},
               {"lsp", QAccessible::CheckBox, "Ton ein / aus", false, w->settings().ton},
               {"min", button, "Minimieren"},
               {"aus", button, "Programm beenden"},
               {"start", button, "Start"},
               {"Label3", label, "00:00", false, false, false},
               {"LabelP", label, "00000", false, false, false},
               {"Label4", label, "Zeit", false, false, false},
               {"Label5", label, "Punkte", false, false, false}});
    // Hidden until lit: no press, nothing active.
    QAccessibleInterface* emitter = iface(part("LBild"));
    EXPECT_EQ(emitter->role(), button);
    EXPECT_TRUE(emitter->state().invisible);
    EXPECT_FALSE(emitter->state().active);
    EXPECT_FALSE(hasPress(emitter));
    // The sound switch's state follows the setting.
    const bool before = w->settings().ton;
    press(part("lsp"));
    EXPECT_NE(w->settings().ton, before);
    EXPECT_EQ(bool(iface(part("lsp"))->state().checked), w->settings().ton);
}

TEST_F(GameWindowTree, AGamePlayedThroughTheActions) {
    press(part("start"));
    ASSERT_TRUE(w->state().lauf);
    EXPECT_EQ(iface(part("start"))->text(QAccessible::Name), "Stoppen");
    EXPECT_EQ(iface(part("pbtn"))->text(QAccessible::Name), "1x Pause");
    // The score list button is off while a game has just started.
    EXPECT_EQ(bool(iface(part("best"))->state().disabled), !part("best")->isEnabled());

    // The lit emitter: named by its colour, active, and its press fires the shot.
    ASSERT_TRUE(waitUntil([&] { return !part("LBild")->isHidden(); }, 8000));
    QAccessibleInterface* emitter = iface(part("LBild"));
    const char* const colours[] = {"Strahler rot", "Strahler gelb", "Strahler blau"};
    EXPECT_EQ(emitter->text(QAccessible::Name), colours[w->state().w3]);
    EXPECT_TRUE(emitter->state().active);
    const auto board = w->state().kugeln;
    const int score = w->state().punkte;
    ASSERT_TRUE(hasPress(emitter));
    emitter->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // A hit scores and deals anew, a miss blocks the ball it met.
    EXPECT_TRUE(
        waitUntil([&] { return w->state().kugeln != board || w->state().punkte != score; }, 3000));

    // The pause button pauses, as its click does.
    press(part("pbtn"));
    EXPECT_TRUE(w->state().pausiert);
    EXPECT_EQ(iface(part("pbtn"))->text(QAccessible::Name), "Weiter");
    EXPECT_TRUE(iface(part("start"))->state().disabled);

    // On again, then stopped: the panel's text of the ending is there to be read.
    press(part("pbtn"));
    EXPECT_FALSE(w->state().pausiert);
    press(part("start"));
    ASSERT_TRUE(waitUntil([&] { return part("Panel1")->isVisible(); }, 5000));
    QAccessibleInterface* panel = iface(part("Panel1"));
    EXPECT_EQ(panel->text(QAccessible::Name), " Spiel abgebrochen ");
    EXPECT_FALSE(panel->state().invisible);
}

TEST_F(GameWindowTree, KeysKeepTheirGameMeaning) {
    // Tab moves round the enabled buttons in the design's order.
    key(w.get(), Qt::Key_Tab);
    EXPECT_EQ(w->focusWidget(), part("ifo"));
    key(w->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(w->focusWidget(), part("best"));
    key(w->focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(w->focusWidget(), part("ifo"));
    // Space on the focused info button is the game's Space (no emitter lit: nothing), not a
    // press; Enter starts the game as ever.
    key(w->focusWidget(), Qt::Key_Space);
    EXPECT_EQ(notices, 0);
    // F1 asks for the guide as the info button does: there is none here, so the notice.
    key(w->focusWidget(), Qt::Key_F1);
    EXPECT_TRUE(waitUntil([&] { return notices == 1; }, 2000));
    key(w->focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(w->state().lauf);
}

// The names are the texts as shown: in English for a player who asked for it.
class EnglishGameWindowTree : public GameWindowTree {
protected:
    void SetUp() override {
        english.install();
        GameWindowTree::SetUp();
    }
    language::Translation english{language::Language::en};
};

TEST_F(EnglishGameWindowTree, NamesFollowTheShownLanguage) {
    struct Case {
        const char* object;
        const char* name;
    };
    for (const Case& c : {Case{"aus", "Quit the game"}, Case{"lsp", "Sound on / off"},
                          Case{"LBild", "Red emitter"}, Case{"Label5", "Points"}}) {
        EXPECT_EQ(iface(part(c.object))->text(QAccessible::Name), c.name) << c.object;
    }
    smallwindow::test::TestHost host;
    notices::TForm4 display(host);
    EXPECT_EQ(iface(display.findChild<QWidget*>(QStringLiteral("aus")))->text(QAccessible::Name),
              "Quit");
}

// --- the score list and the notices --------------------------------------------------------

TEST(SmallWindowsTree, EveryControlAndRowNamed) {
    smallwindow::test::TestHost host;
    scores::ScoreModel model;
    scorelist::TForm5 list(host, model);
    list.liste(" Spiel beendet ");
    list.show();
    constexpr auto label = QAccessible::StaticText;
    checkRows(list, QStringLiteral("Zorbu 3"),
              {{"Image2", QAccessible::PushButton, "Schließen"},
               {"Label7", label, " Spiel beendet ", false, false, false},
               {"Label8", label, "Benutzer", false, false, false},
               {"Label5", label, "1", false, false, false},
               {"N1", label, model.text('N', 1).c_str(), false, false, false},
               {"P1", label, model.text('P', 1).c_str(), false, false, false}});
    // The rank carries its whole row for a reader.
    const QString row =
        iface(list.findChild<QWidget*>(QStringLiteral("Label5")))->text(QAccessible::Description);
    EXPECT_TRUE(row.contains(QString::fromStdString(model.text('P', 1)).trimmed()))
        << row.toStdString();
    press(list.findChild<QWidget*>(QStringLiteral("Image2")));
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(host.listClosedCalls, 1);

    notices::TForm3 info(host);
    info.show();
    checkRows(info, QStringLiteral("Zorbu 3"),
              {{"Image2", QAccessible::PushButton, "Schließen"},
               {"Label2", label, "Die INFO-Datei wurde nicht gefunden!", false, false, false}});
    // Tab reaches the close picture; Enter presses it there.
    key(&info, Qt::Key_Tab);
    ASSERT_EQ(info.focusWidget(), info.findChild<QWidget*>(QStringLiteral("Image2")));
    key(info.focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(info.isVisible());

    notices::TForm4 display(host);
    display.show();
    checkRows(display, QStringLiteral("Zorbu 3"),
              {{"aus", QAccessible::PushButton, "Beenden"},
               {"Label5", label, "Die Bildschirmeinstellung", false, false, false}});
    press(display.findChild<QWidget*>(QStringLiteral("aus")));
    EXPECT_EQ(host.endCalls, 1);

    notices::GuideWindow guide(host);
    guide.show();
    checkRows(guide, QStringLiteral("Zorbu 3"), {{"Image2", QAccessible::PushButton, "Schließen"}});
}

}  // namespace
}  // namespace zorbu
