// Name fitting and the entry of a result into the top five.
#include "scores/Eintragen.h"

#include <cstddef>
#include <cstdio>
#include <vector>

#include "scores/IniFile.h"

namespace zorbu::scores {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 character at `pos` and moves past it. A byte that does not start a
// well-formed sequence (overlong forms, surrogates and values above U+10FFFF included)
// decodes as U+FFFD and is skipped on its own.
char32_t nextChar(std::string_view s, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t smallest = 0;
    // The lead byte gives the length and the first bits. Continuation bytes, 0xC0, 0xC1 and
    // anything above 0xF4 match no range and leave length at 0.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2, cp = b0 & 0x1F, smallest = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3, cp = b0 & 0x0F, smallest = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4, cp = b0 & 0x07, smallest = 0x10000;
    }
    if (length == 0 || pos + length > s.size()) {
        ++pos;
        return kReplacement;
    }
    for (std::size_t i = 1; i < length; ++i) {
        unsigned char b = byte(pos + i);
        // Only the lead byte is skipped, so the byte that broke the sequence is decoded afresh: E2
        // 41 gives U+FFFD and then "A".
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        // Each continuation byte adds six bits: C3 A4 starts with 3 and becomes 0xC0 | 0x24 =
        // 0xE4.
        cp = (cp << 6) | (b & 0x3F);
    }
    // The lead byte ranges alone let some bad values through: E0 80 80 yields 0, below the 0x800 a
    // three-byte form needs, and F4 90 80 80 yields 0x110000.
    if (cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += length;
    return cp;
}

// Expects a code point nextChar has let through and checks nothing itself. A bad input byte
// therefore comes out as the three bytes of U+FFFD.
void appendUtf8(std::string& out, char32_t cp) {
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

int utf16Units(char32_t cp) {
    return cp >= 0x10000 ? 2 : 1;
}

}  // namespace

// Fits a name to exactly 25 UTF-16 units, not bytes: one pass measures it, a second copies what
// fits, and full stops fill the rest. A name of 4 units gets 21 stops, and an empty one becomes 25
// stops.
std::string auf25(std::string_view s) {
    constexpr int kLength = 25;
    constexpr int kCutLength = 22;

    int total = 0;
    for (std::size_t pos = 0; pos < s.size();)
        total += utf16Units(nextChar(s, pos));

    std::string out;
    int taken = 0;
    // A name of exactly 25 units stays whole; a longer one keeps at most 22, leaving room for the
    // three stops.
    const int limit = total > kLength ? kCutLength : kLength;
    for (std::size_t pos = 0; pos < s.size();) {
        char32_t cp = nextChar(s, pos);
        // A character of two units is never split. If 21 units are taken and such a character
        // follows, the copy ends there, and the padding adds a fourth stop after the "...".
        if (taken + utf16Units(cp) > limit) break;
        appendUtf8(out, cp);
        taken += utf16Units(cp);
    }
    if (total > kLength) {
        out += "...";
        taken += 3;
    }
    out.append(static_cast<std::size_t>(kLength - taken), '.');
    return out;
}

// The number falls from 4 to 2 as the level rises. Any value other than 1 and 2 counts as the
// highest level.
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
        // A row whose points cannot be read counts as 99999, so a result up to that value does not
        // displace it.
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
            // Each control character becomes one blank, so a line break in a name cannot carry
            // into the stored row.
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
               std::uint8_t& mit, Date today) {
    // A result without points leaves both the table and mit untouched, unlike one that merely
    // misses the table, which sets mit to 255.
    if (punkte <= 0) return;
    auto pu = pus(model);
    int rank = 0;
    for (int i = 1; i <= ScoreModel::kRows; ++i) {
        // The first row beaten gives the rank, which relies on the rows standing in falling order.
        // Equal points do not beat a row: 500 against 900, 700, 500, 300, 100 takes rank 4.
        if (punkte > pu[static_cast<std::size_t>(i - 1)]) {
            rank = i;
            break;
        }
    }
    if (rank == 0) {
        mit = 255;
        return;
    }
    // Copies from the bottom up so that no row is overwritten before it has moved down. For rank 3
    // of five, row 4 goes to 5 and row 3 to 4; the old last row drops out.
    for (int j = ScoreModel::kRows; j > rank; --j) {
        for (char letter : {'P', 'D', 'N', 'S'})
            model.setText(letter, j, model.text(letter, j - 1));
    }
    mit = static_cast<std::uint8_t>(rank);

    char punkteText[16];
    // Pads with zeros to five digits, so 420 is stored as "00420"; longer numbers keep all their
    // digits.
    std::snprintf(punkteText, sizeof punkteText, "%.5d", punkte);
    std::string_view withoutBlanks = stufenstring;
    while (!withoutBlanks.empty() && withoutBlanks.front() == ' ')
        withoutBlanks.remove_prefix(1);

    model.setText('P', rank, punkteText);
    model.setText('N', rank, auf25(withoutControlChars(usr)));
    model.setText('D', rank, dateText(today));
    model.setText('S', rank, std::string(withoutBlanks));
}

