/*
 * Exercises PreferencesStore, which keeps int, float and string values under text keys in
 * prefs.json, and PlayerPrefs, the static front that opens a store on demand. Several tests change
 * a store and then read the folder through a second store, so what they see comes from disk and
 * not from the first store's memory. Others plant a broken, unreadable or leftover file before
 * opening a store and check what is kept, moved or logged. PlayerPrefs state outlives a test, so
 * its tests choose a folder first and close the store last.
 */
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferencesStore.h"

using namespace engine;
using namespace std::string_literals;

namespace {

// Compares the stored bytes, because == would call 0.0f and -0.0f equal and hide a lost sign.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Gives each test a fresh folder, so no prefs.json from another test is found there.
class PreferencesStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = engine::testing::FreshTestFolder();
        m_file = m_folder + "/prefs.json";
    }
    // Constructing a store loads the folder's file. The caller owns the result, so resetting the
    // pointer runs the destructor, which writes unsaved changes.
    std::unique_ptr<PreferencesStore> Open() { return std::make_unique<PreferencesStore>(m_folder); }

    std::string m_folder;
    std::string m_file;
};

TEST_F(PreferencesStoreTest, RoundTripsEveryTypeExactly) {
    std::string longText;
    // Each line carries characters that JSON must escape (newline, carriage return, tab, quote,
    // backslash) as well as two-byte and four-byte UTF-8.
    for (int i = 0; i < 20000; ++i) longText += "line " + std::to_string(i) + "\n\r\t\"\\ \u00E9\U0001F600\n";
    const std::vector<std::pair<std::string, std::string>> strings{
        {"empty", ""},
        {"long", longText},
        {"odd utf-8", "e\u0301 \u05D0\u05D1 \uFEFF \u2028 \uFFFF \U0010FFFF \x7F"},
        {"nul inside", "a\0b"s},
        {"control", "\x01\x1F"},
        {"\u00FCnicode key \U0001F511", "value"},
        {"", "the empty key"},
    };
    const std::vector<std::pair<std::string, int>> ints{
        {"zero", 0}, {"minus", -1}, {"min", std::numeric_limits<int>::min()}, {"max", std::numeric_limits<int>::max()}};
    // JSON has no number for the infinities, and -0.0f needs its sign kept. 16777217 is 2^24 + 1,
    // which a float cannot hold, so the literal is already 16777216 when it is stored.
    const std::vector<std::pair<std::string, float>> floats{
        {"tenth", 0.1f},
        {"third", 1.0f / 3.0f},
        {"negative zero", -0.0f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"huge", std::numeric_limits<float>::max()},
        {"lowest", std::numeric_limits<float>::lowest()},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"minus infinity", -std::numeric_limits<float>::infinity()},
        {"big", 16777217.0f},
    };
    {
        auto store = Open();
        for (const auto& [k, v] : strings) ASSERT_TRUE(store->SetString(k, v));
        for (const auto& [k, v] : ints) ASSERT_TRUE(store->SetInt(k, v));
        for (const auto& [k, v] : floats) ASSERT_TRUE(store->SetFloat(k, v));
        // NaN stays out of the table because it is checked with isnan, not bit for bit.
        ASSERT_TRUE(store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
        ASSERT_TRUE(store->Save());
    }
    // The first store is gone by now, so these values can come from nowhere but the file.
    auto store = Open();
    for (const auto& [k, v] : strings) EXPECT_EQ(store->GetString(k, "missing"), v) << k;
    for (const auto& [k, v] : ints) EXPECT_EQ(store->GetInt(k, 42), v) << k;
    for (const auto& [k, v] : floats) EXPECT_TRUE(SameBits(store->GetFloat(k, 42.0f), v)) << k;
    EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
    // 7 strings, 4 ints and 9 floats, plus one for "nan", make 21 keys; the empty key counts like
    // the others.
    EXPECT_EQ(store->Keys().size(), strings.size() + ints.size() + floats.size() + 1);

    // The file is readable: values appear as written, floats in their short form.
    const std::string file = FileIO::ReadAllBytes(m_file).Value();
    EXPECT_NE(file.find("\"version\": 1"), std::string::npos);
    // A float is saved as quoted text under its type name. The search includes the line break and
    // indentation, so a change of file layout fails here too.
    EXPECT_NE(file.find("\"tenth\": {\n      \"float\": \"0.1\""), std::string::npos) << file.substr(0, 400);
    EXPECT_NE(file.find("\u00FCnicode key \U0001F511"), std::string::npos);
}

