/*
 * Checks how XmlRecord turns structs with a VisitFields method into XML text and reads them back.
 * Written text is compared literally, down to indentation. Read fills an object the caller already
 * has and overwrites just the fields it can use, so the starting values matter when telling a
 * value that was read from one that was left alone. It returns false when the text is no usable
 * record of the expected type, while a single bad value costs a warning and that field.
 */
#include <gtest/gtest.h>

#include "engine/assets/XmlRecord.h"
#include "engine/core/Log.h"
#include "tests/engine/assets/SampleRecord.h"

namespace {

using engine::Log;
using engine::XmlRecord;

// Exact output for an untouched record. The declaration says utf-16 although the text is held in
// plain chars, and Read is given the same header below, so the declared encoding cannot be taken
// literally. Empty lists collapse to one tag, and no newline follows the closing tag.
const char* const kFreshRecord =
    "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
    "<Data xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
    "  <version>0.0.0</version>\n"
    "  <coins>0</coins>\n"
    "  <firstConnection>false</firstConnection>\n"
    "  <vibrations>true</vibrations>\n"
    "  <sounds>true</sounds>\n"
    "  <level>0</level>\n"
    "  <lastOpenChest>0</lastOpenChest>\n"
    "  <endLevelDistanceSkill>1</endLevelDistanceSkill>\n"
    "  <maxMultiplierReached>-1</maxMultiplierReached>\n"
    "  <keyCount>0</keyCount>\n"
    "  <keyRecovered>false</keyRecovered>\n"
    "  <m_ChestRoomCuttingObjectSkinIndex>0</m_ChestRoomCuttingObjectSkinIndex>\n"
    "  <CurrentSkinCharacterID>0</CurrentSkinCharacterID>\n"
    "  <CurrentSkinCuttingObjectID>0</CurrentSkinCuttingObjectID>\n"
    "  <CharacterSkinsUnlocked />\n"
    "  <CuttingObjectSkinsUnlocked />\n"
    "  <IsShopFirstAccess>true</IsShopFirstAccess>\n"
    "</Data>";

// Fails on a changed default, a reordered field or a different space or line break.
TEST(XmlRecord, FreshRecordIsWrittenByteForByte) { EXPECT_EQ(XmlRecord::Write(sample::Data{}), kFreshRecord); }

TEST(XmlRecord, ListsWriteOneBooleanPerEntryAndReadBack) {
    sample::Data d;
    // Contains the characters that must be escaped in element text: <, > and &.
    d.version = "1.2 <beta> & co";
    d.coins = 1250;
    d.CharacterSkinsUnlocked = {true, false, false, false, false, false};
    d.CuttingObjectSkinsUnlocked = {true, true};
    const std::string xml = XmlRecord::Write(d);
    EXPECT_NE(xml.find("  <version>1.2 &lt;beta&gt; &amp; co</version>\n"), std::string::npos) << xml;
    EXPECT_NE(xml.find("  <CharacterSkinsUnlocked>\n"
                       "    <boolean>true</boolean>\n"
                       "    <boolean>false</boolean>\n"),
              std::string::npos)
        << xml;

    sample::Data back;
    ASSERT_TRUE(XmlRecord::Read(xml, back));
    EXPECT_EQ(back.version, d.version);
    EXPECT_EQ(back.coins, 1250);
    EXPECT_EQ(back.CharacterSkinsUnlocked, d.CharacterSkinsUnlocked);
    EXPECT_EQ(back.CuttingObjectSkinsUnlocked, d.CuttingObjectSkinsUnlocked);
    // Writing the record again and comparing the whole text also covers the fields not compared
    // one by one above.
    EXPECT_EQ(XmlRecord::Write(back), xml);
}

// The input mixes good values with an unknown element that has children, a word where a number
// belongs, spaces around a number and a foreign entry in a list. Read still succeeds. The list has
// three child elements and yields two values, because <other> is skipped without leaving a gap.
TEST(XmlRecord, ReadingIsTolerant) {
    Log::Capture capture;
    sample::Data d;
    // A starting value unlike both the default and the input, so 12 can only come from the text.
    d.coins = 7;
    const char* xml =
        "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
        "<Data xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "  <coins>12</coins>\n"
        "  <fromAnotherBuild><deep>1</deep></fromAnotherBuild>\n"
        "  <keyCount>lots</keyCount>\n"
        "  <level> 4 </level>\n"
        "  "
        "<CharacterSkinsUnlocked><boolean>true</boolean><other>x</other><boolean>false</boolean></"
        "CharacterSkinsUnlocked>\n"
        "</Data>";
    ASSERT_TRUE(XmlRecord::Read(xml, d));
    EXPECT_EQ(d.coins, 12);
    EXPECT_EQ(d.level, 4);
    EXPECT_EQ(d.keyCount, 0);                                              // bad value keeps its default ...
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "keyCount"));  // ... with a warning
    EXPECT_TRUE(d.IsShopFirstAccess);                                      // missing element keeps its default
    EXPECT_EQ(d.maxMultiplierReached, -1);
    EXPECT_EQ(d.CharacterSkinsUnlocked, (std::vector<bool>{true, false}));
}

// Covers empty text, text that is not XML, another root element, an unclosed root and two nil
// records. The last one uses the prefix i and the value 1, so nil has to be recognised by its
// namespace and not by the usual xsi prefix.
TEST(XmlRecord, NotARecordReadsAsNothing) {
    Log::Capture capture;
    for (const char* text :
         {"", "not xml at all", "<Other><coins>3</coins></Other>", "<Data><coins>3</coins>",
          // a null record, as the writer of the record's format puts it
          "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<Data xmlns:xsi=\"http://www.w3.org/2001/"
          "XMLSchema-instance\" xsi:nil=\"true\" />",
          "<Data xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:nil=\"1\"><coins>3</coins></Data>"}) {
        sample::Data d;
        EXPECT_FALSE(XmlRecord::Read(text, d)) << text;
        // Several of the texts contain a coins value of 3; a refused text must not leave it in the
        // record.
        EXPECT_EQ(d.coins, 0) << text;
    }
}

