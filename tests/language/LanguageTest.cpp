// The player's language: which one a run gets, that every shown text has its English, and
// that every English text fits the box of its German text at the same font.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/language/Language.h"
#include "app/launch/CommandLine.h"
#include "controls/TFarbButton.h"
#include "game/core/Names.h"
#include "game/window/TForm1.h"
#include "notices/GuideWindow.h"
#include "notices/TForm3.h"
#include "notices/TForm4.h"
#include "platform/SimEventLoop.h"
#include "scores/Eintragen.h"
#include "scores/ScoreModel.h"
#include "scores/window/TForm5.h"
#include "start/TForm2.h"
#include "tests/start/FakeStartServices.h"
#include "tests/support/Parts.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/SmallWindowTestHost.h"
#include "windows/common/Texts.h"

using zorbu::test::partOf;

namespace zorbu {
namespace {

using language::Language;

// --- Which language ----------------------------------------------------------------------

TEST(LanguageChoice, FirstOfGermanOrEnglishInTheDesktopsList) {
    // A run turns English only when both inputs allow it: the list must name English before
    // German, and the messages locale must not be a plain one. An empty list with "en_US.UTF-8" is
    // German, and so is {"en", "en-US"} with "C".
    struct Case {
        QStringList uiLanguages;
        const char* messagesLocale;
        Language expected;
    };
    const std::vector<Case> cases = {
        {{"en-US", "en-Latn-US", "en"}, "en_US.UTF-8", Language::en},
        {{"en-GB"}, "en_GB.UTF-8", Language::en},
        {{"de-DE", "de-Latn-DE", "de"}, "de_DE.UTF-8", Language::de},
        {{"de-AT"}, "de_AT.UTF-8", Language::de},
        // LANGUAGE=fr:en: French first, then English, the first of the two.
        {{"fr", "fr-FR", "en", "en-US"}, "fr_FR.UTF-8", Language::en},
        {{"fr", "de", "en"}, "fr_FR.UTF-8", Language::de},
        {{"nl-NL", "nl"}, "nl_NL.UTF-8", Language::de},  // neither: as designed
        {{}, "en_US.UTF-8", Language::de},
        // A plain locale is German whatever LANGUAGE says, as with gettext.
        {{"C"}, "C", Language::de},
        {{"en", "en-US"}, "C", Language::de},
        {{"en"}, "POSIX", Language::de},
        {{"en"}, "C.UTF-8", Language::de},
        {{"en"}, "", Language::de},
    };
    for (const Case& c : cases) {
        // Names the row in a failure, for instance "fr:de:en / fr_FR.UTF-8", since every row runs
        // through the same expectation.
        SCOPED_TRACE(c.uiLanguages.join(u':').toStdString() + " / " + c.messagesLocale);
        EXPECT_EQ(language::fromSystem(c.uiLanguages, c.messagesLocale), c.expected);
    }
}

// Qt reads the desktop's language list once per process, so the environment's own choice
// is tested by starting the program (tests/launch/nodisplay.sh); here the cases that hold
// whatever the list says: a plain locale, and the option.
TEST(LanguageChoice, CommandLineOverridesTheEnvironmentAndHelpSpeaksIt) {
    // An empty helpStart marks a row whose command line is refused. The loop then expects exit
    // code 1 and an error text instead of the help.
    struct Case {
        const char* lcAll;
        std::vector<const char*> args;
        Language expected;
        const char* helpStart;
    };
    const std::vector<Case> cases = {
        {"C", {"zorbu3", "--help"}, Language::de, "Aufruf: zorbu3 [Optionen]\n"},
        {"POSIX", {"zorbu3", "-h"}, Language::de, "Aufruf: zorbu3 [Optionen]\n"},
        {"C", {"zorbu3", "--language", "en", "--help"}, Language::en, "Usage: zorbu3 [options]\n"},
        {"C", {"zorbu3", "--language=en", "-h"}, Language::en, "Usage: zorbu3"},
        {"en_US.UTF-8", {"zorbu3", "--language", "de", "--help"}, Language::de, "Aufruf:"},
        {"en_US.UTF-8", {"zorbu3", "-language", "de", "--help"}, Language::de, "Aufruf:"},
        // The last one counts.
        {"C", {"zorbu3", "--language", "de", "--language=en", "--help"}, Language::en, "Usage:"},
        // An unknown name is refused and leaves the environment's choice.
        {"C", {"zorbu3", "--language", "fr", "--help"}, Language::de, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lcAll) + " " + c.args[1] + " " + c.args.back());
        test::ScopedEnvironment env;
        // LC_ALL outranks LC_MESSAGES and LANG, so the value set here decides the messages locale
        // whatever the machine running the test has set.
        env.set("LC_ALL", c.lcAll);
        // The choice and the parser get the same complete arguments, program name included. They
        // have to agree: the language found here is the one the help or the error below is written
        // in.
        EXPECT_EQ(language::chosen(static_cast<int>(c.args.size()), c.args.data()), c.expected);
        const auto r = launch::readCommandLine(static_cast<int>(c.args.size()), c.args.data());
        if (*c.helpStart) {
            EXPECT_EQ(r.exitCode, 0);
            EXPECT_TRUE(r.out.starts_with(c.helpStart)) << r.out;
            EXPECT_NE(r.out.find("--language <de|en>"), std::string::npos) << r.out;
        } else {
            // The refused name must not stop the choice: with LC_ALL at "C" the run stays German,
            // so the complaint about 'fr' is itself expected in German.
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_NE(r.err.find("zorbu3: Unbekannte Sprache 'fr': de oder en."), std::string::npos)
                << r.err;
        }
    }
}

TEST(LanguageChoice, ParserMessagesInTheChosenLanguage) {
    // Each row is one faulty command line with the message it must give in either language. The
    // quoted part echoes the user's argument: with its dashes for '-display', without them for
    // 'bogus'.
    struct Case {
        const char* name;
        std::vector<const char*> args;
        const char* german;
        const char* english;
    };
    const std::vector<Case> cases = {
        {"unknown", {"zorbu3", "--bogus"}, "Unbekannte Option 'bogus'.", "Unknown option 'bogus'."},
        {"value missing",
         {"zorbu3", "-display"},
         "Fehlender Wert nach '-display'.",
         "Missing value after '-display'."},
        {"value not wanted",
         {"zorbu3", "-reverse=yes"},
         "Unerwarteter Wert nach '-reverse'.",
         "Unexpected value after '-reverse'."},
        {"argument",
         {"zorbu3", "extra"},
         "Unerwartetes Argument 'extra'.",
         "Unexpected argument 'extra'."},
        {"language",
         {"zorbu3", "--language", "xx"},
         "Unbekannte Sprache 'xx': de oder en.",
         "Unknown language 'xx': de or en."},
    };
    for (const Case& c : cases) {
        for (const bool german : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (german ? " in German" : " in English"));
            test::ScopedEnvironment env;
            env.set("LC_ALL", "C");
            // A copy, because the English pass inserts into the arguments and the row must stay as
            // it is in the table.
            std::vector<const char*> args = c.args;
            // The option goes right behind the program name, ahead of the faulty argument:
            // {"zorbu3", "--bogus"} becomes {"zorbu3", "--language", "en", "--bogus"}. The row
            // that tests the language option itself is left as it is and runs in German only,
            // since its own --language is the argument under test.
            if (!german && std::string_view(c.name) != "language")
                args.insert(args.begin() + 1, {"--language", "en"});
            if (!german && std::string_view(c.name) == "language") continue;
            const auto r = launch::readCommandLine(static_cast<int>(args.size()), args.data());
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_TRUE(
                r.err.starts_with(std::string("zorbu3: ") + (german ? c.german : c.english)))
                << r.err;
            // The usage follows the message in the same error text and must be in the same
            // language, so a half-translated error fails here.
            EXPECT_NE(r.err.find(german ? "Aufruf: zorbu3" : "Usage: zorbu3"), std::string::npos);
        }
    }
}

