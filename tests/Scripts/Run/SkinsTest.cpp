// Dressing models with skins: which parts are made where and in what order, what an empty
// template or a missing blade root leaves out, that re-dressing replaces the old set, how each
// kind colours (and the locked silhouette), and the preview camera's glide between framings.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/Game/Shop/SkinRecorderManager.h"
#include "Scripts/Run/Level/Library.h"
#include "Scripts/Run/RunTypes.h"
#include "Scripts/Run/Skins/CharacterSkin.h"
#include "Scripts/Run/Skins/CuttingObjectSkin.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::Transform;
using Run::CharacterSkinPart;
using Run::CharacterSkinScriptableObject;
using Run::CuttingObjectSkinPart;
using Run::CuttingObjectSkinScriptableObject;

// Sixty of these steps make one second, so the camera test can count frames against a transition
// one second long.
constexpr float kFrame = 1.0f / 60.0f;

// Materials are told apart by address, not by content. Templates and bodies start out in own, a
// character skin's colour is colour, and the library hands out dark and general. Whichever pointer
// a renderer holds after dressing therefore tells which rule put it there.
class Skins : public ::testing::Test {
protected:
    Skins() {
        Run::RegisterRunTypes();  // copies of the templates go through the registered field lists
        // The library and its two materials are set before a test builds any model, since shop and
        // silhouette dressing are expected to end up with exactly these pointers.
        library = GameObject::Create("Library")->AddComponent<Run::Library>();
        library->DarkMaterial = &dark;
        library->GeneralMaterial = &general;
    }

    // A part template with one renderer of two slots: slot 1 takes the colour, or the whole
    // renderer is recoloured.
    template <class PartT> PartT* Template(const std::string& name, bool wholePart = false) {
        // The part component sits on the template's root and the mesh on a child, so a copied part
        // can be placed by its root while its renderer is still found below it.
        GameObject* go = GameObject::Create(name);
        auto* part = go->AddComponent<PartT>();
        auto* renderer = GameObject::Create("Mesh", go->transform())->AddComponent<MeshRenderer>();
        // Both slots start with the same material, so anything else seen in a copy must have been
        // put there by dressing.
        renderer->SetSharedMaterials({&own, &own});
        // The two lists stand for two ways of colouring: a renderer in m_AllSkinPart is treated as
        // a whole, while an entry in m_MaterialChanger names one slot. Here that is slot 1, and
        // slot 0 has to stay as it was.
        if (wholePart)
            part->m_AllSkinPart.emplace_back(renderer);
        else
            part->m_MaterialChanger.push_back({engine::Handle<engine::Renderer>(renderer), 1});
        return part;
    }
    // An empty child that serves as a mount point; its name is what Parents later reports for a
    // part hung there.
    Transform* Root(GameObject* model, const char* name) {
        return GameObject::Create(name, model->transform())->transform();
    }
    // Relies on Template making the mesh the part's first child. It works for a template and for
    // its copies alike, which lets a test check both.
    static MeshRenderer* RendererOf(const Run::SkinPart* part) {
        return part->transform()->GetChild(0)->GetComponent<MeshRenderer>();
    }

