// Damage to part of what is stored costs that part only: the saved game loads whatever is
// still readable, every damaged piece is kept under a name of its own, the log says what
// happened, and nothing resets the player silently.
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "Scripts/Game/Frame/Data.h"
#include "Scripts/GameTemplate/SaveSystem/Save.h"
#include "Scripts/GameTemplate/Serializer.h"
#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/Scripts/Game/PrefsForTest.h"

namespace {

using engine::FileIO;
using engine::PlayerPrefs;
using Hollowmere::GameTemplate::Serializer;
using Hollowmere::GameTemplate::SaveSystem::Save;

// The record a player had: level index 7, 250 coins.
std::string GoodRecord() {
    Data d;
    d.level = 7;
    d.coins = 250;
    d.CharacterSkinsUnlocked = {true, false, false, false, false, false};
    d.CuttingObjectSkinsUnlocked = d.CharacterSkinsUnlocked;
    return Serializer::Serialize(d);
}

// The record with one flipped byte in its coins.
std::string FlippedCoins() {
    std::string text = GoodRecord();
    // The opening coins tag is seven characters long, so offset 8 is the second digit: 250 turns
    // into 2u0, which is no number, while the other fields stay readable.
    const std::size_t at = text.find("<coins>250</coins>");
    text[at + 8] = '\x35' ^ 0x40;  // '5' becomes 'u'
    return text;
}

// Gives the text of a preferences file: a version and, by key, one object per value whose own key
// names the type, such as string or int.
std::string PrefsFile(const std::map<std::string, nlohmann::json>& values) {
    nlohmann::json root = {{"version", 1}, {"values", values}};
    return root.dump(2);
}

// One kind of damage with what must survive it. The name becomes part of the test's name, so it
// may hold only letters, digits and underscores.
struct DamageCase {
    const char* name;
    std::string content;  // the preferences file; empty: a folder stands where the file should be
    int level;            // what the game starts with
    int coins;
    std::map<std::string, std::string> kept;  // string values kept aside, by key
    const char* logged;                       // a fragment of the warning or error that says so
    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

// An undamaged record as a stored value, shared by the cases that damage something else.
const nlohmann::json kSave = {{"string", GoodRecord()}};

// Starts each case with an empty folder and a closed store, so the test can put its own file in
// place before the preferences are next opened.
class PartialDamage : public ::testing::TestWithParam<DamageCase> {
protected:
    PartialDamage() {
        // Asked for before Close, as the open store is what knows the folder.
        folder = PlayerPrefs::Store().Folder();
        PlayerPrefs::Close();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        file = folder + "/prefs.json";
    }
    ~PartialDamage() override {
        PlayerPrefs::Close();
        std::filesystem::remove_all(folder);
    }

    gametest::PrefsForTest prefs;
    std::string folder;
    std::string file;
};

TEST_P(PartialDamage, LoadsWhatIsReadableKeepsTheRestAndSaysSo) {
    const DamageCase& c = GetParam();
    if (c.content.empty()) {
        ASSERT_TRUE(FileIO::CreateFolders(file));
    } else {
        ASSERT_TRUE(FileIO::WriteAtomically(file, c.content));
    }
    // The capture starts before the first load, since that is when the damaged file is read and
    // the messages are written.
    engine::Log::Capture log;
    const auto record = Save::Load<Data>(nullptr, Save::KEYNAME);
    EXPECT_EQ(record->level, c.level);
    EXPECT_EQ(record->coins, c.coins);
    // The fallback text differs from each kept value, so a key that was not written cannot pass.
    for (const auto& [key, value] : c.kept) EXPECT_EQ(PlayerPrefs::GetString(key, "<missing>"), value) << key;
    EXPECT_TRUE(log.Contains(c.logged)) << "the log does not say: " << c.logged;

    // Stored as the game stores on quit, then read as the next start reads it.
    Save::Store(*record, Save::KEYNAME);
    PlayerPrefs::Close();
    // For the folder case the check ends here: storing must not replace what could not be read,
    // nor leave a copy under a damaged name.
    if (c.content.empty()) {
        EXPECT_TRUE(std::filesystem::is_directory(file)) << "an unreadable file was replaced";
        EXPECT_FALSE(FileIO::FileExists(file + ".damaged-1"));
        return;
    }
    for (const auto& [key, value] : c.kept) EXPECT_EQ(PlayerPrefs::GetString(key, "<missing>"), value) << key;
    // The second start must give the same level and coins as the first, so coins lost to the
    // flipped byte stay at 0 and the level is not reset.
    const auto again = Save::Load<Data>(nullptr, Save::KEYNAME);
    EXPECT_EQ(again->level, c.level);
    EXPECT_EQ(again->coins, c.coins);
}

// The first three cases damage another value and must still give level 7 and 250 coins; the 200
// digits are raw text because a json number would not keep them. A flipped byte in the record
// costs the coins only, so level 7 stays with 0 coins. A record cut off in the middle loses both,
// even though its level could be read by eye. With SAVE_damaged already taken, the newly damaged
// record goes to SAVE_damaged-2 and the first one is not overwritten.
INSTANTIATE_TEST_SUITE_P(
    Saves, PartialDamage,
    ::testing::Values(DamageCase{"unrelated_fraction",
                                 PrefsFile({{"SAVE", kSave}, {"AdsInterSeen", {{"int", 1.5}}}}),
                                 7,
                                 250,
                                 {{"AdsInterSeen_damaged", R"({"int":1.5})"}},
                                 "the value of \"AdsInterSeen\" is an int that is not a whole number"},
                      DamageCase{"unrelated_200_digits",
                                 R"({"version": 1, "values": {"SAVE": )" + kSave.dump() +
                                     R"(, "AdsConsent": {"int": )" + std::string(200, '7') + "}}}",
                                 7,
                                 250,
                                 {},
                                 "the value of \"AdsConsent\" is"},
                      DamageCase{"unrelated_unknown_type",
                                 PrefsFile({{"SAVE", kSave}, {"AskConsent", {{"bool", true}}}}),
                                 7,
                                 250,
                                 {{"AskConsent_damaged", R"({"bool":true})"}},
                                 "an unknown type \"bool\""},
                      DamageCase{"one_bad_record_field",
                                 PrefsFile({{"SAVE", {{"string", FlippedCoins()}}}}),
                                 7,
                                 0,
                                 {{"SAVE_damaged", FlippedCoins()}},
                                 "[SaveSystem] SAVE: field 'coins'"},
                      DamageCase{"second_damaged_record",
                                 PrefsFile({{"SAVE", {{"string", FlippedCoins()}}},
                                            {"SAVE_damaged", {{"string", "the first"}}}}),
                                 7,
                                 0,
                                 {{"SAVE_damaged", "the first"}, {"SAVE_damaged-2", FlippedCoins()}},
                                 "kept under \"SAVE_damaged-2\""},
                      DamageCase{"record_not_readable",
                                 PrefsFile({{"SAVE", {{"string", "<Data><level>7</lev"}}}}),
                                 0,
                                 0,
                                 {{"SAVE_damaged", "<Data><level>7</lev"}},
                                 "[SaveSystem] The record under \"SAVE\" could not be read"},
                      DamageCase{"unreadable_file", "", 0, 0, {}, "could not be read"}),
    [](const ::testing::TestParamInfo<DamageCase>& p) { return std::string(p.param.name); });

}  // namespace
