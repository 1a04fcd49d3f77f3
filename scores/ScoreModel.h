// The top five as the twenty texts the score list shows.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace zorbu::scores {

// The five rows of the top five, row 1 the best, as the twenty texts the score list shows:
// `N1`..`N5` name, `D1`..`D5` date, `P1`..`P5` points, `S1`..`S5` difficulty text.
// Texts are held exactly as read or entered (UTF-8); nothing re-formats them.
class ScoreModel {
public:
    static constexpr int kRows = 5;
    // The four columns in the order of the keys' letters.
    static constexpr std::array<char, 4> kLetters{'N', 'D', 'P', 'S'};

    // The design texts, which equal the file's defaults.
    static const std::string kName;        // 25 full stops
    static const std::string kDate;        // "31.12.9999"
    static const std::string kPoints;      // "00000"
    static const std::string kDifficulty;  // "niedrig"

    ScoreModel();

    // Looks a text up by its composed key, letter plus row, ignoring case ("P3", "s2").
    // A key that names no text throws std::out_of_range.
    const std::string& text(std::string_view key) const;
    const std::string& text(char letter, int row) const;
    void setText(std::string_view key, std::string value);
    void setText(char letter, int row, std::string value);

    // Called after every change with the key's letter (upper case), row and new text;
    // the score list window uses it to update its labels.
    using Changed = std::function<void(char letter, int row, const std::string& text)>;
    void onChange(Changed callback) { changed_ = std::move(callback); }

private:
    static std::size_t slot(char letter, int row);  // throws std::out_of_range

    std::array<std::string, 4 * kRows> texts_;
    Changed changed_;
};

}  // namespace zorbu::scores
