/*
 * Runs one state machine per controller layer and writes the sampled curves into transforms.
 * Rebind copies the controller's parameters and puts each layer into its default state; after that
 * the setters change parameter values, and Advance reads them to pick a transition, moves the time
 * on, fires events and applies the motion. Rebind, Play and Advance all change state through
 * Enter, so listeners and behaviours are told in each case. m_params and m_layers run parallel to
 * the controller's lists by index, which is why a new controller has to go through Rebind.
 */
#include "engine/render/Animator.h"

#include <algorithm>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// Matches the bare state name or the path with its layer: "Run" and "Base.Run" both match state
// Run in layer Base.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int h = Animator::StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
}

// 32-bit FNV-1a over the bytes. The arithmetic is unsigned so that overflow wraps, and the bytes
// are unsigned so that non-ASCII text is not sign-extended. The result can be negative: "a" gives
// -468965076.
int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Behaviours are cloned because each animator owns its own. Parameter values, layer states and
// bound transforms are not copied: the bound ones belong to the other object's hierarchy, and
// Rebind builds new ones for the copy.
Animator::Animator(const Animator& other) : Component(other), m_Controller(other.m_Controller), m_Speed(other.m_Speed) {
    for (const AttachedBehaviour& b : other.m_behaviours) m_behaviours.push_back({b.state, b.behaviour->Clone()});
}

void Animator::AddBehaviour(std::string stateName, std::unique_ptr<StateMachineBehaviour> behaviour) {
    // Enter calls the stored behaviours without a null test, so a null one must not get in. A
    // behaviour added for the state that is already playing is first told at the next entry.
    if (!behaviour) return;
    m_behaviours.push_back({std::move(stateName), std::move(behaviour)});
}

// Setting the same controller again also restarts it, with parameters back at their defaults.
void Animator::SetRuntimeAnimatorController(AnimatorController* controller) {
    m_Controller = Handle<AnimatorController>(controller);
    Rebind();
}

void Animator::Awake() { Rebind(); }
void Animator::OnEnable() { RenderWorld::Current().Add(this); }
void Animator::OnDisable() {
    // There may be no render world at this point; then there is nothing to leave.
    if (RenderWorld* w = RenderWorld::Find()) w->Remove(this);
}

// Parameters are filled before any layer is entered, so behaviours told about the default state
// can already read and set them. Clearing m_bound makes the next motion look up its transforms
// again and take their pose at that moment as the new base. Without a controller all three lists
// stay empty.
void Animator::Rebind() {
    m_params.clear();
    m_layers.clear();
    m_bound.clear();
    AnimatorController* c = m_Controller.Get();
    if (!c) return;
    for (const AnimatorControllerParameter& p : c->parameters) {
        // All types share one float: bools and triggers are 0 or 1, and integers are exact up to
        // 16777216 in size.
        float v = p.defaultFloat;
        if (p.type == AnimatorControllerParameterType::Int) v = static_cast<float>(p.defaultInt);
        if (p.type == AnimatorControllerParameterType::Bool) v = p.defaultBool ? 1.0f : 0.0f;
        if (p.type == AnimatorControllerParameterType::Trigger) v = 0.0f;
        m_params.push_back(Param{p.nameHash(), p.type, v});
    }
    // Sized before the loop because Enter indexes m_layers.
    m_layers.resize(c->layers.size());
    for (std::size_t i = 0; i < c->layers.size(); ++i) {
        const AnimatorLayer& l = c->layers[i];
        // The first layer always counts fully, as in the engine this mirrors.
        m_layers[i].weight = i == 0 ? 1.0f : l.defaultWeight;
        // Falls back to the first state when the default name is not found; among equal names the
        // last one wins. A layer without states stays at -1, which Advance skips.
        int state = l.states.empty() ? -1 : 0;
        for (std::size_t s = 0; s < l.states.size(); ++s)
            if (l.states[s].name == l.defaultState) state = static_cast<int>(s);
        m_layers[i].state = -1;
        if (state >= 0) Enter(static_cast<int>(i), state, 0.0f);
    }
}

Animator::Param* Animator::FindParam(int hash, AnimatorControllerParameterType type, const char* what) {
    // The cast only takes off the const that this non-const overload put on itself.
    return const_cast<Param*>(static_cast<const Animator*>(this)->FindParam(hash, type, what));
}

