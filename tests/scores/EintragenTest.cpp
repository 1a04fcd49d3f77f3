// Name fitting and the entry of a result into the top five.
#include "scores/Eintragen.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace zorbu::scores {
namespace {

// Year, month, day. Day and month differ and have one digit each, so the expected "03.02.2024"
// reveals both swapped fields and a missing zero.
constexpr Date kToday{2024, 2, 3};

// Length of a UTF-8 text in UTF-16 code units.
int utf16Length(const std::string& s) {
    int n = 0;
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        // Continuation bytes (binary 10xxxxxx) are skipped and each lead byte counts one, or two
        // from 0xF0 on, where four-byte characters begin that need a surrogate pair. The bytes C3
        // BC thus give 1 and F0 9F 98 80 gives 2. Without the cast above, a signed char would be
        // negative and never reach 0xF0. Correct for valid UTF-8 only.
        if ((c & 0xC0) != 0x80) n += c >= 0xF0 ? 2 : 1;
    }
    return n;
}

TEST(Auf25, BringsEveryNameToTwentyFiveCharacters) {
    // 22 is what remains of 25 once the three full stops of a shortened name are taken off.
    const std::string g22 = "abcdefghijklmnopqrstuv";  // 22 characters
    struct Case {
        std::string name;
        std::string expected;
    };
    // Up to 25 units a name is filled with full stops; beyond that it is cut to 22 and "..."
    // follows. With 20 letters, one character of two units and "bcde" there are 26 units, and the
    // cut at 22 falls just behind the pair, which stays. Some literals are split after a hex
    // escape because a following b or c would be read as another digit of it.
    const std::vector<Case> cases = {
        {"", std::string(25, '.')},
        {".", std::string(25, '.')},
        {"anna", "anna" + std::string(21, '.')},
        {"bob", "bob" + std::string(22, '.')},
        {g22 + "wxy", g22 + "wxy"},       // exactly 25: unchanged
        {g22 + "wxyz", g22 + "..."},      // 26
        {g22 + "12345678", g22 + "..."},  // 30
        {"J\xC3\xBCrgen", "J\xC3\xBCrgen" + std::string(19, '.')},
        // A character outside the BMP counts twice ...
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80" + std::string(23, '.')},
        {std::string(21, 'a') + "\xF0\x9F\x98\x80" + "bc",  // exactly 25 units
         std::string(21, 'a') + "\xF0\x9F\x98\x80" + "bc"},
        // ... and is not cut in half: 21 units, "...", one more full stop.
        {std::string(21, 'a') + "\xF0\x9F\x98\x80" + "bcd", std::string(21, 'a') + "...."},
        {std::string(20, 'a') + "\xF0\x9F\x98\x80" + "bcde",
         std::string(20, 'a') + "\xF0\x9F\x98\x80" + "..."},
        // Bytes that are not UTF-8 come out as U+FFFD, one character each.
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b" +
             std::string(22, '.')},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD" + std::string(23, '.')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out = auf25(c.name);
        EXPECT_EQ(out, c.expected);
        // Measured separately from the comparison above, so a mistyped expectation is noticed too.
        // size() would not do, as it counts bytes.
        EXPECT_EQ(utf16Length(out), 25);
    }
}

TEST(WithoutControlChars, ControlCharactersBecomeBlanks) {
    // Each control character gives one blank, with no merging or trimming: the last three become
    // three blanks at the end.
    EXPECT_EQ(withoutControlChars("an\nna\r\t\x7F"), "an na   ");
    // Both characters are two bytes long and begin with C2, so the decision has to be made on the
    // whole character. The two bytes of NEL become a single blank.
    EXPECT_EQ(withoutControlChars("x\xC2\x85y\xC2\xA0z"), "x y\xC2\xA0z");  // NEL goes, NBSP stays
    // The explicit length is needed; without it the string would end at the NUL and the test would
    // prove nothing.
    std::string nul("a\0b", 3);
    EXPECT_EQ(withoutControlChars(nul), "a b");
}

