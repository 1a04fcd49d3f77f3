// Calendar dates of the score rows: today, parsing and the dd.mm.yyyy text.
#include "scores/Datum.h"

#include <cstdio>
#include <ctime>

namespace zorbu::scores {

namespace {

// The 400 rule overrides the century rule: 2100 is a common year, 2400 a leap year.
bool schaltjahr(int jahr) {
    return (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
}

// Reads tage[monat - 1], so `monat` has to lie in 1..12; datumLesen makes sure of it first.
int tageImMonat(int jahr, int monat) {
    static constexpr int tage[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return monat == 2 && schaltjahr(jahr) ? 29 : tage[monat - 1];
}

// Reads 1..maxDigits decimal digits at `pos`, moving `pos` past them.
std::optional<int> ziffern(std::string_view text, std::size_t& pos, std::size_t maxDigits) {
    std::size_t start = pos;
    int wert = 0;
    while (pos < text.size() && pos - start < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        wert = wert * 10 + (text[pos] - '0');
        ++pos;
    }
    // No digit at all is a failure, which keeps an empty field apart from a written 0.
    if (pos == start) return std::nullopt;
    return wert;
}

}  // namespace

Datum heuteLokal() {
    std::time_t jetzt = std::time(nullptr);
    std::tm lokal{};
    localtime_r(&jetzt, &lokal);
    // The C library gives years since 1900 and months from 0; both are shifted to calendar
    // numbers.
    return Datum{lokal.tm_year + 1900, lokal.tm_mon + 1, lokal.tm_mday};
}

std::optional<Datum> datumLesen(std::string_view text) {
    std::size_t pos = 0;
    auto tag = ziffern(text, pos, 2);
    // Short-circuiting protects text[pos++]: it runs only while pos is inside the text, and then
    // leaves pos behind the full stop.
    if (!tag || pos >= text.size() || text[pos++] != '.') return std::nullopt;
    auto monat = ziffern(text, pos, 2);
    if (!monat || pos >= text.size() || text[pos++] != '.') return std::nullopt;
    auto jahr = ziffern(text, pos, 4);
    if (!jahr || pos != text.size()) return std::nullopt;
    if (*jahr < 1 || *monat < 1 || *monat > 12) return std::nullopt;
    // Must follow the month check, since tageImMonat does not test its index.
    if (*tag < 1 || *tag > tageImMonat(*jahr, *monat)) return std::nullopt;
    return Datum{*jahr, *monat, *tag};
}

std::string datumText(Datum d) {
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%02d.%02d.%04d", d.tag, d.monat, d.jahr);
    return puffer;
}

}  // namespace zorbu::scores
