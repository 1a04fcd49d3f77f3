// Calendar dates of the score rows: today, parsing and the dd.mm.yyyy text.
#include "scores/Date.h"

#include <cstdio>
#include <ctime>

namespace zorbu::scores {

namespace {

// Century years are leap years only when 400 divides them: 1900 has 28 days in February, 2000 has
// 29.
bool leapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` must be 1..12, because it indexes the table as month - 1; parseDate checks this before
// it calls.
int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : days[month - 1];
}

// Reads 1..maxDigits decimal digits at `pos`, moving `pos` past them.
std::optional<int> digits(std::string_view text, std::size_t& pos, std::size_t maxDigits) {
    std::size_t start = pos;
    int value = 0;
    while (pos < text.size() && pos - start < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    if (pos == start) return std::nullopt;
    return value;
}

}  // namespace

Date todayLocal() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, so 124 and 0 become January 2024.
    return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::optional<Date> parseDate(std::string_view text) {
    std::size_t pos = 0;
    auto day = digits(text, pos, 2);
    // The bounds test has to come before text[pos++], which also steps over the full stop.
    if (!day || pos >= text.size() || text[pos++] != '.') return std::nullopt;
    auto month = digits(text, pos, 2);
    if (!month || pos >= text.size() || text[pos++] != '.') return std::nullopt;
    auto year = digits(text, pos, 4);
    // Refuses leftovers: in "01.02.20245" the year stops after four digits, with pos 10 of 11.
    if (!year || pos != text.size()) return std::nullopt;
    if (*year < 1 || *month < 1 || *month > 12) return std::nullopt;
    if (*day < 1 || *day > daysInMonth(*year, *month)) return std::nullopt;
    return Date{*year, *month, *day};
}

std::string dateText(Date d) {
    char buffer[32];
    // The widths pad with zeros, so 5 March 2024 gives "05.03.2024".
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", d.day, d.month, d.year);
    return buffer;
}

}  // namespace zorbu::scores
