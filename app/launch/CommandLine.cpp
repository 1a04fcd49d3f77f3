// Command-line handling: --help, --version, Qt's own options and the unknown ones.
#include "app/launch/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>

#include "app/language/Language.h"

namespace zorbu::launch {

namespace {

// The options QGuiApplication, QApplication and Qt's X11 platform read themselves (a
// session manager restarts the game with -session); they stay in argv for Qt.
const char* const kQtOptionsWithValue[] = {"platform",
                                           "platformpluginpath",
                                           "platformtheme",
                                           "plugin",
                                           "qwindowgeometry",
                                           "qwindowicon",
                                           "qwindowtitle",
                                           "session",
                                           "display",
                                           "geometry",
                                           "title",
                                           "icon",
                                           "name",
                                           "visual",
                                           "style",
                                           "stylesheet",
                                           "qmljsdebugger"};
// These take no value: one given with "=" makes the parse fail.
const char* const kQtFlags[] = {"reverse", "nograb",      "dograb",
                                "sync",    "widgetcount", "testability"};

// The help, one text in the player's language.
const char* const kHelp = QT_TRANSLATE_NOOP(
    "zorbu3",
    "Aufruf: zorbu3 [Optionen]\n"
    "Zorbu 3, ein Geschicklichkeitsspiel: Schießen Sie die Kugeln in der Farbe des\n"
    "leuchtenden Strahlers ab, bevor das Spielfeld voll ist. Braucht eine X11-Anzeige.\n"
    "\n"
    "Optionen:\n"
    "  -h, --help           Zeigt diese Hilfe.\n"
    "  -v, --version        Zeigt die Version des Programms.\n"
    "  --language <de|en>   Die Sprache des Spiels, de (Deutsch) oder en (Englisch);\n"
    "                       ohne die Option die Sprache der Arbeitsumgebung.\n");

// The parser's own messages, which name an option, in the player's language.
struct ParserMessage {
    // The first capture group must hold the option's name, since parserError() puts it in place of
    // %1.
    const char* pattern;  // Qt's English message
    const char* german;   // ours, with the option as %1
};
const ParserMessage kParserMessages[] = {
    {"^Unknown options?:? '?(.*?)'?\\.$", QT_TRANSLATE_NOOP("zorbu3", "Unbekannte Option '%1'.")},
    {"^Missing value after '(.*)'\\.$", QT_TRANSLATE_NOOP("zorbu3", "Fehlender Wert nach '%1'.")},
    {"^Unexpected value after '(.*)'\\.$",
     QT_TRANSLATE_NOOP("zorbu3", "Unerwarteter Wert nach '%1'.")},
};

// Tries the patterns in order and rebuilds the message from the first that fits: "Unknown option
// 'foo'." captures foo and becomes "Unbekannte Option 'foo'.", or its translation.
QString parserError(const QString& english, const language::Translation& tr) {
    for (const ParserMessage& m : kParserMessages) {
        const QRegularExpressionMatch match =
            QRegularExpression(QString::fromLatin1(m.pattern)).match(english);
        if (match.hasMatch()) return tr.text("zorbu3", m.german).arg(match.captured(1));
    }
    // A message that fits no pattern is shown in Qt's wording rather than lost.
    return english;
}

}  // namespace

CommandLineResult readCommandLine(int argc, const char* const* argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // The parser takes the first entry as the program's name and skips it, so the list must not be
    // empty even when argc is 0.
    if (args.isEmpty()) args << QStringLiteral("zorbu3");

    // The language is settled by its own scan of argv before the parser runs, so that even a parse
    // error can be reported in it.
    const language::Translation tr(language::chosen(argc, argv));
    QCommandLineParser parser;
    // "-display :1" and "-session id" as Qt spells them; "-h" and "-v" still work.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Qt registers --help-all along with -h and --help, which is why it is tested separately
    // below.
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption languageOption(QStringLiteral("language"), QString(),
                                            QStringLiteral("de|en"));
    // The parser only checks that a value is there; whether it is de or en is tested after
    // parsing.
    parser.addOption(languageOption);
    // Each must be declared as taking a value. Otherwise, in "-display :1", the option would be
    // unknown and ":1" would be left over as a positional argument.
    for (const char* name : kQtOptionsWithValue) {
        QCommandLineOption qt(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }
    for (const char* name : kQtFlags) {
        QCommandLineOption qt(QString::fromLatin1(name));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }

    // The usage names the program as it is installed, whatever argv[0] says.
    const QString usage = tr.text("zorbu3", kHelp);
    CommandLineResult result;
    QString error;
    // parse() only reports what it found, whereas process() would print and exit by itself and
    // needs an application object. The checks in this chain run in order, and the first that fails
    // supplies the message.
    if (!parser.parse(args)) {
        error = parserError(parser.errorText(), tr);
    } else if (!parser.positionalArguments().isEmpty()) {
        // The game takes no positional arguments, so one is enough to refuse the start; only the
        // first is named.
        error = tr.text("zorbu3", QT_TRANSLATE_NOOP("zorbu3", "Unerwartetes Argument '%1'."))
                    .arg(parser.positionalArguments()[0]);
    } else if (parser.isSet(languageOption) &&
               !language::fromName(parser.value(languageOption).toStdString())) {
        // With --language=fr, chosen() has already fallen back to the system's language, so this
        // message appears in that one.
        error =
            tr.text("zorbu3", QT_TRANSLATE_NOOP("zorbu3", "Unbekannte Sprache '%1': de oder en."))
                .arg(parser.value(languageOption));
    }
    // An error goes before help and version: "--help --foo" prints the error with the usage to
    // stderr and ends with 1.
    if (!error.isEmpty()) {
        result.exitCode = 1;
        result.err = ("zorbu3: " + error + "\n\n" + usage).toStdString();
    } else if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        // Help is tested before version, so with both given only the usage is printed.
        result.exitCode = 0;
        result.out = usage.toStdString();
    } else if (parser.isSet(version)) {
        result.exitCode = 0;
        result.out = "zorbu3 " ZORBU_VERSION "\n";
    }
    // When no branch above was taken, exitCode is still empty and both texts are blank, which
    // tells the caller to start the game.
    return result;
}

std::optional<int> handleCommandLine(int argc, const char* const* argv) {
    const CommandLineResult r = readCommandLine(argc, argv);
    // Both texts are written unconditionally; an empty one prints nothing.
    std::fputs(r.out.c_str(), stdout);
    std::fputs(r.err.c_str(), stderr);
    return r.exitCode;
}

}  // namespace zorbu::launch