TEST_F(PreferencesStoreTest, TypesAreKeptApartAndSetReplacesTheType) {
    auto store = Open();
    store->SetInt("k", 5);
    // Reading under another type converts nothing: the int 5 does not come back as 5.0, the
    // caller's default does.
    EXPECT_EQ(store->GetFloat("k", 7.5f), 7.5f);
    EXPECT_EQ(store->GetString("k", "d"), "d");
    EXPECT_EQ(store->GetInt("k"), 5);
    store->SetFloat("k", 2.5f);
    // A key holds one value of one type, so setting the float has removed the int and the default
    // -3 is returned.
    EXPECT_EQ(store->GetInt("k", -3), -3);
    EXPECT_EQ(store->GetFloat("k"), 2.5f);
    store->SetFloat("z", 0.0f);
    store->SetFloat("z", -0.0f);  // a change of sign is a change
    // The sign is tested directly because -0.0f == 0.0f is true and a plain comparison would pass
    // either way.
    EXPECT_TRUE(std::signbit(store->GetFloat("z")));
}

TEST_F(PreferencesStoreTest, HasDeleteAndDeleteAll) {
    auto store = Open();
    EXPECT_FALSE(store->HasKey("a"));
    store->SetString("a", "1");
    store->SetInt("b", 2);
    store->SetFloat("c", 3.0f);
    EXPECT_TRUE(store->HasKey("a"));
    store->DeleteKey("a");
    store->DeleteKey("never there");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetString("a", "gone"), "gone");
    EXPECT_TRUE(store->HasKey("b"));
    // This save puts "b" and "c" on disk. Without it the empty store at the end would not show
    // that the deletion itself was written.
    store->Save();
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
    store->Save();
    EXPECT_TRUE(Open()->Keys().empty());
}

TEST_F(PreferencesStoreTest, RefusesTextThatIsNotUtf8AndKeepsTheOldValue) {
    auto store = Open();
    store->SetString("name", "kept");
    Log::Capture log;
    // 0xC3 opens a two-byte sequence and "(" cannot continue it; 0xFF in the key below occurs
    // nowhere in UTF-8. A refused set returns false and logs one error, which gives the two
    // counted below.
    EXPECT_FALSE(store->SetString("name", "bad \xC3("));
    EXPECT_FALSE(store->SetInt("bad key \xFF", 1));
    EXPECT_EQ(store->GetString("name"), "kept");
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"name"});
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    // The refused calls leave the store usable, and the save still succeeds.
    EXPECT_TRUE(store->Save());
}

// SaveCount counts calls to Save, while WriteCount counts writes of the file whatever caused them.
// The pause makes the first write, the two saves bring it to 3 and the quit to 4, while SaveCount
// stops at 2.
TEST_F(PreferencesStoreTest, ExplicitSavesAreCountedSelfWritesAreNot) {
    auto store = Open();
    store->SetInt("coins", 10);
    store->OnPause(false);  // returning from a pause writes nothing
    EXPECT_EQ(store->WriteCount(), 0);
    EXPECT_FALSE(FileIO::FileExists(m_file));

    store->OnPause(true);
    EXPECT_EQ(store->WriteCount(), 1);
    EXPECT_EQ(store->SaveCount(), 0);
    // A temporary second store reads the file while the first is still open, which shows that the
    // pause really wrote it.
    EXPECT_EQ(PreferencesStore(m_folder).GetInt("coins"), 10);

    store->OnPause(true);  // nothing changed since: no write
    EXPECT_EQ(store->WriteCount(), 1);

    EXPECT_TRUE(store->Save());  // an explicit save writes even when nothing changed
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->SaveCount(), 2);
    EXPECT_EQ(store->WriteCount(), 3);

    store->SetInt("coins", 11);
    store->OnQuit();
    EXPECT_EQ(store->SaveCount(), 2);
    EXPECT_EQ(store->WriteCount(), 4);
    EXPECT_EQ(PreferencesStore(m_folder).GetInt("coins"), 11);

    store->SetInt("coins", 12);
    store.reset();  // an orderly exit writes what is left
    EXPECT_EQ(Open()->GetInt("coins"), 12);
}