namespace {

using Row = std::array<std::string, ScoreModel::kLetters.size()>;

Row rowOf(const ScoreModel& model, int row) {
    Row texts;
    for (std::size_t c = 0; c < texts.size(); ++c)
        texts[c] = model.text(ScoreModel::kLetters[c], row);
    return texts;
}

int pointsOf(const Row& row) {
    // Column 2 holds the points, as the static_assert in mergeRows ensures. Unreadable points
    // count as 99999, the same as in pus.
    return parseInt(row[2]).value_or(99999);
}

// Whether `row` goes above `existing` when it is entered: more points, or as many and an
// earlier date (it was entered first).
bool ranksAbove(const Row& row, const Row& existing) {
    const int points = pointsOf(row);
    const int existingPoints = pointsOf(existing);
    if (points != existingPoints) return points > existingPoints;
    const auto date = parseDate(row[1]);
    const auto existingDate = parseDate(existing[1]);
    // With equal dates, or when either cannot be parsed, the existing row keeps its place.
    return date && existingDate && *date < *existingDate;
}

}  // namespace

int mergeRows(ScoreModel& model, const ScoreModel& other) {
    // pointsOf and ranksAbove address the date and points by column number, so a changed letter
    // order must stop the build here.
    static_assert(ScoreModel::kLetters[1] == 'D' && ScoreModel::kLetters[2] == 'P');
    struct Entry {
        Row row;
        bool fromOther;
        bool matched = false;  // a row of `model` that a row of `other` turned out to be
    };
    std::vector<Entry> rows;
    for (int i = 1; i <= ScoreModel::kRows; ++i)
        rows.push_back({rowOf(model, i), false});

    for (int i = 1; i <= ScoreModel::kRows; ++i) {
        Row row = rowOf(other, i);
        bool same = false;
        for (Entry& entry : rows) {
            // Each row of model can be matched only once. If other holds the same row twice and
            // model once, the second copy is treated as a result of its own.
            if (!entry.fromOther && !entry.matched && entry.row == row) {
                same = entry.matched = true;
                break;
            }
        }
        if (same) continue;
        for (std::size_t j = 0; j < rows.size(); ++j) {
            // A row that ranks above none is dropped: the list already holds a full table, so it
            // could not get in. With 900, 700, 500, 300, 100 in place, 800 goes in second and 50
            // is left out.
            if (ranksAbove(row, rows[j].row)) {
                rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(j), {std::move(row), true});
                break;
            }
        }
    }
    int added = 0;
    for (int i = 1; i <= ScoreModel::kRows; ++i) {
        const Entry& entry = rows[static_cast<std::size_t>(i - 1)];
        // Counted only now, because a row inserted earlier may since have been pushed below the
        // last place by a better one.
        if (entry.fromOther) ++added;
        for (std::size_t c = 0; c < entry.row.size(); ++c) {
            // Cells that already hold the right text are not written again, so merging an
            // identical table sets nothing and returns 0.
            if (model.text(ScoreModel::kLetters[c], i) != entry.row[c])
                model.setText(ScoreModel::kLetters[c], i, entry.row[c]);
        }
    }
    return added;
}

}  // namespace zorbu::scores
