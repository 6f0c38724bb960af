#pragma once
// Base of scene components that exist once per scene. The instance is found among the loaded
// scene objects on first use and never created here: every singleton is placed in its scene.
#include <mutex>

#include "Corvane/Modules/Core/SingletonLookup.h"
#include "engine/scene/Component.h"

namespace Corvane {

template <class T> class SingletonComponent : public engine::Component {
public:
    // The scene's instance, or nullptr when there is none (each such access searches again).
    static T* Instance() { return SingletonDetail::Lookup<T>(_instance, _lock); }
    // Stores the value as it is: no lock, no check.
    static void SetInstance(T* value) { _instance = value; }
    // With search, stores the result of one scene lookup (no duplicate check); then tells
    // whether the cache holds a live object.
    static bool IsCreated(bool search) {
        if (search) _instance = engine::FindObjectOfType<T>();
        return static_cast<bool>(_instance);
    }

private:
    static inline engine::Handle<T> _instance;
    static inline std::recursive_mutex _lock;
};

}  // namespace Corvane