// The first parameter with the hash decides: if its type does not fit, the search ends with a
// warning and null. The exception works one way only: SetBool may write a Trigger, but SetTrigger
// may not write a Bool. The text in what is the caller's name for the log.
const Animator::Param* Animator::FindParam(int hash, AnimatorControllerParameterType type, const char* what) const {
    for (const Param& p : m_params) {
        if (p.hash != hash) continue;
        // Triggers read and write as bools too, as the engine allows.
        if (p.type == type ||
            (type == AnimatorControllerParameterType::Bool && p.type == AnimatorControllerParameterType::Trigger))
            return &p;
        Log::Warning(std::string("Animator.") + what + ": parameter type does not match on '" + name() + "'", this);
        return nullptr;
    }
    Log::Warning(std::string("Animator.") + what + ": parameter does not exist on '" + name() + "'", this);
    return nullptr;
}

void Animator::SetFloat(int hash, float value) {
    if (Param* p = FindParam(hash, AnimatorControllerParameterType::Float, "SetFloat")) p->value = value;
}
float Animator::GetFloat(int hash) const {
    const Param* p = FindParam(hash, AnimatorControllerParameterType::Float, "GetFloat");
    return p ? p->value : 0.0f;
}
void Animator::SetBool(int hash, bool value) {
    if (Param* p = FindParam(hash, AnimatorControllerParameterType::Bool, "SetBool")) p->value = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(int hash) const {
    const Param* p = FindParam(hash, AnimatorControllerParameterType::Bool, "GetBool");
    return p && p->value != 0.0f;
}
void Animator::SetInteger(int hash, int value) {
    if (Param* p = FindParam(hash, AnimatorControllerParameterType::Int, "SetInteger"))
        p->value = static_cast<float>(value);
}
int Animator::GetInteger(int hash) const {
    const Param* p = FindParam(hash, AnimatorControllerParameterType::Int, "GetInteger");
    return p ? static_cast<int>(p->value) : 0;
}
// The value stays at 1 until a transition that tests it is taken or ResetTrigger clears it, so a
// trigger set early waits for its transition.
void Animator::SetTrigger(int hash) {
    if (Param* p = FindParam(hash, AnimatorControllerParameterType::Trigger, "SetTrigger")) p->value = 1.0f;
}
void Animator::ResetTrigger(int hash) {
    if (Param* p = FindParam(hash, AnimatorControllerParameterType::Trigger, "ResetTrigger")) p->value = 0.0f;
}

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    // Gives the returned reference something lasting to point to when there is no controller.
    static const std::vector<AnimatorControllerParameter> none;
    AnimatorController* c = m_Controller.Get();
    return c ? c->parameters : none;
}

// Gives the controller's definition with its default values, not the current value held in
// m_params.
AnimatorControllerParameter Animator::GetParameter(int index) const {
    const auto& all = parameters();
    if (index < 0 || index >= static_cast<int>(all.size())) {
        Log::Error("Animator.GetParameter: index " + std::to_string(index) + " is out of range", this);
        return {};
    }
    return all[static_cast<std::size_t>(index)];
}

// Puts only the values back; unlike Rebind it leaves states, times and bound transforms alone.
// Matching by index works because Rebind filled m_params in the same order, and the second bound
// covers a controller list that has grown since.
void Animator::ResetParameters() {
    const auto& all = parameters();
    for (std::size_t i = 0; i < all.size() && i < m_params.size(); ++i) {
        const AnimatorControllerParameter& p = all[i];
        float v = p.defaultFloat;
        if (p.type == AnimatorControllerParameterType::Int) v = static_cast<float>(p.defaultInt);
        if (p.type == AnimatorControllerParameterType::Bool) v = p.defaultBool ? 1.0f : 0.0f;
        if (p.type == AnimatorControllerParameterType::Trigger) v = 0.0f;
        m_params[i].value = v;
    }
}

