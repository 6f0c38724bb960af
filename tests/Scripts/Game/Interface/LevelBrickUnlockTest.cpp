// The progress screen towards the next track piece: which piece comes next, its percentages, the
// fill's duration, and a fill as the player sees it (the next button only when the fill ends, the
// unlock with its sound only at 100 %).
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

#include "Corvane/Widgets/CountingText/CountingText.h"
#include "Scripts/Game/Interface/LevelBrickUnlock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/Scripts/Game/Interface/InterfaceFixture.h"

namespace {

using Run::LevelBrickScriptableObject;

// Fills the progress screen with three pieces and the objects it switches. The pieces unlock at
// levels 5, 10 and 10; the repeated level gives the last piece a range of zero.
class LevelBrickUnlockTest : public interfacetest::InterfaceTest {
protected:
    LevelBrickUnlockTest() {
        for (int unlockLevel : {5, 10, 10}) {
            pieces.push_back(engine::ScriptableObject::CreateInstance<LevelBrickScriptableObject>());
            pieces.back()->LevelUnlock = unlockLevel;
            // The screen gets plain pointers, while the fixture's vector owns the pieces and keeps
            // them alive for the whole test.
            progress->m_LevelBricks.push_back(pieces.back().get());
        }
        fill = engine::GameObject::Create("Fill", progressContent->transform())->AddComponent<engine::Image>();
        progress->m_FilledImage = fill;
        engine::GameObject* percent = engine::GameObject::Create("Percent", progressContent->transform());
        percentText = percent->AddComponent<engine::Text>();
        counter = percent->AddComponent<Corvane::CountingText>();
        counter->m_Suffix = "%";
        progress->m_CountingText = counter;
        next = engine::GameObject::Create("Next", progressContent->transform());
        lock = engine::GameObject::Create("Lock", progressContent->transform());
        unlock = engine::GameObject::Create("Unlock", progressContent->transform());
        progress->m_NextButton = next;
        progress->m_LockObjects = {lock};
        progress->m_UnlockObjects = {unlock};
        // Runs the first frame, so the tests can write to the saved record straight away.
        Step();
    }

