// Reading, editing and writing INI text while keeping everything not touched.
#include "scores/IniFile.h"

#include <limits>

namespace zorbu::scores {

namespace {

// Splits INI bytes into lines that each keep their own ending, finds keys by scanning those lines,
// and joins them again unchanged except for what was set. fromBytes fills the byte order mark, the
// lines and the ending used for added lines; toBytes gives the same bytes back when the input was
// not cut and nothing was set. Reading and setting share findSection and findKey, which search
// afresh on each call, so no index has to be kept in step with the lines. integer and boolean read
// through text and parseInt, while setInteger and setBoolean end in setText.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Returns a view into the caller's characters, valid only as long as they are. A CR is not a blank
// here and stays.
std::string_view trimmed(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Changes ASCII letters alone, independent of the locale, so the bytes of a multi-byte UTF-8
// character are compared as they stand.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The name of a "[name]" header line, or nothing for any other line.
std::optional<std::string_view> headerName(std::string_view line) {
    line = trimmed(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    // The first "]" ends the name and the rest of the line is ignored: "[ a ] ; x" gives "a". "[]"
    // is a header with an empty name, and "[a" is no header at all.
    auto close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return trimmed(line.substr(1, close - 1));
}

}  // namespace

std::optional<int> parseInt(std::string_view text) {
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos == text.size()) return std::nullopt;
    // Accumulate negatively so that the smallest int reads too.
    long long value = 0;
    for (; pos < text.size(); ++pos) {
        char c = text[pos];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 - (c - '0');
        // Testing after each digit keeps value within the range of int before the next
        // multiplication, so long long cannot overflow however many digits follow.
        if (value < std::numeric_limits<int>::min()) return std::nullopt;
    }
    // With a 32-bit int, "2147483648" passes the loop as -2147483648, so the upper limit needs its
    // own test after the sign is turned.
    if (!negative) {
        value = -value;
        if (value > std::numeric_limits<int>::max()) return std::nullopt;
    }
    return static_cast<int>(value);
}

IniFile IniFile::fromBytes(std::string_view bytes) {
    IniFile ini;
    if (bytes.size() > kMaxBytes) {
        bytes = bytes.substr(0, kMaxBytes);
        // The limit may fall inside a line. That partial line is dropped, so a shortened value is
        // never read as a whole one; without any line break nothing is left.
        auto lastBreak = bytes.rfind('\n');
        bytes = lastBreak == std::string_view::npos ? std::string_view{}
                                                    : bytes.substr(0, lastBreak + 1);
        ini.truncated_ = true;
    }
    if (bytes.substr(0, kBom.size()) == kBom) {
        ini.bom_ = kBom;
        bytes.remove_prefix(kBom.size());
    }
    // A final line break adds no empty line: "a\n" and "a" both give one line, the second with an
    // empty ending.
    while (!bytes.empty()) {
        auto lf = bytes.find('\n');
        Line line;
        if (lf == std::string_view::npos) {
            line.text = bytes;
            bytes = {};
        } else {
            std::string_view text = bytes.substr(0, lf);
            // Just one CR belongs to the ending, so "x\r\r\n" keeps a CR in its text and is still
            // written back byte for byte.
            const bool crlf = !text.empty() && text.back() == '\r';
            if (crlf) text.remove_suffix(1);
            line.eol = crlf ? "\r\n" : "\n";
            line.text = text;
            bytes.remove_prefix(lf + 1);
        }
        ini.lines_.push_back(std::move(line));
    }
    for (const Line& line : ini.lines_) {
        if (!line.eol.empty()) {
            ini.eol_ = line.eol;
            break;
        }
    }
    return ini;
}

std::string IniFile::toBytes() const {
    std::string out = bom_;
    for (const Line& line : lines_) {
        out += line.text;
        out += line.eol;
    }
    return out;
}

// The span holds indices into lines_, so it must not be used after a line is inserted. A second
// section of the same name ends the first one and is not reached.
std::optional<IniFile::Span> IniFile::findSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        auto name = headerName(lines_[i].text);
        if (!name || !sameName(*name, section)) continue;
        std::size_t end = i + 1;
        while (end < lines_.size() && !headerName(lines_[end].text))
            ++end;
        return Span{i, end};
    }
    return std::nullopt;
}

// Comment lines get no special treatment: "; a=1" has the key "; a" and so does not match "a".
std::optional<std::size_t> IniFile::findKey(const Span& span, std::string_view key) const {
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
        std::string_view text = lines_[i].text;
        auto eq = text.find('=');
        if (eq != std::string_view::npos && sameName(trimmed(text.substr(0, eq)), key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniFile::text(std::string_view section, std::string_view key) const {
    auto span = findSection(section);
    if (!span) return std::nullopt;
    auto index = findKey(*span, key);
    if (!index) return std::nullopt;
    const std::string& line = lines_[*index].text;
    // findKey returns only lines that contain "=", so find succeeds here. "a=b=c" gives "b=c".
    return line.substr(line.find('=') + 1);
}

int IniFile::integer(std::string_view section, std::string_view key, int fallback) const {
    auto value = text(section, key);
    if (!value) return fallback;
    return parseInt(*value).value_or(fallback);
}

bool IniFile::boolean(std::string_view section, std::string_view key, bool fallback) const {
    auto value = text(section, key);
    if (!value) return fallback;
    auto number = parseInt(*value);
    return number ? *number != 0 : fallback;
}

void IniFile::setText(std::string_view section, std::string_view key, std::string_view value) {
    std::string line;
    line.reserve(key.size() + 1 + value.size());
    line += key;
    line += '=';
    for (char c : value)
        line += c == '\r' || c == '\n' ? ' ' : c;

    // Makes sure the line before a newly inserted one ends in a line break.
    auto breakBefore = [this](std::size_t index) {
        // Without this, adding "b=2" after a last line "a=1" that has no ending would write
        // "a=1b=2".
        if (index > 0 && lines_[index - 1].eol.empty()) lines_[index - 1].eol = eol_;
    };

    auto span = findSection(section);
    if (!span) {
        breakBefore(lines_.size());
        lines_.push_back(Line{std::string("[").append(section).append("]"), eol_});
        lines_.push_back(Line{std::move(line), eol_});
        return;
    }
    if (auto index = findKey(*span, key)) {
        // Only the text changes; the line keeps the ending it was read with.
        lines_[*index].text = std::move(line);
        return;
    }
    // Append after the section's last non-blank line, so blank lines that separate it
    // from the next section stay between them.
    std::size_t at = span->end;
    // Stopping just below the header keeps the new key inside its section. With the header at 0,
    // "a=1" at 1, a blank line at 2 and the next header at 3, at goes from 3 to 2.
    while (at > span->header + 1 && trimmed(lines_[at - 1].text).empty())
        --at;
    breakBefore(at);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(line), eol_});
}

void IniFile::setInteger(std::string_view section, std::string_view key, int value) {
    setText(section, key, std::to_string(value));
}

void IniFile::setBoolean(std::string_view section, std::string_view key, bool value) {
    setText(section, key, value ? "1" : "0");
}

}  // namespace zorbu::scores
