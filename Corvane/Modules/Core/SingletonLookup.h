#pragma once
// The lookup behind the component singleton bases.
#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObjects.h"

namespace Corvane::SingletonDetail {

template <class T>
const std::string& FullName() {
    if (const engine::TypeInfo* info = engine::TypeRegistry::Of<T>()) return info->fullName;
    return engine::TypeNameOf<T>();
}

// Returns the cached instance, searching the loaded scenes only when the cache is empty or its
// object is gone. A search that finds duplicates warns once; one that finds nothing leaves the
// cache empty, so the next access searches again.
template <class T>
T* Lookup(engine::Handle<T>& cache, std::recursive_mutex& lock) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (!cache) {
        cache = engine::FindObjectOfType<T>();
        if (engine::FindObjectsOfType<T>().size() >= 2) {
            engine::Log::Warning("[Singleton] Something went really wrong with " + FullName<T>() +
                                 " - there should never be more than 1 singleton! Reopening the scene might fix it.");
        }
    }
    return cache.Get();
}

}  // namespace Corvane::SingletonDetail