    // The returned pointer owns the skin object, and the models are handed a raw pointer to it, so
    // a test keeps it in a local while it dresses. Without glasses that field stays empty and the
    // skin yields six parts instead of seven. The helmet is the one whole-part template; the
    // others colour slot 1.
    std::unique_ptr<CharacterSkinScriptableObject> CharacterSkin(bool glasses) {
        auto skin = engine::ScriptableObject::CreateInstance<CharacterSkinScriptableObject>();
        skin->m_CharacterColor = &colour;
        skin->m_Helmet = Template<CharacterSkinPart>("Helmet", true);
        if (glasses) skin->m_Glasses = Template<CharacterSkinPart>("Glasses");
        skin->m_Gloves_R = Template<CharacterSkinPart>("GloveR");
        skin->m_Gloves_L = Template<CharacterSkinPart>("GloveL");
        skin->m_Shoes_R = Template<CharacterSkinPart>("ShoeR");
        skin->m_Shoes_L = Template<CharacterSkinPart>("ShoeL");
        skin->m_Bag = Template<CharacterSkinPart>("Bag");
        return skin;
    }
    // Motor and blade are whole-part templates, the other three colour slot 1. There is a single
    // blade template, although a model with a blade root ends up with two blades.
    std::unique_ptr<CuttingObjectSkinScriptableObject> ToolSkin() {
        auto skin = engine::ScriptableObject::CreateInstance<CuttingObjectSkinScriptableObject>();
        skin->m_Motor = Template<CuttingObjectSkinPart>("Motor", true);
        skin->m_Handle = Template<CuttingObjectSkinPart>("Handle");
        skin->m_Blade = Template<CuttingObjectSkinPart>("Blade", true);
        skin->m_Center = Template<CuttingObjectSkinPart>("Center");
        skin->m_Effect = Template<CuttingObjectSkinPart>("Effect");
        return skin;
    }
    // Returns the model still inactive, so a test can fill in more fields before it wakes; the
    // test activates it. The body renderer comes back through the reference because it belongs to
    // the model and not to a skin part.
    template <class SkinT> SkinT* CharacterModel(MeshRenderer*& body) {
        GameObject* model = GameObject::Create("Model");
        // Switched off before the component is added, so nothing on the model can run while its
        // roots are still unset.
        model->SetActive(false);
        auto* skin = model->AddComponent<SkinT>();
        skin->m_HelmetRoot = Root(model, "HelmetRoot");
        skin->m_GlassesRoot = Root(model, "GlassesRoot");
        skin->m_GlovesRoot_R = Root(model, "GloveRootR");
        skin->m_GlovesRoot_L = Root(model, "GloveRootL");
        skin->m_ShoesRoot_R = Root(model, "ShoeRootR");
        skin->m_ShoesRoot_L = Root(model, "ShoeRootL");
        skin->m_BagRoot = Root(model, "BagRoot");
        body = GameObject::Create("Body", model->transform())->AddComponent<MeshRenderer>();
        body->SetSharedMaterial(&own);
        // Registered with the model, which is how dressing reaches a renderer that no part
        // template brings along.
        skin->m_CharacterRenderers.emplace_back(body);
        return skin;
    }
    // Without bladeRoot the m_Blade field stays empty, which is the case where a tool must carry
    // no blade. Like CharacterModel it returns an inactive model.
    template <class SkinT> SkinT* ToolModel(bool bladeRoot) {
        GameObject* model = GameObject::Create("Tool");
        model->SetActive(false);
        auto* skin = model->AddComponent<SkinT>();
        // On the model these fields hold mount points, while the skin's fields of the same names
        // hold part templates.
        skin->m_Motor = Root(model, "MotorRoot");
        skin->m_Handle = Root(model, "HandleRoot");
        if (bladeRoot) skin->m_Blade = Root(model, "BladeRoot");
        skin->m_Center = Root(model, "CenterRoot");
        skin->m_Effect = Root(model, "EffectRoot");
        return skin;
    }
    // Lists the parent's name for each part in the order the model keeps them, so a single
    // comparison checks both where the parts hang and in what order they were made.
    static std::vector<std::string> Parents(const Run::Skin* skin) {
        std::vector<std::string> names;
        for (const auto& part : skin->InstantiatedSkinParts())
            names.push_back(part->transform()->parent()->gameObject()->name());
        return names;
    }

    // Tests step this world by hand. Nothing that waits for a frame, such as a delayed
    // destruction, happens until RunFrames is called.
    engine::World world;
    Material own, colour, dark, general;
    Run::Library* library = nullptr;
};

