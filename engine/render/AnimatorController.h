#pragma once
// The state-machine asset an Animator plays: declared parameters, layers of states, transitions
// with conditions, and per state its procedural motion and timed events.
//
// - A state lasts `length` seconds per cycle at speed 1 (its normalised time runs 0 -> 1 per
//   cycle; looping states wrap, others hold at 1).
// - Motion: curves over normalised time that drive local position, Euler angles or scale axes of
//   the animator's object or of a child found by path.
// - Events: at a normalised time within the cycle, the named handler is called on the object
//   (SendMessage, no receiver required) with the event's argument.
// - Content writes controllers as JSON documents through the field lists below (m_ names).
// - Transitions from a state (or from any state when `from` is empty) fire when all conditions
//   hold (and, with hasExitTime, once the state's normalised time reaches exitTime); they switch
//   at once. Triggers named by the transition's conditions are consumed when it fires.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Messages.h"

namespace engine {

class FieldVisitor;

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
    int nameHash() const;
    void VisitFields(FieldVisitor& v);
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
    void VisitFields(FieldVisitor& v);
};

struct AnimatorTransition {
    std::string from;  // empty: any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    void VisitFields(FieldVisitor& v);
};

enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
};

struct MotionTrack {
    std::string path;  // child path from the animator's object; empty for the object itself
    AnimatedProperty property = AnimatedProperty::LocalPositionY;
    AnimationCurve curve;  // over normalised time
    void VisitFields(FieldVisitor& v);
};

enum class AnimatorEventArgument { None = 0, Int = 1, Float = 2, Bool = 3, String = 4 };

struct AnimatorEvent {
    float time = 0.0f;  // normalised, within one cycle
    std::string functionName;
    // The argument the handler gets: its kind, and the value of that kind.
    AnimatorEventArgument argumentType = AnimatorEventArgument::None;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;

    static AnimatorEvent At(float time, std::string functionName, MessageArg argument = {});
    MessageArg argument() const;
    void VisitFields(FieldVisitor& v);
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;
    float speed = 1.0f;
    bool loop = true;
    std::vector<MotionTrack> motion;
    std::vector<AnimatorEvent> events;
    void VisitFields(FieldVisitor& v);
};

struct AnimatorLayer {
    std::string name = "Base Layer";
    float defaultWeight = 1.0f;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    void VisitFields(FieldVisitor& v);
};

class AnimatorController : public Object {
public:
    AnimatorController() = default;
    explicit AnimatorController(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorLayer> layers;

    // Convenience for building controllers in code.
    AnimatorController& AddParameter(std::string name, AnimatorControllerParameterType type, float defaultValue = 0.0f);
    AnimatorLayer& AddLayer(std::string name, float defaultWeight = 1.0f);

    // Content: a document {"$type": "AnimatorController", "m_Parameters": [...], "m_Layers": [...]}.
    void VisitFields(FieldVisitor& v);

private:
    std::string m_name;
};

}  // namespace engine
