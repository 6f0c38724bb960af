// The template's saved record, the coin screen's counter and the data manager's coins.
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Corvane/Templates/Core/Snippets/CanvasCoins.h"
#include "Corvane/Templates/Core/Snippets/Data.h"
#include "Corvane/Templates/Core/Snippets/DataManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneObjects.h"
#include "tests/Corvane/Templates/Core/TemplateFixture.h"

namespace {

using namespace templatetest;
using engine::PlayerPrefs;

// Compared as a whole string, so element order, indentation and line breaks all count. The version
// is the one set in SetUp, and FirstConnection is already false in the stored text.
constexpr const char* kFirstLaunch =
    "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
    "<Data xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
    "  <Version>3.4.5</Version>\n"
    "  <Coins>0</Coins>\n"
    "  <FirstConnection>false</FirstConnection>\n"
    "  <Haptics>true</Haptics>\n"
    "  <Sounds>true</Sounds>\n"
    "</Data>";

// Adds a fixed application version to the template fixture, because that version becomes part of
// the saved text.
class DataTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        engine::ApplicationConfig config;
        config.version = "3.4.5";
        // Done before any test makes a data manager, since the manager writes its first record as
        // soon as it is added.
        engine::Application::Configure(config);
    }
    void TearDown() override {
        TemplateTest::TearDown();
        // Undoes the configuration, including the one DebugKeysTest sets, so that it does not
        // reach the next test.
        engine::Application::Reset();
    }
    Snippets::DataManager* MakeDataManager() {
        return GameObject::Create("Data")->AddComponent<Snippets::DataManager>();
    }
};

TEST_F(DataTest, TheFirstLaunchStoresTheExactDocumentAtOnceAndAReloadGivesItsValues) {
    Snippets::DataManager* data = MakeDataManager();
    // No frame has run: adding the component is enough to load or create the record and store it.
    EXPECT_EQ(PlayerPrefs::GetString("SAVE"), kFirstLaunch);
    EXPECT_EQ(Save::SaveTypeName(), "Data");
    ASSERT_NE(Snippets::Data::Instance(), nullptr);
    EXPECT_EQ(Snippets::Data::Instance(), data->Data());

    data->WinCoins(120);
    data->Data()->Sounds = false;
    data->OnApplicationPause(false);  // a resume stores nothing
    // The stored text is still the first one, so neither winning coins nor changing a setting
    // writes by itself. Until a pause, the changes live only in memory.
    EXPECT_EQ(PlayerPrefs::GetString("SAVE"), kFirstLaunch);
    data->OnApplicationPause(true);
    // Imitates a restart. The manager goes at once and the shared instance is cleared, so the
    // values below can only come from the stored text.
    engine::DestroyImmediate(data->gameObject());
    BaseData::SetInstance(nullptr);

    Snippets::DataManager* again = MakeDataManager();
    EXPECT_EQ(again->Coins(), 120);
    EXPECT_FALSE(again->Data()->Sounds);
    EXPECT_TRUE(again->Data()->Haptics);
    EXPECT_EQ(again->Data()->Version, "3.4.5");
}

// The text has an element the record does not know and lacks Haptics, which must keep its default
// of true. Such differences do not count as damage, so no copy is put aside.
TEST_F(DataTest, AnUnknownElementIsSkippedAndAMissingOneKeepsItsDefault) {
    PlayerPrefs::SetString(
        "SAVE", "<?xml version=\"1.0\"?><Data><Coins>7</Coins><Extra>1</Extra><Sounds>false</Sounds></Data>");
    Snippets::DataManager* data = MakeDataManager();
    EXPECT_EQ(data->Coins(), 7);
    EXPECT_FALSE(data->Data()->Sounds);
    EXPECT_TRUE(data->Data()->Haptics);
    EXPECT_FALSE(PlayerPrefs::HasKey("SAVE_damaged"));
}

TEST_F(DataTest, ADamagedTextIsKeptAsideWithAWarningAndAFreshRecordStarts) {
    // Cut off in the middle of an element. The 12 must not be taken over.
    PlayerPrefs::SetString("SAVE", "<Data><Coins>12");
    Snippets::DataManager* data = MakeDataManager();
    EXPECT_EQ(data->Coins(), 0);
    // The copy is the unreadable text word for word, while the fresh record takes its place under
    // the usual key.
    EXPECT_EQ(PlayerPrefs::GetString("SAVE_damaged"), "<Data><Coins>12");
    EXPECT_EQ(PlayerPrefs::GetString("SAVE"), kFirstLaunch);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[Save] The record under \"SAVE\" could not be read"));
}

TEST_F(DataTest, AnotherRecordsTextIsNotReadAsTheSampleRecord) {
    // Well formed and with a Coins element, but the root has another name. That alone makes it
    // unreadable as this record, so the 99 is ignored.
    PlayerPrefs::SetString("SAVE", "<?xml version=\"1.0\"?><GameData><Coins>99</Coins></GameData>");
    Snippets::DataManager* data = MakeDataManager();
    EXPECT_EQ(data->Coins(), 0);
    EXPECT_TRUE(PlayerPrefs::HasKey("SAVE_damaged"));
}

