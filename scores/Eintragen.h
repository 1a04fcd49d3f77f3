// Entering a result into the top five, with the name brought to 25 characters.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "scores/Date.h"
#include "scores/ScoreModel.h"

namespace zorbu::scores {

// Brings a name to exactly 25 characters, counted in UTF-16 code units: longer names keep
// their first 22 units and end in "...", shorter ones are filled up with full stops.
// A cut never splits a character: where unit 22 would be the first half of a surrogate
// pair, the name keeps 21 units and one more full stop fills the 25. Bytes that are not
// UTF-8 count as one character each and come out as U+FFFD.
std::string auf25(std::string_view s);

// Rows removed per successful shot and the difficulty text for a difficulty number:
// 1 gives 4 and "niedrig", 2 gives 3 and " mittel ", any other number 2 and "  hoch  ".
struct Difficulty {
    int st = 2;
    std::string stufenstring;
};
Difficulty machstring(int stufe);

// The points of the five rows as numbers; a points text that does not read as an integer
// counts as 99999.
std::array<int, ScoreModel::kRows> pus(const ScoreModel& model);

// A login name made safe for a score row: every control character (C0, DEL, C1) becomes
// a blank. eintragen applies it before auf25.
std::string withoutControlChars(std::string_view name);

// Enters a result into the top five. Does nothing (mit included) when punkte <= 0.
// Otherwise the result takes the first row whose points it beats strictly (ties rank
// below), the rows from there down move one place and the old row 5 is dropped; mit
// becomes that row, or 255 when no row is beaten. The rows are not re-sorted.
// The new row: points "%.5d", name auf25(withoutControlChars(usr)), date "dd.mm.yyyy" of
// `today`, difficulty text without its leading blanks.
void eintragen(ScoreModel& model, int punkte, std::string_view usr, std::string_view stufenstring,
               std::uint8_t& mit, Date today);

// Merges the rows of `other` (another file's top five) into `model`, keeping the best five.
// A row of `other` that equals a row of `model` in all four texts is that row, once for
// each time it occurs; every other row is entered as eintragen would enter it: above the
// first row it beats on points (a points text that is no number counts as 99999), so ties
// rank below, except above a tie with a later date, which was entered after it. The rows
// of `model` keep their order. Returns how many rows of `other` are in the five now that
// were not there before.
int mergeRows(ScoreModel& model, const ScoreModel& other);

}  // namespace zorbu::scores
