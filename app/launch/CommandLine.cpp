// Command-line handling: --help, --version, Qt's own options and the unknown ones.
#include "app/launch/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <cstdio>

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
// These take no value, so they are registered without a value name. With "-reverse foo" the parser
// leaves "foo" as a positional argument, which is an error, while in "-display :1" the ":1"
// belongs to the option.
const char* const kQtFlags[] = {"reverse", "nograb",      "dograb",
                                "sync",    "widgetcount", "testability"};

}  // namespace

// An error wins over help, and help over the version: "--version --help" prints the usage, "--help
// extra" ends with status 1. The arguments are only read, so argv still holds Qt's options for the
// application object.
CommandLineResult readCommandLine(int argc, const char* const* argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // The parser takes the first entry for the program name and refuses an empty list, which an
    // argc of 0 would give.
    if (args.isEmpty()) args << QStringLiteral("zorbu3");

    QCommandLineParser parser;
    // "-display :1" and "-session id" as Qt spells them; "-h" and "-v" still work.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Zorbu 3, an arcade puzzle game: shoot the balls of the lit beam's colour before the\n"
        "board fills. Needs an X11 display."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    for (const char* name : kQtOptionsWithValue) {
        // The value name is what makes the parser consume a value, from the next argument or after
        // "=".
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
    const QString usage =
        parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("zorbu3"));
    CommandLineResult result;
    QString error;
    // parse() only reports, where process() would print and exit by itself and needs an
    // application object. It fails on an unknown option and on a missing value, such as a final
    // "-display".
    if (!parser.parse(args)) {
        error = parser.errorText();
    } else if (!parser.positionalArguments().isEmpty()) {
        error = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments()[0]);
    }
    if (!error.isEmpty()) {
        result.exitCode = 1;
        result.err = ("zorbu3: " + error + "\n\n" + usage).toStdString();
    } else if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        // addHelpOption() also registers "help-all"; here it gives the same usage, without the
        // hidden Qt options.
        result.exitCode = 0;
        result.out = usage.toStdString();
    } else if (parser.isSet(version)) {
        result.exitCode = 0;
        // ZORBU_VERSION must be a string literal, since it is joined to its neighbours at compile
        // time.
        result.out = "zorbu3 " ZORBU_VERSION "\n";
    }
    // With no error, help or version asked for, exitCode is still empty and both texts are too.
    return result;
}

std::optional<int> handleCommandLine(int argc, const char* const* argv) {
    const CommandLineResult r = readCommandLine(argc, argv);
    // fputs adds no newline, so each text carries its own; an empty one prints nothing.
    std::fputs(r.out.c_str(), stdout);
    std::fputs(r.err.c_str(), stderr);
    return r.exitCode;
}

}  // namespace zorbu::launch
