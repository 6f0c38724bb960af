#pragma once
// The level label: "LEVEL " and the saved level index + 1, written on every menu entry and once
// 0.2 s after the scene starts (the record is loaded by then). Not localised: a language
// refresh must not overwrite the number.
//
// It subscribes in Start, so its Start runs ahead of the game manager's, which enters the first
// state (kExecutionOrder, the game's state-listener order).
#include <string>

#include "Scripts/GameTemplate/State.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Text.h"

namespace Hollowmere::GameTemplate {

class LevelText : public engine::Component {
public:
    static constexpr int kExecutionOrder = -200;
    static constexpr const char* kPrefix = "LEVEL ";
    static constexpr float kFirstDisplayDelay = 0.2f;

    void Start() override;

    void UpdateLevelNumber(State state);
    engine::Routine WaitBeforeShowingLevel(float time);

    // "LEVEL " and the saved index + 1 ("LEVEL 1" without a record).
    static std::string LevelLabel();

    void VisitFields(engine::FieldVisitor&) {}

private:
    void ShowLevel();

    engine::Handle<engine::Text> m_text;
};

}  // namespace Hollowmere::GameTemplate