// --- Complete ----------------------------------------------------------------------------

// Every text the game core and the score file hand the windows is among the marked data
// texts, and every marked text has a finished English translation.
TEST(Translations, EveryDataTextHasItsEnglish) {
    // Texts are compared exactly, so blanks at the ends belong to them, as in " Bisherige
    // Bestenliste ". A new text that the core hands over has to be added here by hand, or this
    // test does not look for it among the marked ones.
    std::vector<std::string> handed = {std::string(game::detail::panelBoardFull.text),
                                       std::string(game::detail::panelTimeUp.text),
                                       std::string(game::detail::panelStopped.text),
                                       std::string(game::detail::panelPause.text),
                                       " Bisherige Bestenliste ",
                                       "Start",
                                       "Stoppen",
                                       "Neu",
                                       "1x Pause",
                                       "Weiter"};
    // Each difficulty is shown in three forms: as it is, behind "Schwierigkeit ", and without its
    // leading blanks. A translation is looked up by the whole text, so each form needs an entry of
    // its own.
    for (int stufe = 1; stufe <= 3; ++stufe) {
        const std::string s = scores::machstring(stufe).stufenstring;
        handed.push_back(s);
        handed.push_back("Schwierigkeit " + s);
        // Only leading blanks go; trailing ones stay part of the text. The difficulty must hold at
        // least one other character, because substr throws when find_first_not_of finds none.
        handed.push_back(s.substr(s.find_first_not_of(' ')));  // as a score row stores it
    }
    std::vector<std::string> marked;
    for (const char* t : window::dataTexts())
        marked.emplace_back(t);
    // The catalogue is asked directly and never installed, so the application's own language plays
    // no part in this test.
    const language::Translation english(Language::en);
    // Stops the test here; without the catalogue each marked text below would fail and bury the
    // real cause.
    ASSERT_EQ(english.language(), Language::en) << "the embedded catalogue is missing";
    // The two loops work together: what is handed over must be marked, and what is marked must be
    // translated. A handed text without English therefore fails in one of them.
    for (const std::string& t : handed) {
        EXPECT_NE(std::find(marked.begin(), marked.end(), t), marked.end()) << '"' << t << '"';
    }
    for (const std::string& t : marked) {
        EXPECT_TRUE(english.has(window::kTextContext, t.c_str())) << '"' << t << '"';
        // An accelerator in the German brings one of its own in the English.
        EXPECT_EQ(t.find('&') != std::string::npos,
                  english.text(window::kTextContext, t.c_str()).contains(u'&'))
            << '"' << t << '"';
    }
}

