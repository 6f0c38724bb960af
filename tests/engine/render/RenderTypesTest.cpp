#include <gtest/gtest.h>

#include "engine/assets/AssetTypes.h"
#include "engine/assets/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Registering twice in a row must do no harm, since the other tests in the same process register
// again. A type is found by its short name as well as by its full one.
TEST(RenderTypes, ContentCanNameComponentsAndAssets) {
    RegisterRenderTypes();
    RegisterRenderTypes();
    const TypeInfo* renderer = TypeRegistry::Find("MeshRenderer");
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->fullName, "Engine.MeshRenderer");
    ASSERT_NE(TypeRegistry::Find("Engine.ParticleSystem"), nullptr);

    LoadContext context("test");
    const AssetLoader* cube = AssetTypes::ForNamed("builtin:Cube");
    ASSERT_NE(cube, nullptr);
    // The source is empty because the name passed to ForNamed has already settled which asset is
    // meant.
    LoadedAsset mesh = (*cube)(AssetSource{}, context);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(dynamic_cast<Mesh*>(mesh.object)->name(), "Cube");
    const AssetLoader* grass = AssetTypes::ForNamed("shader:Grass");
    ASSERT_NE(grass, nullptr);
    // The loader must hand out the very shader that Find returns, not a second one of the same
    // name.
    EXPECT_EQ((*grass)(AssetSource{}, context).object, Shader::Find("Grass"));

    // The size is not square and the red pixel sits in the last column and row, so a flipped or
    // transposed image would put it elsewhere after the round trip through PNG.
    Texture2D source(3, 2);
    source.SetPixel(2, 1, Color::red);
    const std::string path = std::string(RENDER_TEST_OUTPUT) + "/kind.png";
    std::string error;
    ASSERT_TRUE(ImageConversion::WriteFile(path, source.EncodeToPNG(), error)) << error;
    AssetSource file;
    file.path = path;
    file.name = "kind";
    LoadedAsset loaded = AssetTypes::LoadFile(file, context);
    ASSERT_TRUE(loaded);
    auto* texture = dynamic_cast<Texture2D*>(loaded.object);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name(), "kind");
    EXPECT_EQ(texture->GetPixel(2, 1), Color::red);

    Log::Capture log;
    file.path = std::string(RENDER_TEST_OUTPUT) + "/missing.png";
    // A file that cannot be read gives an empty asset and is counted in the context, so the caller
    // can go on.
    EXPECT_FALSE(AssetTypes::LoadFile(file, context));
    EXPECT_GT(context.errors(), 0u);
}

// The copy must carry plain values, a list of structs and a colour range. The two-colour
// constructor also sets the mode, which has to arrive together with the colours.
TEST(RenderTypes, InstantiateCopiesTheSerializedFields) {
    RegisterRenderTypes();
    World world;
    GameObject* go = GameObject::Create("Cam");
    auto* cam = go->AddComponent<Camera>();
    cam->SetFieldOfView(33.0f);
    cam->SetCullingMask(1 << 3);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->m_Bursts = {ParticleBurst{0.5f, 12, 2, 0.25f}};
    ps->m_StartColor = MinMaxColor(Color::red, Color::blue);
    GameObject* copy = Instantiate(go);
    auto* cam2 = copy->GetComponent<Camera>();
    ASSERT_NE(cam2, nullptr);
    EXPECT_EQ(cam2->fieldOfView(), 33.0f);
    EXPECT_EQ(cam2->cullingMask(), 1 << 3);
    auto* ps2 = copy->GetComponent<ParticleSystem>();
    ASSERT_EQ(ps2->m_Bursts.size(), 1u);
    EXPECT_EQ(ps2->m_Bursts[0].count, 12);
    EXPECT_EQ(ps2->m_StartColor.colorMax, Color::blue);
    EXPECT_EQ(ps2->m_StartColor.mode, MinMaxColor::Mode::TwoColors);
}

TEST(RenderTypes, RenderTextureDocumentsAndTheirBadSizes) {
    RegisterRenderTypes();
    AssetSource source;
    source.name = "paint";
    // The second case differs from the first in giving a depth; left out, it is 0. In the third, a
    // width of 0 and a height of 100000 each become 256 instead of being clamped to the nearest
    // limit, and the depth of 7 becomes 0.
    const struct {
        const char* json;
        int width, height, depth;
        bool problems;
    } cases[] = {
        {R"({"$type": "RenderTexture", "m_Width": 360, "m_Height": 640})", 360, 640, 0, false},
        {R"({"$type": "RenderTexture", "m_Width": 64, "m_Height": 32, "m_Depth": 24})", 64, 32, 24, false},
        {R"({"$type": "RenderTexture", "m_Width": 0, "m_Height": 100000, "m_Depth": 7})", 256, 256, 0, true},
    };
    Log::Capture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A fresh context for each case keeps the problems of one from counting in the next.
        LoadContext context("paint.json");
        LoadedAsset loaded = AssetTypes::LoadDocument(Json::parse(c.json), source, context);
        ASSERT_TRUE(loaded);
        auto* target = dynamic_cast<RenderTexture*>(loaded.object);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->width(), c.width);
        EXPECT_EQ(target->height(), c.height);
        EXPECT_EQ(target->depth(), c.depth);
        EXPECT_EQ(target->name(), "paint");
        EXPECT_EQ(context.problems() > 0, c.problems);
    }
}

