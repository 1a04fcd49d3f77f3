// The INI file: reading, editing in place and writing back unchanged parts.
#include "scores/IniFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zorbu::scores {
namespace {

// Checks that INI text can be read from bytes, changed key by key and turned back into bytes with
// the untouched lines left as they were. Each test builds its own IniFile, empty or from a
// literal, applies the typed setters and compares toBytes or the values read back. Sections and
// keys match without regard to case, and the first match counts for reading and writing alike.
// Reading a text gives an optional, so a missing key differs from an empty value, while integer
// and boolean take a fallback for both.
TEST(IniFile, ReplacesInPlaceAndKeepsEverythingElse) {
    const std::string before =
        "; written by hand\r\n"
        "[Other]\r\n"
        "Ton=7\r\n"
        "\r\n"
        "[setup]\r\n"
        "Extra = keep me \r\n"
        "stf=1\r\n"
        "\r\n"
        "[Last]\r\n"
        "x=y";
    IniFile ini = IniFile::fromBytes(before);
    // "Setup" and "Stf" find "[setup]" and "stf=1". The header keeps its spelling, but the key's
    // line is written anew with the spelling given here.
    ini.setInteger("Setup", "Stf", 3);
    // A key the section lacks goes after its last line with content, so the blank line before
    // [Last] still separates the two sections.
    ini.setText("Setup", "N1", "anna");
    ini.setText("Setup", "D1", "03.02.2024");

    EXPECT_EQ(ini.toBytes(),
              "; written by hand\r\n"
              "[Other]\r\n"
              "Ton=7\r\n"
              "\r\n"
              "[setup]\r\n"
              "Extra = keep me \r\n"
              "Stf=3\r\n"
              "N1=anna\r\n"
              "D1=03.02.2024\r\n"
              "\r\n"
              "[Last]\r\n"
              "x=y");
    EXPECT_EQ(ini.text("Other", "Ton"), "7");
    // Blanks around the key are dropped for the comparison, but the value is all that follows the
    // first equals sign, blanks included.
    EXPECT_EQ(ini.text("SETUP", "extra"), " keep me ");
}

TEST(IniFile, NewFileAndMissingSectionAreAppended) {
    IniFile empty;
    empty.setBoolean("Setup", "Ton", true);
    empty.setInteger("Setup", "Stf", -1);
    empty.setText("Setup", "S1", "hoch  ");
    EXPECT_EQ(empty.toBytes(), "[Setup]\nTon=1\nStf=-1\nS1=hoch  \n");

    IniFile foreign = IniFile::fromBytes("[A]\nk=v");  // no line break at the end
    // The unended line k=v must first get a line break, or the new header would be glued to its
    // value.
    foreign.setBoolean("Setup", "Ton", false);
    EXPECT_EQ(foreign.toBytes(), "[A]\nk=v\n[Setup]\nTon=0\n");
}

TEST(IniFile, AddedLinesUseTheFilesLineEnding) {
    struct Case {
        const char* name;
        std::string before;
        std::string after;  // after Stf=3 and N1=a are written to [Setup]
    };
    // Added lines take the file's first kind of line break, or LF if there is none. A last line
    // without a break gets one as soon as another line follows it.
    const Case cases[] = {
        {"new file", "", "[Setup]\nStf=3\nN1=a\n"},
        {"LF", "[Setup]\nStf=1\n", "[Setup]\nStf=3\nN1=a\n"},
        {"CRLF", "[Setup]\r\nStf=1\r\n", "[Setup]\r\nStf=3\r\nN1=a\r\n"},
        {"CRLF, last line unended", "[Setup]\r\nStf=1", "[Setup]\r\nStf=3\r\nN1=a\r\n"},
        {"CRLF, section missing", "[A]\r\nk=v", "[A]\r\nk=v\r\n[Setup]\r\nStf=3\r\nN1=a\r\n"},
        {"single unended line", "[Setup]", "[Setup]\nStf=3\nN1=a\n"},
        // A mixed file: the first line break decides, lines we only replace keep theirs.
        {"mixed", "[Setup]\r\nStf=1\n", "[Setup]\r\nStf=3\nN1=a\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini = IniFile::fromBytes(c.before);
        ini.setInteger("Setup", "Stf", 3);
        ini.setText("Setup", "N1", "a");
        EXPECT_EQ(ini.toBytes(), c.after);
    }
}

TEST(IniFile, FirstOfDuplicateSectionsAndKeysCounts) {
    IniFile ini = IniFile::fromBytes("[Setup]\nStf=1\nStf=2\n[Setup]\nStf=3\nTon=0\n");
    EXPECT_EQ(ini.integer("Setup", "Stf", 0), 1);
    EXPECT_FALSE(ini.text("Setup", "Ton").has_value());  // only in the second section
    // The write has to hit the same line that reading returns, the first Stf in the first section.
    // Changing a later one would leave integer() at 1.
    ini.setInteger("Setup", "Stf", 9);
    EXPECT_EQ(ini.toBytes(), "[Setup]\nStf=9\nStf=2\n[Setup]\nStf=3\nTon=0\n");
}

TEST(IniFile, ValuesAreKeptExactly) {
    // Only the first equals sign splits a line, so N1 keeps its "=x". P1= holds an empty value,
    // while D1 without an equals sign holds none. The byte order mark must not hide the section
    // header behind it.
    IniFile ini = IniFile::fromBytes(
        "\xEF\xBB\xBF[Setup]\nS1=hoch  \nN1=J\xC3\xBCrgen=x\nP1=\nD1\n  N2  =a\n");
    EXPECT_EQ(ini.text("Setup", "S1"), "hoch  ");
    EXPECT_EQ(ini.text("Setup", "N1"), "J\xC3\xBCrgen=x");
    EXPECT_EQ(ini.text("Setup", "P1"), "");
    EXPECT_FALSE(ini.text("Setup", "D1").has_value());
    EXPECT_EQ(ini.text("Setup", "N2"), "a");
    EXPECT_FALSE(ini.text("Nowhere", "S1").has_value());
    // The byte order mark survives a write.
    EXPECT_EQ(ini.toBytes().substr(0, 3), "\xEF\xBB\xBF");
}

TEST(IniFile, ValueCannotBreakItsLine) {
    IniFile ini;
    // Each CR and each LF in a value becomes one blank, so "\r\n" leaves two. Otherwise the text
    // after the break would be read back as a key or a section of its own.
    ini.setText("Setup", "N1", "evil\nStf=99\r\n[X]");
    EXPECT_EQ(ini.toBytes(), "[Setup]\nN1=evil Stf=99  [X]\n");
    EXPECT_FALSE(ini.text("Setup", "Stf").has_value());
}

TEST(IniFile, IntegerAndBooleanReading) {
    struct Case {
        std::optional<std::string> stored;
        int integer;   // with fallback 2
        bool boolean;  // with fallback true
    };
    // The whole text must be a decimal number, with an optional sign, that fits an int; anything
    // else gives the fallback. A boolean is false only for the number 0, so "2" and "-1" are true
    // and "abc" takes the fallback.
    const Case cases[] = {
        {std::nullopt, 2, true},
        {"0", 0, false},
        {"1", 1, true},
        {"2", 2, true},
        {"-1", -1, true},
        {"+7", 7, true},
        {"", 2, true},
        {"abc", 2, true},
        {" 1", 2, true},
        {"1 ", 2, true},
        {"0x10", 2, true},
        {"-", 2, true},
        {"2147483647", 2147483647, true},
        {"-2147483648", -2147483647 - 1, true},
        {"2147483648", 2, true},
        {"99999999999999999999", 2, true},
    };
    for (const Case& c : cases) {
        IniFile ini;
        // The missing key is left unset, which keeps it apart from the case that stores an empty
        // text.
        if (c.stored) ini.setText("Setup", "K", *c.stored);
        SCOPED_TRACE(c.stored.value_or("<missing>"));
        EXPECT_EQ(ini.integer("Setup", "K", 2), c.integer);
        EXPECT_EQ(ini.boolean("Setup", "K", true), c.boolean);
    }
}

TEST(IniFile, InputIsCutAtTheLimit) {
    std::string big = "[Setup]\nStf=3\n";
    // 14 bytes come before the junk line, which alone is longer than the limit, so the cut falls
    // inside it and Ton lies beyond. A value cut short must not pass for a whole one.
    big += "junk=" + std::string(IniFile::kMaxBytes, 'x') + "\nTon=0\n";
    IniFile ini = IniFile::fromBytes(big);
    EXPECT_TRUE(ini.truncated());
    EXPECT_EQ(ini.integer("Setup", "Stf", 0), 3);
    EXPECT_FALSE(ini.text("Setup", "junk").has_value());  // the cut line is dropped whole
    EXPECT_FALSE(ini.text("Setup", "Ton").has_value());
    EXPECT_LE(ini.toBytes().size(), IniFile::kMaxBytes);
}

}  // namespace
}  // namespace zorbu::scores
