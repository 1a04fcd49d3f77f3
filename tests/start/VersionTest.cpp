#include <gtest/gtest.h>

#include "start/Version.h"

namespace zorbu::start {
namespace {

TEST(Version, MajorAndMinorOfTheVersionNumber) {
    struct Fall {
        const char* version;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"2.0.0", "2.0"}, {"2.0", "2.0"}, {"10.3.1.4", "10.3"}, {"", ""},   {"2", ""},
        {"2.", ""},       {"x.1", ""},    {"2.0beta", ""},      {".1", ""}, {"2.0.0", "2.0"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Version(f.version), f.erwartet) << '"' << f.version << '"';
}

TEST(Version, LabelIsEmptyWithoutAVersion) {
    EXPECT_EQ(versionsLabel("2.0.0"), "Version 2.0");
    EXPECT_EQ(versionsLabel(""), "");
    EXPECT_EQ(versionsLabel("unbekannt"), "");
    EXPECT_EQ(programmversion(), "2.0.0");
}

}  // namespace
}  // namespace zorbu::start
