// What the command line asks for, answered before any window system is touched.
#pragma once

#include <optional>
#include <string>

namespace zorbu::launch {

// What the command line asks for.
struct CommandLineResult {
    // The process ends at once with this status (0 for --help and --version, 1 for an
    // unknown option or argument); empty: the game starts.
    std::optional<int> exitCode;
    std::string out;  // for stdout
    std::string err;  // for stderr
};

// Reads the options without a display and without an application object: --help and
// --version (answered in the player's language), --language de|en (read again by the program
// run), and the options Qt itself reads (-display, -session, -geometry, -style, ...), which
// are accepted and left for Qt. Anything else is an error with the usage.
CommandLineResult readCommandLine(int argc, const char* const* argv);

// readCommandLine, with its texts printed; the exit status when the program is to end.
std::optional<int> handleCommandLine(int argc, const char* const* argv);

}  // namespace zorbu::launch