// The expected list has no GlassesRoot between helmet and right glove: an empty template adds no
// entry, not even a null one, so later parts move up by one index.
TEST_F(Skins, ACharacterIsDressedInPartOrderAndAnEmptyTemplateIsSkipped) {
    auto skin = CharacterSkin(false);
    MeshRenderer* body = nullptr;
    auto* model = CharacterModel<Run::InGameCharacterSkin>(body);
    model->gameObject()->SetActive(true);
    model->InitializeCharacterSkin(skin.get());
    EXPECT_EQ(Parents(model), (std::vector<std::string>{"HelmetRoot", "GloveRootR", "GloveRootL", "ShoeRootR",
                                                        "ShoeRootL", "BagRoot"}));
    for (const auto& part : model->InstantiatedSkinParts()) {
        // A copy sits exactly at its root's origin, so the root alone decides where the part
        // appears.
        EXPECT_EQ(part->transform()->localPosition(), engine::Vector3());
        EXPECT_TRUE(part->gameObject()->activeSelf());
    }
    // In the run the body and the colour slots take the skin's colour; the whole-part helmet
    // keeps its own materials.
    EXPECT_EQ(body->sharedMaterial(), &colour);
    const Run::SkinPart* helmet = model->InstantiatedSkinParts()[0].Get();
    EXPECT_EQ(RendererOf(helmet)->sharedMaterials(), (std::vector<Material*>{&own, &own}));
    // Index 1 is the right glove here because the skin has no glasses; with glasses it would be
    // index 2.
    const Run::SkinPart* glove = model->InstantiatedSkinParts()[1].Get();
    EXPECT_EQ(RendererOf(glove)->sharedMaterials(), (std::vector<Material*>{&own, &colour}));
    // The templates themselves are untouched.
    EXPECT_EQ(RendererOf(skin->m_Gloves_R.Get())->sharedMaterials(), (std::vector<Material*>{&own, &own}));
}

// Replacement happens in two steps: the old parts are switched off within the call and destroyed
// when the frame ends. Both steps are checked, because parts left active until then would show
// together with the new set.
TEST_F(Skins, DressingAgainReplacesTheOldSet) {
    auto skin = CharacterSkin(true);
    MeshRenderer* body = nullptr;
    auto* model = CharacterModel<Run::InGameCharacterSkin>(body);
    model->gameObject()->SetActive(true);
    model->InitializeCharacterSkin(skin.get());
    // Stops the test on a wrong count, since the loops below would prove nothing about an empty
    // first set.
    ASSERT_EQ(model->InstantiatedSkinParts().size(), 7u);
    // A copy of the handles, taken because the second dressing refills the model's own list.
    // Handles can be asked after the objects are gone, where raw pointers would dangle.
    std::vector<engine::Handle<Run::SkinPart>> first = model->InstantiatedSkinParts();
    model->InitializeCharacterSkin(skin.get());
    EXPECT_EQ(model->InstantiatedSkinParts().size(), 7u);
    for (const auto& old : first) EXPECT_FALSE(old->gameObject()->activeSelf());  // hidden at once
    world.RunFrames(1, kFrame);
    for (const auto& old : first) EXPECT_EQ(old.Get(), nullptr);  // gone at the frame's end
    // Counts what really hangs under the root, so an old helmet that was dropped from the list but
    // left in the scene would show up as a second child.
    EXPECT_EQ(model->m_HelmetRoot->childCount(), 1);
    // No skin leaves the model bare.
    model->InitializeCharacterSkin(nullptr);
    EXPECT_TRUE(model->InstantiatedSkinParts().empty());
}

