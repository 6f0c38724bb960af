/*
 * Keeps the list of blade parts at the count a blade value calls for. CheckBladeNeeded gets a
 * signed difference from GetBladeDelta, adds or removes blades one at a time within the limits,
 * and lets ReOrganizeBlade turn and resize the result. Every single step raises
 * OnBladeCountChanged, before the new layout is applied. The size of m_ListBlade is the count that
 * all of this relies on.
 */
#include "Scripts/Run/Blades/MultiBladeManager.h"

#include <cmath>

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Scripts/Game/Audio/AudioEvents.h"
#include "Scripts/Run/Cutting/CuttingObjectBehaviour.h"
#include "Scripts/Run/Level/Library.h"
#include "Scripts/Run/Skins/SkinScriptableObject.h"
#include "engine/compat/IntegerOps.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/tween/Tweens.h"

namespace Run {

namespace {

// Asked again for each blade, so blades added after a skin change use the new skin, while existing
// ones keep the old look until InitializeSkin.
const CuttingObjectSkinScriptableObject* EquippedToolSkin() {
    const Library* library = Library::Instance();
    if (!library) return nullptr;
    return library->GetLoadedCuttingObjectSkin();
}

}  // namespace

void MultiBladeManager::VisitFields(engine::FieldVisitor& v) {
    v("m_Target", m_Target);
    v("m_CuttingObject", m_CuttingObject);
    v("m_BladeAddValue", m_BladeAddValue);
    v("m_MinBladeCount", m_MinBladeCount);
    v("m_MaxBladeCount", m_MaxBladeCount);
    v("m_TimeBladeReplace", m_TimeBladeReplace);
    v("m_FxRemoveBlade", m_FxRemoveBlade);
    v("m_EndBladeAddValue", m_EndBladeAddValue);
}

// Expects an empty list: the minimum is added on top of whatever is there, so a second call would
// give 4 blades instead of 2.
void MultiBladeManager::Initialize() {
    AddBlade(m_MinBladeCount);
    ReOrganizeBlade();
    SetRemoveEffect();
}

void MultiBladeManager::InitializeSkin() {
    for (const auto& blade : m_ListBlade)
        if (CuttingObjectSkinPart* part = blade.Get()) engine::Destroy(part->gameObject());
    // Must come before AddBlade, which checks the list size against the maximum. Clearing raises
    // no event; listeners next hear 1, then 2, as the minimum is rebuilt.
    m_ListBlade.clear();
    SetRemoveEffect();
    AddBlade(m_MinBladeCount);
    ReOrganizeBlade();
}

void MultiBladeManager::ResetForNewLevel() {
    // Zero marks the step as not yet fixed, which GetBladeDelta tests.
    m_EndBladeAddValue = 0.0f;
    // Rebuilt without the breaking effect and sound of RemoveBlade: nothing breaks here.
    if (BladeCount() != m_MinBladeCount)
        InitializeSkin();
    else
        ReOrganizeBlade();
}

void MultiBladeManager::SetRemoveEffect() {
    const CuttingObjectSkinScriptableObject* skin = EquippedToolSkin();
    engine::ParticleSystem* fx = m_FxRemoveBlade.Get();
    // With either one missing, the effect keeps its previous material and mesh.
    if (!skin || !fx) return;
    if (auto* renderer = fx->GetComponent<engine::ParticleSystemRenderer>()) {
        renderer->SetSharedMaterial(skin->m_LoseBladeMaterial.Get());
        // The pieces that fly off are the skin's broken blade.
        renderer->SetMesh(skin->m_BladeBreak.Get());
    }
}

int MultiBladeManager::GetBladeDelta(float bladeValue, bool isEnd) {
    float step = m_BladeAddValue;
    if (isEnd) {
        // A value of 400 with 4 blades fixes the step at 100, so 6 blades are wanted; once the
        // value falls to 150, 3 are. A value of 0 leaves the step at zero, and the next call tries
        // again.
        if (m_EndBladeAddValue == 0.0f && BladeCount() > 0)
            m_EndBladeAddValue = bladeValue / static_cast<float>(BladeCount());
        step = m_EndBladeAddValue;
    }
    // Written as a negated comparison so that NaN is rejected along with zero and negative steps.
    if (!(step > 0.0f) || !std::isfinite(step)) return 0;
    // With a step of 50, a value of 120 wants 2 + 2 = 4 blades. The maximum is not applied here;
    // AddBlade enforces it.
    const int wanted = engine::FloatToInt(std::floor(bladeValue / step)) + m_MinBladeCount;
    return wanted - BladeCount();
}

void MultiBladeManager::CheckBladeNeeded(float bladeValue, bool isEnd) {
    int d = GetBladeDelta(bladeValue, isEnd);
    // Leaving here also avoids starting the turn tweens again while the count already fits.
    if (d == 0) return;
    // More than the range can hold never changes more than the range.
    const int span = m_MaxBladeCount - m_MinBladeCount;
    // With limits 2 and 8 the span is 6, so even a huge difference makes at most six calls.
    if (d > 0)
        AddBlade(std::min(d, span));
    else
        RemoveBlade(std::min(-d, span));
    ReOrganizeBlade();
}

void MultiBladeManager::AddBlade() {
    if (BladeCount() >= m_MaxBladeCount) return;
    const CuttingObjectSkinScriptableObject* skin = EquippedToolSkin();
    const CuttingObjectSkinPart* original = skin ? skin->m_Blade.Get() : nullptr;
    CuttingObjectSkinPart* blade = nullptr;
    if (original) {
        blade = engine::Instantiate(original, m_Target.Get());
    } else {
        // A skin without a blade still counts its blades, with empty parts.
        engine::GameObject* go = engine::GameObject::Create("Blade", m_Target.Get());
        blade = go->AddComponent<CuttingObjectSkinPart>();
    }
    m_ListBlade.emplace_back(blade);
    // Sent once the list has grown, so the count is the new one. CuttingObjectSizeBehaviour
    // derives the spin from it: with its default values, 3 blades give 180 - 2 x 22.5 = 135.
    OnBladeCountChanged.Invoke(BladeCount());
}

void MultiBladeManager::AddBlade(int number) {
    for (int i = 0; i < number; ++i) AddBlade();
}

void MultiBladeManager::RemoveBlade() {
    // At the minimum nothing happens at all: no event, effect or sound.
    if (BladeCount() <= m_MinBladeCount) return;
    if (CuttingObjectSkinPart* last = m_ListBlade.back().Get()) engine::Destroy(last->gameObject());
    // Dropped from the list at once, so the count is right for the event below and for the next
    // removal.
    m_ListBlade.pop_back();
    OnBladeCountChanged.Invoke(BladeCount());
    if (engine::ParticleSystem* fx = m_FxRemoveBlade.Get()) fx->Play();
    // Drawn for each blade, so several blades lost in one call each get their own pitch and
    // volume.
    const float pitch = engine::Random::Range(0.9f, 1.1f);
    const float volume = engine::Random::Range(0.4f, 0.6f);
    Corvane::AudioManager::Play(AudioEvents::BreakingBlade, false, pitch, volume);
}

void MultiBladeManager::RemoveBlade(int number) {
    for (int i = 0; i < number; ++i) RemoveBlade();
}

// Every blade is turned, not just the new one, because the spacing depends on the count: 3 blades
// stand at 0, 120 and 240 degrees, 4 at 0, 90, 180 and 270. An empty list skips the loop, so
// BladeAngle is not called with n = 0.
void MultiBladeManager::ReOrganizeBlade() {
    const int n = BladeCount();
    for (int i = 0; i < n; ++i)
        if (CuttingObjectSkinPart* blade = m_ListBlade[static_cast<std::size_t>(i)].Get())
            engine::Tweens::LocalRotate(blade->transform(), engine::Vector3(0.0f, BladeAngle(i, n), 0.0f),
                                        m_TimeBladeReplace);
    // New blades arrive with their template's scale, so the size is applied after each change of
    // layout.
    UpdateBladeSize();
}

void MultiBladeManager::UpdateBladeSize() {
    const CuttingObjectBehaviour* tool = m_CuttingObject.Get();
    if (!tool) return;
    const float size = tool->BladeSizeValue();
    for (const auto& handle : m_ListBlade) {
        CuttingObjectSkinPart* blade = handle.Get();
        if (!blade) continue;
        engine::Vector3 s = blade->transform()->localScale();
        // Only x carries the blade size; y and z keep the part's own scale.
        s.x = size;
        blade->transform()->SetLocalScale(s);
        blade->UpdateSizeExtension(size);
    }
}

}  // namespace Run