// Counterpart to the nil cases above: the first attribute says false, and the second has the right
// local name but a prefix bound to another namespace. Both records are read normally.
TEST(XmlRecord, ANilAttributeOutsideTheSchemaInstanceOrFalseIsARecord) {
    Log::Capture capture;
    for (const char* text :
         {"<Data xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:nil=\"false\"><coins>3</coins></Data>",
          "<Data xmlns:my=\"urn:other\" my:nil=\"true\"><coins>3</coins></Data>"}) {
        sample::Data d;
        EXPECT_TRUE(XmlRecord::Read(text, d)) << text;
        EXPECT_EQ(d.coins, 3) << text;
    }
}

// The document type declares one entity that points to a file and one with literal text. The
// record is still read, but neither text may turn up in a field, and coins, whose content is just
// an entity, stays at 0. sounds defaults to true, so the false shows that reading went on after
// the entities.
TEST(XmlRecord, DoctypeEntitiesAreNeverExpanded) {
    Log::Capture capture;
    const char* xml =
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE Data [<!ENTITY secret SYSTEM \"file:///etc/passwd\"> <!ENTITY big \"AAAAAAAAAAAAAAAA\">]>\n"
        "<Data><version>&secret;&big;</version><coins>&big;</coins><sounds>false</sounds></Data>";
    sample::Data d;
    ASSERT_TRUE(XmlRecord::Read(xml, d));
    EXPECT_EQ(d.version.find("root:"), std::string::npos);
    EXPECT_EQ(d.version.find("AAAA"), std::string::npos);
    EXPECT_EQ(d.coins, 0);
    EXPECT_FALSE(d.sounds);
}

}  // namespace

namespace {

enum class Mode { Easy, Hard };
// The unnamed parameter just selects the overload for Mode. The table is static because the
// returned span refers to it after the function has returned.
std::span<const engine::EnumName> EnumNames(Mode) {
    static constexpr engine::EnumName names[] = {{"Easy", Mode::Easy}, {"Hard", Mode::Hard}};
    return names;
}

// Element type of a list of structs. In the XML the list's items take the struct's name, <Entry>,
// where plain values use <int> or <string>.
struct Entry {
    std::string id;
    int score = 0;
    void VisitFields(engine::FieldVisitor& v) {
        v("id", id);
        v("score", score);
    }
};

// Holds one field for each of several value forms, with defaults that the expected text below
// spells out.
struct Settings {
    float volume = 0.1f;
    float huge = 1e20f;
    double ratio = -0.5;
    Mode mode = Mode::Hard;
    engine::Vector3 spawn{1, -2, 0.25f};
    std::vector<int> codes{7, -1};
    // The empty string has to be written as an element of its own and read back, or the list would
    // shrink to one entry.
    std::vector<std::string> names{"a", ""};
    std::vector<Entry> entries{{"x", 3}};
    void VisitFields(engine::FieldVisitor& v) {
        v("volume", volume);
        v("huge", huge);
        v("ratio", ratio);
        v("mode", mode);
        v("spawn", spawn);
        v("codes", codes);
        v("names", names);
        v("entries", entries);
    }
};

TEST(XmlRecord, ValueFormsOfOtherFieldKinds) {
    const std::string xml = XmlRecord::Write(Settings{});
    const char* expected =
        "<Settings xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
        "  <volume>0.1</volume>\n"
        "  <huge>1E+20</huge>\n"
        "  <ratio>-0.5</ratio>\n"
        "  <mode>Hard</mode>\n"
        "  <spawn>\n"
        "    <x>1</x>\n"
        "    <y>-2</y>\n"
        "    <z>0.25</z>\n"
        "  </spawn>\n"
        "  <codes>\n"
        "    <int>7</int>\n"
        "    <int>-1</int>\n"
        "  </codes>\n"
        "  <names>\n"
        "    <string>a</string>\n"
        "    <string />\n"
        "  </names>\n"
        "  <entries>\n"
        "    <Entry>\n"
        "      <id>x</id>\n"
        "      <score>3</score>\n"
        "    </Entry>\n"
        "  </entries>\n"
        "</Settings>";
    // Searched for and not compared as a whole, since the XML declaration comes before this text.
    EXPECT_NE(xml.find(expected), std::string::npos) << xml;

    Settings back;
    // A default Settings already holds the expected values. Without emptying the lists and
    // changing mode and volume first, a Read that skipped them would pass unnoticed.
    back.codes.clear();
    back.names.clear();
    back.entries.clear();
    back.mode = Mode::Easy;
    back.volume = 1;
    ASSERT_TRUE(XmlRecord::Read(xml, back));
    EXPECT_EQ(back.volume, 0.1f);
    EXPECT_EQ(back.huge, 1e20f);
    EXPECT_EQ(back.mode, Mode::Hard);
    EXPECT_EQ(back.codes, (std::vector<int>{7, -1}));
    EXPECT_EQ(back.names, (std::vector<std::string>{"a", ""}));
    ASSERT_EQ(back.entries.size(), 1u);
    EXPECT_EQ(back.entries[0].score, 3);
    EXPECT_EQ(XmlRecord::Write(back), xml);
}

}  // namespace
