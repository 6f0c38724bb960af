/*
 * Exercises loading and storing of the game record in the preferences store. Load reads the text
 * under a key, makes the record the current one and then runs the callbacks; a missing or
 * unreadable text gives a fresh record, stored in its place. Text that could not be read in full
 * is kept under a separate key. The store, the current record and the application settings are
 * global, so the fixture sets them up before each test and clears them afterwards.
 */
#include <gtest/gtest.h>
#include <stdexcept>

#include "Scripts/GameTemplate/LevelBasedData.h"
#include "Scripts/GameTemplate/SaveSystem/Save.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

using engine::PlayerPrefs;
using Hollowmere::GameTemplate::LevelBasedData;
using Hollowmere::GameTemplate::SaveSystem::BaseData;
using Hollowmere::GameTemplate::SaveSystem::Save;

class SaveTest : public ::testing::Test {
protected:
    SaveTest() {
        engine::ApplicationConfig config;
        // Fresh records are stamped with this version; stored ones in the tests carry another or
        // none, which tells the two apart.
        config.version = "2.7.1";
        engine::Application::Configure(config);
        // A store of its own per test, so that tests may run side by side.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        PlayerPrefs::UseFolder(engine::Application::persistentDataPath() + "/" + test->test_suite_name() + "." +
                               test->name());
        // The folder name is the same on each run, so entries left by an interrupted run have to
        // go first.
        PlayerPrefs::DeleteAll();
        BaseData::SetInstance(nullptr);
    }
    ~SaveTest() override {
        PlayerPrefs::DeleteAll();
        BaseData::SetInstance(nullptr);
        engine::Application::Reset();
    }
};

TEST_F(SaveTest, WithoutTheKeyAFreshRecordIsStampedStoredAndCurrentBeforeTheCallbacks) {
    std::vector<std::string> order;
    auto sub = Save::onLoaded.Subscribe([&] { order.push_back("onLoaded"); });
    auto record = Save::Load<LevelBasedData>(
        [&] {
            // The checks sit inside the callback because the point is what already holds at that
            // moment: the record is current and its text is in the store.
            order.push_back("whenLoad");
            EXPECT_TRUE(BaseData::HasInstance());
            EXPECT_TRUE(PlayerPrefs::HasKey("SAVE"));
        },
        "SAVE");
    EXPECT_EQ(order, (std::vector<std::string>{"whenLoad", "onLoaded"}));
    EXPECT_EQ(record->version, "2.7.1");
    EXPECT_EQ(BaseData::Instance(), record);
    // Comparing with the serialized record shows that the version was stamped before storing, not
    // just in memory.
    EXPECT_EQ(PlayerPrefs::GetString("SAVE"), Hollowmere::GameTemplate::Serializer::Serialize(*record));
}

TEST_F(SaveTest, AStoredRecordIsReadBackAsItWas) {
    LevelBasedData stored;
    stored.version = "1.0.0";
    stored.level = 12;
    stored.sounds = false;
    Save::Store(stored, "SAVE");
    auto record = Save::Load<LevelBasedData>(nullptr, "SAVE");
    EXPECT_EQ(record->version, "1.0.0");  // not stamped on reading
    EXPECT_EQ(record->level, 12);
    EXPECT_FALSE(record->sounds);
    EXPECT_EQ(BaseData::Instance(), record);
}

TEST_F(SaveTest, ADamagedRecordIsKeptAsideAndTheGameStartsFresh) {
    const std::string damaged[] = {
        "",
        "not a record at all",
        "<LevelBasedData><level>3</level>",  // cut short
        "<Other><level>3</level></Other>",   // not this record
        "<?xml version=\"1.0\"?>",
    };
    for (const std::string& text : damaged) {
        // Clears the previous round's kept text as well; otherwise the next one would go under a
        // numbered key instead of "SAVE_damaged".
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("SAVE", text);
        engine::Log::Capture log;
        auto record = Save::Load<LevelBasedData>(nullptr, "SAVE");
        EXPECT_EQ(record->level, 0) << text;
        EXPECT_EQ(record->version, "2.7.1") << text;
        EXPECT_EQ(PlayerPrefs::GetString("SAVE_damaged"), text) << text;
        EXPECT_EQ(PlayerPrefs::GetString("SAVE"), Hollowmere::GameTemplate::Serializer::Serialize(*record)) << text;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[SaveSystem] ")) << text;
        // Starting again reads the fresh record and keeps the damaged text.
        auto again = Save::Load<LevelBasedData>(nullptr, "SAVE");
        EXPECT_EQ(PlayerPrefs::GetString("SAVE_damaged"), text) << text;
    }
}

