// The version number as the start window shows it: major.minor from the program's version.
#pragma once

#include <string>
#include <string_view>

namespace zorbu::start {

// Major and minor number of a version text such as "2.0.0", joined by a point ("2.0");
// empty when the text does not begin with two numbers separated by a point.
std::string Version(std::string_view version);

// The start window's version label: "Version " and the program's major.minor, or empty
// when there is no version to show.
std::string versionLabel(std::string_view version);

// This program's own version number, as CMake gave it ("2.0.0").
std::string_view programVersion();

}  // namespace zorbu::start