TEST(RenderTypes, MaterialAndControllerDocuments) {
    RegisterRenderTypes();
    LoadContext context("grass.json");
    // The document sets one float and one colour. _Color is left out on purpose, to show that a
    // value not given comes from the shader.
    const Json material = Json::parse(R"({"$type": "Material", "m_Shader": "Grass",
        "m_Floats": [{"m_Name": "_GrassCut", "m_Value": 0.25}],
        "m_Colors": [{"m_Name": "_GroundColor", "m_Value": {"r": 0.5, "g": 0.25, "b": 0.0, "a": 1.0}}]})");
    AssetSource source;
    source.name = "grass";
    LoadedAsset loaded = AssetTypes::LoadDocument(material, source, context);
    ASSERT_TRUE(loaded);
    auto* m = dynamic_cast<Material*>(loaded.object);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->shader()->name(), "Grass");
    EXPECT_EQ(m->GetFloat("_GrassCut"), 0.25f);
    EXPECT_EQ(m->GetColor("_GroundColor"), Color(0.5f, 0.25f, 0.0f, 1.0f));
    EXPECT_EQ(m->GetColor("_Color"), Color(0.35f, 0.75f, 0.25f));  // the shader's default
    EXPECT_EQ(m->name(), "grass");
    EXPECT_EQ(context.problems(), 0u);

    Log::Capture log;
    LoadContext bad("bad.json");
    // An unknown shader still yields a material, in magenta so that it stands out, and the problem
    // is reported. The separate context keeps this count apart from the clean load above.
    LoadedAsset fallback =
        AssetTypes::LoadDocument(Json::parse(R"({"$type": "Material", "m_Shader": "Nope"})"), source, bad);
    ASSERT_TRUE(fallback);
    EXPECT_EQ(dynamic_cast<Material*>(fallback.object)->color(), Color::magenta);
    EXPECT_GT(bad.problems(), 0u);

    // A controller written through its field lists reads back the same.
    AnimatorController original("hero");
    original.AddParameter("Jump", AnimatorControllerParameterType::Trigger);
    AnimatorLayer& layer = original.AddLayer("Base Layer");
    AnimatorState run{"Run", 0.5f, 1.0f, true, {}, {AnimatorEvent::At(0.25f, "Step", MessageArg(std::string("left")))}};
    // The curve runs from -5 at time 0 to 5 at time 1, so once reloaded it must give 0 at 0.5.
    run.motion.push_back(MotionTrack{"Body", AnimatedProperty::LocalEulerZ, AnimationCurve::Linear(0, -5, 1, 5)});
    layer.states = {run};
    layer.transitions = {
        AnimatorTransition{"", "Run", {AnimatorCondition{AnimatorConditionMode::If, "Jump", 0}}, false, 1}};
    // Writing uses the controller's own field visitor, so a field missing from it would be lost
    // here. The $type entry is added by hand, because LoadDocument needs it to tell what to build.
    Json document = WriteJsonFields([&original](FieldVisitor& v) { original.VisitFields(v); });
    document["$type"] = "AnimatorController";
    LoadContext controllerContext("hero.json");
    LoadedAsset controller = AssetTypes::LoadDocument(document, source, controllerContext);
    ASSERT_TRUE(controller);
    auto* c = dynamic_cast<AnimatorController*>(controller.object);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(controllerContext.problems(), 0u);
    ASSERT_EQ(c->parameters.size(), 1u);
    EXPECT_EQ(c->parameters[0].type, AnimatorControllerParameterType::Trigger);
    ASSERT_EQ(c->layers.size(), 1u);
    const AnimatorState& state = c->layers[0].states[0];
    EXPECT_EQ(state.length, 0.5f);
    ASSERT_EQ(state.events.size(), 1u);
    // The event's argument must come back as the same kind of value, a string, and not just as
    // similar text.
    EXPECT_EQ(state.events[0].argument(), MessageArg(std::string("left")));
    EXPECT_EQ(state.motion[0].path, "Body");
    EXPECT_EQ(state.motion[0].curve.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(c->layers[0].transitions[0].conditions[0].parameter, "Jump");
}

}  // namespace
}  // namespace engine