// A whole file's content that cannot be loaded; the name labels failures and also ends the name of
// the case's folder.
struct DamagedCase {
    const char* name;
    std::string content;
};

TEST_F(PreferencesStoreTest, DamagedFilesAreSetAsideWithOneWarning) {
    std::string good;
    {
        auto store = Open();
        store->SetString("s", "text");
        store->SetInt("i", 1);
        store->Save();
        // The text of a valid file, cut in half below so that the truncated case breaks off inside
        // real content.
        good = FileIO::ReadAllBytes(m_file).Value();
    }
    const DamagedCase cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"garbage", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s},
        {"empty", ""},
        {"top level array", "[1, 2, 3]"},
        {"no version", R"({"values": {}})"},
        {"future version", R"({"version": 2, "values": {}})"},
        {"values not an object", R"({"version": 1, "values": [1]})"},
        {"invalid utf-8 in a string", "{\"version\": 1, \"values\": {\"s\": {\"string\": \"\xC3(\"}}}"},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own folder, so its damaged file gets the number 1.
        const std::string folder = engine::testing::FreshTestFolder(std::string("-") + c.name);
        const std::string file = folder + "/prefs.json";
        ASSERT_TRUE(FileIO::WriteAtomically(file, c.content));
        Log::Capture log;
        PreferencesStore store(folder);
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        // The total equals the warning count, so nothing was logged at another level either.
        EXPECT_EQ(log.Count(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "damaged"));
        EXPECT_FALSE(FileIO::FileExists(file));
        // The kept file holds the damaged content byte for byte under a new name, so it can still
        // be examined or recovered.
        EXPECT_EQ(FileIO::ReadAllBytes(file + ".damaged-1").ValueOr("<missing>"), c.content);
        // The fresh store saves normally next to the kept file.
        store.SetInt("after", 1);
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(PreferencesStore(folder).GetInt("after"), 1);
    }
    // A second damaged file does not replace the first one kept aside.
    ASSERT_TRUE(FileIO::WriteAtomically(m_file, "first damage"));
    { PreferencesStore first(m_folder); }
    // The first store moved the damaged file away, so this write creates prefs.json anew. The next
    // store finds number 1 taken and uses 2.
    ASSERT_TRUE(FileIO::WriteAtomically(m_file, "second damage"));
    { PreferencesStore second(m_folder); }
    EXPECT_EQ(FileIO::ReadAllBytes(m_file + ".damaged-1").Value(), "first damage");
    EXPECT_EQ(FileIO::ReadAllBytes(m_file + ".damaged-2").Value(), "second damage");
}

// One entry that cannot be loaded inside an otherwise valid file. The name becomes part of the
// test's name, so it must be unique and use just letters, digits and underscores. PrintTo makes
// GoogleTest show that name instead of the struct's bytes.
struct DamagedEntryCase {
    const char* name;
    std::string entry;  // the JSON value of key "x"
    friend void PrintTo(const DamagedEntryCase& c, std::ostream* os) { *os << c.name; }
};

// Joins the folder fixture with a parameter, so each bad entry runs as a test of its own in a
// fresh folder.
class DamagedEntries : public PreferencesStoreTest, public ::testing::WithParamInterface<DamagedEntryCase> {};