std::string Animator::GetLayerName(int layer) const {
    AnimatorController* c = m_Controller.Get();
    if (!c || layer < 0 || layer >= static_cast<int>(c->layers.size())) return "";
    return c->layers[static_cast<std::size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view name) const {
    AnimatorController* c = m_Controller.Get();
    if (!c) return -1;
    for (std::size_t i = 0; i < c->layers.size(); ++i)
        if (c->layers[i].name == name) return static_cast<int>(i);
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0.0f;
    return m_layers[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) {
        Log::Error("Animator.SetLayerWeight: layer " + std::to_string(layer) + " does not exist", this);
        return;
    }
    // This applies to layer 0 too: Rebind starts it at 1, but it can be lowered here.
    m_layers[static_cast<std::size_t>(layer)].weight = Mathf::Clamp01(weight);
}

// Counts passes through the state: 3 seconds into a state of length 2 gives 1.5. The layer must
// exist and have a state, as neither is checked here. A state of zero length counts as finished,
// which avoids the division and lets exit times up to 1 pass.
float Animator::NormalizedTime(int layer) const {
    const LayerState& ls = m_layers[static_cast<std::size_t>(layer)];
    const AnimatorState& s =
        m_Controller->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(ls.state)];
    return s.length > 0.0f ? ls.time / s.length : 1.0f;
}

void Animator::Enter(int layer, int state, float normalizedTime) {
    LayerState& ls = m_layers[static_cast<std::size_t>(layer)];
    const AnimatorState& s =
        m_Controller->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    // State and time are set before anyone is told, so a handler that asks for the current state
    // gets the new one. Entering the state already playing restarts it and tells everyone again.
    ls.state = state;
    ls.time = normalizedTime * s.length;
    stateEntered.Invoke(layer, s.name);
    // By index: a behaviour may attach others while it is told.
    for (std::size_t i = 0; i < m_behaviours.size(); ++i)
        if (m_behaviours[i].state == s.name) m_behaviours[i].behaviour->OnStateEnter(*this, layer);
}

// A negative layer searches all layers, and only the first one that has the state is changed.
// Parameters are left alone, so a transition whose conditions hold can leave the state again at
// the next Advance.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    AnimatorController* c = m_Controller.Get();
    if (!c) return;
    for (std::size_t l = 0; l < c->layers.size(); ++l) {
        if (layer >= 0 && static_cast<int>(l) != layer) continue;
        const auto& states = c->layers[l].states;
        for (std::size_t s = 0; s < states.size(); ++s)
            if (states[s].name == stateName) {
                Enter(static_cast<int>(l), static_cast<int>(s), normalizedTime);
                return;
            }
    }
    Log::Warning("Animator.Play: state '" + std::string(stateName) + "' not found on '" + name() + "'", this);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    // Without a current state the caller gets a default-made info; this test also guards the
    // indexing below and in NormalizedTime.
    if (layer < 0 || layer >= layerCount() || m_layers[static_cast<std::size_t>(layer)].state < 0) return info;
    const AnimatorLayer& l = m_Controller->layers[static_cast<std::size_t>(layer)];
    const AnimatorState& s = l.states[static_cast<std::size_t>(m_layers[static_cast<std::size_t>(layer)].state)];
    info.shortNameHash = StringToHash(s.name);
    info.fullPathHash = StringToHash(l.name + "." + s.name);
    info.normalizedTime = NormalizedTime(layer);
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

// Compares the bare state name only, so the hash of a path such as "Base.Run" does not match here.
bool Animator::HasState(int layer, int stateHash) const {
    AnimatorController* c = m_Controller.Get();
    if (!c || layer < 0 || layer >= static_cast<int>(c->layers.size())) return false;
    for (const AnimatorState& s : c->layers[static_cast<std::size_t>(layer)].states)
        if (StringToHash(s.name) == stateHash) return true;
    return false;
}

// An unknown parameter makes the condition false without a warning, even for IfNot. The
// parameter's type is not looked at: If holds for an integer of 3 as well.
bool Animator::ConditionHolds(const AnimatorCondition& c) const {
    const int hash = StringToHash(c.parameter);
    for (const Param& p : m_params) {
        if (p.hash != hash) continue;
        switch (c.mode) {
            case AnimatorConditionMode::If: return p.value != 0.0f;
            case AnimatorConditionMode::IfNot: return p.value == 0.0f;
            case AnimatorConditionMode::Greater: return p.value > c.threshold;
            case AnimatorConditionMode::Less: return p.value < c.threshold;
            case AnimatorConditionMode::Equals: return p.value == c.threshold;
            case AnimatorConditionMode::NotEqual: return p.value != c.threshold;
        }
    }
    return false;
}

