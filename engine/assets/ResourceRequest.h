#pragma once
// An asynchronous resource load: done in a later frame than the request (never inside it),
// when `completed` fires and asset() holds the object (nullptr when there was none). A routine
// can wait for it: co_await *request.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Routine.h"

namespace engine {

class ResourceRequest final : public CustomYield {
public:
    bool KeepWaiting() override { return !m_done; }

    bool isDone() const { return m_done; }
    float progress() const { return m_done ? 1.0f : 0.0f; }
    Object* asset() const { return m_asset.Get(); }
    template <class T> T* As() const { return dynamic_cast<T*>(asset()); }

    Event<ResourceRequest&> completed;

private:
    friend class AssetDatabase;
    bool m_done = false;
    Handle<Object> m_asset;
};

}  // namespace engine
