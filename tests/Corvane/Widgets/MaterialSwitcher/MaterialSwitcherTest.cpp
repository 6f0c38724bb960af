// The material switcher stepped in real time: which hits go through, when the authored
// materials return, and that every slot of a renderer is switched and restored.
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Corvane/Widgets/MaterialSwitcher/MaterialSwitcher.h"
#include "Corvane/Widgets/MaterialSwitcher/MaterialSwitcherTypes.h"
#include "Corvane/Widgets/MaterialSwitcher/RendererLinker.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace {

using Corvane::MaterialSwitcher;
using engine::Material;

constexpr float kFrame = 0.05f;

struct Hit {
    int frame;      // switched after this many frames have run
    char material;  // 'H' the hit material, 'D' the dead one
    std::optional<float> resetDelay;
    std::optional<float> coolDown;
    bool forced = false;
};

struct SwitchCase {
    const char* name;
    std::vector<Hit> hits;
    // The first renderer's material after each frame: 'o' authored, else the switched one.
    std::string expected;
    float timeScale = 1.0f;
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class MaterialSwitcherTest : public ::testing::Test {
protected:
    MaterialSwitcherTest() {
        engine::RegisterRenderTypes();
        Corvane::RegisterMaterialSwitcherTypes();
        for (auto* m : {&body, &hat, &boots, &sword}) *m = std::make_unique<Material>();
        hit = std::make_unique<Material>();
        dead = std::make_unique<Material>();
        engine::GameObject* root = engine::GameObject::Create("Enemy");
        root->SetActive(false);
        first = engine::GameObject::Create("Body", root->transform())->AddComponent<engine::MeshRenderer>();
        first->SetSharedMaterials({body.get(), hat.get(), boots.get()});
        second = engine::GameObject::Create("Sword", root->transform())->AddComponent<engine::MeshRenderer>();
        second->SetSharedMaterial(sword.get());
        switcher = root->AddComponent<MaterialSwitcher>();
        switcher->SetRendererListToChildren();
        switcher->m_DefaultParameters.Material = hit.get();
        root->SetActive(true);
    }
    ~MaterialSwitcherTest() override { engine::Time::SetTimeScale(1.0f); }

    char Shown() const {
        const Material* m = first->sharedMaterials().front();
        return m == body.get() ? 'o' : m == hit.get() ? 'H' : m == dead.get() ? 'D' : '?';
    }
    bool Authored() const {
        return first->sharedMaterials() == std::vector<Material*>{body.get(), hat.get(), boots.get()} &&
               second->sharedMaterials() == std::vector<Material*>{sword.get()};
    }

    engine::World world;
    std::unique_ptr<Material> body, hat, boots, sword, hit, dead;
    engine::MeshRenderer* first = nullptr;
    engine::MeshRenderer* second = nullptr;
    MaterialSwitcher* switcher = nullptr;
};

class MaterialSwitcherTimeline : public MaterialSwitcherTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(MaterialSwitcherTimeline, HitsAreIgnoredWhileLockedAndTheMaterialsReturnOnTime) {
    const SwitchCase& c = GetParam();
    world.RunFrames(1, kFrame);
    engine::Time::SetTimeScale(c.timeScale);
    std::string shown;
    for (int frame = 0; frame < static_cast<int>(c.expected.size()); ++frame) {
        for (const Hit& h : c.hits)
            if (h.frame == frame)
                switcher->Switch(h.material == 'H' ? nullptr : dead.get(), h.resetDelay, h.coolDown, h.forced);
        world.RunFrames(1, kFrame);
        shown += Shown();
    }
    EXPECT_EQ(shown, c.expected);
}

// Frames are 0.05 s apart; a hit at frame n lands just before that frame runs, and a wait of
// 0.1 s ends in the second frame after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaterialSwitcherTimeline,
    ::testing::Values(
        // Back after 0.1 s; a hit inside that time is ignored.
        SwitchCase{"ResetDelayIgnoresHitsMeanwhile", {{0, 'H', 0.1f, {}}, {1, 'D', 0.1f, {}}}, "Hoooo"},
        // Back after 0.1 s, then ignored until 0.6 s after the first hit (0.55 s is still
        // locked out, 0.6 s goes through).
        SwitchCase{"CoolDownKeepsTheLockAfterTheReset",
                   {{0, 'H', 0.1f, 0.5f}, {4, 'D', 0.1f, {}}, {11, 'D', 0.1f, {}}, {12, 'D', 0.1f, {}}},
                   "Hooooooooooo"
                   "D"
                   "ooooo"},
        // A forced hit during the lock goes through and restarts the timing: its material
        // stays 0.1 s from the forced hit, past the first hit's reset.
        SwitchCase{"AForcedHitRestartsTheTiming", {{0, 'H', 0.1f, {}}, {1, 'D', 0.1f, {}, true}}, "HDooo"},
        // Without a reset delay the material stays (a cool-down alone does nothing), and the
        // next hit is not locked out.
        SwitchCase{"WithoutAResetDelayItStays", {{0, 'D', {}, 0.5f}, {3, 'H', {}, {}}}, "DDDHHH"},
        // A zero delay resets at the end of the next frame.
        SwitchCase{"AZeroDelayResetsAtOnce", {{0, 'H', 0.0f, {}}}, "ooo"},
        // Real time: a paused game gets its materials back on time.
        SwitchCase{"ATimeScaleOfZeroDoesNotDelayTheReset", {{0, 'H', 0.1f, {}}}, "Hooo", 0.0f}),
    [](const ::testing::TestParamInfo<SwitchCase>& p) { return std::string(p.param.name); });

TEST_F(MaterialSwitcherTest, EverySlotIsSwitchedAndTheAuthoredMaterialsComeBack) {
    world.RunFrames(1, kFrame);
    ASSERT_EQ(first->GetComponent<Corvane::RendererLinker>() != nullptr, true);
    switcher->DefaultSwitch();
    EXPECT_EQ(first->sharedMaterials(), (std::vector<Material*>{hit.get(), hit.get(), hit.get()}));
    EXPECT_EQ(second->sharedMaterials(), std::vector<Material*>{hit.get()});

    // The record's delays count only with their flags.
    Corvane::MaterialSwitcherParameters dying;
    dying.Material = dead.get();
    dying.ResetDelay = 0.1f;
    dying.ForceSwitch = true;
    switcher->Switch(dying);
    world.RunFrames(10, kFrame);
    EXPECT_EQ(first->sharedMaterials(), (std::vector<Material*>{dead.get(), dead.get(), dead.get()}));
    switcher->ResetMaterials();
    EXPECT_TRUE(Authored());

    dying.UseResetDelay = true;
    switcher->Switch(dying);
    EXPECT_TRUE(switcher->IsLocked());
    // ResetMaterials leaves the lock and the running reset alone.
    switcher->ResetMaterials();
    EXPECT_TRUE(Authored());
    EXPECT_TRUE(switcher->IsLocked());
    switcher->Switch(hit.get());
    EXPECT_TRUE(Authored());
    world.RunFrames(3, kFrame);
    EXPECT_FALSE(switcher->IsLocked());
    EXPECT_TRUE(Authored());
}

}  // namespace
