// Reading the settings section: defaults, repairs of bad values, and writing it back.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "scores/Eintragen.h"
#include "scores/IniFile.h"
#include "scores/ScoreFile.h"
#include "scores/ScoreModel.h"

namespace zorbu::scores {
namespace {

// Feeds settings text as raw bytes through IniFile::fromBytes and lesen, then checks what arrives
// in StoredSettings and ScoreModel. The helper readFrom starts each reading from fresh objects, so
// nothing carries over from one case to the next. The last test also goes the other way, through
// schreiben and toBytes, and compares the file byte for byte. Dates are judged against a fixed day
// instead of the clock, so the results do not change with time.
constexpr Date kToday{2024, 2, 3};

struct ReadBack {
    StoredSettings storedSettings;
    ScoreModel model;
};

// The day is a parameter so that a test can read the same bytes on a later day, as the last test
// does.
ReadBack readFrom(const std::string& bytes, Date today = kToday) {
    ReadBack g;
    lesen(IniFile::fromBytes(bytes), g.storedSettings, g.model, today);
    return g;
}

TEST(ReadSettings, NoFileGivesEveryDefault) {
    ReadBack g;
    g.model.setText("N3", "stale");  // whatever was shown before is replaced
    lesen(IniFile{}, g.storedSettings, g.model, kToday);
    EXPECT_TRUE(g.storedSettings.ton);
    EXPECT_EQ(g.storedSettings.stufe, 2);
    for (int i = 1; i <= 5; ++i) {
        // The empty name is 25 dots wide. Entered names are filled to the same width: "anna" is
        // followed by 21 dots in the last test.
        EXPECT_EQ(g.model.text('N', i), std::string(25, '.'));
        EXPECT_EQ(g.model.text('D', i), "31.12.9999");
        EXPECT_EQ(g.model.text('P', i), "00000");
        EXPECT_EQ(g.model.text('S', i), "niedrig");
    }
    Difficulty s = machstring(g.storedSettings.stufe);
    EXPECT_EQ(s.st, 3);
    EXPECT_EQ(s.stufenstring, " mittel ");
}

TEST(ReadSettings, DateCheck) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    // The text must be exactly ten characters, a real calendar day and not after today. "03.2.2024
    // " reaches ten characters only through its trailing blank and still falls back to the
    // default.
    const Case cases[] = {
        {"03.02.2024", "03.02.2024"},  // today passes
        {"02.02.2024", "02.02.2024"}, {"29.02.2020", "29.02.2020"}, {"01.01.0001", "01.01.0001"},
        {"04.02.2024", "31.12.9999"},  // tomorrow
        {"31.12.9999", "31.12.9999"},  // the default lies in the future and stays stable
        {"3.2.2024", "31.12.9999"},    // parses, but is not 10 characters
        {"03.2.2024 ", "31.12.9999"}, {"30.02.2020", "31.12.9999"}, {"29.02.2023", "31.12.9999"},
        {"00.01.2020", "31.12.9999"}, {"01.13.2020", "31.12.9999"}, {"01.01.0000", "31.12.9999"},
        {"2024-02-03", "31.12.9999"},  // other notations are not read
        {"02/03/2024", "31.12.9999"}, {"03.02.24", "31.12.9999"},   {"", "31.12.9999"},
        {"ab.cd.efgh", "31.12.9999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Only D2 is in the file, so the value checked can come from nowhere but this line or the
        // default.
        ReadBack g = readFrom(std::string("[Setup]\nD2=") + c.stored + "\n");
        EXPECT_EQ(g.model.text("D2"), c.shown);
    }
}

TEST(ReadSettings, DateCheckDoesNotDependOnTheLocale) {
    // Under a locale with another short-date form the stored dates still pass.
    const char* before = std::setlocale(LC_ALL, nullptr);
    // A copy is needed because setlocale may overwrite the text behind the pointer on its next
    // call.
    std::string saved = before ? before : "C";
    // setlocale returns null and changes nothing when the locale is not installed; the test then
    // runs under "C".
    if (!std::setlocale(LC_ALL, "en_US.UTF-8")) std::setlocale(LC_ALL, "C");
    ReadBack g = readFrom("[Setup]\nD1=01.02.2024\n");
    // The locale belongs to the whole process, so it is put back at once for the tests that
    // follow.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(g.model.text("D1"), "01.02.2024");
}

TEST(ReadSettings, PointsCheck) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    // A value passes with at most five characters that read as a number from 0 up, and it is then
    // kept letter for letter: "123" is not filled up to "00123". "000001" is worth only 1 but has
    // six characters, so it is replaced. "-0" passes because its value is not negative.
    const Case cases[] = {
        {"00212", "00212"}, {"123", "123"},  {"0", "0"},          {"99999", "99999"},
        {"+42", "+42"},     {"-5", "00000"}, {"100000", "00000"}, {"000001", "00000"},
        {"abc", "00000"},   {"", "00000"},   {"12a", "00000"},    {" 12", "00000"},
        {"-0", "-0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ReadBack g = readFrom(std::string("[Setup]\nP4=") + c.stored + "\n");
        EXPECT_EQ(g.model.text("P4"), c.shown);
    }
}

TEST(ReadSettings, SoundSwitchAndDifficulty) {
    struct Case {
        const char* lines;
        bool ton;
        int stufe;
        int st;
        const char* stufenstring;
    };
    // Only the text "0" switches the sound off; 2, -1, "abc", an empty value and a missing key all
    // leave it on. Stf keeps whatever number it holds, and only the unreadable "x" gives the
    // default 2. machstring turns 1 into 4 and 2 into 3, and the other numbers here into 2.
    const Case cases[] = {
        {"Ton=1\nStf=1\n", true, 1, 4, "niedrig"},  {"Ton=0\nStf=2\n", false, 2, 3, " mittel "},
        {"Ton=2\nStf=3\n", true, 3, 2, "  hoch  "}, {"Ton=abc\nStf=7\n", true, 7, 2, "  hoch  "},
        {"Ton=\nStf=0\n", true, 0, 2, "  hoch  "},  {"Ton=-1\nStf=-1\n", true, -1, 2, "  hoch  "},
        {"Stf=4\n", true, 4, 2, "  hoch  "},        {"Stf=x\n", true, 2, 3, " mittel "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        ReadBack g = readFrom(std::string("[Setup]\n") + c.lines);
        EXPECT_EQ(g.storedSettings.ton, c.ton);
        EXPECT_EQ(g.storedSettings.stufe, c.stufe);
        Difficulty s = machstring(g.storedSettings.stufe);
        EXPECT_EQ(s.st, c.st);
        EXPECT_EQ(s.stufenstring, c.stufenstring);
    }
}

TEST(ReadSettings, StartWindowShowsDifficultyAndSoundPicture) {
    // Both calls go into one list, so comparing it also checks their order and that no further
    // call was made.
    struct RecordingDisplay : StartDisplay {
        std::vector<std::string> log;
        void showDifficulty(std::string_view s) override {
            log.push_back("Label4 " + std::string(s));
        }
        void showSoundPicture(std::string_view b) override {
            log.push_back("Image3 " + std::string(b));
        }
    };
    RecordingDisplay soundOn;
    ReadBack g = readFrom("[Setup]\nTon=1\nStf=1\n");
    EXPECT_EQ(zeigen(g.storedSettings, soundOn).st, 4);
    // With the sound on there is no Image3 entry: zeigen sets the picture only when the sound is
    // off.
    EXPECT_EQ(soundOn.log, std::vector<std::string>{"Label4 niedrig"});

    RecordingDisplay soundOff;
    g = readFrom("[Setup]\nTon=0\nStf=5\n");
    EXPECT_EQ(zeigen(g.storedSettings, soundOff).st, 2);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(soundOff.log, (std::vector<std::string>{"Label4   hoch  ", "Image3 lgo"}));
}

TEST(ReadSettings, OddStufeIsWrittenBackUnchanged) {
    ReadBack g = readFrom("[Setup]\nStf=7\n");
    IniFile out;
    schreiben(out, g.storedSettings, g.model);
    // machstring treats 7 like 3, but the stored number is not clamped to 3 on its way through.
    EXPECT_EQ(out.text("Setup", "Stf"), "7");
}

TEST(ReadSettings, NamesAndDifficultyTextsAreTakenAsTheyStand) {
    // A key that is present but empty counts as set for names and difficulty texts: N2 becomes ""
    // and not the 25 dots. Dates and points differ, where an empty value gives the default.
    ReadBack g = readFrom("[Setup]\nN1=J\xC3\xBCrgen\nS1=hoch  \nN2=\nS2=\n");
    EXPECT_EQ(g.model.text("N1"), "J\xC3\xBCrgen");
    EXPECT_EQ(g.model.text("S1"), "hoch  ");
    EXPECT_EQ(g.model.text("N2"), "");
    EXPECT_EQ(g.model.text("S2"), "");
}

TEST(ReadSettings, GarbageGivesDefaults) {
    std::string garbage = "[Setup]\n";
    // Every byte value occurs once, among them NUL, line feed, "[" and "=".
    for (int i = 0; i < 256; ++i)
        garbage += static_cast<char>(i);
    // As an array the tail keeps its inner NUL byte. Appending it as a plain C string would stop
    // there, and subtracting 1 drops only the terminator.
    static constexpr char tail[] = "\nP1=\xFF\xFE\nD1=\x00\x01\n";
    garbage.append(tail, sizeof tail - 1);
    ReadBack g = readFrom(garbage);
    EXPECT_EQ(g.storedSettings.stufe, 2);
    EXPECT_EQ(g.model.text("P1"), "00000");
    EXPECT_EQ(g.model.text("D1"), "31.12.9999");
}

// A whole run: no file, two games entered on two days, the file written at the end.
TEST(ReadSettings, SampleFileAfterTwoEnteredResults) {
    StoredSettings e;
    ScoreModel model;
    lesen(IniFile{}, e, model, Date{2024, 2, 1});
    // 255 is no row number, so the 1 checked below must have been set by eintragen.
    std::uint8_t mit = 255;

    eintragen(model, 87, "anna", machstring(e.stufe).stufenstring, mit, Date{2024, 2, 1});
    EXPECT_EQ(mit, 1);
    // The change reaches Stf and the next result only; the row already entered keeps "mittel ".
    e.stufe = 3;
    // 212 beats 87, so it takes row 1 and moves the earlier result to row 2.
    eintragen(model, 212, "anna", machstring(e.stufe).stufenstring, mit, Date{2024, 2, 3});
    EXPECT_EQ(mit, 1);

    IniFile file;
    schreiben(file, e, model);
    const std::string anna = "anna" + std::string(21, '.');
    const std::string blank = std::string(25, '.');
    std::string expected = "[Setup]\nTon=1\nStf=3\n";
    // The leading blanks of "  hoch  " are gone in the file while the trailing ones stay.
    expected += "N1=" + anna + "\nD1=03.02.2024\nP1=00212\nS1=hoch  \n";
    expected += "N2=" + anna + "\nD2=01.02.2024\nP2=00087\nS2=mittel \n";
    for (int i = 3; i <= 5; ++i) {
        std::string n = std::to_string(i);
        expected += "N" + n + "=" + blank + "\nD" + n + "=31.12.9999\nP" + n + "=00000\nS" + n +
                    "=niedrig\n";
    }
    EXPECT_EQ(file.toBytes(), expected);

    // Read back on a later day, the file gives the same rows and writes the same bytes.
    ReadBack again = readFrom(expected, Date{2024, 3, 1});
    // This time the rows are written into a file that already has every key, so a key added twice
    // or moved would show up in the bytes.
    IniFile rewritten = IniFile::fromBytes(expected);
    schreiben(rewritten, again.storedSettings, again.model);
    EXPECT_EQ(rewritten.toBytes(), expected);
}

}  // namespace
}  // namespace zorbu::scores
