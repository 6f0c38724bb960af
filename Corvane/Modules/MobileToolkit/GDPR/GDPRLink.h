#pragma once
// A text that links to the privacy policy: a tap opens m_Link in the system's browser (http
// and https only; anything else is refused with a warning, see Application::OpenURL).
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class FieldVisitor;
}

namespace Corvane {

class GDPRLink : public engine::Component {
public:
    std::string m_Link;

    void Awake() override;
    // Keeps the address and shows it as the object's text.
    void SetLink(std::string link);
    // True when the address was handed to the browser.
    bool GoToLink();

    void VisitFields(engine::FieldVisitor& v);
};

}  // namespace Corvane