// One bad entry costs that entry only: its text is kept as a string beside the others, which
// load, and the file is not set aside. The next write stores the kept copy.
TEST_P(DamagedEntries, AreKeptAsStringsAndTheRestLoads) {
    const DamagedEntryCase& c = GetParam();
    // The bad entry sits between good ones, and "x_damaged" is already taken, which forces the
    // copy to the name "x_damaged-2".
    const std::string content =
        R"({"version": 1, "values": {"SAVE": {"string": "<Data />"}, "keep": {"int": 7}, "x": )" + c.entry +
        R"(, "x_damaged": {"string": "older"}}})";
    ASSERT_TRUE(FileIO::WriteAtomically(m_file, content));
    Log::Capture log;
    {
        PreferencesStore store(m_folder);
        EXPECT_EQ(store.GetString("SAVE"), "<Data />");
        EXPECT_EQ(store.GetInt("keep"), 7);
        EXPECT_FALSE(store.HasKey("x"));
        EXPECT_EQ(store.GetString("x_damaged"), "older");  // an earlier copy is never written over
        const std::string kept = store.GetString("x_damaged-2");
        // Both sides are parsed before they are compared, so a difference in spacing does not
        // matter.
        EXPECT_EQ(nlohmann::json::parse(kept), nlohmann::json::parse(c.entry)) << kept;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_EQ(log.Count(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "the value of \"x\" is ")) << log.Count();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "kept as the string \"x_damaged-2\""));
        EXPECT_FALSE(FileIO::FileExists(m_file + ".damaged-1"));
    }
    PreferencesStore again(m_folder);
    // "x" stays gone and no further numbered copy has appeared, so opening the store again does
    // not pile up copies.
    EXPECT_EQ(again.Keys(), (std::vector<std::string>{"SAVE", "keep", "x_damaged", "x_damaged-2"}));
}

// An entry must be an object with exactly one known type name and a fitting value. 2147483648 is
// one above the largest int and -2147483649 one below the smallest. A float must be text, so the
// bare number 0.5 is refused. The lambda at the end turns the case name into the test name.
INSTANTIATE_TEST_SUITE_P(PreferencesStore, DamagedEntries,
                         ::testing::Values(DamagedEntryCase{"int_holding_a_fraction", R"({"int": 1.5})"},
                                           DamagedEntryCase{"int_out_of_range", R"({"int": 2147483648})"},
                                           DamagedEntryCase{"int_below_range", R"({"int": -2147483649})"},
                                           DamagedEntryCase{"int_of_200_digits",
                                                            "{\"int\": " + std::string(200, '9') + "}"},
                                           DamagedEntryCase{"float_as_a_number", R"({"float": 0.5})"},
                                           DamagedEntryCase{"float_text_that_does_not_parse", R"({"float": "half"})"},
                                           DamagedEntryCase{"string_holding_a_number", R"({"string": 3})"},
                                           DamagedEntryCase{"unknown_type", R"({"bool": true})"},
                                           DamagedEntryCase{"two_types", R"({"int": 1, "string": "a"})"},
                                           DamagedEntryCase{"bare_value", "1"}, DamagedEntryCase{"empty_object", "{}"}),
                         [](const ::testing::TestParamInfo<DamagedEntryCase>& p) { return std::string(p.param.name); });

// A file that is there but cannot be read is no damage: it stays as it was and nothing is
// written over it, however the session goes on.
TEST_F(PreferencesStoreTest, AFileThatCannotBeReadIsLeftAloneAndNeverWrittenOver) {
    ASSERT_TRUE(FileIO::CreateFolders(m_file));  // a folder where the file should be: EISDIR, even for root
    // The file inside serves as a marker: it would be gone if the store replaced or moved the
    // folder.
    ASSERT_TRUE(FileIO::WriteAtomically(m_file + "/inside", "kept"));
    Log::Capture log;
    {
        // The block ends before the errors are counted, so the destructor runs with "coins" still
        // unsaved and is covered by the count and by the check of the marker.
        PreferencesStore store(m_folder);
        EXPECT_TRUE(store.IsUnreadable());
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be read"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "nothing will be written over it"));
        store.SetInt("coins", 5);
        EXPECT_FALSE(store.Save());
        // This second refusal returns false like the first but logs nothing more.
        EXPECT_FALSE(store.PersistNow());
        EXPECT_EQ(store.GetInt("coins"), 5);  // the session goes on in memory
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);  // at start, and at the first write refused
    EXPECT_FALSE(FileIO::FileExists(m_file + ".damaged-1"));
    EXPECT_EQ(FileIO::ReadAllBytes(m_file + "/inside").ValueOr("<gone>"), "kept");
}

TEST_F(PreferencesStoreTest, LeftoverOfAnInterruptedWriteIsIgnoredAndRemoved) {
    {
        auto store = Open();
        store->SetString("s", "complete");
        store->Save();
    }
    // The name starts with FileIO's temporary prefix for prefs.json, so the leftover looks like
    // the unfinished file of a killed writer.
    const std::string leftover = FileIO::TemporaryPrefix(m_file) + "12345-1";
    ASSERT_TRUE(FileIO::WriteAtomically(leftover, "{\"version\": 1, \"val"));
    Log::Capture log;
    auto store = Open();
    EXPECT_EQ(store->GetString("s"), "complete");
    // A leftover is no damage to the store itself, so it is cleared without a message.
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_FALSE(FileIO::FileExists(leftover));
}