// Both tools are dressed from the same skin, whose blade template is set. The difference between
// six parts and four therefore comes from the model's missing root alone.
TEST_F(Skins, AToolWithABladeRootCarriesATwoSidedBladeAndOneWithoutNone) {
    auto skin = ToolSkin();
    auto* shop = ToolModel<Run::ShopCuttingObjectSkin>(true);
    shop->gameObject()->SetActive(true);
    shop->InitializeCuttingObjectSkin(skin.get());
    EXPECT_EQ(Parents(shop), (std::vector<std::string>{"MotorRoot", "HandleRoot", "CenterRoot", "EffectRoot",
                                                       "BladeRoot", "BladeRoot"}));
    // The blades come last, after the effect, so indices 4 and 5 are the two copies of the one
    // blade template.
    const Transform* front = shop->InstantiatedSkinParts()[4]->transform();
    const Transform* back = shop->InstantiatedSkinParts()[5]->transform();
    EXPECT_LT(engine::Quaternion::Angle(front->localRotation(), engine::Quaternion::identity), 0.01f);
    // The second copy is turned half round about y, so the two face opposite ways. The comparison
    // uses the angle between rotations, which tolerates rounding and does not depend on the sign
    // of the quaternion.
    EXPECT_LT(engine::Quaternion::Angle(back->localRotation(), engine::Quaternion::Euler(0.0f, -180.0f, 0.0f)), 0.01f);

    auto* run = ToolModel<Run::InGameCuttingObjectSkin>(false);
    run->gameObject()->SetActive(true);
    run->InitializeCuttingObjectSkin(skin.get());
    EXPECT_EQ(Parents(run), (std::vector<std::string>{"MotorRoot", "HandleRoot", "CenterRoot", "EffectRoot"}));
    // The tool's parts keep their own materials.
    EXPECT_EQ(RendererOf(run->InstantiatedSkinParts()[1].Get())->sharedMaterials(),
              (std::vector<Material*>{&own, &own}));
}

// Follows one shop character through normal and dark dressing, then a shop tool through dark and
// back to normal. In the shop a whole-part helmet goes to the general material, whereas the
// in-game model leaves it in its own.
TEST_F(Skins, TheShopCharacterStartsFromTheGeneralMaterialAndALockedSkinIsDarkEverywhere) {
    auto skin = CharacterSkin(true);
    MeshRenderer* body = nullptr;
    auto* shop = CharacterModel<Run::ShopCharacterSkin>(body);
    shop->gameObject()->SetActive(true);
    shop->InitializeCharacterSkin(skin.get());
    const Run::SkinPart* helmet = shop->InstantiatedSkinParts()[0].Get();   // whole-part
    const Run::SkinPart* glasses = shop->InstantiatedSkinParts()[1].Get();  // one colour slot
    EXPECT_EQ(RendererOf(helmet)->sharedMaterials(), (std::vector<Material*>{&general, &general}));
    EXPECT_EQ(RendererOf(glasses)->sharedMaterials(), (std::vector<Material*>{&own, &colour}));
    EXPECT_EQ(body->sharedMaterial(), &colour);

    // Dark dressing makes a new set of parts, so the pointers taken above refer to the old set and
    // have to be fetched again.
    shop->InitializeCharacterSkinWithDarkMaterial(skin.get());
    helmet = shop->InstantiatedSkinParts()[0].Get();
    glasses = shop->InstantiatedSkinParts()[1].Get();
    EXPECT_EQ(body->sharedMaterial(), &dark);
    EXPECT_EQ(RendererOf(helmet)->sharedMaterials(), (std::vector<Material*>{&dark, &dark}));
    // The silhouette follows the same lists as the colour: a part registered by slot darkens in
    // slot 1 and keeps slot 0.
    EXPECT_EQ(RendererOf(glasses)->sharedMaterials(), (std::vector<Material*>{&own, &dark}));

    // The tool: its own renderers get their materials back after a silhouette.
    auto toolSkin = ToolSkin();
    auto* tool = ToolModel<Run::ShopCuttingObjectSkin>(true);
    // A renderer of the tool itself, outside the skin parts. Its two slots hold different
    // materials, so restoring it must bring back both of them in their order.
    auto* shaft = GameObject::Create("Shaft", tool->transform())->AddComponent<MeshRenderer>();
    shaft->SetSharedMaterials({&own, &colour});
    tool->m_CuttingObjectRenderers.emplace_back(shaft);
    tool->gameObject()->SetActive(true);
    // The very first dressing is the dark one, so the shaft's materials must have been remembered
    // before it overwrote them; no normal dressing came earlier to do that.
    tool->InitializeCuttingObjectSkinWithDarkMaterial(toolSkin.get());
    EXPECT_EQ(shaft->sharedMaterial(), &dark);
    // Both materials are allowed because handle, centre and effect darken in slot 1 alone. The
    // check after the loop is stricter for the motor, a whole part that must be dark in both
    // slots.
    for (const auto& part : tool->InstantiatedSkinParts())
        for (Material* m : RendererOf(part.Get())->sharedMaterials()) EXPECT_TRUE(m == &dark || m == &own);
    EXPECT_EQ(RendererOf(tool->InstantiatedSkinParts()[0].Get())->sharedMaterials(),
              (std::vector<Material*>{&dark, &dark}));
    tool->InitializeCuttingObjectSkin(toolSkin.get());
    EXPECT_EQ(shaft->sharedMaterials(), (std::vector<Material*>{&own, &colour}));
}

