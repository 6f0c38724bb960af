/*
 * Keeps the level label in step with the saved record. The delayed coroutine and the state
 * listener both end in ShowLevel, which reads the current record afresh, so a level changed by a
 * win shows at the next menu entry.
 */
#include "Scripts/GameTemplate/LevelText.h"

#include <cstdint>

#include "Scripts/GameTemplate/LevelBasedData.h"
#include "Scripts/GameTemplate/StateManager.h"

namespace Hollowmere::GameTemplate {

void LevelText::Start() {
    m_text = gameObject()->GetComponent<engine::Text>();
    // Blanks the text until the first number is written, after the delay or on an earlier menu
    // entry.
    if (engine::Text* text = m_text.Get()) text->SetText("");
    if (StateManager* states = StateManager::Instance())
        states->UpdateStateChange.Add(this, &LevelText::UpdateLevelNumber);
    StartCoroutine(WaitBeforeShowingLevel(kFirstDisplayDelay));
}

void LevelText::UpdateLevelNumber(State state) {
    if (state == State::MENU) ShowLevel();
}

engine::Routine LevelText::WaitBeforeShowingLevel(float time) {
    co_await engine::WaitForSeconds(time);
    ShowLevel();
}

std::string LevelText::LevelLabel() {
    const auto data = SaveSystem::BaseData::GetInstance<LevelBasedData>();
    // In 64 bits: the last index the record allows still shows its number.
    const std::int64_t number = static_cast<std::int64_t>(data ? data->level : 0) + 1;
    return kPrefix + std::to_string(number);
}

void LevelText::ShowLevel() {
    if (engine::Text* text = m_text.Get()) text->SetText(LevelLabel());
}

}  // namespace Hollowmere::GameTemplate
