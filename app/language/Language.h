// The player's language: German as designed, English for players who asked for it.
#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

#include <optional>
#include <string_view>

namespace zorbu::language {

enum class Language { de, en };

// The language of a name given on the command line, "de" or "en"; nothing for any other.
std::optional<Language> fromName(std::string_view name);

// The first of German or English in the desktop's language list (QLocale's uiLanguages:
// LANGUAGE, then LC_ALL, LC_MESSAGES, LANG). As with gettext, a messages locale that is
// C, POSIX or unset gives the design's German whatever LANGUAGE says, and so does a list
// with neither language in it.
Language fromSystem(const QStringList& uiLanguages, std::string_view messagesLocale);

// The messages locale of the environment: the first set of LC_ALL, LC_MESSAGES, LANG.
std::string fromEnvironment();

// The value of --language NAME or --language=NAME on the command line (the last one
// counts), or nothing.
std::optional<std::string> optionValue(int argc, const char* const* argv);

// The language of this run: a valid --language first, then the system's choice.
Language chosen(int argc, const char* const* argv);

// The game's texts in one language. German needs no catalogue: the texts are German.
class Translation {
public:
    explicit Translation(Language language);
    Translation(const Translation&) = delete;
    Translation& operator=(const Translation&) = delete;

    Language language() const { return language_; }
    // The text in this language, whether or not an application object exists yet.
    QString text(const char* context, const char* german) const;
    // True when the catalogue has a finished translation for the text (German: always).
    bool has(const char* context, const char* german) const;
    // Makes the catalogue the application's, for QCoreApplication::translate.
    void install();

private:
    Language language_;
    QTranslator translator_;
};

}  // namespace zorbu::language
