// Lookups in the resource catalogue by name, ignoring case.
#include "assets/catalogue/Catalogue.h"

#include <algorithm>

namespace zorbu::assets {

namespace {

char lower(char c) {
    // Letters outside A to Z pass unchanged, so the result does not depend on the locale, and an
    // umlaut must match byte for byte.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

template <typename Table>
auto find(const Table& table, std::string_view name) -> decltype(&table[0]) {
    const auto it = std::find_if(table.begin(), table.end(),
                                 [&](const auto& e) { return equalsIgnoringCase(e.name, name); });
    // The pointer leads into a constexpr table that lives as long as the program, so a caller may
    // keep it and must not free it.
    return it == table.end() ? nullptr : &*it;
}

}  // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The size test has to come first: std::equal takes its length from a and would read past the
    // end of a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

// Each table is searched on its own, so "zorbu", which is both a cue and a bitmap, gives the entry
// of the table asked.
const CueInfo* findCue(std::string_view name) {
    return find(kCues, name);
}
const BitmapInfo* findBitmap(std::string_view name) {
    return find(kBitmaps, name);
}
const CursorInfo* findCursor(std::string_view name) {
    return find(kCursors, name);
}
const pictures::PictureInfo* findPicture(std::string_view name) {
    return find(pictures::kPictures, name);
}

}  // namespace zorbu::assets
