#pragma once
// An asynchronous resource load: done in a later frame than the request (never inside it),
// when `completed` fires and asset() holds the object (nullptr when there was none).
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {

class ResourceRequest {
public:
    bool isDone() const { return m_done; }
    float progress() const { return m_done ? 1.0f : 0.0f; }
    Object* asset() const { return m_asset.Get(); }
    template <class T>
    T* As() const {
        return dynamic_cast<T*>(asset());
    }

    Event<ResourceRequest&> completed;

private:
    friend class AssetDatabase;
    bool m_done = false;
    Handle<Object> m_asset;
};

}  // namespace engine
