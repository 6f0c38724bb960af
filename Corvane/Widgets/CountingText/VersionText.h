#pragma once
// Shows "V " and the application's version on its rich text before the first frame.
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace Corvane {

class VersionText : public engine::Component {
public:
    using RequiredComponents = engine::RequireComponents<engine::Text>;

    void Awake() override { m_RichText = GetComponent<engine::Text>(); }
    void Start() override;

private:
    engine::Handle<engine::Text> m_RichText;
};

}  // namespace Corvane
