/*
 * Runs typed preference fields against a real store kept in a temporary folder. The fixture opens
 * the store before a test and closes it afterwards, and a field reads or writes the store as soon
 * as it is built, so the store has to be open first. Tests look at a field from three sides: its
 * own value and dirty flag, the raw text under its encoded key, and the store's count of flushes.
 * Reopen sends values through the file, so what is read afterwards cannot come from memory. Log
 * captures show whether a load failed.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "Corvane/Modules/PlayerPrefsFields/PlayerPrefsFields.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"

using namespace Corvane;
using engine::PlayerPrefs;

namespace {

enum class Consent { Unknown = 0, Granted = 1, Denied = 2 };
// A second enumeration whose encoded value a Consent field has to refuse, although its number 0 is
// also a valid Consent.
enum class Other { A = 0 };

class PlayerPrefsFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes running side by side out of each
        // other's folder.
        m_folder =
            std::filesystem::temp_directory_path() / ("prefs_fields_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown may have left a folder of the same name, and its stored
        // values would be taken for this test's.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        PlayerPrefs::UseFolder(m_folder.string());
    }
    void TearDown() override {
        // Closing writes the store, so it has to come before the folder is removed.
        PlayerPrefs::Close();
        std::filesystem::remove_all(m_folder);
    }
    // Closes the store (writing it) and opens it again from its file.
    void Reopen() {
        PlayerPrefs::Close();
        PlayerPrefs::UseFolder(m_folder.string());
    }
    static std::string Stored(const std::string& name) {
        return PlayerPrefs::GetString(PlayerPrefsKeys::KeyOf(name), "#NULL#");
    }
    std::filesystem::path m_folder;
    engine::Log::Capture m_log;
};

}  // namespace

TEST_F(PlayerPrefsFieldTest, KeysAreTheBinaryTextOfTheName) {
    // Stored values are found by this text, so a change in the encoding would leave existing
    // values unreachable.
    EXPECT_EQ(PlayerPrefsKeys::KeyOf("abc"), "AAEAAAD/////AQAAAAAAAAAGAQAAAANhYmML");
    IntPlayerPrefsField field("Count", 5);
    EXPECT_EQ(field.GetNameForCloud(), "AAEAAAD/////AQAAAAAAAAAGAQAAAAVDb3VudAs=");
    EXPECT_EQ(field.GetValueForCloud(), "AAEAAAD/////AQAAAAAAAAAEAQAAAAxTeXN0ZW0uSW50MzIBAAAAB21fdmFsdWUACAUAAAAL");
}

TEST_F(PlayerPrefsFieldTest, ANewFieldStoresItsDefaultWithOneFlush) {
    // Flushes are compared with a count taken here, so earlier ones do not matter.
    const int before = PlayerPrefs::SaveCount();
    BoolPlayerPrefsField flag("AskConsent", true);
    EXPECT_EQ(PlayerPrefs::SaveCount(), before + 1);
    EXPECT_EQ(Stored("AskConsent"), "AAEAAAD/////AQAAAAAAAAAEAQAAAA5TeXN0ZW0uQm9vbGVhbgEAAAAHbV92YWx1ZQABAQs=");
    EXPECT_FALSE(flag.IsDirty());
    // A second field on the same key reads it and flushes nothing.
    BoolPlayerPrefsField again("AskConsent", false);
    // The default passed is false, so true can only have come from the store.
    EXPECT_TRUE(again.GetValue());
    EXPECT_EQ(PlayerPrefs::SaveCount(), before + 1);
}

TEST_F(PlayerPrefsFieldTest, EveryTypeReadsBackFromTheStoreFile) {
    {
        BoolPlayerPrefsField b("b", false);
        IntPlayerPrefsField i("i", 0);
        FloatPlayerPrefsField f("f", 0.0f);
        DoublePlayerPrefsField d("d", 0.0);
        DecimalPlayerPrefsField m("m", engine::Decimal(0));
        StringPlayerPrefsField s("s", "");
        EnumPlayerPrefsField<Consent> e("e", Consent::Unknown);
        b.ToggleValue();
        i.SetValue(2147483647);
        i.AlterValue(1);  // wraps
        f.AlterValue(1.5f);
        d.AlterValue(0.25);
        m.AlterValue(engine::Decimal::FromParts(1234, 2, false));
        s.SetValue("héllo\nworld");
        e.SetValue(Consent::Denied);
        for (ICloudSavableData* field : std::initializer_list<ICloudSavableData*>{&b, &i, &f, &d, &m, &s, &e})
            EXPECT_FALSE(field->GetNameForCloud().empty());
        // Save(false) puts a value in the store without a flush; the last call, Save(true),
        // flushes once for all seven.
        b.Save(false);
        i.Save(false);
        f.Save(false);
        d.Save(false);
        m.Save(false);
        s.Save(false);
        e.Save(true);
    }
    Reopen();
    // Each default given from here on differs from the value saved, so a load that fell back to
    // its default would show.
    EXPECT_TRUE(BoolPlayerPrefsField("b", false).GetValue());
    // The wrapped value is the lowest int. It is written as a subtraction because 2147483648 does
    // not fit an int literal.
    EXPECT_EQ(IntPlayerPrefsField("i", 0).GetValue(), -2147483647 - 1);
    EXPECT_EQ(FloatPlayerPrefsField("f", 0.0f).GetValue(), 1.5f);
    EXPECT_EQ(DoublePlayerPrefsField("d", 0.0).GetValue(), 0.25);
    EXPECT_EQ(DecimalPlayerPrefsField("m", engine::Decimal(0)).GetValue(), engine::Decimal::FromParts(1234, 2, false));
    EXPECT_EQ(StringPlayerPrefsField("s", "").GetValue(), "héllo\nworld");
    EXPECT_EQ(EnumPlayerPrefsField<Consent>("e", Consent::Unknown).GetValue(), Consent::Denied);
    EXPECT_EQ(m_log.Count(engine::LogLevel::Error), 0u);
}

// Writing the text and flushing the store are separate steps: the text depends on the dirty flag,
// the flush only on the argument. The flush count therefore goes from saves to saves + 1 at
// Save(true), even though the field is clean by then.
TEST_F(PlayerPrefsFieldTest, SaveWritesOnlyWhenChangedAndFlushesWhenAsked) {
    IntPlayerPrefsField field("n", 1);
    const std::string stored = Stored("n");
    const int saves = PlayerPrefs::SaveCount();

    field.SetValue(2);
    EXPECT_EQ(Stored("n"), stored);  // nothing written yet
    field.Save(false);
    EXPECT_NE(Stored("n"), stored);
    EXPECT_EQ(PlayerPrefs::SaveCount(), saves);
    field.Save(true);  // clean: only the flush
    EXPECT_EQ(PlayerPrefs::SaveCount(), saves + 1);
    field.Save(false);
    EXPECT_EQ(PlayerPrefs::SaveCount(), saves + 1);
}

TEST_F(PlayerPrefsFieldTest, BadStoredTextsKeepTheDefaultAndStayInTheStore) {
    // The texts fail at different depths: one is no encoded text, one decodes to the wrong kind of
    // value, and one is an enumeration value of another type.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"not Base64", "@@@ not base64 @@@"},
        {"a string record", StringExtensions::Binarise(engine::NrbfValue(std::string("seven")))},
        {"another enumeration", StringExtensions::Binarise(PlayerPrefsCodec<Other>::Encode(Other::A))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetString(PlayerPrefsKeys::KeyOf("field"), c.text);
        // A fresh capture for each case makes the count of 2 below belong to a single failed load.
        engine::Log::Capture capture;
        const int saves = PlayerPrefs::SaveCount();
        EnumPlayerPrefsField<Consent> field("field", Consent::Granted);
        ASSERT_EQ(capture.Count(engine::LogLevel::Error), 2u);
        EXPECT_EQ(capture.Entries()[0].text, "Loading of field failed. Resetting to default values");
        EXPECT_EQ(field.GetValue(), Consent::Granted);
        // A clean field matters here: a dirty one would replace the unreadable text at its next
        // Save.
        EXPECT_FALSE(field.IsDirty());
        EXPECT_EQ(Stored("field"), c.text);
        EXPECT_EQ(PlayerPrefs::SaveCount(), saves);
    }
}

TEST_F(PlayerPrefsFieldTest, MigrationsAndCloudMerges) {
    // With no value under the old name, migrating must not create the new key.
    PlayerPrefsField<int>::MigrateValue("nothing", "new");
    EXPECT_FALSE(PlayerPrefs::HasKey(PlayerPrefsKeys::KeyOf("new")));

    StringPlayerPrefsField old("old", "kept");
    const std::string text = Stored("old");
    // The stored text moves unchanged to the new key, and the old key is removed.
    StringPlayerPrefsField::MigrateValue("old", "renamed");
    EXPECT_FALSE(PlayerPrefs::HasKey(PlayerPrefsKeys::KeyOf("old")));
    EXPECT_EQ(Stored("renamed"), text);

    IntPlayerPrefsField asInt("seconds", 42);
    // The conversion happens in place: the key stays the same, and the int 42 stored there then
    // loads as the double 42.0.
    DoublePlayerPrefsField::MigrateFromInt("seconds");
    EXPECT_EQ(DoublePlayerPrefsField("seconds", 0.0).GetValue(), 42.0);
    DoublePlayerPrefsField::MigrateFromInt("never stored");
    EXPECT_FALSE(PlayerPrefs::HasKey(PlayerPrefsKeys::KeyOf("never stored")));

    IntPlayerPrefsField highest("best", 3, IntPlayerPrefsField::MergeMethod::Highest);
    highest.MergeWithCloudValue(9);
    EXPECT_EQ(highest.GetValue(), 3);  // only Replace merges
    IntPlayerPrefsField replace("coins", 3);
    // Built without a merge method, a field merges by replacing. No Save follows, so the 9 read
    // after Reopen was stored by the merge itself.
    replace.MergeWithCloudValue(std::any(std::int32_t{9}));
    Reopen();
    EXPECT_EQ(IntPlayerPrefsField("coins", 0).GetValue(), 9);  // written and flushed
    IntPlayerPrefsField again("coins", 0);
    // The held type has to match: a string "9" is not parsed into an int.
    EXPECT_THROW(again.MergeWithCloudValue(std::any(std::string("9"))), engine::InvalidCastError);
}
