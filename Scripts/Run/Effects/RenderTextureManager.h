#pragma once
// Owns the grass-trail render target: one per level, fresh and empty whenever a level is built.
#include <memory>

#include "Corvane/Modules/Core/SingletonComponent.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/render/RenderTexture.h"

namespace Run {

class RenderTextureManager : public Corvane::SingletonComponent<RenderTextureManager> {
public:
    int m_Width = 1024;
    int m_Height = 1024;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_Width", m_Width);
        v("m_Height", m_Height);
    }

    void Awake() override { Clear(); }
    void Start() override;
    void OnDestroy() override;

    // Drops the current target and makes a new, empty one.
    void Clear();
    std::unique_ptr<engine::RenderTexture> Init() const;
    static void DiscardBuffer(std::unique_ptr<engine::RenderTexture> target);

    engine::RenderTexture* RenderTexture() const { return m_RT.get(); }

private:
    std::unique_ptr<engine::RenderTexture> m_RT;
    engine::Subscription m_LevelCreated;
};

}  // namespace Run
