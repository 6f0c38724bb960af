#pragma once
// Makes its sprite sheet the one every text of the interface takes inline sprites from
// (<sprite name="Coins">), for as long as the object lives.
#include "engine/scene/Component.h"
#include "engine/ui/SpriteSheet.h"

namespace engine {
class FieldVisitor;
}

class DefaultSpriteSheet : public engine::Component {
public:
    engine::Handle<engine::SpriteSheet> m_SpriteSheet;

    void Awake() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& v);
};
