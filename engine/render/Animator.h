#pragma once
// The animator front: parameters by name or hash, layers with weights, and the current state of
// each layer, advanced in the Animators phase with scaled time times `speed`.
//
// - Parameters are the controller's, with their declared types and defaults. Reading or writing
//   an unknown name (or with the wrong type) logs a warning and does nothing (reads give 0 /
//   false). A trigger stays set until a transition consumes it or ResetTrigger.
// - Each frame, per layer: at most one transition is taken (any-state ones first, in list
//   order), then the state's time moves on, events between the old and new time fire (in time
//   order, every cycle of a looping state), then its motion is applied, scaled by the layer's
//   weight (0 leaves the bound pose, 1 the curve's value).
// - Rebind returns to the default state of every layer, the parameters' defaults, the layers'
//   default weights, and takes the current transforms as the bound pose.
// - StringToHash is 32-bit FNV-1a of the UTF-8 name, stable across runs.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/StateMachineBehaviour.h"
#include "engine/scene/Component.h"

namespace engine {

class FieldVisitor;

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;         // hash of "<layer>.<state>"
    float normalizedTime = 0.0f;  // cycles since the state was entered
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = true;
    bool IsName(std::string_view name) const;
};

class Animator : public Component {
public:
    Animator() = default;
    Animator(const Animator& other);

    static int StringToHash(std::string_view name);

    AnimatorController* runtimeAnimatorController() const { return m_Controller.Get(); }
    void SetRuntimeAnimatorController(AnimatorController* controller);

    float speed() const { return m_Speed; }
    void SetSpeed(float s) { m_Speed = s; }

    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int hash, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int hash) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int hash, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int hash) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int hash, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int hash) const;
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);

    int parameterCount() const { return static_cast<int>(m_params.size()); }
    const std::vector<AnimatorControllerParameter>& parameters() const;
    AnimatorControllerParameter GetParameter(int index) const;
    // Every parameter back to its declared default (states unchanged).
    void ResetParameters();

    int layerCount() const { return static_cast<int>(m_layers.size()); }
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;  // -1 when unknown
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Jumps to a state (layer -1: the first layer that has it).
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    void CrossFade(std::string_view stateName, float duration, int layer = -1) {
        (void)duration;
        Play(stateName, layer);
    }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool HasState(int layer, int stateHash) const;

    void Rebind();

    // ---- state behaviours ----
    // Attaches a behaviour to the state of that name (in any layer).
    void AddBehaviour(std::string stateName, std::unique_ptr<StateMachineBehaviour> behaviour);
    int behaviourCount() const { return static_cast<int>(m_behaviours.size()); }
    // The first behaviour whose type is exactly T, in attachment order, or nullptr.
    template <class T> T* GetBehaviour() const {
        for (const auto& b : m_behaviours)
            if (typeid(*b.behaviour) == typeid(T)) return static_cast<T*>(b.behaviour.get());
        return nullptr;
    }

    // Fires as a state is entered: layer index and state name.
    Event<int, const std::string&> stateEntered;
    // Fires for each timed event, before its handler is called.
    Event<const AnimatorEvent&> eventFired;

    // The frame step (the render module calls it with the scaled delta).
    void Advance(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The serialized fields, for content, cloning and records.
    void VisitFields(FieldVisitor& v);

    Handle<AnimatorController> m_Controller;
    float m_Speed = 1.0f;

private:
    struct Param {
        int hash;
        AnimatorControllerParameterType type;
        float value;
    };
    struct LayerState {
        int state = -1;
        float time = 0.0f;  // seconds in the state (speed applied)
        float weight = 1.0f;
    };
    struct Bound {
        Transform* transform;
        ObjectId id;
        Vector3 position, euler, scale;
    };
    Param* FindParam(int hash, AnimatorControllerParameterType type, const char* what);
    const Param* FindParam(int hash, AnimatorControllerParameterType type, const char* what) const;
    bool ConditionHolds(const AnimatorCondition& c) const;
    void Enter(int layer, int state, float normalizedTime);
    void ApplyMotion(int layer);
    Bound* BoundFor(const std::string& path);
    float NormalizedTime(int layer) const;

    std::vector<Param> m_params;
    std::vector<LayerState> m_layers;
    std::vector<std::pair<std::string, Bound>> m_bound;
    struct AttachedBehaviour {
        std::string state;
        std::unique_ptr<StateMachineBehaviour> behaviour;
    };
    std::vector<AttachedBehaviour> m_behaviours;
};

}  // namespace engine