// --- Fits --------------------------------------------------------------------------------

// One translated text in its place: the German window's part gives the box, the English
// window's part the text as drawn.
struct Row {
    // Sizes are in pixels. The box comes from the German part, less the bevel where there is one,
    // and never from the English part's own size.
    std::string place;
    QString german;
    QString english;
    int englishWidth = 0;  // widest line, or the wrapped block's width
    int englishHeight = 0;
    QSize box;
};

// One table for the whole process: the measuring functions append in the order the tests run, and
// the fixture prints it after its last test. As a static inside the function it exists from the
// first call on.
std::vector<Row>& table() {
    static std::vector<Row> rows;
    return rows;
}

// Shows a line break as the two characters \n, so that a text of several lines still takes one row
// of the printed table.
QString lineOf(const QString& s) {
    return QString(s).replace(u'\n', QStringLiteral("\\n"));
}

// Measures a label's text against the German label's box: one line, or word-wrapped inside
// the box's width.
void measureLabel(const std::string& place, const QLabel& german, const QLabel& english) {
    Row row{place, german.text(), english.text(), 0, 0, german.size()};
    const QFontMetrics fm(english.font());
    if (english.wordWrap()) {
        // The rectangle fixes only the width. Its height of 10000 is room to spare, so the result
        // has the height the wrapped text really needs, which is then held against the box.
        const QRect r =
            fm.boundingRect(QRect(0, 0, row.box.width(), 10000),
                            Qt::TextWordWrap | int(english.alignment()), english.text());
        row.englishWidth = r.width();
        row.englishHeight = r.height();
        // No word is broken inside.
        for (const QString& word : english.text().split(QRegularExpression(QStringLiteral("\\s+"))))
            EXPECT_LE(fm.horizontalAdvance(word), row.box.width())
                << place << ": " << word.toStdString();
    } else {
        for (const QString& line : english.text().split(u'\n'))
            row.englishWidth = std::max(row.englishWidth, fm.horizontalAdvance(line));
        row.englishHeight = fm.height();
    }
    EXPECT_LE(row.englishWidth, row.box.width()) << place;
    // A box lower than one line of the font counts as one line high, so a single line passes. With
    // a line of 15 and a box of 12 the limit is 15; text wrapped to two lines still fails.
    EXPECT_LE(row.englishHeight, std::max(row.box.height(), fm.height())) << place;
    // The expectations above do not leave the function, so a text that is too big gets its row in
    // the table as well.
    table().push_back(row);
}