TEST_F(PreferencesStoreTest, PlayerPrefsOpensTheStoreOnFirstUseInTheChosenFolder) {
    // Choosing a folder opens nothing; the store is created by the first SetInt below.
    PlayerPrefs::UseFolder(m_folder);
    PlayerPrefs::OnPause(true);  // nothing opened yet: nothing to open or write
    PlayerPrefs::OnQuit();
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_TRUE(FileIO::ListFiles(m_folder).Value().empty());
    PlayerPrefs::SetInt("level", 4);
    PlayerPrefs::SetString("name", "Ada");
    PlayerPrefs::OnPause(true);
    EXPECT_EQ(PlayerPrefs::SaveCount(), 0);
    // Set after the pause has written, so this value can reach the file through Close alone.
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::Close();  // the orderly exit writes the rest
    EXPECT_EQ(PreferencesStore(m_folder).GetFloat("volume"), 0.25f);

    // Close dropped the open store, so the reads below load the values from the file again.
    PlayerPrefs::UseFolder(m_folder);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
    EXPECT_TRUE(PlayerPrefs::HasKey("name"));
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::SaveCount(), 1);
    EXPECT_EQ(PlayerPrefs::Store().FilePath(), m_file);
    PlayerPrefs::Close();
}

// A run that does not yet know whether it can start holds its writes: they reach the file when
// the hold ends well, never when it ends badly, and a store closed while holding writes them.
TEST_F(PreferencesStoreTest, HeldWritesWaitForTheEndOfTheHold) {
    // The chosen folder outlasts Close, so the later stores in this test open in it without
    // another UseFolder.
    PlayerPrefs::UseFolder(m_folder);
    PlayerPrefs::SetInt("level", 4);
    PlayerPrefs::Close();

    PlayerPrefs::HoldWrites();  // before the store opens: it opens holding
    PlayerPrefs::SetInt("level", 5);
    // During a hold Save reports success and is counted, though the file keeps its old value: the
    // second store below still reads 4.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::SaveCount(), 1);
    PlayerPrefs::OnPause(true);
    EXPECT_EQ(PreferencesStore(m_folder).GetInt("level"), 4);
    // Ending the hold well writes the held 5 at once, with no further Save.
    PlayerPrefs::EndHold(true);
    EXPECT_EQ(PreferencesStore(m_folder).GetInt("level"), 5);
    PlayerPrefs::SetInt("level", 6);
    EXPECT_TRUE(PlayerPrefs::Save());  // writing goes on as before
    EXPECT_EQ(PreferencesStore(m_folder).GetInt("level"), 6);

    PlayerPrefs::HoldWrites();
    PlayerPrefs::SetInt("coins", 9);
    EXPECT_TRUE(PlayerPrefs::Save());
    // Ending it badly makes the store refuse writes from here on: Save fails, and neither OnQuit
    // nor Close brings "coins" to the file.
    PlayerPrefs::EndHold(false);
    EXPECT_FALSE(PlayerPrefs::Save());
    PlayerPrefs::OnQuit();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 9);  // the session goes on in memory
    PlayerPrefs::Close();
    EXPECT_FALSE(PreferencesStore(m_folder).HasKey("coins"));

    // The refusal ended with the closed store. The store opened by the next SetInt holds afresh
    // and can write again.
    PlayerPrefs::HoldWrites();
    PlayerPrefs::SetInt("level", 7);
    PlayerPrefs::Close();  // nothing is lost to a hold that never ended
    EXPECT_EQ(PreferencesStore(m_folder).GetInt("level"), 7);
    PlayerPrefs::SetInt("level", 8);
    EXPECT_TRUE(PlayerPrefs::Save());  // the next store does not hold
    EXPECT_EQ(PreferencesStore(m_folder).GetInt("level"), 8);
    // Closes the static store so that a later test does not start with one still open on this
    // folder.
    PlayerPrefs::Close();
}

}  // namespace
