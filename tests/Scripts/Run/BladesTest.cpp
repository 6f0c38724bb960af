// The tool head's blades: how many the blade value holds, how they are spaced and dressed, what
// a broken blade plays, the end flight's count, and the spin speed that follows the count.
#include <memory>
#include <vector>

#include "Scripts/Game/Audio/AudioEvents.h"
#include "Scripts/Run/Blades/CuttingObjectSizeBehaviour.h"
#include "Scripts/Run/Blades/Rotator.h"
#include "Scripts/Run/Skins/SkinScriptableObject.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "tests/Scripts/Run/RunSceneFixture.h"

namespace {

using namespace runtest;
using engine::Quaternion;

// Puts the blades under a separate head object, so the head's child count is the number of blade
// objects.
class Blades : public RunScene {
protected:
    void SetUp() override {
        BuildRunner();
        target = GameObject::Create("Head", tool->transform())->transform();
        blades->m_Target = target;
        blades->m_CuttingObject = tool;
        // Shorter than the 0.2 s that Settle runs, so a turn has ended before rotations are
        // compared.
        blades->m_TimeBladeReplace = 0.1f;
        blades->InitializeSkin();  // the first two blades again, now under the head
        // Cleared and subscribed only after the skin is set up, so counts holds what the test
        // itself causes.
        counts.clear();
        countSubscription = blades->OnBladeCountChanged.Subscribe([this](int n) { counts.push_back(n); });
    }

    // Lets the re-spacing turn finish.
    void Settle() { Run(0.2f); }

    Transform* target = nullptr;
    std::vector<int> counts;
    engine::Subscription countSubscription;
};

TEST_F(Blades, TheCountFollowsTheValueWithinTwoToEight) {
    struct Case {
        float value;
        int count;
    };
    // The counts fit 2 plus one for each full 50, held between 2 and 8: 120 gives 2 + 2 = 4, 299
    // gives 2 + 5 = 7, and 1000 would give 22 but stops at 8. The drop from 1000 to 10 takes six
    // blades off in one call.
    const Case cases[] = {{0, 2}, {49, 2}, {50, 3}, {120, 4}, {299, 7}, {300, 8}, {1000, 8}, {10, 2}, {-20, 2}};
    for (const Case& c : cases) {
        blades->CheckBladeNeeded(c.value, false);
        EXPECT_EQ(blades->BladeCount(), c.count) << "value " << c.value;
        world.RunFrames(1, kStep);  // removed blades are gone at the frame's end
        EXPECT_EQ(target->childCount(), c.count) << "value " << c.value;
    }
}

TEST_F(Blades, BladesAreSpacedEvenlyForEveryCount) {
    for (int n = 2; n <= 8; ++n) {
        // The lowest value that holds n blades, for example 150 for 5.
        blades->CheckBladeNeeded(50.0f * static_cast<float>(n - 2), false);
        Settle();
        ASSERT_EQ(blades->BladeCount(), n);
        for (int i = 0; i < n; ++i) {
            // Blade i stands at i * 360 / n degrees around the y axis: with 3 blades at 0, 120 and
            // 240, with 8 blades 45 degrees apart.
            const Quaternion wanted =
                Quaternion::Euler(0.0f, static_cast<float>(i) * 360.0f / static_cast<float>(n), 0.0f);
            const Quaternion got = blades->Blades()[static_cast<std::size_t>(i)]->transform()->localRotation();
            // Compares the angle between the rotations, since a quaternion and its negative are
            // the same rotation with different components.
            EXPECT_LT(Quaternion::Angle(got, wanted), 0.05f) << "blade " << i << " of " << n;
        }
    }
}

TEST_F(Blades, ABrokenBladeGoesWithItsEffectAndSound) {
    auto* fx = GameObject::Create("BreakFx")->AddComponent<engine::ParticleSystem>();
    // Off, so that isPlaying below can only come from the broken blade.
    fx->m_PlayOnAwake = false;
    blades->m_FxRemoveBlade = fx;
    blades->CheckBladeNeeded(120, false);
    ASSERT_EQ(blades->BladeCount(), 4);
    // Blades leave from the back of the list. This address is only compared later, never
    // dereferenced, because its blade is destroyed by then.
    const auto* newest = blades->Blades().back().Get();
    const auto* kept = blades->Blades().front().Get();
    // Growing to four blades may have left records of its own; both are emptied so the checks see
    // only the break.
    Corvane::AudioManager::RecordedCalls() = {};
    counts.clear();

    blades->CheckBladeNeeded(90, false);  // an obstacle took 30
    world.RunFrames(1, kStep);
    EXPECT_EQ(blades->BladeCount(), 3);
    EXPECT_EQ(counts, std::vector<int>{3});
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_EQ(blades->Blades().front().Get(), kept);
    for (const auto& b : blades->Blades()) EXPECT_NE(b.Get(), newest);

    const auto& plays = Corvane::AudioManager::RecordedCalls().plays;
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].audioEvent, static_cast<int>(AudioEvents::BreakingBlade));
    // Both values are optional, so they must be present before the range checks dereference them.
    ASSERT_TRUE(plays[0].pitch && plays[0].volume);
    EXPECT_GE(*plays[0].pitch, 0.9f);
    EXPECT_LE(*plays[0].pitch, 1.1f);
    EXPECT_GE(*plays[0].volume, 0.4f);
    EXPECT_LE(*plays[0].volume, 0.6f);

    // At the fewest blades nothing more breaks off, and nothing plays.
    blades->CheckBladeNeeded(0, false);
    // The call above still took off the third blade, so its sound is cleared before the check for
    // silence.
    Corvane::AudioManager::RecordedCalls() = {};
    blades->RemoveBlade(3);
    EXPECT_EQ(blades->BladeCount(), 2);
    EXPECT_TRUE(Corvane::AudioManager::RecordedCalls().plays.empty());
}

