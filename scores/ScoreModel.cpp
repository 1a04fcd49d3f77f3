// The score rows' texts, their defaults and their lookup by key (N1, D1, ...).
#include "scores/ScoreModel.h"

#include <stdexcept>

namespace zorbu::scores {

// Keeps the twenty texts in one flat array, one column after another. Access by key or by letter
// and row goes through slot, so a bad letter or row throws before a text is read or replaced. The
// constructor fills in the defaults, and setText stores first and then reports the change.
const std::string ScoreModel::kName(25, '.');
const std::string ScoreModel::kDate = "31.12.9999";
const std::string ScoreModel::kPoints = "00000";
const std::string ScoreModel::kDifficulty = "niedrig";

ScoreModel::ScoreModel() {
    for (int row = 1; row <= kRows; ++row) {
        texts_[slot('N', row)] = kName;
        texts_[slot('D', row)] = kDate;
        texts_[slot('P', row)] = kPoints;
        texts_[slot('S', row)] = kDifficulty;
    }
}

std::size_t ScoreModel::slot(char letter, int row) {
    if (row < 1 || row > kRows) throw std::out_of_range("score row out of range");
    char gross = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    for (std::size_t column = 0; column < kLetters.size(); ++column) {
        // P3 is column 2, row 3, so its index is 2 * 5 + 2 = 12.
        if (kLetters[column] == gross) return column * kRows + static_cast<std::size_t>(row - 1);
    }
    throw std::out_of_range("no score column for this letter");
}

namespace {

// Splits "P3" into 'P' and 3; anything else throws.
std::pair<char, int> splitKey(std::string_view key) {
    // Checks only the shape: "P9" passes here and slot then rejects its row.
    if (key.size() != 2 || key[1] < '0' || key[1] > '9') {
        throw std::out_of_range("not a score key");
    }
    return {key[0], key[1] - '0'};
}

}  // namespace

const std::string& ScoreModel::text(std::string_view key) const {
    auto [letter, row] = splitKey(key);
    return text(letter, row);
}

const std::string& ScoreModel::text(char letter, int row) const {
    return texts_[slot(letter, row)];
}

void ScoreModel::setText(std::string_view key, std::string value) {
    auto [letter, row] = splitKey(key);
    setText(letter, row, std::move(value));
}

void ScoreModel::setText(char letter, int row, std::string value) {
    std::size_t index = slot(letter, row);
    texts_[index] = std::move(value);
    // Dividing the index by kRows gives the column back, so "s2" (index 16, column 3) is reported
    // as 'S'. An empty callback would throw when called, hence the test.
    if (changed_) changed_(kLetters[index / kRows], row, texts_[index]);
}

}  // namespace zorbu::scores
