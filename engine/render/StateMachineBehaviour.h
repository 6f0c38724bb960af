#pragma once
// Code attached to a state of an animator: each Animator owns its behaviours (a clone of the
// animator clones them), found by exact type through Animator::GetBehaviour<T>, and told when
// the animator enters the state they are attached to.
#include <memory>
#include <string>

namespace engine {

class Animator;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    // A copy for a cloned animator.
    virtual std::unique_ptr<StateMachineBehaviour> Clone() const = 0;
    // After the animator entered the state this behaviour is attached to.
    virtual void OnStateEnter(Animator& animator, int layerIndex) {
        (void)animator;
        (void)layerIndex;
    }
};

// The usual way to write one: struct Footsteps : StateMachineBehaviourOf<Footsteps> { ... };
template <class Derived> class StateMachineBehaviourOf : public StateMachineBehaviour {
public:
    std::unique_ptr<StateMachineBehaviour> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
