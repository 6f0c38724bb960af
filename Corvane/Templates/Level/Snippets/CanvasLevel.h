#pragma once
// The level number screen: "LEVEL " and the record's level index + 1, written before the first
// frame and at the start of every show. The interface manager initialises it.
#include <string_view>

#include "Corvane/Templates/Core/BaseCanvas.h"
#include "engine/ui/Text.h"

namespace Corvane::Templates::Level::Snippets {

class CanvasLevel : public Core::BaseCanvas {
public:
    static constexpr std::string_view PREFIX_LEVEL = "LEVEL ";

    engine::Handle<engine::Text> m_LevelText;

    void Awake() override {}
    void Start() override { UpdateText(); }
    void VisitFields(engine::FieldVisitor& v);

protected:
    engine::Routine _Show() override;

private:
    void UpdateText();
};

}  // namespace Corvane::Templates::Level::Snippets