// The gradient button draws its lines centred inside its bevel.
void measureButton(const std::string& place, const QString& german,
                   const controls::TFarbButton& b) {
    // The German words come in as an argument because the caller has only the English window's
    // button. Its size less 4 each way is the box: a button of 80x24 would leave 76x20.
    Row row{place, german, b.firstLine(), 0, 0, b.size() - QSize(4, 4)};
    const QFontMetrics fm(b.font());
    row.englishWidth = fm.horizontalAdvance(row.english);
    row.englishHeight = fm.height();
    EXPECT_LE(row.englishWidth, row.box.width()) << place;
    EXPECT_LE(row.englishHeight, row.box.height()) << place;
    table().push_back(row);
}

// English for as long as it lives: the application's translator is the English catalogue.
struct English {
    language::Translation translation{Language::en};
    // Works by scope: the block that holds the object is the block in which texts come out in
    // English. It needs a name where it is declared, since an unnamed temporary would be gone at
    // the end of its own statement.
    English() { translation.install(); }
};

// Builds the same window twice, the German one first, while no translator is installed, then the
// English one. English ends on return, so a text set later on the second window needs an English
// object around that call. The factory runs exactly twice and in this order, which callers may
// count on.
template <class W>
std::pair<std::unique_ptr<W>, std::unique_ptr<W>> bothLanguages(
    const std::function<std::unique_ptr<W>()>& make) {
    auto german = make();
    const English english;
    auto inEnglish = make();
    return {std::move(german), std::move(inEnglish)};
}

QLabel& part(QWidget& w, const char* name) {
    auto* label = w.findChild<QLabel*>(QString::fromLatin1(name));
    // A missing part is recorded as a failure and an empty label is returned, so the caller can go
    // on measuring its other parts. The spare label is built on the first call even when the part
    // is found, so the QApplication must exist by then.
    if (label == nullptr) ADD_FAILURE() << "no part " << name;
    static QLabel none;
    return label ? *label : none;
}

class Fits : public ::testing::Test {
protected:
    // Runs once, after the last test of the fixture, when all of them have added their rows.
    static void TearDownTestSuite() {
        // The language table: every translated text against its box.
        std::printf("%-28s %-28s %-28s %9s %9s\n", "place", "German", "English", "English", "box");
        for (const Row& r : table()) {
            // The byte arrays made by toUtf8 live until the end of the full statement, so the
            // pointers stay valid while printf reads them.
            std::printf("%-28s %-28s %-28s %4dx%-4d %4dx%-4d\n", r.place.c_str(),
                        ('"' + lineOf(r.german) + '"').toUtf8().constData(),
                        ('"' + lineOf(r.english) + '"').toUtf8().constData(), r.englishWidth,
                        r.englishHeight, r.box.width(), r.box.height());
        }
        std::fflush(stdout);
    }
};