// In flight the step comes from the first value, 100 / 4 = 25, instead of 50. The counts then fit
// 2 + value / step: 100 gives 2 + 4 = 6, 60 gives 2 + 2 = 4, and 0 gives 2.
TEST_F(Blades, TheEndFlightFirstAddsTwoThenDrainsToTwo) {
    blades->CheckBladeNeeded(120, false);
    ASSERT_EQ(blades->BladeCount(), 4);
    blades->CheckBladeNeeded(100, true);  // the step becomes 100 / 4
    EXPECT_EQ(blades->BladeCount(), 6);
    EXPECT_FLOAT_EQ(blades->m_EndBladeAddValue, 25.0f);
    blades->CheckBladeNeeded(60, true);
    EXPECT_EQ(blades->BladeCount(), 4);
    blades->CheckBladeNeeded(0, true);
    EXPECT_EQ(blades->BladeCount(), 2);
}

// Value and limit are both 40, so nothing lies above the limit to work out a step from; a step of
// 0 could not divide the value. The change in blades has to be 0, and the four blades stay.
TEST_F(Blades, AnEndFlightWithNothingAboveTheLimitKeepsTheLayout) {
    blades->CheckBladeNeeded(120, false);
    tool->m_LimitBladeValue = 40;
    tool->m_BladeValue = 40;
    tool->UpdateSize(0, true);
    EXPECT_EQ(blades->BladeCount(), 4);
    EXPECT_EQ(blades->GetBladeDelta(0, true), 0);
    EXPECT_EQ(blades->GetBladeDelta(-5, true), 0);  // below the limit neither
    EXPECT_EQ(blades->BladeCount(), 4);
}

