// The texts the windows show. Their source texts are the design's German texts, exactly;
// the application's translator (English, when the player asked for it) turns them into
// the player's language. Literal texts of a window are written where they are used, as
// QCoreApplication::translate("zorbu3", "..."), so the translation tools find them.
#pragma once

#include <QString>

#include <span>
#include <string_view>

namespace zorbu::window {

// The one translation context of all the game's texts.
inline constexpr char kTextContext[] = "zorbu3";

// A German text handed over as data (by the game core, the score file) in the player's
// language; a text with no translation is shown as it is.
QString shownText(std::string_view german);

// The file name of the info document in the player's language: the design's
// "Zorbu3INF.pdf", or the English guide's file beside it.
QString infoDocumentName();

// Every German text that reaches a window as data: the panel's and the score list's
// titles, the command buttons' words, the difficulty texts as the start window, the game
// window and the score list show them.
std::span<const char* const> dataTexts();

}  // namespace zorbu::window
