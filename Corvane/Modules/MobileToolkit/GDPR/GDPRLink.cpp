/*
 * Makes its object tappable, adding a button when there is none, and opens the stored address on a
 * tap. The listener reads m_Link at the moment of the tap, so SetLink works before or after Awake.
 */
#include "Corvane/Modules/MobileToolkit/GDPR/GDPRLink.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Corvane {

void GDPRLink::Awake() {
    engine::Button* button = gameObject()->GetComponent<engine::Button>();
    if (!button) button = gameObject()->AddComponent<engine::Button>();
    button->onClick().AddListener([this] { GoToLink(); }, this);
}

void GDPRLink::SetLink(std::string link) {
    m_Link = std::move(link);
    if (auto* text = gameObject()->GetComponent<engine::Text>()) text->SetText(m_Link);
}

bool GDPRLink::GoToLink() { return engine::Application::OpenURL(m_Link); }

void GDPRLink::VisitFields(engine::FieldVisitor& v) { v("m_Link", m_Link); }

}  // namespace Corvane