TEST_F(Fits, GameWindow) {
    QTemporaryDir dir;
    auto [de, en] =
        bothLanguages<window::TForm1>([&] { return std::make_unique<window::TForm1>(dir.path()); });
    for (const char* name : {"Label4", "Label5"})
        measureLabel(std::string("game window ") + name, part(*de, name), part(*en, name));
    for (const game::detail::PanelLook* look :
         {&game::detail::panelBoardFull, &game::detail::panelTimeUp, &game::detail::panelStopped,
          &game::detail::panelPause}) {
        // The German window gets its text before the English scope opens. The text is the same
        // German one for both windows; only the installed translator differs.
        de->host().panel1SetText(look->text);
        {
            const English english;
            en->host().panel1SetText(look->text);
        }
        // The panel's bevel takes 7 pixels on each side.
        QLabel& g = part(*de, "Panel1");
        // measureLabel takes the box from the German label's size, so a bare label stands in for
        // the panel, with the German text and the size less 14 each way.
        QLabel box;
        box.resize(g.size() - QSize(14, 14));
        box.setText(g.text());
        measureLabel("game window Panel1", box, part(*en, "Panel1"));
    }
    for (const char* words : {"Start", "Stoppen", "Neu", "1x Pause", "Weiter"}) {
        const English english;
        for (game::TextButton b : {game::TextButton::start, game::TextButton::pbtn}) {
            en->host().textButtonSetText(b, words);
            // The game reads back its own words whatever the button shows.
            EXPECT_EQ(en->host().textButtonFirstLine(b), words);
        }
        measureButton("game window start", QString::fromUtf8(words),
                      partOf<controls::TFarbButton>(*en, "start"));
    }
    for (int stufe = 1; stufe <= 3; ++stufe) {
        // Both windows get the German difficulty in their settings; its English may appear only in
        // the label, once the window is shown.
        de->settings().stufenstring = en->settings().stufenstring =
            scores::machstring(stufe).stufenstring;
        de->show();  // FormShow sets and centres the line
        de->hide();
        // Opened only after the German window was shown and hidden, because Label6 gets its text
        // during show.
        const English english;
        en->show();
        en->hide();
        measureLabel("game window Label6", part(*de, "Label6"), part(*en, "Label6"));
    }
    de->host().endProgram();
    en->host().endProgram();
}

TEST_F(Fits, StartWindow) {
    // The loop and the services are declared before the windows that refer to them. Locals go in
    // reverse order, so both outlive the windows.
    platform::SimEventLoop loop;
    start::testing::FakeStartServices env{loop};
    auto [de, en] =
        bothLanguages<start::TForm2>([&] { return std::make_unique<start::TForm2>(env, &loop); });
    measureLabel("start window Label2", part(*de, "Label2"), part(*en, "Label2"));
    measureLabel("start window Label6", part(*de, "Label6"), part(*en, "Label6"));
    for (int stufe = 1; stufe <= 3; ++stufe) {
        const std::string s = scores::machstring(stufe).stufenstring;
        de->showDifficulty(s);
        const English english;
        en->showDifficulty(s);
        measureLabel("start window Label4", part(*de, "Label4"), part(*en, "Label4"));
    }
}

