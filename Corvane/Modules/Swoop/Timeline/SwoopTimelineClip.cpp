/*
 * Makes the runtime behaviour for a tween clip from the clip's own settings and names the clip
 * after its animation type.
 */
#include "Corvane/Modules/Swoop/Timeline/SwoopTimelineClip.h"

#include "engine/assets/EnumNames.h"

namespace Corvane {

std::unique_ptr<engine::PlayableBehaviour> SwoopTimelineClip::CreatePlayable(
    const engine::IExposedPropertyTable& resolver, engine::GameObject*) {
    auto b = std::make_unique<SwoopPlayableBehaviour>(m_Template);
    // The clip's fields override the template's copies. Object references go through the resolver,
    // as the clip holds them in exposed form. m_AutoStart, m_ResetValueOnKill and m_IntParameter
    // are not set here and keep the template's values.
    b->m_AffectedTransform = m_AffectedTransform.Resolve(resolver);
    b->m_SetInitialValuesAtStart = m_SetInitialValuesAtStart;
    b->m_AnimationType = m_AnimationType;
    b->m_Curve = m_Curve;
    b->m_TargetVector3Parameter = m_TargetVector3Parameter;
    b->m_InitialVector3Parameter = m_InitialVector3Parameter;
    b->m_TargetColorParameter = m_TargetColorParameter;
    b->m_InitialColorParameter = m_InitialColorParameter;
    b->m_TargetFloatParameter = m_TargetFloatParameter;
    b->m_InitialFloatParameter = m_InitialFloatParameter;
    b->m_TargetTransformParameter = m_TargetTransformParameter.Resolve(resolver);
    b->m_InitialTransformParameter = m_InitialTransformParameter.Resolve(resolver);
    b->m_ScreenDirectionParameter = m_ScreenDirectionParameter;
    b->m_BooleanParameter = m_BooleanParameter;
    b->m_Loop = m_Loop;
    b->m_LoopType = m_LoopType;
    b->m_DelayBetweenLoops = m_DelayBetweenLoops;
    // Drops any tween handle copied from the template, so the new behaviour cannot resume a tween
    // it did not start.
    b->m_ActiveTween = {};
    return b;
}

std::string SwoopTimelineClip::GetDisplayName() const {
    for (const engine::EnumName& name : EnumNames(m_AnimationType))
        if (name.value == static_cast<std::int64_t>(m_AnimationType)) return std::string(name.name);
    // A value without a name shows as its number, so an unknown type 9 reads "9".
    return std::to_string(static_cast<int>(m_AnimationType));
}

}  // namespace Corvane
