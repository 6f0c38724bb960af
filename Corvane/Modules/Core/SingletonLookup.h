#pragma once
// The lookup behind the component singleton bases.
#include <cstdint>
#include <mutex>
#include <string>

#include "Corvane/Modules/Core/Debug.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObjects.h"

namespace Corvane::SingletonDetail {

template <class T> const std::string& FullName() {
    if (const engine::TypeInfo* info = engine::TypeRegistry::Of<T>()) return info->fullName;
    return engine::TypeNameOf<T>();
}

// Returns the cached instance, searching the loaded scenes only when the cache is empty or its
// object is gone. A search that finds duplicates warns once. One that finds nothing leaves the
// cache empty and is not repeated until something may have become findable, so that a singleton
// missing from the scene costs a compare per access rather than a walk over every component.
template <class T> T* Lookup(engine::Handle<T>& cache, std::recursive_mutex& lock) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (!cache) {
        static bool missed = false;
        static std::uint64_t missedAt = 0;
        const std::uint64_t now = engine::FindableChangeCount();
        if (missed && missedAt == now) return nullptr;
        cache = engine::FindObjectOfType<T>();
        if (!cache) {
            missed = true;
            missedAt = now;
            return nullptr;
        }
        missed = false;
        if (engine::FindObjectsOfType<T>().size() >= 2) {
            Debug::LogWarning("[Singleton] Something went really wrong with " + FullName<T>() +
                              " - there should never be more than 1 singleton! Reopening the scene might fix it.");
        }
    }
    return cache.Get();
}

}  // namespace Corvane::SingletonDetail
