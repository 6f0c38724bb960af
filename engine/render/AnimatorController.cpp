#include "engine/render/AnimatorController.h"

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

AnimatorLayer& AnimatorController::AddLayer(std::string name, float defaultWeight) {
    AnimatorLayer l;
    l.name = std::move(name);
    l.defaultWeight = defaultWeight;
    layers.push_back(std::move(l));
    return layers.back();
}

}  // namespace engine