// Looks a path up once and remembers a failed lookup too, so a child added later is not found
// until Rebind. The pose is taken at first use, before this animator writes to that transform, and
// serves all layers as the base for blending. Use the returned pointer before the next call, which
// may add to the list.
Animator::Bound* Animator::BoundFor(const std::string& path) {
    for (auto& [p, b] : m_bound)
        if (p == path) return b.transform ? &b : nullptr;
    Transform* t = path.empty() ? transform() : transform()->Find(path);
    Bound b{t, t ? t->Id() : ObjectId{}, {}, {}, {}};
    if (t) {
        b.position = t->localPosition();
        b.euler = t->localEulerAngles();
        b.scale = t->localScale();
    }
    m_bound.emplace_back(path, b);
    return t ? &m_bound.back().second : nullptr;
}

void Animator::ApplyMotion(int layer) {
    const LayerState& ls = m_layers[static_cast<std::size_t>(layer)];
    const AnimatorState& s =
        m_Controller->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(ls.state)];
    if (s.motion.empty()) return;
    float t = NormalizedTime(layer);
    // A looping state keeps the fraction, so 2.25 samples at 0.25 and exactly 1 samples at 0;
    // others hold their end pose.
    t = s.loop ? t - Mathf::Floor(t) : Mathf::Clamp01(t);
    for (const MotionTrack& track : s.motion) {
        Bound* b = BoundFor(track.path);
        // The id is kept apart from the pointer: a destroyed transform is never read.
        if (!b || !engine::IsAlive(b->id)) continue;
        Transform* tr = b->transform;
        const float value = track.curve.Evaluate(t);
        // Blends from the bound pose, not from what an earlier layer wrote: bound 2, value 6 and
        // weight 0.25 give 3. When two layers animate the same property, the later one therefore
        // replaces the earlier.
        auto blend = [&](float bound) { return bound + (value - bound) * ls.weight; };
        // Only the animated vector is read: Euler angles cost a conversion from the rotation.
        const bool euler = track.property == AnimatedProperty::LocalEulerX ||
                           track.property == AnimatedProperty::LocalEulerY ||
                           track.property == AnimatedProperty::LocalEulerZ;
        const bool scale = track.property == AnimatedProperty::LocalScaleX ||
                           track.property == AnimatedProperty::LocalScaleY ||
                           track.property == AnimatedProperty::LocalScaleZ;
        // Each track sets one component of the current vector and writes it back, so separate X, Y
        // and Z tracks add up to one pose.
        Vector3 p = euler || scale ? Vector3() : tr->localPosition();
        Vector3 e = euler ? tr->localEulerAngles() : Vector3();
        Vector3 sc = scale ? tr->localScale() : Vector3();
        switch (track.property) {
            case AnimatedProperty::LocalPositionX:
                p.x = blend(b->position.x);
                tr->SetLocalPosition(p);
                break;
            case AnimatedProperty::LocalPositionY:
                p.y = blend(b->position.y);
                tr->SetLocalPosition(p);
                break;
            case AnimatedProperty::LocalPositionZ:
                p.z = blend(b->position.z);
                tr->SetLocalPosition(p);
                break;
            case AnimatedProperty::LocalEulerX:
                e.x = blend(b->euler.x);
                tr->SetLocalEulerAngles(e);
                break;
            case AnimatedProperty::LocalEulerY:
                e.y = blend(b->euler.y);
                tr->SetLocalEulerAngles(e);
                break;
            case AnimatedProperty::LocalEulerZ:
                e.z = blend(b->euler.z);
                tr->SetLocalEulerAngles(e);
                break;
            case AnimatedProperty::LocalScaleX:
                sc.x = blend(b->scale.x);
                tr->SetLocalScale(sc);
                break;
            case AnimatedProperty::LocalScaleY:
                sc.y = blend(b->scale.y);
                tr->SetLocalScale(sc);
                break;
            case AnimatedProperty::LocalScaleZ:
                sc.z = blend(b->scale.z);
                tr->SetLocalScale(sc);
                break;
        }
    }
}