// The two skins differ in their number of parts, six against seven, so the count alone tells which
// one a model is wearing.
TEST_F(Skins, ModelsDressThemselvesAndFollowTheSkinUpdates) {
    auto first = CharacterSkin(false);
    auto second = CharacterSkin(true);
    // A skin's place in this list is its id: 0 is the six-part skin and 1 the seven-part skin.
    library->m_CharacterSkins = {engine::Handle<CharacterSkinScriptableObject>(first.get()),
                                 engine::Handle<CharacterSkinScriptableObject>(second.get())};
    MeshRenderer* body = nullptr;
    auto* run = CharacterModel<Run::InGameCharacterSkin>(body);
    MeshRenderer* shopBody = nullptr;
    auto* shop = CharacterModel<Run::ShopCharacterSkin>(shopBody);
    // Deliberately not the equipped skin, so seven parts at first and six after the update show a
    // real change of source.
    shop->m_CharacterSkin = second.get();
    run->gameObject()->SetActive(true);
    shop->gameObject()->SetActive(true);
    // No test code dresses these models; activating them and running a frame has to be enough.
    world.RunFrames(1, kFrame);
    EXPECT_EQ(run->InstantiatedSkinParts().size(), 6u);   // skin 0 without a game manager's record
    EXPECT_EQ(shop->InstantiatedSkinParts().size(), 7u);  // its first skin

    // The update re-dresses with the equipped skin; a destroyed model no longer listens.
    GameManager::OnCharacterSkinUpdated.Invoke();
    // Dropping from seven parts to six shows that the update replaced the shop model's own first
    // skin with skin 0.
    EXPECT_EQ(shop->InstantiatedSkinParts().size(), 6u);
    engine::Destroy(run->gameObject());
    // The frame completes the destruction. The invocation after it has no check of its own: it
    // would call into a dead model if the subscription had outlived it.
    world.RunFrames(1, kFrame);
    GameManager::OnCharacterSkinUpdated.Invoke();

    // An id past the library dresses nothing, with a warning.
    library->m_CharacterSkins.clear();
    // Capturing starts before the event is raised, so the warning written during that call is
    // caught.
    engine::Log::Capture log;
    GameManager::OnCharacterSkinUpdated.Invoke();
    // The old parts go even though no new ones arrive, so a model does not keep wearing a skin
    // that can no longer be found.
    EXPECT_TRUE(shop->InstantiatedSkinParts().empty());
    EXPECT_TRUE(log.Contains("[Skin] No character skin 0 in the library"));
}

