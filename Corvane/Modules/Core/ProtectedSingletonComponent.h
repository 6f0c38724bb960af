#pragma once
// As SingletonComponent, but the instance is reachable only from the subclass, which publishes
// its own static operations instead.
#include <mutex>

#include "Corvane/Modules/Core/SingletonLookup.h"
#include "engine/scene/Component.h"

namespace Corvane {

template <class T> class ProtectedSingletonComponent : public engine::Component {
public:
    static bool IsCreated(bool search) {
        if (search) _instance = engine::FindObjectOfType<T>();
        return static_cast<bool>(_instance);
    }

protected:
    static T* _Instance() { return SingletonDetail::Lookup<T>(_instance, _lock); }
    static void _SetInstance(T* value) { _instance = value; }

private:
    static inline engine::Handle<T> _instance;
    static inline std::recursive_mutex _lock;
};

}  // namespace Corvane