void Animator::Advance(float dt) {
    AnimatorController* c = m_Controller.Get();
    // Differing counts mean that the controller's layers no longer fit the last Rebind, and
    // indexing by layer would go wrong.
    if (!c || m_layers.size() != c->layers.size()) return;
    for (std::size_t li = 0; li < c->layers.size(); ++li) {
        const int layer = static_cast<int>(li);
        const AnimatorLayer& l = c->layers[li];
        LayerState& ls = m_layers[li];
        if (ls.state < 0) continue;
        // Any-state transitions first, then the current state's, each in list order.
        const std::string& current = l.states[static_cast<std::size_t>(ls.state)].name;
        const AnimatorTransition* taken = nullptr;
        // Pass 0 takes transitions with an empty from, pass 1 those that name the current state.
        // At most one is taken per layer and call.
        for (int pass = 0; pass < 2 && !taken; ++pass)
            for (const AnimatorTransition& t : l.transitions) {
                if (pass == 0 ? !t.from.empty() : t.from != current) continue;
                // Otherwise a bool that stays true would restart the state on every call.
                if (pass == 0 && t.to == current) continue;
                // Tested before this call's time is added, so an exit time reached now takes
                // effect at the next call. Time keeps counting over loops, so once passed, 0.5
                // stays passed.
                if (t.hasExitTime && NormalizedTime(layer) < t.exitTime) continue;
                // With neither a condition nor an exit time, nothing says when to go, so such a
                // transition is ignored.
                if (t.conditions.empty() && !t.hasExitTime) continue;
                bool all = true;
                for (const AnimatorCondition& cond : t.conditions) all = all && ConditionHolds(cond);
                if (!all) continue;
                taken = &t;
                break;
            }
        if (taken) {
            // Used up before Enter, so a trigger set again by a handler survives. Later layers in
            // this call already see it as 0, and it is spent even if the target state is unknown.
            for (const AnimatorCondition& cond : taken->conditions)
                for (Param& p : m_params)
                    if (p.type == AnimatorControllerParameterType::Trigger && p.hash == StringToHash(cond.parameter))
                        p.value = 0.0f;
            int target = -1;
            for (std::size_t s = 0; s < l.states.size(); ++s)
                if (l.states[s].name == taken->to) target = static_cast<int>(s);
            if (target >= 0)
                Enter(layer, target, 0.0f);
            else
                Log::Warning("Animator: transition to unknown state '" + taken->to + "'", this);
        }

        // Read again, because Enter may have changed the state; the new one then gets the whole
        // dt.
        const AnimatorState& s = l.states[static_cast<std::size_t>(ls.state)];
        const float before = NormalizedTime(layer);
        ls.time += dt * m_Speed * s.speed;
        float after = NormalizedTime(layer);
        if (!s.loop && after > 1.0f) {
            // Held at the end, so the next call starts and ends at 1 and an event there does not
            // fire again.
            ls.time = s.length;
            after = 1.0f;
        }
        // Events crossed in (before, after], every cycle in order.
        if (after > before && !s.events.empty()) {
            // From 0.9 to 2.1 the cycles are 0 to 2: an event at 0.5 fires once, at 1.5, and one
            // at 0 fires twice, at 1 and 2.
            const int firstCycle = static_cast<int>(Mathf::Floor(before));
            const int lastCycle = static_cast<int>(Mathf::Floor(after));
            auto crossed = [&](const AnimatorEvent& e, int cycle) {
                const float at = static_cast<float>(cycle) + e.time;
                // The start is left out so that an event on a frame boundary fires once. A state
                // starting at 0 includes it, or an event at time 0 would be missed in the first
                // pass.
                return before == 0.0f && cycle == 0 ? at >= before && at <= after : at > before && at <= after;
            };
            bool any = false;
            for (int cycle = firstCycle; cycle <= lastCycle && !any; ++cycle)
                for (const AnimatorEvent& e : s.events) any = any || crossed(e, cycle);
            // Most frames cross no event: the sorted copy, which also guards against handlers
            // editing the list, is made only when one fires.
            if (any) {
                std::vector<AnimatorEvent> events = s.events;
                // Stable, so events with equal times fire in list order.
                std::stable_sort(events.begin(), events.end(),
                                 [](const AnimatorEvent& a, const AnimatorEvent& b) { return a.time < b.time; });
                for (int cycle = firstCycle; cycle <= lastCycle; ++cycle)
                    for (const AnimatorEvent& e : events) {
                        if (!crossed(e, cycle)) continue;
                        eventFired.Invoke(e);
                        GuardedCall(
                            [&] {
                                gameObject()->SendMessage(e.functionName, e.argument(),
                                                          SendMessageOptions::DontRequireReceiver);
                            },
                            this);
                    }
            }
        }
        // After the events, so if a handler called Play, the pose written is already that of the
        // new state.
        ApplyMotion(layer);
    }
}

// Parameter values and layer states are not visited; Rebind makes them from the controller.
void Animator::VisitFields(FieldVisitor& v) {
    v("m_Controller", m_Controller);
    v("m_Speed", m_Speed);
}

}  // namespace engine
