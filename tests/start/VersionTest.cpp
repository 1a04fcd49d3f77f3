// The version label of the start window.
#include <gtest/gtest.h>

#include "start/Version.h"

namespace zorbu::start {
namespace {

TEST(Version, MajorAndMinorOfTheVersionNumber) {
    struct Case {
        const char* version;
        const char* expected;
    };
    const Case cases[] = {
        {"2.0.0", "2.0"}, {"2.0", "2.0"}, {"10.3.1.4", "10.3"}, {"", ""},   {"2", ""},
        {"2.", ""},       {"x.1", ""},    {"2.0beta", ""},      {".1", ""}, {"2.0.0", "2.0"},
    };
    for (const Case& f : cases)
        EXPECT_EQ(Version(f.version), f.expected) << '"' << f.version << '"';
}

TEST(Version, LabelIsEmptyWithoutAVersion) {
    EXPECT_EQ(versionLabel("2.0.0"), "Version 2.0");
    EXPECT_EQ(versionLabel(""), "");
    EXPECT_EQ(versionLabel("unbekannt"), "");
    // A new program version changes this line and Label6's text in FixedTexts.
    EXPECT_EQ(programVersion(), "2.0.0");
}

}  // namespace
}  // namespace zorbu::start
