#pragma once
// The loading scene's bar: a filled image that shows the toolkit manager's loading progress.
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace Corvane {

class LoadingScene : public engine::Component {
public:
    engine::Handle<engine::Image> m_LoadingBar;

    // Every frame: the fill follows the manager's progress (the image clamps it to 1). Without
    // a manager the bar stays as it is.
    void Update() override;
    void VisitFields(engine::FieldVisitor& v) { v("m_LoadingBar", m_LoadingBar); }
};

}  // namespace Corvane