    std::vector<std::unique_ptr<LevelBrickScriptableObject>> pieces;
    engine::Image* fill = nullptr;
    engine::Text* percentText = nullptr;
    Corvane::CountingText* counter = nullptr;
    engine::GameObject* next = nullptr;
    engine::GameObject* lock = nullptr;
    engine::GameObject* unlock = nullptr;
};

// One call of the percentage function: index is the saved level, last and nextUnlock bound the
// piece's range, and nextLevel asks for the value one level further on. PrintTo makes a failure
// show the case's name instead of raw bytes.
struct PercentCase {
    const char* name;
    int index;
    int last;
    int nextUnlock;
    bool nextLevel;
    float percent;
    friend void PrintTo(const PercentCase& c, std::ostream* os) { *os << c.name; }
};

class Percentages : public LevelBrickUnlockTest, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(Percentages, FollowTheSavedLevelInThePiecesRange) {
    const PercentCase& c = GetParam();
    game->data->level = c.index;
    EXPECT_NEAR(LevelBrickUnlock::GetLevelBrickPercentage(c.last, c.nextUnlock, c.nextLevel), c.percent, 1e-4f);
}

// With a range from 5 to 10, level 7 gives 2/5 = 40 %, and one level further 3/5 = 60 %. The first
// piece has no predecessor (last is 0) and its range counts from level 1: level 3 of 4 gives (3 -
// 1) / (4 - 1), two thirds, not three quarters. Equal bounds give 100 % instead of a division by
// zero.
INSTANTIATE_TEST_SUITE_P(Cases, Percentages,
                         ::testing::Values(PercentCase{"MiddlePieceStart", 7, 5, 10, false, 40.0f},
                                           PercentCase{"MiddlePieceTarget", 7, 5, 10, true, 60.0f},
                                           PercentCase{"FirstPieceStart", 3, 0, 4, false, 200.0f / 3.0f},
                                           PercentCase{"FirstPieceTarget", 3, 0, 4, true, 100.0f},
                                           PercentCase{"ZeroRange", 9, 10, 10, true, 100.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

// A piece is still to come only while its level is above the saved one. At level 5 the first piece
// is therefore passed and the second is next; at 10 none remains. The range of a piece starts at
// the level of the piece before it in the list, or at 0 for the first.
TEST_F(LevelBrickUnlockTest, TheNextPieceIsTheFirstStillToComeAndNoneAfterTheLast) {
    game->data->level = 4;
    EXPECT_EQ(progress->NextAvailableLevelBrick(), pieces[0].get());
    EXPECT_EQ(progress->GetLastLevelBrickUnlockLevel(pieces[0].get()), 0);
    game->data->level = 5;
    EXPECT_EQ(progress->NextAvailableLevelBrick(), pieces[1].get());
    EXPECT_EQ(progress->GetLastLevelBrickUnlockLevel(pieces[2].get()), 10);
    EXPECT_FLOAT_EQ(progress->GetLevelBrickPercentage(pieces[2].get()), 100.0f) << "a range of zero is complete";
    game->data->level = 10;
    EXPECT_FALSE(progress->HasNextUnlockLevelBrick());
}

TEST_F(LevelBrickUnlockTest, TheFillTakesItsShareOfTheWholeDuration) {
    progress->m_FillAnimationDuration = 1.0f;
    EXPECT_FLOAT_EQ(progress->FillDuration(100.0f, 0.0f), 1.0f);
    // The target is in percent but the current fill is a fraction: from 0.4 to 60 % is 0.2 of the
    // bar, hence 0.2 of the full duration. A bar already at its target takes no time.
    EXPECT_FLOAT_EQ(progress->FillDuration(60.0f, 0.4f), 0.2f);
    EXPECT_FLOAT_EQ(progress->FillDuration(40.0f, 0.4f), 0.0f);
}

// Both levels lie in the range from 5 to 10, where one level is worth 20 %. Level 7 fills from 40
// % to 60 % and keeps the lock; level 9 fills from 80 % to 100 % and unlocks.
TEST_F(LevelBrickUnlockTest, AFillShowsTheNextButtonWhenItEndsAndUnlocksOnlyAt100) {
    for (const auto& [index, unlocks] : std::vector<std::pair<int, bool>>{{7, false}, {9, true}}) {
        SCOPED_TRACE(index);
        game->data->level = index;
        gametest::ClearStandIns();
        progress->Open();
        EXPECT_TRUE(progressContent->activeSelf());
        EXPECT_FALSE(next->activeSelf());
        // In the second round this also shows that opening starts from the locked look.
        EXPECT_TRUE(lock->activeSelf());
        EXPECT_FALSE(unlock->activeSelf());
        const float start = (index - 5) / 5.0f;
        EXPECT_FLOAT_EQ(fill->fillAmount(), start);
        EXPECT_EQ(percentText->text(), std::to_string(index * 20 - 100) + "%");
        Seconds(1.1f);  // the delay, then a fifth of the range
        EXPECT_FALSE(next->activeSelf()) << "the button before the fill ends";
        // Together with the wait above, this places the end of the fill between about 1.1 and 1.35
        // seconds after opening. A change to the default delay or fill duration may need new waits
        // here.
        Seconds(0.25f);
        EXPECT_TRUE(next->activeSelf());
        EXPECT_FLOAT_EQ(fill->fillAmount(), start + 0.2f);
        EXPECT_EQ(percentText->text(), std::to_string(index * 20 - 80) + "%");
        EXPECT_EQ(unlock->activeSelf(), unlocks);
        EXPECT_EQ(lock->activeSelf(), !unlocks);
        EXPECT_EQ(Plays(AudioEvents::LevelBrickUnlocked), unlocks ? 1 : 0);
        progress->Close();
        EXPECT_FALSE(progressContent->activeSelf());
        // After the round that unlocks, closing must also have dropped the flag, or the next
        // opening would start with an unlock pending.
        EXPECT_FALSE(progress->m_UnlockLevelBrick);
    }
}

}  // namespace
