// The small screen components: the win screen's texts, the buttons that mirror a rewarded
// video's availability, the praise texts of perfect cuts, and the tap-to-play hint.
#include <gtest/gtest.h>

#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "Corvane/Modules/Localization/LocalizationEngine.h"
#include "Corvane/Modules/Swoop/Swooper.h"
#include "Corvane/Widgets/FloatingText/FloatingText.h"
#include "Corvane/Widgets/FloatingText/FloatingTextSpawner.h"
#include "Corvane/Widgets/RewardedAd/RewardedAdButton.h"
#include "Scripts/Game/Interface/AdsButton.h"
#include "Scripts/Game/Interface/FloatingTextController.h"
#include "Scripts/Game/Interface/TapToPlay.h"
#include "Scripts/Game/Interface/WinCanvas.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObjects.h"
#include "engine/ui/Text.h"
#include "tests/Scripts/Game/Interface/InterfaceFixture.h"

namespace {

using namespace interfacetest;
using adtest::ScriptedAds;
using Corvane::AdManager;

// Adds one interface component at a time to the scene that InterfaceTest provides, points its m_
// fields at objects made for the test, triggers it and reads what shows. The triggers are a won
// level, a change in the scripted ads, a perfect-cut event or a control lock. PraiseTextTest
// builds on the same fixture and adds the localized words and the spawners that show them.
// ScriptedAds is reached through static calls, so its state outlasts a single pass and has to be
// reset.
class ScreenComponentsTest : public InterfaceTest {
protected:
    ScreenComponentsTest() { Step(); }

    engine::Text* TextUnder(engine::GameObject* parent, const char* name) {
        return engine::GameObject::Create(name, parent->transform())->AddComponent<engine::Text>();
    }
};

// Winning level index 0 must write 600 as the reward and 300 as the next amount, which fits the x2
// in the multiplier texts: 300 times 2 is 600.
TEST_F(ScreenComponentsTest, TheWinScreenFillsItsTextsWhenShown) {
    auto* canvas = screens.win->AddComponent<WinCanvas>();
    engine::Text* reward = TextUnder(screens.win, "Reward");
    engine::Text* next = TextUnder(screens.win, "Next");
    canvas->m_RewardText = reward;
    canvas->m_NextText = next;
    canvas->m_MultiplierTexts = {TextUnder(screens.win, "X1"), TextUnder(screens.win, "X2")};
    WinLevel(0);
    // The sprite name stands between curly quotes, written as UTF-8 bytes. The literal is split
    // after \x9C because a hex escape takes in every hex digit that follows, and the C of Coins is
    // one.
    EXPECT_EQ(reward->text(),
              "<sprite name=\xE2\x80\x9C"
              "Coins\xE2\x80\x9D> 600");
    EXPECT_EQ(next->text(),
              "<sprite name=\xE2\x80\x9C"
              "Coins\xE2\x80\x9D> 300");
    for (const auto& t : canvas->m_MultiplierTexts) EXPECT_EQ(t->text(), "x2");
}

// The ads button and the skip button follow the rewarded-ad button: the claim look while a
// video is ready, the unavailable look and its loading animation while not.
TEST_F(ScreenComponentsTest, AdsAndSkipButtonsMirrorTheRewardedVideo) {
    Step();  // the menu entry's hides have landed
    // Both passes run the same checks; SkipButton converts to an AdsButton pointer, so only the
    // screen and the added component differ.
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip);
        ScriptedAds::Reset();
        ScriptedAds::Scripted().rewardedReady = false;
        ScriptedAds::Scripted().closeOnNextFrame = false;
        engine::GameObject* parent = skip ? screens.lose : screens.win;
        // The button sits on the holder, above Claim and NoClaim, so it stays active while those
        // two are switched on and off.
        engine::GameObject* holder = engine::GameObject::Create("AdsButton", parent->transform());
        engine::GameObject* claim = engine::GameObject::Create("Claim", holder->transform());
        engine::GameObject* noClaim = engine::GameObject::Create("NoClaim", holder->transform());
        auto* rewarded = claim->AddComponent<Corvane::RewardedAdButton>();
        rewarded->m_PlacementName = "win";
        auto* loading = noClaim->AddComponent<Corvane::Swooper>();
        AdsButton* button = skip ? holder->AddComponent<SkipButton>() : holder->AddComponent<AdsButton>();
        button->m_ClaimAds = claim;
        button->m_NoClaimAds = noClaim;
        button->m_RewardedAdButton = rewarded;
        button->m_Loading = loading;

