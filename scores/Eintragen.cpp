// Name fitting and the entry of a result into the top five.
#include "scores/Eintragen.h"

#include <cstdio>

#include "scores/IniFile.h"

namespace zorbu::scores {

namespace {

constexpr char32_t kErsatz = 0xFFFD;

// Decodes one UTF-8 character at `pos` and moves past it. A byte that does not start a
// well-formed sequence (overlong forms, surrogates and values above U+10FFFF included)
// decodes as U+FFFD and is skipped on its own.
char32_t naechstes(std::string_view s, std::size_t& pos) {
    // Widens through unsigned char; where char is signed, bytes from 0x80 up would otherwise be
    // negative and miss the range tests below.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    std::size_t laenge = 0;
    char32_t cp = 0;
    char32_t kleinster = 0;
    // The lead byte gives the length, the payload bits and the smallest value that needs this
    // length. 0x80..0xC1 and 0xF5..0xFF match no branch and leave laenge at 0.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        laenge = 2, cp = b0 & 0x1F, kleinster = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        laenge = 3, cp = b0 & 0x0F, kleinster = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        laenge = 4, cp = b0 & 0x07, kleinster = 0x10000;
    }
    if (laenge == 0 || pos + laenge > s.size()) {
        ++pos;
        return kErsatz;
    }
    for (std::size_t i = 1; i < laenge; ++i) {
        unsigned char b = byte(pos + i);
        // Only the lead byte is skipped, so the byte that broke the sequence is decoded afresh by
        // the next call.
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kErsatz;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Catches what the byte patterns let through: E0 80 AF decodes to 0x2F, below the 0x800 that
    // three bytes require.
    if (cp < kleinster || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kErsatz;
    }
    pos += laenge;
    return cp;
}

// Encodes without checking, relying on naechstes to deliver only valid code points or U+FFFD.
// U+00E4 becomes C3 A4.
void anhaengen(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

int einheiten(char32_t cp) {
    return cp >= 0x10000 ? 2 : 1;
}

}  // namespace

std::string auf25(std::string_view s) {
    constexpr int kLaenge = 25;
    constexpr int kGekuerzt = 22;

    // The full length must be known before copying starts, because it decides whether the limit is
    // 22 or 25.
    int gesamt = 0;
    for (std::size_t pos = 0; pos < s.size();)
        gesamt += einheiten(naechstes(s, pos));

    std::string out;
    int genommen = 0;
    const int grenze = gesamt > kLaenge ? kGekuerzt : kLaenge;
    for (std::size_t pos = 0; pos < s.size();) {
        char32_t cp = naechstes(s, pos);
        // Tests before appending, so a two-unit character at 21 taken units is left out whole.
        if (genommen + einheiten(cp) > grenze) break;
        anhaengen(out, cp);
        genommen += einheiten(cp);
    }
    if (gesamt > kLaenge) {
        out += "...";
        genommen += 3;
    }
    // genommen is at most 25 here, so the count cannot go negative. "Anna" gets 21 full stops; a
    // name cut at 21 units has 24 with its "..." and gets one.
    out.append(static_cast<std::size_t>(kLaenge - genommen), '.');
    return out;
}

Difficulty machstring(int stufe) {
    switch (stufe) {
        case 1:
            return {4, "niedrig"};
        case 2:
            return {3, " mittel "};
        default:
            return {2, "  hoch  "};
    }
}

std::array<int, ScoreModel::kRows> pus(const ScoreModel& model) {
    std::array<int, ScoreModel::kRows> pu{};
    for (int i = 1; i <= ScoreModel::kRows; ++i) {
        // With 99999 as the fallback, a row with unreadable points can only be displaced by a
        // result above 99999.
        pu[static_cast<std::size_t>(i - 1)] = parseInt(model.text('P', i)).value_or(99999);
    }
    return pu;
}

std::string withoutControlChars(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        auto b = static_cast<unsigned char>(name[i]);
        if (b < 0x20 || b == 0x7F) {
            out += ' ';
        } else if (b == 0xC2 && i + 1 < name.size() &&
                   static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(name[i + 1]) <= 0x9F) {
            out += ' ';  // U+0080..U+009F
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

void eintragen(ScoreModel& model, int punkte, std::string_view usr, std::string_view stufenstring,
               std::uint8_t& mit, Date heute) {
    if (punkte <= 0) return;
    auto pu = pus(model);
    int rang = 0;
    for (int i = 1; i <= ScoreModel::kRows; ++i) {
        // The search runs from row 1 and stops at the first lower score, so in rows that are out
        // of order the highest beaten place wins.
        if (punkte > pu[static_cast<std::size_t>(i - 1)]) {
            rang = i;
            break;
        }
    }
    if (rang == 0) {
        mit = 255;
        return;
    }
    // Moves from the bottom up so that no row is overwritten before it has been copied. For rang 2
    // the steps are 4 to 5, 3 to 4, 2 to 3, and row 2 is then free.
    for (int j = ScoreModel::kRows; j > rang; --j) {
        for (char letter : {'P', 'D', 'N', 'S'})
            model.setText(letter, j, model.text(letter, j - 1));
    }
    mit = static_cast<std::uint8_t>(rang);

    char punkteText[16];
    // The precision pads with zeros to five digits: 420 is stored as "00420".
    std::snprintf(punkteText, sizeof punkteText, "%.5d", punkte);
    // Only the front is trimmed: "  hoch  " is stored as "hoch  ".
    std::string_view ohneBlanks = stufenstring;
    while (!ohneBlanks.empty() && ohneBlanks.front() == ' ')
        ohneBlanks.remove_prefix(1);

    model.setText('P', rang, punkteText);
    model.setText('N', rang, auf25(withoutControlChars(usr)));
    model.setText('D', rang, dateText(heute));
    model.setText('S', rang, std::string(ohneBlanks));
}

}  // namespace zorbu::scores
