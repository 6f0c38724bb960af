#pragma once
// Runs engine callbacks so that an exception escaping one is logged and the frame goes on.
#include <exception>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

// Returns false when fn threw (the exception has been logged against context).
template <class F> bool GuardedCall(F&& fn, const Object* context = nullptr) {
    try {
        std::forward<F>(fn)();
        return true;
    } catch (...) {
        Log::Exception(std::current_exception(), context);
        return false;
    }
}

}  // namespace engine
