/*
 * Builds and serialises the state-machine asset that an Animator plays. The Add functions append
 * parameters and layers to the controller's public vectors, AnimatorEvent converts between a
 * MessageArg and its flat typed fields, and the VisitFields functions hand each struct's fields to
 * a visitor under fixed names. Visiting starts at the controller, whose parameter and layer lists
 * hold the nested structs.
 */
#include "engine/render/AnimatorController.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/render/Animator.h"

namespace engine {

int AnimatorControllerParameter::nameHash() const { return Animator::StringToHash(name); }

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type,
                                                     float defaultValue) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = type;
    p.defaultFloat = defaultValue;
    p.defaultInt = static_cast<int>(defaultValue);
    p.defaultBool = defaultValue != 0.0f;
    parameters.push_back(std::move(p));
    return *this;
}

// The reference points into the layers vector, so finish filling this layer before adding another:
// a later push_back may move the elements.
AnimatorLayer& AnimatorController::AddLayer(std::string name, float defaultWeight) {
    AnimatorLayer l;
    l.name = std::move(name);
    l.defaultWeight = defaultWeight;
    layers.push_back(std::move(l));
    return layers.back();
}

// Records the kind of the argument and stores its value in the matching field; an empty argument
// leaves the kind at None.
AnimatorEvent AnimatorEvent::At(float time, std::string functionName, MessageArg argument) {
    AnimatorEvent e;
    e.time = time;
    e.functionName = std::move(functionName);
    if (const int* i = std::get_if<int>(&argument)) {
        e.argumentType = AnimatorEventArgument::Int;
        e.intParameter = *i;
    } else if (const float* f = std::get_if<float>(&argument)) {
        e.argumentType = AnimatorEventArgument::Float;
        e.floatParameter = *f;
    } else if (const bool* b = std::get_if<bool>(&argument)) {
        e.argumentType = AnimatorEventArgument::Bool;
        // A bool has no field of its own: it shares intParameter as 1 or 0, and argument() turns
        // any non-zero value back into true.
        e.intParameter = *b ? 1 : 0;
    } else if (const std::string* str = std::get_if<std::string>(&argument)) {
        e.argumentType = AnimatorEventArgument::String;
        e.stringParameter = *str;
    }
    return e;
}

MessageArg AnimatorEvent::argument() const {
    switch (argumentType) {
        case AnimatorEventArgument::Int: return MessageArg(intParameter);
        case AnimatorEventArgument::Float: return MessageArg(floatParameter);
        case AnimatorEventArgument::Bool: return MessageArg(intParameter != 0);
        case AnimatorEventArgument::String: return MessageArg(stringParameter);
        case AnimatorEventArgument::None: break;
    }
    return {};
}

void AnimatorControllerParameter::VisitFields(FieldVisitor& v) {
    v("m_Name", name);
    v("m_Type", type);
    v("m_DefaultFloat", defaultFloat);
    v("m_DefaultInt", defaultInt);
    v("m_DefaultBool", defaultBool);
}

void AnimatorCondition::VisitFields(FieldVisitor& v) {
    v("m_Mode", mode);
    v("m_Parameter", parameter);
    v("m_Threshold", threshold);
}

void AnimatorTransition::VisitFields(FieldVisitor& v) {
    v("m_From", from);
    v("m_To", to);
    v("m_Conditions", conditions);
    v("m_HasExitTime", hasExitTime);
    v("m_ExitTime", exitTime);
}

void MotionTrack::VisitFields(FieldVisitor& v) {
    v("m_Path", path);
    v("m_Property", property);
    v("m_Curve", curve);
}

// All three value fields are visited whatever the kind, while argument() reads just the one that
// argumentType selects.
void AnimatorEvent::VisitFields(FieldVisitor& v) {
    v("m_Time", time);
    v("m_FunctionName", functionName);
    v("m_ArgumentType", argumentType);
    v("m_IntParameter", intParameter);
    v("m_FloatParameter", floatParameter);
    v("m_StringParameter", stringParameter);
}

void AnimatorState::VisitFields(FieldVisitor& v) {
    v("m_Name", name);
    v("m_Length", length);
    v("m_Speed", speed);
    v("m_Loop", loop);
    v("m_Motion", motion);
    v("m_Events", events);
}

void AnimatorLayer::VisitFields(FieldVisitor& v) {
    v("m_Name", name);
    v("m_DefaultWeight", defaultWeight);
    v("m_DefaultState", defaultState);
    v("m_States", states);
    v("m_Transitions", transitions);
}

void AnimatorController::VisitFields(FieldVisitor& v) {
    v("m_Parameters", parameters);
    v("m_Layers", layers);
}

}  // namespace engine
