// The choice of the player's language and the embedded English catalogue.
#include "app/language/Language.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdlib>
#include <cstring>
#include <string>

namespace zorbu::language {

namespace {

// The catalogue the build compiles from translations/zorbu3_en.ts and embeds.
const QString kEnglishCatalogue = QStringLiteral(":/zorbu/i18n/zorbu3_en.qm");

// An empty string counts as plain too. The dot or @ after C keeps the match to forms such as
// C.UTF-8.
bool isPlainLocale(std::string_view locale) {
    return locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.") ||
           locale.starts_with("C@") || locale.starts_with("POSIX.");
}

}  // namespace

std::optional<Language> fromName(std::string_view name) {
    if (name == "de") return Language::de;
    if (name == "en") return Language::en;
    return std::nullopt;
}

// The plain-locale test comes before the loop, so LANG=C gives German even when the list starts
// with "en".
Language fromSystem(const QStringList& uiLanguages, std::string_view messagesLocale) {
    if (isPlainLocale(messagesLocale)) return Language::de;
    for (const QString& name : uiLanguages) {
        // Cuts at the first hyphen, then at the first underscore: "en-US" and "en_GB" both become
        // "en". Comparing the whole part keeps a longer code that merely begins with "de" from
        // matching.
        const QString primary = name.section(QLatin1Char('-'), 0, 0).section(u'_', 0, 0);
        if (primary.compare(QLatin1String("de"), Qt::CaseInsensitive) == 0) return Language::de;
        if (primary.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0) return Language::en;
    }
    return Language::de;
}

std::string fromEnvironment() {
    // A variable set to an empty string counts as unset, so the next one is asked.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') return value;
    }
    return {};
}

std::optional<std::string> optionValue(int argc, const char* const* argv) {
    std::optional<std::string> value;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Both spellings are needed because readCommandLine() has the parser take single-dash
        // words as long options.
        for (const std::string_view spelling : {"--language", "-language"}) {
            // Takes the next argument whatever it looks like and steps over it. As the last
            // argument, a bare --language has no value and is ignored here.
            if (arg == spelling && i + 1 < argc) {
                value = argv[++i];
                break;
            }
            if (arg.starts_with(spelling) && arg.size() > spelling.size() &&
                arg[spelling.size()] == '=') {
                // "--language=" gives an empty string, which is still a value and replaces an
                // earlier one; fromName() then rejects it.
                value = std::string(arg.substr(spelling.size() + 1));
                break;
            }
        }
    }
    return value;
}

Language chosen(int argc, const char* const* argv) {
    // An unknown name falls through to the system's choice, so this always yields a usable
    // language.
    if (const auto value = optionValue(argc, argv)) {
        if (const auto language = fromName(*value)) return *language;
    }
    return fromSystem(QLocale::system().uiLanguages(), fromEnvironment());
}

Translation::Translation(Language language) : language_(language) {
    // If the catalogue cannot be loaded the object turns German, and language() then reports de,
    // not the language asked for.
    if (language_ == Language::en && !translator_.load(kEnglishCatalogue)) language_ = Language::de;
}

QString Translation::text(const char* context, const char* german) const {
    if (language_ == Language::en) {
        const QString t = translator_.translate(context, german);
        // An empty result means the catalogue has no such text; the German source is shown
        // instead.
        if (!t.isEmpty()) return t;
    }
    return QString::fromUtf8(german);
}

bool Translation::has(const char* context, const char* german) const {
    return language_ == Language::de || !translator_.translate(context, german).isEmpty();
}

void Translation::install() {
    // Qt keeps a pointer to translator_, not a copy, so this object must live as long as the
    // English texts are wanted.
    if (language_ == Language::en) QCoreApplication::installTranslator(&translator_);
}

}  // namespace zorbu::language
