#pragma once
// Finding tween components by name and waiting for several of them.
#include <string_view>
#include <vector>

#include "Corvane/Modules/Swoop/Swooper.h"
#include "engine/scene/Routine.h"

namespace engine {
class GameObject;
}

namespace Corvane {

class SwooperExtensions {
public:
    // The first component on the object with that m_TweenName, or nullptr.
    static Swooper* GetSwooper(const engine::GameObject* go, std::string_view name);
    // The same over the object and its active descendants.
    static Swooper* GetSwooperInChildren(const engine::GameObject* go, std::string_view name);
    // Waits, checking once a frame in order, while any of them with a finite loop count plays;
    // endless ones (-1) and destroyed ones are not waited for.
    static engine::Routine WaitForCompletion(std::vector<engine::Handle<Swooper>> swoopers);
    // Plays (or stops) each of them still alive; destroyed ones are passed over.
    static void PlayAll(const std::vector<engine::Handle<Swooper>>& swoopers);
    static void StopAll(const std::vector<engine::Handle<Swooper>>& swoopers);
};

}  // namespace Corvane