// One key press: where it happens, which key it is, and the balance expected afterwards from a
// start of 300.
struct KeyCase {
    const char* name;
    bool editor;
    bool inGame;
    engine::KeyCode key;
    int coins;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class DebugKeysTest : public DataTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DebugKeysTest, CAndSMoveCoinsOnlyInGameAndOnlyInTheEditor) {
    const KeyCase& c = GetParam();
    engine::ApplicationConfig config;
    config.commandLine.editor = c.editor;
    // Replaces the configuration from SetUp, before the manager and the game flow are built.
    engine::Application::Configure(config);
    Snippets::DataManager* data = MakeDataManager();
    // Set in the middle, so both a gain and a loss of 100 show up, and 300 means the key did
    // nothing.
    data->Data()->Coins = 300;
    BuildFlow();
    Frame();
    if (c.inGame) game->InGame();
    // The event is only queued here; the next frame delivers it.
    engine::Input::Queue(engine::InputEvent::Key(engine::InputEvent::Type::KeyDown, c.key));
    Frame();
    EXPECT_EQ(data->Coins(), c.coins);
}

// The last two rows each take away one condition, first the editor and then the running game, and
// both must leave 300. The names become part of the test names, which allow only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Template, DebugKeysTest,
                         ::testing::Values(KeyCase{"c_in_the_editor", true, true, engine::KeyCode::C, 400},
                                           KeyCase{"s_in_the_editor", true, true, engine::KeyCode::S, 200},
                                           KeyCase{"c_in_a_device_build", false, true, engine::KeyCode::C, 300},
                                           KeyCase{"c_in_the_menu", true, false, engine::KeyCode::C, 300}),
                         [](const auto& p) { return std::string(p.param.name); });

// One win or purchase. balance is what the data holds straight afterwards, and counterEnd is where
// the number on screen comes to rest.
struct CoinCase {
    const char* name;
    int start;
    bool win;
    int amount;
    int balance;
    bool warning;
    double counterEnd;
};
void PrintTo(const CoinCase& c, std::ostream* os) { *os << c.name; }

class CoinsTest : public DataTest, public ::testing::WithParamInterface<CoinCase> {};

// The data changes at once while the screen catches up later, so the balance and the event are
// checked before the frames run and the counter after them.
TEST_P(CoinsTest, BalanceWarningEventAndWhereTheCounterEnds) {
    const CoinCase& c = GetParam();
    Snippets::DataManager* data = MakeDataManager();
    // Set before the screen exists, so the counter has to start from this balance.
    data->Data()->Coins = c.start;

    // The coin screen: a counter and a burst of sprites flying to it.
    GameObject* ui = GameObject::CreateWith<engine::RectTransform>("UI");
    // The whole tree stays inactive until its references are wired, so the components wake with
    // their fields set.
    ui->SetActive(false);
    GameObject* sprite = GameObject::CreateWith<engine::RectTransform>("Coin", ui->transform());
    sprite->SetActive(false);
    GameObject* label = GameObject::CreateWith<engine::RectTransform>("Counter", ui->transform());
    label->AddComponent<engine::Text>();
    Corvane::CountingText* text = label->AddComponent<Corvane::CountingText>();
    GameObject* icon = GameObject::CreateWith<engine::RectTransform>("Icon", ui->transform());
    Corvane::SpriteBurstSpawner* burst = ui->AddComponent<Corvane::SpriteBurstSpawner>();
    burst->m_PooledObject = sprite;
    burst->m_DestinationTransform = icon->transform();
    ui->AddComponent<engine::Canvas>();
    auto* screen = ui->AddComponent<Snippets::CanvasCoins>();
    screen->m_SpriteBurstSpawner = burst;
    screen->m_CoinText = text;
    screen->m_CoinIconToBump = icon->transform();
    ui->SetActive(true);
    Frame();
    ASSERT_DOUBLE_EQ(text->Value(), c.start);

    std::vector<int> earned, spent;
    // The subscriptions are held in variables for the rest of the test. The optional position that
    // comes with a win is ignored.
    auto e = data->OnCoinsEarned.Subscribe([&](int v, std::optional<engine::Vector3>) { earned.push_back(v); });
    auto s = data->OnCoinsSpent.Subscribe([&](int v) { spent.push_back(v); });
    if (c.win)
        data->WinCoins(c.amount);
    else
        data->SpendCoins(c.amount);
    EXPECT_EQ(data->Coins(), c.balance);
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, Snippets::DataManager::NEGATIVE_COINS_WARNING), c.warning);
    // Exactly one event, carrying the amount asked for. With a balance of 100 and a price of 150
    // the event still says 150, although only 100 could be taken.
    EXPECT_EQ(c.win ? earned : spent, std::vector<int>{c.amount});
    if (c.win) {
        // The counter waits for the flying sprites, so a win must not show before they arrive.
        EXPECT_DOUBLE_EQ(text->Value(), c.start);  // nothing has landed yet
    }
    // Leaves time for the sprites to land, the counter to finish and the icon's bump to settle
    // back to a scale of 1.
    Frame(150);
    EXPECT_DOUBLE_EQ(text->Value(), c.counterEnd);
    EXPECT_DOUBLE_EQ(screen->DisplayedValue(), c.counterEnd);
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 1.0f);
}

// The odd amount of 7 checks that the sprites' shares add up with nothing lost to rounding.
// Spending 100 of 100 reaches zero without a warning; spending 150 of 100 also stops at zero but
// warns.
INSTANTIATE_TEST_SUITE_P(Template, CoinsTest,
                         ::testing::Values(CoinCase{"win_lands_in_shares", 40, true, 100, 140, false, 140},
                                           CoinCase{"win_an_odd_amount", 0, true, 7, 7, false, 7},
                                           CoinCase{"spend_within_balance", 100, false, 30, 70, false, 70},
                                           CoinCase{"spend_all", 100, false, 100, 0, false, 0},
                                           CoinCase{"overspend_stops_at_zero", 100, false, 150, 0, true, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
