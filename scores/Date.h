// Calendar dates of the score rows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorbu::scores {

// A calendar date. Score rows store it as "dd.mm.yyyy" text; the date check compares it
// with today's local date.
struct Date {
    int year = 1;
    int month = 1;
    int day = 1;

    friend auto operator<=>(const Date&, const Date&) = default;
};

// Today's date in the local time zone.
Date todayLocal();

// Parses day.month.year with full stops (one or two digits for day and month, one to four
// for the year), the form score entry writes, independent of the user's locale. Returns
// nothing for any other text or for a day that does not exist (31.04., 29.02. outside leap
// years, year 0).
std::optional<Date> parseDate(std::string_view text);

// "dd.mm.yyyy": two-digit day and month, four-digit year, always with full stops.
std::string dateText(Date d);

}  // namespace zorbu::scores