// Goes from setup through a jump, a full glide and an interrupted glide. Positions are checked
// along x, where the two views stand at 0 and 4, so the camera's x divided by 4 is its progress.
TEST_F(Skins, ThePreviewCameraGlidesAlongTheCurveOrJumps) {
    GameObject* preview = GameObject::Create("Preview");
    // Kept off until the camera, container and texture size are assigned, because the render
    // target is expected as soon as the object is activated, with no frame run between.
    preview->SetActive(false);
    auto* recorder = preview->AddComponent<SkinRecorderManager>();
    GameObject* container = GameObject::Create("Container", preview->transform());
    auto* camera = GameObject::Create("Camera", container->transform())->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // Differs from both framings, 2.5 and 3, so a size that was never applied cannot pass for a
    // correct one.
    camera->SetOrthographicSize(1.0f);
    // Both views hang under the preview and not under the container, so hiding the container
    // leaves them active.
    Transform* characterView = GameObject::Create("CharacterView", preview->transform())->transform();
    characterView->SetPosition({0.0f, 1.0f, -5.0f});
    Transform* toolView = GameObject::Create("ToolView", preview->transform())->transform();
    toolView->SetPosition({4.0f, 0.0f, -5.0f});
    toolView->SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    recorder->m_Container = container;
    recorder->m_Camera = camera;
    recorder->m_TextureSize = 64;
    // No size is given for this framing; the 2.5 expected further down is what the transition
    // holds by default.
    recorder->m_CharacterTransition.Transform = characterView;
    recorder->m_CuttingObjectTransition.Transform = toolView;
    recorder->m_CuttingObjectTransition.Duration = 1.0f;
    recorder->m_CuttingObjectTransition.OrthographicSize = 3.0f;
    // Eases in: a quarter of the way at half the time.
    recorder->m_CuttingObjectTransition.Curve =
        engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f, 2.0f}});
    preview->SetActive(true);

    // Its own square target, and hidden until shown.
    ASSERT_NE(recorder->Target(), nullptr);
    EXPECT_EQ(camera->targetTexture(), recorder->Target());
    EXPECT_EQ(recorder->Target()->width(), 64);
    EXPECT_FALSE(container->activeSelf());
    recorder->Show();
    EXPECT_TRUE(container->activeSelf());
    EXPECT_TRUE(camera->enabled());

    // With true the camera is in place when the call returns, so the checks follow without a
    // frame.
    recorder->StartTransition(Run::SkinType::Character, true);
    EXPECT_EQ(camera->transform()->position(), characterView->position());
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 2.5f);

    recorder->StartTransition(Run::SkinType::CuttingObject, false);
    world.RunFrames(30, kFrame);  // half way
    // Between the two keys the cubic has end values 0 and 1 and end slopes 0 and 2, which gives
    // 0.5 - 0.125 * 2 = 0.25 at half time.
    const float eased = recorder->m_CuttingObjectTransition.Curve.Evaluate(0.5f);
    EXPECT_NEAR(eased, 0.25f, 0.01f);
    // One eased value drives both movements: x comes to about 4 * 0.25 = 1 and the size to about
    // 2.5 + 0.5 * 0.25 = 2.625.
    EXPECT_NEAR(camera->transform()->position().x, 4.0f * eased, 0.05f);
    EXPECT_NEAR(camera->orthographicSize(), 2.5f + 0.5f * eased, 0.02f);
    // Makes 61 frames in all, one more than the second needs, so rounding in the summed steps
    // cannot leave the glide just short of its end.
    world.RunFrames(31, kFrame);
    EXPECT_NEAR(camera->transform()->position().x, 4.0f, 1e-4f);
    EXPECT_LT(engine::Quaternion::Angle(camera->transform()->rotation(), toolView->rotation()), 0.01f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 3.0f);

    // A new transition stops the running one.
    recorder->StartTransition(Run::SkinType::Character, false);
    world.RunFrames(10, kFrame);
    // Interrupts a glide towards x 0 with a jump to x 4. Had the first glide kept running, the
    // next 60 frames would have pulled the camera away again.
    recorder->StartTransition(Run::SkinType::CuttingObject, true);
    world.RunFrames(60, kFrame);
    EXPECT_NEAR(camera->transform()->position().x, 4.0f, 1e-4f);
    recorder->Hide();
    EXPECT_FALSE(container->activeSelf());
}

}  // namespace