// A bad field does not discard the record: coins and vibrations fall back to 0 and true, while
// level and sounds are read. The original text is kept all the same, since the bad values would be
// lost with the next store.
TEST_F(SaveTest, ABadValueKeepsItsDefaultTheRestLoadsAndTheTextIsKept) {
    const std::string text =
        "<LevelBasedData><coins>lots</coins><vibrations>maybe</vibrations>"
        "<level>7</level><sounds>false</sounds></LevelBasedData>";
    PlayerPrefs::SetString("SAVE", text);
    engine::Log::Capture log;
    auto record = Save::Load<LevelBasedData>(nullptr, "SAVE");
    EXPECT_EQ(record->coins, 0);
    EXPECT_TRUE(record->vibrations);
    EXPECT_EQ(record->level, 7);
    EXPECT_FALSE(record->sounds);
    EXPECT_EQ(PlayerPrefs::GetString("SAVE_damaged"), text);
    // One warning for each of the two bad fields and one saying where the text was kept.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[SaveSystem] SAVE: field 'coins'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "kept under \"SAVE_damaged\""));
}

// Every damaged text is kept: a second one goes beside the first, and the same text once.
TEST_F(SaveTest, DamagedTextsAreNumberedAndNeverWrittenOver) {
    const std::string texts[] = {"first damage", "<LevelBasedData><level>x</level></LevelBasedData>", "third"};
    for (const std::string& text : texts) {
        PlayerPrefs::SetString("SAVE", text);
        Save::Load<LevelBasedData>(nullptr, "SAVE");
    }
    // The same text as the last one: it is already kept under "-3", so no fourth key may appear.
    PlayerPrefs::SetString("SAVE", "third");
    Save::Load<LevelBasedData>(nullptr, "SAVE");
    EXPECT_EQ(PlayerPrefs::GetString("SAVE_damaged"), texts[0]);
    EXPECT_EQ(PlayerPrefs::GetString("SAVE_damaged-2"), texts[1]);
    EXPECT_EQ(PlayerPrefs::GetString("SAVE_damaged-3"), texts[2]);
    EXPECT_FALSE(PlayerPrefs::HasKey("SAVE_damaged-4"));
}

// With no record, Instance() throws while GetInstance() returns null, so callers can ask without
// catching. A record of the wrong type is an error, not null: a plain BaseData asked for as
// LevelBasedData throws.
TEST_F(SaveTest, TheCurrentRecordWhenThereIsNoneOrItIsAnotherType) {
    try {
        BaseData::Instance();
        FAIL() << "reading the record with none must fail";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "No class inherit from BaseData");
    }
    EXPECT_EQ(BaseData::GetInstance<LevelBasedData>(), nullptr);
    BaseData::SetInstance(std::make_shared<BaseData>());
    EXPECT_THROW(BaseData::GetInstance<LevelBasedData>(), engine::InvalidCastError);
    EXPECT_NE(BaseData::GetInstance<BaseData>(), nullptr);
}

TEST_F(SaveTest, DeleteRemovesTheKey) {
    Save::Store(LevelBasedData{}, "SAVE");
    Save::DeleteKey("SAVE");
    EXPECT_FALSE(PlayerPrefs::HasKey("SAVE"));
    // The key is already gone here; deleting it again must pass without an exception.
    Save::Delete("SAVE");
}

}  // namespace
