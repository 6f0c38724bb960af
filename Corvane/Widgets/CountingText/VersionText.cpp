/*
 * Writes the version label once in Start, using the text that Awake fetched.
 */
#include "Corvane/Widgets/CountingText/VersionText.h"

#include "engine/platform/Application.h"

namespace Corvane {

void VersionText::Start() {
    if (engine::Text* text = m_RichText.Get()) text->SetText("V " + engine::Application::version());
}

}  // namespace Corvane
