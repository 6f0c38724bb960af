/*
 * Checks how shaders, materials, property blocks, global values and compute kernels store values
 * and hand them back. A material read uses the value set on it, then the default its shader
 * declares, and gives zero for an undeclared float. Textures and shaders are passed in as raw
 * pointers, so two tests destroy the object first and then read through its holder. Global values
 * outlive a single test, which is why the test that sets them clears them at both ends.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

TEST(Shader, DeclaresPropertiesInOrderWithDefaults) {
    Shader* grass = Shader::Find("Grass");
    ASSERT_NE(grass, nullptr);
    const std::vector<std::string> expected{"_Color",   "_GroundColor", "_SelfShadowColor", "_ProjectedShadowColor",
                                            "_MainTex", "_GroundTex",   "_NoGrassTex",      "_GrassCut"};
    // Asserted rather than expected, because the loop below indexes the expected list by the
    // shader's own count and could run past its end.
    ASSERT_EQ(grass->GetPropertyCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < grass->GetPropertyCount(); ++i)
        EXPECT_EQ(grass->GetPropertyName(i), expected[static_cast<std::size_t>(i)]);
    // Indices follow declaration order, so 6 is _NoGrassTex and 7 is _GrassCut in the list above.
    EXPECT_EQ(grass->GetPropertyType(6), ShaderPropertyType::Texture);
    EXPECT_EQ(grass->GetPropertyTextureDefaultName(6), "black");
    EXPECT_EQ(grass->GetPropertyType(7), ShaderPropertyType::Range);
    EXPECT_EQ(grass->GetPropertyDefaultFloatValue(7), 0.5f);
    EXPECT_EQ(grass->FindPropertyIndex("_Nope"), -1);
    EXPECT_EQ(Shader::PropertyToID("_Color"), grass->GetPropertyNameId(0));
    // An unknown name gives null here; no fallback shader is substituted.
    EXPECT_EQ(Shader::Find("No/Such"), nullptr);
    for (const char* name : {"Unlit/Color", "Unlit/Texture", "Unlit/Transparent", "Lit", "Particles/Unlit",
                             "Particles/Additive", "UI/Default", "Sprites/Default", "Hidden/Blit"})
        EXPECT_NE(Shader::Find(name), nullptr) << name;
}

TEST(Material, UnsetValuesReadAsShaderDefaultsAndInstancesAreIndependent) {
    Material shared(Shader::Find("Grass"));
    EXPECT_EQ(shared.GetFloat("_GrassCut"), 0.5f);
    EXPECT_EQ(shared.GetColor("_GroundColor"), Color(0.55f, 0.4f, 0.25f));
    // An undeclared float reads as zero without failing, so HasProperty is what tells it apart
    // from a declared property whose value is zero.
    EXPECT_EQ(shared.GetFloat("_Undeclared"), 0.0f);
    EXPECT_EQ(shared.GetTextureScale("_MainTex"), Vector2(1, 1));
    EXPECT_TRUE(shared.HasProperty("_NoGrassTex"));
    EXPECT_FALSE(shared.HasProperty("_Undeclared"));

    // Declared after the shared material and so destroyed before it, while that material still has
    // the texture set.
    Texture2D mask(2, 2);
    shared.SetTexture("_NoGrassTex", &mask);
    shared.SetColor(Color::red);
    shared.SetMainTextureOffset(Vector2(0.5f, 0.25f));
    // The clone takes the values set so far; the colour set on it next must not reach back into
    // the shared material.
    auto instance = shared.Clone();
    instance->SetColor(Color::blue);
    EXPECT_EQ(shared.color(), Color::red);
    EXPECT_EQ(instance->color(), Color::blue);
    EXPECT_EQ(instance->GetTexture("_NoGrassTex"), &mask);
    EXPECT_EQ(instance->GetTextureOffset("_MainTex"), Vector2(0.5f, 0.25f));
    // Only the offset was set, so the scale must still be (1, 1): writing one must not reset the
    // other.
    EXPECT_EQ(instance->GetTextureScale("_MainTex"), Vector2(1, 1));
    EXPECT_EQ(instance->name(), "Grass (Instance)");
}

TEST(Material, LosingItsShaderFallsBackInsteadOfCrashing) {
    auto shader =
        std::make_unique<Shader>("Temp", std::vector<ShaderProperty>{}, std::vector<ShaderPass>{ShaderPass{}});
    Material m(shader.get());
    // The material still refers to this shader when it is destroyed, so the reads below must not
    // touch the freed object.
    shader.reset();
    ASSERT_NE(m.shader(), nullptr);
    EXPECT_EQ(m.shader()->name(), "Unlit/Color");
    // shader() now returns a usable substitute, so a null check cannot reveal the loss;
    // hasShader() can.
    EXPECT_FALSE(m.hasShader());
}

TEST(MaterialPropertyBlock, ValuesReadBackAndTexturesDieWithTheirObject) {
    MaterialPropertyBlock block;
    EXPECT_TRUE(block.isEmpty());
    block.SetColor("_Color", Color::green);
    // Written by id here and read by name below, so both routes must lead to the same entry.
    block.SetFloat(Shader::PropertyToID("_Ratio"), 0.25f);
    auto tex = std::make_unique<Texture2D>(1, 1);
    block.SetTexture("_MainTex", tex.get());
    EXPECT_EQ(block.GetColor("_Color"), Color::green);
    EXPECT_EQ(block.GetFloat("_Ratio"), 0.25f);
    EXPECT_TRUE(block.HasFloat("_Ratio"));
    // The name does hold a value, but a float, and the check for a texture must not be satisfied
    // by it.
    EXPECT_FALSE(block.HasTexture("_Ratio"));
    EXPECT_EQ(block.GetTexture("_MainTex"), tex.get());
    // The block does not keep the texture alive; afterwards the entry must read as null and not as
    // a dangling pointer.
    tex.reset();
    EXPECT_EQ(block.GetTexture("_MainTex"), nullptr);
    // Copied before the clear, so the copy must own its values and not share storage with the
    // block.
    MaterialPropertyBlock copy = block;
    block.Clear();
    EXPECT_EQ(copy.GetColor("_Color"), Color::green);
}

TEST(Shader, GlobalValues) {
    // Drops whatever earlier tests in the same process may have left set.
    Shader::ClearGlobals();
    RenderTexture rt(8, 8);
    Shader::SetGlobalFloat("_OrthographicCamSize", 6.5f);
    Shader::SetGlobalTexture("_GlobalEffectRT", &rt);
    Shader::SetGlobalVector("_Position", Vector4(1, 2, 3, 0));
    EXPECT_EQ(Shader::GetGlobalFloat("_OrthographicCamSize"), 6.5f);
    EXPECT_EQ(Shader::GetGlobalTexture("_GlobalEffectRT"), &rt);
    EXPECT_EQ(Shader::GetGlobalVector("_Position"), Vector4(1, 2, 3, 0));
    EXPECT_EQ(Shader::GetGlobalFloat("_HasRT"), 0.0f);
    Shader::ClearGlobals();
}

TEST(ComputeShader, KernelsRunOverTheirThreadsAndWriteTargets) {
    ComputeShader cs("test");
    // The kernel takes its image and value from the arguments, not from captures, so one body
    // serves the original and its clones with their own bindings.
    const int fill = cs.AddKernel("Fill", [](const ComputeArgs& a) {
        ComputeImage out = a.Image("Out");
        const float value = a.Float("Value");
        a.ForEachThread([&](Vector3Int id) { out.Store(id.x, id.y, Color(value, static_cast<float>(id.x), 0, 1)); });
    });
    // The half-float format keeps values above 1; an 8-bit target would clamp the 2.5 and 9
    // expected below.
    RenderTexture rt(10, 10, 0, RenderTextureFormat::ARGBHalf);
    rt.SetEnableRandomWrite(true);
    auto instance = cs.Clone();
    instance->SetFloat("Value", 2.5f);
    instance->SetTexture(fill, "Out", &rt);
    // 2 x 2 groups of 8 x 8 threads cover 16 x 16; threads past the texture write nothing.
    instance->Dispatch(instance->FindKernel("Fill"), 2, 2, 1);
    // Texel (9, 9) lies in the second group on both axes (ids 8 to 15), so it is written only if
    // more than the first group runs. Red is the bound 2.5 and green is the thread's x, 9.
    EXPECT_EQ(rt.ReadCpu().Get(9, 9), Color(2.5f, 9.0f, 0, 1));
    // The clone did the dispatching, and its count is separate from the original's.
    EXPECT_EQ(cs.dispatchCount(), 0u);

    // Three errors are expected from here: the missing kernel name, the kernel index -1 and the
    // group count of zero. Refused dispatches leave the count at zero.
    Log::Capture log;
    EXPECT_EQ(cs.FindKernel("Missing"), -1);
    cs.Dispatch(-1, 1, 1, 1);
    cs.Dispatch(fill, 0, 1, 1);
    EXPECT_EQ(cs.dispatchCount(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

}  // namespace
}  // namespace engine