// Five rows with the given points; names r1..r5 mark where each row went.
ScoreModel tableWith(const std::array<const char*, 5>& points) {
    ScoreModel model;
    for (int i = 1; i <= 5; ++i) {
        // Rows count from 1, the array from 0.
        model.setText('P', i, points[static_cast<std::size_t>(i - 1)]);
        model.setText('N', i, "r" + std::to_string(i));
        // The year 2020 sets these rows apart from new entries, which carry the date passed to
        // eintragen.
        model.setText('D', i, "0" + std::to_string(i) + ".01.2020");
        model.setText('S', i, "niedrig");
    }
    return model;
}

// The names alone show the order of the rows; whether the other columns move along is checked in
// FillsTheNewRow.
std::array<std::string, 5> names(const ScoreModel& model) {
    std::array<std::string, 5> out;
    for (int i = 1; i <= 5; ++i)
        out[static_cast<std::size_t>(i - 1)] = model.text('N', i);
    return out;
}

TEST(Eintragen, FindsTheRankAndMovesTheRowsBelow) {
    const std::string entered = auf25("anna");
    struct Case {
        const char* what;
        std::array<const char*, 5> points;
        int score;
        int mit;
        std::array<std::string, 5> names;
    };
    // The new result goes in above the first row with fewer points, and the rows from there move
    // down, the fifth dropping out. For 300 against 500, 300, 200 the equal row does not give way,
    // so the place is 3. Unsorted rows are searched the same way: 200 stops at the 100 in row 1
    // and never looks at the 500 below. A score of 50 finds no smaller row and gives 255.
    const std::vector<Case> cases = {
        {"empty table",
         {"00000", "00000", "00000", "00000", "00000"},
         1,
         1,
         {entered, "r1", "r2", "r3", "r4"}},
        {"tie ranks below",
         {"00500", "00300", "00200", "00100", "00050"},
         300,
         3,
         {"r1", "r2", entered, "r3", "r4"}},
        {"row 5 replaced",
         {"00500", "00300", "00200", "00100", "00050"},
         51,
         5,
         {"r1", "r2", "r3", "r4", entered}},
        {"not a number counts as 99999",
         {"abc", "00300", "00200", "00100", "00050"},
         99999,
         2,
         {"r1", entered, "r2", "r3", "r4"}},
        {"rows are not re-sorted",
         {"00100", "00500", "00000", "00000", "00000"},
         200,
         1,
         {entered, "r1", "r2", "r3", "r4"}},
        {"below every row",
         {"00500", "00300", "00200", "00100", "00050"},
         50,
         255,
         {"r1", "r2", "r3", "r4", "r5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScoreModel model = tableWith(c.points);
        // Neither a row nor 255, so the check below fails if eintragen leaves `mit` untouched.
        std::uint8_t mit = 42;
        eintragen(model, c.score, "anna", " mittel ", mit, kToday);
        EXPECT_EQ(mit, c.mit);
        EXPECT_EQ(names(model), c.names);
    }
}

TEST(Eintragen, FillsTheNewRow) {
    ScoreModel model = tableWith({"00500", "00300", "00200", "00100", "00050"});
    std::uint8_t mit = 255;
    // 500 and 300 stay above 212 and 200 is the first smaller value, hence row 3.
    eintragen(model, 212, std::string(30, 'x'), "  hoch  ", mit, kToday);
    ASSERT_EQ(mit, 3);
    EXPECT_EQ(model.text("P3"), "00212");
    EXPECT_EQ(model.text("N3"), std::string(22, 'x') + "...");
    EXPECT_EQ(model.text("D3"), "03.02.2024");
    // The blanks before the level text are dropped, those behind it stay.
    EXPECT_EQ(model.text("S3"), "hoch  ");
    // The moved row keeps all four of its texts.
    EXPECT_EQ(model.text("P4"), "00200");
    // The date tableWith gave to the old row 3, now one row lower.
    EXPECT_EQ(model.text("D4"), "03.01.2020");
    EXPECT_EQ(model.text("N4"), "r3");

    // Goes into the table as the first entry left it, with `mit` still 3, which has to be
    // overwritten by 1. The line break becomes a blank before the name is filled up to 25.
    eintragen(model, 123456, "a\nb", "niedrig", mit, Date{2025, 12, 9});
    ASSERT_EQ(mit, 1);
    EXPECT_EQ(model.text("P1"), "123456");  // six digits; the next reading resets it
    EXPECT_EQ(model.text("N1"), "a b" + std::string(22, '.'));
    EXPECT_EQ(model.text("D1"), "09.12.2025");
    EXPECT_EQ(model.text("S1"), "niedrig");
}

TEST(Eintragen, NoPositiveScoreChangesNothing) {
    // A score of 0 or less leaves even `mit` alone, unlike a positive score that ranks nowhere,
    // which sets it to 255. The 3 from an earlier entry therefore survives.
    for (int score : {0, -10}) {
        ScoreModel model = tableWith({"00500", "00300", "00200", "00100", "00050"});
        std::uint8_t mit = 3;
        eintragen(model, score, "anna", "niedrig", mit, kToday);
        EXPECT_EQ(mit, 3);
        EXPECT_EQ(names(model), (std::array<std::string, 5>{"r1", "r2", "r3", "r4", "r5"}));
    }
}

TEST(Eintragen, SameScoreTwiceIsEnteredTwice) {
    ScoreModel model;
    std::uint8_t mit = 255;
    eintragen(model, 80, "anna", "niedrig", mit, kToday);
    eintragen(model, 80, "bert", "niedrig", mit, kToday);
    // The second result meets an equal one in row 1 and passes it, so the earlier entry keeps the
    // higher place.
    EXPECT_EQ(mit, 2);
    EXPECT_EQ(model.text("N1"), auf25("anna"));
    EXPECT_EQ(model.text("N2"), auf25("bert"));
    // The three untouched rows of a fresh model read as 0 points.
    EXPECT_EQ(pus(model), (std::array<int, 5>{80, 80, 0, 0, 0}));
}

TEST(ScoreModel, KeysIgnoreCaseAndReportChanges) {
    ScoreModel model;
    std::vector<std::string> seen;
    // The listener gets the letter in upper case even when the key was written in lower case, as
    // "s2" shows below.
    model.onChange([&](char letter, int row, const std::string& text) {
        seen.push_back(std::string{letter} + std::to_string(row) + "=" + text);
    });
    model.setText("s2", "hoch  ");
    model.setText('p', 5, "00042");
    EXPECT_EQ(model.text("S2"), "hoch  ");
    EXPECT_EQ(model.text('P', 5), "00042");
    EXPECT_EQ(seen, (std::vector<std::string>{"S2=hoch  ", "P5=00042"}));
    // Unknown letter, rows just outside 1..5, no row, a key too long and an empty key. "N10" must
    // not pass for row 1 on the strength of its first two characters.
    for (const char* bad : {"X1", "N0", "N6", "N", "N10", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW((void)model.text(bad), std::out_of_range);
    }
}

// Rows written "points date name", one text per row; missing rows stay empty.
ScoreModel rows(const std::vector<std::string>& texts) {
    ScoreModel model;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const std::string& t = texts[i];
        // In "00300 01.02.2024 a" the first blank is at 5, so the date is the ten characters from
        // 6 and the name starts at 5 + 12 = 17. This relies on a ten-character date and single
        // blanks. A list may hold five texts at most, and the S column keeps its default.
        model.setText('P', row, t.substr(0, t.find(' ')));
        model.setText('D', row, t.substr(t.find(' ') + 1, 10));
        model.setText('N', row, t.substr(t.find(' ') + 12));
    }
    return model;
}

std::vector<std::string> rowsOf(const ScoreModel& model) {
    std::vector<std::string> out;
    for (int row = 1; row <= ScoreModel::kRows; ++row) {
        // A row counts as empty when both points and name still have their defaults. Such rows are
        // left out without a trace, so a gap between two entries would not be noticed here.
        if (model.text('P', row) == ScoreModel::kPoints &&
            model.text('N', row) == ScoreModel::kName)
            continue;
        out.push_back(model.text('P', row) + " " + model.text('D', row) + " " +
                      model.text('N', row));
    }
    return out;
}

TEST(MergeRows, KeepsTheBestFiveInTheEntryOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> model;
        std::vector<std::string> other;
        std::vector<std::string> merged;
        int added;
    };
    // Rows are matched one to one: a result found once in the model and twice in the other list
    // adds one row, not two or none. On equal points the earlier date ranks first, and on equal
    // dates the row already present. The out-of-order case inserts 200 above the 100 it meets
    // first and leaves the rest as it is.
    const std::vector<Case> cases = {
        {"into an empty list", {}, {"00100 01.02.2024 b"}, {"00100 01.02.2024 b"}, 1},
        {"nothing to merge", {"00100 01.02.2024 b"}, {}, {"00100 01.02.2024 b"}, 0},
        {"by points",
         {"00300 01.02.2024 a", "00100 01.02.2024 c"},
         {"00200 02.02.2024 b", "00050 02.02.2024 d"},
         {"00300 01.02.2024 a", "00200 02.02.2024 b", "00100 01.02.2024 c", "00050 02.02.2024 d"},
         2},
        {"a row in both files is one row",
         {"00300 01.02.2024 a", "00100 01.02.2024 c"},
         {"00300 01.02.2024 a", "00200 02.02.2024 b", "00100 01.02.2024 c"},
         {"00300 01.02.2024 a", "00200 02.02.2024 b", "00100 01.02.2024 c"},
         1},
        {"two equal results of one file stay two",
         {"00100 01.02.2024 a"},
         {"00100 01.02.2024 a", "00100 01.02.2024 a"},
         {"00100 01.02.2024 a", "00100 01.02.2024 a"},
         1},
        {"a tie ranks below, as entered later",
         {"00100 01.02.2024 a"},
         {"00100 01.02.2024 b"},
         {"00100 01.02.2024 a", "00100 01.02.2024 b"},
         1},
        {"a tie from an earlier day ranks above",
         {"00100 02.02.2024 a"},
         {"00100 01.02.2024 b"},
         {"00100 01.02.2024 b", "00100 02.02.2024 a"},
         1},
        {"only the best five stay",
         {"00900 01.02.2024 a", "00700 01.02.2024 a", "00500 01.02.2024 a", "00300 01.02.2024 a",
          "00100 01.02.2024 a"},
         {"00800 01.02.2024 b", "00600 01.02.2024 b", "00050 01.02.2024 b"},
         {"00900 01.02.2024 a", "00800 01.02.2024 b", "00700 01.02.2024 a", "00600 01.02.2024 b",
          "00500 01.02.2024 a"},
         2},
        {"a row beaten by all five is not entered",
         {"00900 01.02.2024 a", "00700 01.02.2024 a", "00500 01.02.2024 a", "00300 01.02.2024 a",
          "00100 01.02.2024 a"},
         {"00100 01.02.2024 b"},
         {"00900 01.02.2024 a", "00700 01.02.2024 a", "00500 01.02.2024 a", "00300 01.02.2024 a",
          "00100 01.02.2024 a"},
         0},
        {"a list out of order keeps its order",
         {"00100 01.02.2024 a", "00300 01.02.2024 c"},
         {"00200 01.02.2024 b"},
         {"00200 01.02.2024 b", "00100 01.02.2024 a", "00300 01.02.2024 c"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScoreModel model = rows(c.model);
        // The return value counts the rows taken over: 800 and 600 make 2, while the 50 that finds
        // no place is not counted.
        EXPECT_EQ(mergeRows(model, rows(c.other)), c.added);
        EXPECT_EQ(rowsOf(model), c.merged);
    }
}

// Whichever file is merged into which, the same five come out, for lists in order.
TEST(MergeRows, EitherWayRoundGivesTheSameRows) {
    // The two lists share the 300, so six rows make five different ones and none is lost to the
    // limit. The two results of 200 differ in date, which has to settle their order in both
    // directions.
    const std::vector<std::string> a = {"00300 01.02.2024 a", "00200 03.02.2024 a",
                                        "00100 01.02.2024 a"};
    const std::vector<std::string> b = {"00300 01.02.2024 a", "00200 02.02.2024 b",
                                        "00150 02.02.2024 b"};
    // Each direction starts from a fresh model, because mergeRows changes its first argument.
    ScoreModel ab = rows(a);
    mergeRows(ab, rows(b));
    ScoreModel ba = rows(b);
    mergeRows(ba, rows(a));
    EXPECT_EQ(rowsOf(ab), rowsOf(ba));
    // Fixes the actual rows as well, since two merges with the same mistake would still agree with
    // each other.
    EXPECT_EQ(rowsOf(ab), (std::vector<std::string>{"00300 01.02.2024 a", "00200 02.02.2024 b",
                                                    "00200 03.02.2024 a", "00150 02.02.2024 b",
                                                    "00100 01.02.2024 a"}));
}

}  // namespace
}  // namespace zorbu::scores