        parent->SetActive(true);
        Step();
        EXPECT_FALSE(claim->activeSelf());
        EXPECT_TRUE(noClaim->activeSelf());
        EXPECT_TRUE(loading->IsPlaying());

        ScriptedAds::SetRewardedReady(true);
        Seconds(0.15f);  // the button hears of it a tenth of a second late
        EXPECT_TRUE(claim->activeSelf());
        EXPECT_FALSE(noClaim->activeSelf());
        EXPECT_FALSE(loading->IsPlaying());

        // A click shows the video, which makes it unavailable until the next one loads.
        rewarded->Press();
        EXPECT_EQ(ScriptedAds::Showing(), Corvane::AdType::RewardedVideo);
        Seconds(0.15f);
        EXPECT_FALSE(claim->activeSelf());
        // Closing is enough to bring the claim look back: a video counts as ready again without
        // another SetRewardedReady call.
        ScriptedAds::CloseShownAd(false);
        Seconds(0.15f);
        EXPECT_TRUE(claim->activeSelf());

        // Hidden, the looks still follow, but the loading animation is left alone.
        parent->SetActive(false);
        // Kept for comparison: if the later change to unavailable started the animation again, the
        // current sequence would be a different one.
        const engine::Sequence animation = loading->CurrentSequence();
        ScriptedAds::SetRewardedReady(false);
        AdManager::ShowAd(Corvane::AdType::RewardedVideo, "other");
        ScriptedAds::CloseShownAd(false);
        Seconds(0.15f);
        EXPECT_EQ(ScriptedAds::Showing(), std::nullopt);
        EXPECT_TRUE(loading->CurrentSequence() == animation);
        EXPECT_FALSE(loading->IsPlaying());
        engine::Destroy(holder);
        Step();
    }
}

// The table spells the words Nice!, Awesome! and Perfect!, while the tests expect them in
// capitals, so the change of case on the way to the label is checked too.
class PraiseTextTest : public ScreenComponentsTest {
protected:
    PraiseTextTest()
        : table("Localization", std::string("id;ENG\n") + FloatingTextController::LOCALIZATION_GRASSCUTTING_NICE_PATH +
                                    ";Nice!\n" + FloatingTextController::LOCALIZATION_GRASSCUTTING_AWESOME_PATH +
                                    ";Awesome!\n" + FloatingTextController::LOCALIZATION_GRASSCUTTING_PERFECT_PATH +
                                    ";Perfect!\n") {
        engine::GameObject* go = engine::GameObject::Create("Localization");
        // Inactive while the component is added, so it wakes only once m_LocalizationCSV points at
        // the table.
        go->SetActive(false);
        go->AddComponent<Corvane::LocalizationEngine>()->m_LocalizationCSV = &table;
        go->SetActive(true);
    }
    // A member and not a local, because the localization engine is given its address and the tests
    // use the words after the constructor has returned.
    engine::TextAsset table;

    // A controller with n spawners, returned in order.
    std::vector<Corvane::FloatingTextSpawner*> Controller(int n) {
        engine::GameObject* go = engine::GameObject::Create("Praise");
        controller = go->AddComponent<FloatingTextController>();
        std::vector<Corvane::FloatingTextSpawner*> spawners;
        for (int i = 0; i < n; ++i) {
            engine::GameObject* spawnerObject = engine::GameObject::Create("Spawner", go->transform());
            // Kept inactive until the template and the stacking flag are set, so the spawner wakes
            // with both in place.
            spawnerObject->SetActive(false);
            auto* spawner = spawnerObject->AddComponent<Corvane::FloatingTextSpawner>();
            spawner->m_TextTemplate = LabelTemplate();
            spawner->m_AllowStack = true;
            spawnerObject->SetActive(true);
            spawners.push_back(spawner);
            controller->m_FloatingTextSpawners.push_back(spawners.back());
        }
        return spawners;
    }
    // Makes the label once and hands the same one to each spawner. It stays inactive, as it is
    // only a pattern to spawn from.
    engine::GameObject* LabelTemplate() {
        if (!label) {
            label = engine::GameObject::Create("Label");
            label->SetActive(false);
            label->AddComponent<engine::Text>();
            label->AddComponent<Corvane::FloatingText>();
        }
        return label;
    }
    // The texts showing, in the order they were spawned.
    static std::vector<std::string> Texts(const Corvane::FloatingTextSpawner* s) {
        std::vector<std::string> out;
        for (const engine::Transform* child : s->transform()->children())
            if (child->gameObject()->activeSelf()) out.push_back(child->GetComponent<engine::Text>()->text());
        return out;
    }
    engine::GameObject* label = nullptr;

