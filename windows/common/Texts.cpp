// The texts that reach the windows as data, marked for the translation tools.
#include "windows/common/Texts.h"

#include <QCoreApplication>

#include <string>

namespace zorbu::window {

namespace {

constexpr const char* kDataTexts[] = {
    // The message panel's designed caption and its texts, which also title the score list.
    QT_TRANSLATE_NOOP("zorbu3", "Spiel"),
    QT_TRANSLATE_NOOP("zorbu3", " Spiel beendet "),
    QT_TRANSLATE_NOOP("zorbu3", " Zeit ist abgelaufen "),
    QT_TRANSLATE_NOOP("zorbu3", " Spiel abgebrochen "),
    QT_TRANSLATE_NOOP("zorbu3", "Pause"),
    QT_TRANSLATE_NOOP("zorbu3", " Bisherige Bestenliste "),
    // The words of the start and pause buttons.
    QT_TRANSLATE_NOOP("zorbu3", "Start"),
    QT_TRANSLATE_NOOP("zorbu3", "Stoppen"),
    QT_TRANSLATE_NOOP("zorbu3", "Neu"),
    QT_TRANSLATE_NOOP("zorbu3", "1x Pause"),
    QT_TRANSLATE_NOOP("zorbu3", "Weiter"),
    // The difficulty: the start window's text, the game window's line, the score rows'
    // stored texts (leading blanks removed).
    QT_TRANSLATE_NOOP("zorbu3", "niedrig"),
    QT_TRANSLATE_NOOP("zorbu3", " mittel "),
    QT_TRANSLATE_NOOP("zorbu3", "  hoch  "),
    QT_TRANSLATE_NOOP("zorbu3", "Schwierigkeit niedrig"),
    QT_TRANSLATE_NOOP("zorbu3", "Schwierigkeit  mittel "),
    QT_TRANSLATE_NOOP("zorbu3", "Schwierigkeit   hoch  "),
    QT_TRANSLATE_NOOP("zorbu3", "mittel "),
    QT_TRANSLATE_NOOP("zorbu3", "hoch  "),
};

}  // namespace

QString shownText(std::string_view german) {
    const std::string source(german);
    return QCoreApplication::translate(kTextContext, source.c_str());
}

QString infoDocumentName() {
    return QCoreApplication::translate("zorbu3", "Zorbu3INF.pdf", "file name of the guide");
}

std::span<const char* const> dataTexts() {
    return kDataTexts;
}

}  // namespace zorbu::window
