#pragma once
// A loading-scene piece of loading work: loads the listed content assets (prefabs, data assets)
// into the world's cache from its second frame on, in order, as many a frame as fit in
// m_FrameBudget seconds (at least one), so that the scene loaded behind the loading screen builds
// from the cache instead of reading and parsing them all in one frame. Its first frame is left
// alone: the loading scene's first frame is the program's, which should reach the screen as soon
// as it can. The load of that scene starts a few frames in: list what other assets refer to
// before them, so each frame's share stays small. Its progress is the share of the list done (1
// for an empty list); a path that loads nothing counts as done.
#include <cstddef>
#include <string>
#include <vector>

#include "Corvane/Modules/MobileToolkit/Startup/ILoadable.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"

namespace Corvane {

class AssetPreloader : public engine::Component, public ILoadable {
public:
    // Content paths as {"$asset": ...} references name them.
    std::vector<std::string> m_Assets;
    float m_FrameBudget = 0.008f;  // real seconds

    void Update() override;
    float GetLoadingProgress() override;
    void VisitFields(engine::FieldVisitor& v) {
        v("m_Assets", m_Assets);
        v("m_FrameBudget", m_FrameBudget);
    }

private:
    std::size_t m_Next = 0;
    bool m_pastFirstFrame = false;
};

}  // namespace Corvane