    FloatingTextController* controller = nullptr;
};

// Four cuts on three spawners wrap round: counts 0, 1 and 2 fill spawners 0, 1 and 2, and count 3
// returns to spawner 0 with its first word, which then shows NICE! twice.
TEST_F(PraiseTextTest, EachPerfectCutShowsTheNextWordOnTheNextSpawner) {
    auto spawners = Controller(3);
    for (int count = 0; count < 4; ++count) Run::CuttingObjectBehaviour::OnCuttingGrassPerfectly.Invoke(count);
    EXPECT_EQ(Texts(spawners[0]), (std::vector<std::string>{"NICE!", "NICE!"}));
    EXPECT_EQ(Texts(spawners[1]), (std::vector<std::string>{"AWESOME!"}));
    EXPECT_EQ(Texts(spawners[2]), (std::vector<std::string>{"PERFECT!"}));

    controller->gameObject()->SetActive(false);
    for (auto* s : spawners) {
        EXPECT_EQ(s->pool()->BusyCount(), 0);
        EXPECT_TRUE(Texts(s).empty());
    }
}

// With two spawners a round is two cuts long, so count 2 is back at spawner 0 and PERFECT! does
// not come up.
TEST_F(PraiseTextTest, TwoSpawnersTakeTurnsOverTheFirstTwoWords) {
    auto spawners = Controller(2);
    for (int count = 0; count < 3; ++count) Run::CuttingObjectBehaviour::OnCuttingGrassPerfectly.Invoke(count);
    EXPECT_EQ(Texts(spawners[0]), (std::vector<std::string>{"NICE!", "NICE!"}));
    EXPECT_EQ(Texts(spawners[1]), (std::vector<std::string>{"AWESOME!"}));
}

TEST_F(PraiseTextTest, NoSpawnerShowsNothingAndSpawnersPastTheWordsAreLeftOut) {
    Controller(0);
    Run::CuttingObjectBehaviour::OnCuttingGrassPerfectly.Invoke(4);  // no division by zero

    // The three words limit the round even with five spawners: counts 3 and 4 go back to spawners
    // 0 and 1, not on to 3 and 4.
    auto spawners = Controller(5);
    for (int count = 0; count < 5; ++count) Run::CuttingObjectBehaviour::OnCuttingGrassPerfectly.Invoke(count);
    EXPECT_EQ(Texts(spawners[0]), (std::vector<std::string>{"NICE!", "NICE!"}));
    EXPECT_EQ(Texts(spawners[1]), (std::vector<std::string>{"AWESOME!", "AWESOME!"}));
    EXPECT_EQ(Texts(spawners[2]), (std::vector<std::string>{"PERFECT!"}));
    EXPECT_TRUE(Texts(spawners[3]).empty());
    EXPECT_TRUE(Texts(spawners[4]).empty());
}

TEST_F(ScreenComponentsTest, TapToPlayShowsWhileTheControlsAreUnlocked) {
    engine::GameObject* container = engine::GameObject::Create("Container");
    // The container is not a child of the holder, so hiding it leaves TapToPlay running to notice
    // the release.
    engine::GameObject::Create("Holder")->AddComponent<TapToPlay>()->m_Container = container;
    Step();
    EXPECT_TRUE(container->activeSelf());
    Corvane::ControlManager::Instance().AddLock("Test");
    Step();
    EXPECT_FALSE(container->activeSelf());
    Corvane::ControlManager::Instance().ReleaseLock("Test");
    Step();
    EXPECT_TRUE(container->activeSelf());
}

}  // namespace