TEST_F(Fits, ScoreList) {
    smallwindow::test::TestHost host;
    // One model for each window. bothLanguages makes the German window first, so made++ gives it
    // models[0] and the English one models[1]. The code below relies on those indices.
    scores::ScoreModel models[2];
    int made = 0;
    auto [de, en] = bothLanguages<scorelist::TForm5>(
        [&] { return std::make_unique<scorelist::TForm5>(host, models[made++]); });
    for (const char* name : {"Label8", "Label9", "Label10", "Label17"})
        measureLabel(std::string("score list ") + name, part(*de, name), part(*en, name));
    for (const char* title : {" Spiel beendet ", " Zeit ist abgelaufen ", " Spiel abgebrochen ",
                              " Bisherige Bestenliste "}) {
        de->liste(title);
        const English english;
        en->liste(title);
        measureLabel("score list Label7", part(*de, "Label7"), part(*en, "Label7"));
    }
    // A stored difficulty in the player's language; the model keeps the German text.
    for (const char* stored : {"niedrig", "mittel ", "hoch  "}) {
        models[0].setText('S', 3, stored);
        {
            const English english;
            models[1].setText('S', 3, stored);
        }
        measureLabel("score list s3", part(*de, "s3"), part(*en, "s3"));
        EXPECT_EQ(models[1].text('S', 3), stored);
    }
    // Both values must be set before show, which is when the window reads them. The 99999 points
    // return in the check at the end as "99999 points".
    host.state().mit = 255;
    host.state().punkte = 99999;
    de->show();  // FormShow marks the row and sets the points
    de->hide();
    {
        const English english;
        en->show();
        en->hide();
    }
    measureLabel("score list Label11", part(*de, "Label11"), part(*en, "Label11"));
    EXPECT_EQ(part(*en, "Label11").text(), QStringLiteral("99999 points"));
}

TEST_F(Fits, Notices) {
    // Shared by both kinds of notice. The first pair has a block of its own, so its windows are
    // gone before the second pair is made on the same host, and the names de and en can be used
    // again.
    smallwindow::test::TestHost host;
    {
        auto [de, en] =
            bothLanguages<notices::TForm3>([&] { return std::make_unique<notices::TForm3>(host); });
        measureLabel("info notice Label2", part(*de, "Label2"), part(*en, "Label2"));
    }
    auto [de, en] =
        bothLanguages<notices::TForm4>([&] { return std::make_unique<notices::TForm4>(host); });
    for (const char* name : {"Label5", "Label1", "Label2", "Label3"})
        measureLabel(std::string("display notice ") + name, part(*de, name), part(*en, name));
}

// The info button opens the guide in the player's language, and so does the guide window.
TEST(Guide, InThePlayersLanguage) {
    QTemporaryDir dir;
    smallwindow::test::TestHost host;
    struct Case {
        bool english;
        const char* document;
        const char* heading;
    };
    for (const Case& c : {Case{false, "Zorbu3INF.pdf", "Spielanleitung"},
                          Case{true, "Zorbu3INF-en.pdf", "How to play"}}) {
        SCOPED_TRACE(c.document);
        // The optional lets a row decide whether English is installed, and it ends with the loop's
        // turn. It has to be filled before the two windows are made.
        std::optional<English> english;
        if (c.english) english.emplace();
        window::TForm1 form1(dir.path());
        // The folder is still empty here, so the path follows the language alone: with neither
        // document present, an English run names the English one.
        EXPECT_EQ(form1.infPath(), QDir(dir.path()).filePath(QString::fromLatin1(c.document)));
        notices::GuideWindow guide(host);
        auto* text = guide.findChild<QTextBrowser*>(QStringLiteral("Text"));
        // Leaves the test when the text part is missing, since the next line goes through the
        // pointer.
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->toPlainText().contains(QString::fromLatin1(c.heading)));
        form1.host().endProgram();
    }
    // An English run without the English document opens the German one.
    QFile german(QDir(dir.path()).filePath(QStringLiteral("Zorbu3INF.pdf")));
    // Opening for writing creates the file; it stays empty, because only its presence matters.
    // This has to come after the loop: with the German document already there, the English row
    // above would get the German path.
    ASSERT_TRUE(german.open(QIODevice::WriteOnly));
    german.close();
    const English english;
    window::TForm1 form1(dir.path());
    // The same call that gave "Zorbu3INF-en.pdf" in the empty folder now gives the German file,
    // the only one that exists.
    EXPECT_EQ(form1.infPath(), german.fileName());
    form1.host().endProgram();
}

}  // namespace
}  // namespace zorbu
