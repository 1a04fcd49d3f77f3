// An INI text file held as its lines, edited in place.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorbu::scores {

// A small INI text file held as its lines, so that writing it back keeps everything we
// do not touch: other sections, unknown keys, comments, order and line endings.
//
// Reading: section names and keys are matched ignoring ASCII case, blanks around a key
// are ignored, a value is everything after the first "=" exactly as it stands (trailing
// blanks included; only the CR of a CRLF line ending goes). When a key or section occurs
// twice, the first one counts. Bytes are kept as they are; the file is meant to be UTF-8.
//
// Writing: an existing key is replaced in place, a new key is appended at the end of its
// section in the order written, a missing section is appended at the end of the file.
// Lines are written as "key=value" with no blanks around "=" and end in the line ending
// the file already uses (that of its first line break; "\n" for a file without one), so a
// CRLF file stays CRLF throughout.
class IniFile {
public:
    // At most this many bytes of a file are looked at; a longer file is cut at the last
    // line break before the limit. Our own file is under 2 KiB.
    static constexpr std::size_t kMaxBytes = 1024 * 1024;

    IniFile() = default;

    // Parses `bytes` (cut to kMaxBytes as above).
    static IniFile fromBytes(std::string_view bytes);

    // The file's text as it would be written.
    std::string toBytes() const;

    // The raw value of `key` in `section`, or nothing when either is missing.
    std::optional<std::string> text(std::string_view section, std::string_view key) const;
    // Integer reading: optional sign and decimal digits that fit an int; anything else
    // (missing, empty, letters, blanks, overflow) gives `fallback`.
    int integer(std::string_view section, std::string_view key, int fallback) const;
    // Boolean reading: an integer value other than 0 is true, 0 is false, anything that
    // does not read as an integer gives `fallback`.
    bool boolean(std::string_view section, std::string_view key, bool fallback) const;

    // Sets `key` to `value`. CR and LF in the value become blanks, so a value can never
    // break its line; everything else is written exactly as given.
    void setText(std::string_view section, std::string_view key, std::string_view value);
    void setInteger(std::string_view section, std::string_view key, int value);
    void setBoolean(std::string_view section, std::string_view key, bool value);  // "1"/"0"

    // True when fromBytes had to cut the input at kMaxBytes.
    bool truncated() const { return truncated_; }

private:
    struct Line {
        std::string text;  // without its line ending
        std::string eol;   // "\n", "\r\n" or "" for a last line without one
    };
    // Index range of a section's body: the lines after its header up to the next header.
    struct Span {
        std::size_t header;
        std::size_t end;
    };

    std::optional<Span> findSection(std::string_view section) const;
    std::optional<std::size_t> findKey(const Span& span, std::string_view key) const;

    std::string bom_;         // a UTF-8 byte order mark found at the start, written back
    std::string eol_ = "\n";  // the ending for lines we add
    std::vector<Line> lines_;
    bool truncated_ = false;
};

// Reads an integer the way the settings file and the score rows do: optional '+' or '-',
// then one or more decimal digits, nothing else, within the range of int.
std::optional<int> parseInt(std::string_view text);

}  // namespace zorbu::scores