TEST_F(Blades, BladesAreCopiesOfTheEquippedSkinsBladeStretchedToTheBladeSize) {
    GameObject* templ = GameObject::Create("BladeTemplate");
    templ->SetActive(false);
    auto* part = templ->AddComponent<CuttingObjectSkinPart>();
    part->m_Blade = GameObject::Create("Mesh", templ->transform())->transform();
    auto skin = engine::ScriptableObject::CreateInstance<CuttingObjectSkinScriptableObject>();
    skin->m_Blade = part;
    library->m_CuttingObjectSkins.emplace_back(skin.get());

    blades->InitializeSkin();
    tool->m_GainBladePerCoordChanged = 0.01f;
    tool->m_BladeValue = 60;
    tool->UpdateSize(20, false);
    ASSERT_EQ(blades->BladeCount(), 3);
    for (const auto& handle : blades->Blades()) {
        CuttingObjectSkinPart* blade = handle.Get();
        ASSERT_NE(blade, part);
        EXPECT_EQ(blade->transform()->parent(), target);
        ASSERT_NE(blade->m_Blade.Get(), nullptr);
        // The copy must refer to its own mesh. If it still pointed into the template, stretching
        // one blade would stretch the template and every blade sharing that mesh.
        EXPECT_NE(blade->m_Blade.Get(), part->m_Blade.Get());
        EXPECT_FLOAT_EQ(blade->transform()->localScale().x, tool->BladeSizeValue());
        EXPECT_FLOAT_EQ(blade->m_Blade->localScale().z, tool->BladeSizeValue());
    }

    // A new skin starts again from two blades, until the next size update.
    blades->InitializeSkin();
    EXPECT_EQ(blades->BladeCount(), 2);
    // The skin is owned by this test's local variable, so the library's list is emptied before
    // that skin goes away.
    library->m_CuttingObjectSkins.clear();
}

// The spin asked for each blade count, on foot and in flight; the rotator's floor then applies.
TEST_F(Blades, TheSpinSlowsWithEveryBladeAndInFlight) {
    auto* rotator = tool->gameObject()->AddComponent<Rotator>();
    auto* spin = tool->gameObject()->AddComponent<CuttingObjectSizeBehaviour>();
    spin->m_CuttingObjectBehaviour = blades;
    spin->m_Rotator = rotator;
    // Gives the added components a frame to start before the first event is sent.
    world.RunFrames(1, kStep);

    for (bool flight : {false, true}) {
        CharacterModel::OnActiveHelicopter.Invoke(flight);
        blades->CheckBladeNeeded(50, false);  // the speed follows reported counts: go from 3 to 2
        for (int n = 2; n <= 8; ++n) {
            blades->CheckBladeNeeded(50.0f * static_cast<float>(n - 2), false);
            // One more in value keeps the count, for example 151 still gives 5 blades, so the
            // speed must not drop a second time.
            blades->CheckBladeNeeded(50.0f * static_cast<float>(n - 2) + 1.0f, false);  // the same count
            // Each blade after the first costs 22.5, and flight takes a fifth off the result: 2
            // blades ask for 157.5 on foot and 126 in flight, 8 blades for 22.5 and 18.
            const float asked = (180.0f - 22.5f * static_cast<float>(n - 1)) * (flight ? 0.8f : 1.0f);
            EXPECT_FLOAT_EQ(rotator->m_TargetSpeed, asked) << n << " blades, flight " << flight;
            EXPECT_FLOAT_EQ(rotator->m_CurrentSpeed, asked);  // changes are instant
            world.RunFrames(1, kStep);
            // The floor of 120 is applied in the next frame, to the current speed and not to the
            // target. On foot 3 blades keep 135 and 4 rise from 112.5 to 120; in flight only 2
            // blades, at 126, stay above it.
            EXPECT_FLOAT_EQ(rotator->m_CurrentSpeed, std::max(asked, 120.0f));
        }
        blades->CheckBladeNeeded(0, false);
    }
    // The count stays at 2 here, so the event alone has to bring the speed from 126 back to 157.5.
    CharacterModel::OnActiveHelicopter.Invoke(false);
    EXPECT_FLOAT_EQ(rotator->m_TargetSpeed, 157.5f);  // 2 blades on foot
}

}  // namespace
