/*
 * Checks the player's record as XML text, in both directions, and the search for the next locked
 * tool skin. Some tests go through Save::Load, which reads and writes PlayerPrefs under the SAVE
 * key; others hand text straight to the Serializer and need no stored value. Reading is lenient
 * about single elements but strict about the root: a bad value costs that value, a foreign root
 * costs the whole record. In both cases the text that could not be fully read is kept under
 * SAVE_damaged.
 */
#include <gtest/gtest.h>

#include "Scripts/Game/Frame/Data.h"
#include "Scripts/GameTemplate/SaveSystem/Save.h"
#include "Scripts/GameTemplate/Serializer.h"
#include "engine/core/Log.h"
#include "tests/Scripts/Game/PrefsForTest.h"

namespace {

using engine::PlayerPrefs;
using Hollowmere::GameTemplate::Serializer;
using Hollowmere::GameTemplate::SaveSystem::Save;

// What a first start stores: the version stamped, the two skin lists still empty.
const char* const kFreshRecord =
    "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
    "<Data xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
    "  <version>3.1.4</version>\n"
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

class DataRecordTest : public ::testing::Test {
protected:
    // Lives as long as one test and is built before its body, so it is in place by the time
    // PlayerPrefs is first used.
    gametest::PrefsForTest prefs;
};

// Loading with nothing stored creates a record and writes it at once. The comparison covers the
// whole text, so a new field, a changed default or a different element order in Data fails here
// and shows that the stored format has moved.
TEST_F(DataRecordTest, AFirstStartStoresTheFreshRecordByteForByte) {
    Save::Load<Data>(nullptr, Save::KEYNAME);
    // The key is spelled out and not taken from KEYNAME, so renaming the constant's value fails as
    // well: players' records are stored under this name.
    EXPECT_EQ(PlayerPrefs::GetString("SAVE"), kFreshRecord);
}

TEST_F(DataRecordTest, AFilledRecordWritesItsListsAndReadsBackTheSame) {
    Data d;
    // Holds the three characters that XML text must escape; written raw, they would be read back
    // as markup.
    d.version = "2.0 <rc> & more";
    d.coins = 1250;
    d.level = 41;
    d.maxMultiplierReached = 7;
    d.keyRecovered = true;
    d.CharacterSkinsUnlocked = {true, false, true};
    d.CuttingObjectSkinsUnlocked = {true};
    d.IsShopFirstAccess = false;
    const std::string xml = Serializer::Serialize(d);
    EXPECT_NE(xml.find("  <version>2.0 &lt;rc&gt; &amp; more</version>\n"), std::string::npos) << xml;
    // Each entry has its own boolean element, one level deeper than the list. The fragment runs on
    // to the closing root tag, which also fixes the order of the last three fields.
    EXPECT_NE(xml.find("  <CharacterSkinsUnlocked>\n"
                       "    <boolean>true</boolean>\n"
                       "    <boolean>false</boolean>\n"
                       "    <boolean>true</boolean>\n"
                       "  </CharacterSkinsUnlocked>\n"
                       "  <CuttingObjectSkinsUnlocked>\n"
                       "    <boolean>true</boolean>\n"
                       "  </CuttingObjectSkinsUnlocked>\n"
                       "  <IsShopFirstAccess>false</IsShopFirstAccess>\n"
                       "</Data>"),
              std::string::npos)
        << xml;
    const auto back = Serializer::Deserialize<Data>(xml);
    ASSERT_NE(back, nullptr);
    // Serialising the copy again compares the whole record at once, without listing its fields or
    // needing an equality operator. A field that was written but not read back would show its
    // default here.
    EXPECT_EQ(Serializer::Serialize(*back), xml);
}

// Stored records from other builds: elements in any order, unknown ones, missing ones.
struct TolerantCase {
    // Also used as the last part of the test's name, so it has to be unique and made of letters
    // and digits.
    const char* name;
    friend void PrintTo(const TolerantCase& c, std::ostream* os) { *os << c.name; }
    const char* body;  // inside <Data>
    // A plain function pointer: the lambdas in the table can be stored here because they capture
    // nothing.
    void (*check)(const Data&);
};

class TolerantReading : public DataRecordTest, public ::testing::WithParamInterface<TolerantCase> {};

// Wraps the body in a root without the namespace attributes that a written record carries, so
// reading must not depend on them.
TEST_P(TolerantReading, ReadsWhatItKnows) {
    const std::string xml =
        std::string("<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<Data>") + GetParam().body + "</Data>";
    const auto record = Serializer::Deserialize<Data>(xml);
    ASSERT_NE(record, nullptr);
    GetParam().check(*record);
}

INSTANTIATE_TEST_SUITE_P(
    Records, TolerantReading,
    ::testing::Values(
        TolerantCase{"UnknownElementSkipped", "<level>4</level><newFeature><x>1</x></newFeature><coins>9</coins>",
                     [](const Data& d) {
                         // The unknown element is skipped together with its child x, and reading
                         // resumes behind it: coins comes after it and still arrives.
                         EXPECT_EQ(d.level, 4);
                         EXPECT_EQ(d.coins, 9);
                     }},
        TolerantCase{"MissingElementsKeepDefaults", "<level>2</level>",
                     [](const Data& d) {
                         // These defaults are not zero or false, so a reader that cleared missing
                         // fields would be caught.
                         EXPECT_TRUE(d.IsShopFirstAccess);
                         EXPECT_EQ(d.maxMultiplierReached, -1);
                         EXPECT_EQ(d.endLevelDistanceSkill, 1);
                         EXPECT_TRUE(d.sounds);
                     }},
        TolerantCase{"AnyOrder",
                     "<IsShopFirstAccess>false</IsShopFirstAccess><version>0.9</version><keyCount>3</keyCount>",
                     [](const Data& d) {
                         EXPECT_FALSE(d.IsShopFirstAccess);
                         EXPECT_EQ(d.version, "0.9");
                         EXPECT_EQ(d.keyCount, 3);
                     }},
        TolerantCase{"ListEntriesAppended",
                     "<CharacterSkinsUnlocked><boolean>true</boolean><boolean>false</boolean><boolean>true</boolean>"
                     "</CharacterSkinsUnlocked><CuttingObjectSkinsUnlocked />",
                     [](const Data& d) {
                         // The entries keep the order of the text, and the self-closing form of a
                         // list reads as an empty one.
                         EXPECT_EQ(d.CharacterSkinsUnlocked, (std::vector<bool>{true, false, true}));
                         EXPECT_TRUE(d.CuttingObjectSkinsUnlocked.empty());
                     }},
        TolerantCase{"NegativeNumbers", "<maxMultiplierReached>-1</maxMultiplierReached><coins>-20</coins>",
                     [](const Data& d) {
                         EXPECT_EQ(d.maxMultiplierReached, -1);
                         EXPECT_EQ(d.coins, -20);
                     }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DataRecordTest, TheDeclaredEncodingIsNotHonoured) {
    // The declaration says utf-16 while the bytes are UTF-8.
    const auto record = Serializer::Deserialize<Data>(
        "<?xml version=\"1.0\" encoding=\"utf-16\"?><Data><version>1.0 \xC3\xA9t\xC3\xA9</version></Data>");
    ASSERT_NE(record, nullptr);
    // Each accented letter is the two bytes C3 A9 and must come back unchanged. Decoding them as
    // utf-16 pairs would have destroyed the text.
    EXPECT_EQ(record->version, "1.0 \xC3\xA9t\xC3\xA9");
}

// Three values cannot be read: a word for a number, 99999999999, which is beyond the 2147483647 an
// int can hold, and yes for a boolean. Each falls back by itself while level 12 loads.
TEST_F(DataRecordTest, ARecordWithABadValueLoadsTheRest) {
    const char* text =
        "<Data><level>12</level><keyCount>three</keyCount><coins>99999999999</coins>"
        "<CharacterSkinsUnlocked><boolean>yes</boolean><boolean>true</boolean>"
        "</CharacterSkinsUnlocked></Data>";
    PlayerPrefs::SetString("SAVE", text);
    // Set up before the load, because the warnings are logged while the text is read.
    engine::Log::Capture log;
    const auto record = Save::Load<Data>(nullptr, Save::KEYNAME);
    EXPECT_EQ(record->level, 12);
    EXPECT_EQ(record->keyCount, 0);
    EXPECT_EQ(record->coins, 0);
    // The unreadable entry becomes false and is not dropped. Dropping it would shift the later
    // entries, and an entry's position is the skin's index.
    EXPECT_EQ(record->CharacterSkinsUnlocked, (std::vector<bool>{false, true}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4u);  // each bad value, then the text kept aside
    EXPECT_EQ(PlayerPrefs::GetString("SAVE_damaged"), std::string(text));
}

// The element inside has a name that Data knows, yet the level stays 0, because the root's name is
// checked first. The foreign text is set aside and a fresh record takes its place.
TEST_F(DataRecordTest, AnotherRecordTypeIsNotARecord) {
    PlayerPrefs::SetString("SAVE", "<LevelBasedData><level>12</level></LevelBasedData>");
    engine::Log::Capture log;
    const auto record = Save::Load<Data>(nullptr, Save::KEYNAME);
    EXPECT_EQ(record->level, 0);
    EXPECT_EQ(PlayerPrefs::GetString("SAVE_damaged"), "<LevelBasedData><level>12</level></LevelBasedData>");
    EXPECT_EQ(PlayerPrefs::GetString("SAVE"), kFreshRecord);
}

// The search begins one past the cursor. In mixed, indices 1 and 3 are locked: from cursor 1 it
// finds 3 and leaves the cursor alone, while from cursor 3 it finds nothing at 4 or 5, puts the
// cursor back to 0 and finds 1. With nothing locked the answer is -1 and a cursor of 1 stays 1.
TEST_F(DataRecordTest, LockedCuttingObjectSkinAndTheChestRoomCursor) {
    struct Case {
        std::vector<bool> unlocked;
        int cursor;
        int expected;
        int cursorAfter;
    };
    const std::vector<bool> mixed{true, false, true, false, true, true};
    const Case cases[] = {
        {mixed, 3, 1, 0},  // nothing locked after 3: the cursor restarts and index 0 is skipped
        {mixed, 0, 1, 0},
        {mixed, 1, 3, 1},
        {{true, true, true}, 1, -1, 1},
        {{false, true, true}, 0, -1, 0},  // after a restart index 0 is never offered
        {{}, 0, -1, 0},
    };
    for (const Case& c : cases) {
        // A new record for each row, since the search can move the cursor.
        Data d;
        d.CuttingObjectSkinsUnlocked = c.unlocked;
        d.m_ChestRoomCuttingObjectSkinIndex = c.cursor;
        EXPECT_EQ(d.GetLockedCuttingObjectSkinID(), c.expected) << "cursor " << c.cursor;
        EXPECT_EQ(d.m_ChestRoomCuttingObjectSkinIndex, c.cursorAfter) << "cursor " << c.cursor;
    }

    // Pairs of the value given and the value kept, for six skins. The last index, 5, has nothing
    // behind it to search, so it is stored as 0, and so is 6, which is past the end. A negative
    // value is kept as given.
    const std::pair<int, int> cursors[] = {{5, 0}, {4, 4}, {-1, -1}, {0, 0}, {6, 0}};
    for (auto [given, kept] : cursors) {
        Data d;
        d.CuttingObjectSkinsUnlocked.assign(6, false);
        d.SetChestRoomCuttingObjectSkinIndex(given);
        EXPECT_EQ(d.m_ChestRoomCuttingObjectSkinIndex, kept) << given;
    }
}

}  // namespace
