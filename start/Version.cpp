// The version number as the start window shows it.
#include "start/Version.h"

#include <charconv>

#include "start/ProgramVersion.h"

namespace zorbu::start {

namespace {

// Reads one decimal number at the front of `text` and removes it; false when there is none.
bool readNumber(std::string_view& text, unsigned& value) {
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || rest == text.data()) return false;
    text.remove_prefix(static_cast<std::size_t>(rest - text.data()));
    return true;
}

}  // namespace

std::string Version(std::string_view version) {
    unsigned major = 0;
    unsigned minor = 0;
    if (!readNumber(version, major)) return {};
    if (version.empty() || version.front() != '.') return {};
    version.remove_prefix(1);
    if (!readNumber(version, minor)) return {};
    if (!version.empty() && version.front() != '.') return {};
    return std::to_string(major) + "." + std::to_string(minor);
}

std::string versionLabel(std::string_view version) {
    const std::string v = Version(version);
    return v.empty() ? std::string() : "Version " + v;
}

std::string_view programVersion() {
    return kProgramVersion;
}

}  // namespace zorbu::start
