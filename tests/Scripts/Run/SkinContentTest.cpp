// The skins of the game's content: the library's character and cutting-tool skins with their part
// templates and shop pictures, and the run's tool head dressed with the blades of the equipped
// tool skin, spinning with the blade count.
#include <gtest/gtest.h>
#include <string>

#include "Scripts/Run/Blades/CuttingObjectSizeBehaviour.h"
#include "Scripts/Run/Blades/Rotator.h"
#include "Scripts/Run/Level/Library.h"
#include "Scripts/Run/Skins/SkinScriptableObject.h"
#include "engine/render/ParticleSystem.h"
#include "tests/Scripts/Run/ContentSceneFixture.h"

namespace {

using namespace runtest;
using Run::CharacterSkinScriptableObject;
using Run::CuttingObjectSkinScriptableObject;

// Checks the loaded game content, first as stored data and then as it appears in the running
// scene. One test walks the library's two skin lists; the other follows the equipped tool skin to
// the blades under the head, the lost-blade burst and the rotator. That second test changes the
// scene as it goes, first adding a blade and then swapping the skin, so its later steps build on
// the state left by the earlier ones.
class SkinContent : public ContentScene {
protected:
    Run::MultiBladeManager* Blades() const { return tool->GetMultiBladeManager(); }
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // It lets a copy keep a suffix: "Saw(Clone)" counts as named after "Saw", but so would "Saw2".
    static bool NamedAfter(const engine::Component* part, const engine::Component* original) {
        return part->gameObject()->name().rfind(original->gameObject()->name(), 0) == 0;
    }
};

TEST_F(SkinContent, TheLibraryHoldsCompleteSkins) {
    ASSERT_TRUE(Loaded());
    const Run::Library* library = Run::Library::Instance();
    // Two is the least that works here: the last check compares skins 0 and 1, and the other test
    // switches to skin 1.
    ASSERT_GE(library->m_CuttingObjectSkins.size(), 2u);
    ASSERT_GE(library->m_CharacterSkins.size(), 2u);
    EXPECT_NE(library->DarkMaterial.Get(), nullptr);
    EXPECT_NE(library->GeneralMaterial.Get(), nullptr);
    for (std::size_t i = 0; i < library->m_CuttingObjectSkins.size(); ++i) {
        SCOPED_TRACE(i);
        // The getter is used rather than the list entry, so the index lookup is tested too. An
        // entry of another skin type casts to null and stops the test below.
        const auto* skin =
            dynamic_cast<const CuttingObjectSkinScriptableObject*>(library->GetCuttingObjectSkin(static_cast<int>(i)));
        ASSERT_NE(skin, nullptr);
        // Fatal when null, because the next line reads through this pointer.
        ASSERT_NE(skin->m_Blade.Get(), nullptr);
        EXPECT_NE(skin->m_Blade->m_Blade.Get(), nullptr);  // the part the blade size stretches
        EXPECT_NE(skin->m_Motor.Get(), nullptr);
        EXPECT_NE(skin->m_Handle.Get(), nullptr);
        EXPECT_NE(skin->m_Center.Get(), nullptr);
        EXPECT_NE(skin->m_LoseBladeMaterial.Get(), nullptr);
        EXPECT_NE(skin->m_BladeBreak.Get(), nullptr);
        EXPECT_NE(skin->m_ShopSprite.Get(), nullptr);
        // Every tool skin in the content is expected to be free.
        EXPECT_EQ(library->GetSkinPrice(Run::SkinType::CuttingObject, static_cast<int>(i)), 0);
    }
    for (std::size_t i = 0; i < library->m_CharacterSkins.size(); ++i) {
        SCOPED_TRACE(i);
        const auto* skin =
            dynamic_cast<const CharacterSkinScriptableObject*>(library->GetCharacterSkin(static_cast<int>(i)));
        ASSERT_NE(skin, nullptr);
        EXPECT_NE(skin->m_CharacterColor.Get(), nullptr);
        EXPECT_NE(skin->m_ShopSprite.Get(), nullptr);
        // Parts that recolour name renderers of their own template.
        for (const auto* part :
             {skin->m_Helmet.Get(), skin->m_Glasses.Get(), skin->m_Gloves_R.Get(), skin->m_Gloves_L.Get(),
              skin->m_Shoes_R.Get(), skin->m_Shoes_L.Get(), skin->m_Bag.Get()})
            if (part)
                for (const auto& changer : part->m_MaterialChanger) {
                    ASSERT_NE(changer.m_Renderer.Get(), nullptr);
                    EXPECT_TRUE(changer.m_Renderer->transform()->IsChildOf(part->transform()));
                }
    }
    // Skins differ: the second tool skin has blades of its own.
    EXPECT_NE(dynamic_cast<const CuttingObjectSkinScriptableObject*>(library->GetCuttingObjectSkin(0))->m_Blade.Get(),
              dynamic_cast<const CuttingObjectSkinScriptableObject*>(library->GetCuttingObjectSkin(1))->m_Blade.Get());
}

TEST_F(SkinContent, TheToolHeadCarriesTheEquippedSkinsBladesAndSpinsWithTheirCount) {
    ASSERT_TRUE(Loaded());
    Run::MultiBladeManager* blades = Blades();
    ASSERT_NE(blades, nullptr);
    ASSERT_NE(blades->m_Target.Get(), nullptr);
    EXPECT_EQ(blades->m_CuttingObject.Get(), tool);
    const auto* equipped =
        dynamic_cast<const CuttingObjectSkinScriptableObject*>(Run::Library::Instance()->GetLoadedCuttingObjectSkin());
    ASSERT_NE(equipped, nullptr);
    // Checked before the loop, since an empty blade list would pass it without testing anything.
    ASSERT_EQ(blades->BladeCount(), 2);
    for (const auto& blade : blades->Blades()) {
        EXPECT_EQ(blade->transform()->parent(), blades->m_Target.Get());
        EXPECT_TRUE(NamedAfter(blade.Get(), equipped->m_Blade.Get()));
        // One size value is applied in two places: to x on the blade object and to z on its inner
        // part.
        EXPECT_FLOAT_EQ(blade->transform()->localScale().x, tool->BladeSizeValue());
        EXPECT_FLOAT_EQ(blade->m_Blade->localScale().z, tool->BladeSizeValue());
    }
    // The lost-blade burst wears the skin's material.
    ASSERT_NE(blades->m_FxRemoveBlade.Get(), nullptr);
    const auto* burst = blades->m_FxRemoveBlade->GetComponent<engine::ParticleSystemRenderer>();
    EXPECT_EQ(burst->sharedMaterial(), equipped->m_LoseBladeMaterial.Get());
    // Its pieces are the skin's broken blade.
    EXPECT_EQ(burst->renderMode(), engine::ParticleSystemRenderMode::Mesh);
    // Without this check, a missing mesh on both sides would compare equal and pass.
    ASSERT_NE(equipped->m_BladeBreak.Get(), nullptr);
    EXPECT_EQ(burst->mesh(), equipped->m_BladeBreak.Get());

    // The head spins about its axis at the floor speed for two blades, slower asked for more.
    const auto* spin = blades->m_Target->GetComponent<Run::CuttingObjectSizeBehaviour>();
    auto* rotator = blades->m_Target->GetComponent<Run::Rotator>();
    ASSERT_TRUE(spin && rotator);
    EXPECT_EQ(spin->m_Rotator.Get(), rotator);
    // Despite its name, this field holds the blade manager and not the tool.
    EXPECT_EQ(spin->m_CuttingObjectBehaviour.Get(), blades);
    const engine::Quaternion before = blades->m_Target->localRotation();
    world.RunFrames(10, kContentFrame);
    // The low threshold only proves that the head turns; how fast it should turn is checked
    // through the target speed.
    EXPECT_GT(engine::Quaternion::Angle(before, blades->m_Target->localRotation()), 1.0f);
    EXPECT_FLOAT_EQ(rotator->m_TargetSpeed, 157.5f);
    tool->m_BladeValue = 30;
    tool->UpdateSize(tool->m_BladeValue, false);
    // No frame runs between the size update and these checks, so the blade count and the speed
    // must both change within the call. The third blade lowers the target speed by 22.5, from
    // 157.5 to 135.
    EXPECT_EQ(blades->BladeCount(), 3);
    EXPECT_FLOAT_EQ(rotator->m_TargetSpeed, 135.0f);

    // Another tool skin dresses the head anew.
    game->data->CurrentSkinCuttingObjectID = 1;
    blades->InitializeSkin();
    // The frame lets blades that are removed at its end disappear before the children are counted.
    world.RunFrames(1, kContentFrame);
    const auto* saw =
        dynamic_cast<const CuttingObjectSkinScriptableObject*>(Run::Library::Instance()->GetCuttingObjectSkin(1));
    // The third blade does not carry over: dressing the head again brings the count back to two.
    ASSERT_EQ(blades->BladeCount(), 2);
    for (const auto& blade : blades->Blades()) EXPECT_TRUE(NamedAfter(blade.Get(), saw->m_Blade.Get()));
    EXPECT_EQ(blades->m_Target->childCount(), 2);  // the old blades are gone
}

}  // namespace
