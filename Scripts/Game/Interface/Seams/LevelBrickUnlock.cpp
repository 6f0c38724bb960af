/*
 * Answers from the saved level whether a further unlock is still to come, and shows or hides the
 * container while counting each Open and Close.
 */
#include "Scripts/Game/Interface/Seams/LevelBrickUnlock.h"

#include <algorithm>

#include "Scripts/GameTemplate/LevelBasedData.h"

bool LevelBrickUnlock::HasNextUnlockLevelBrick() const {
    const auto data = Hollowmere::GameTemplate::SaveSystem::BaseData::GetInstance<Hollowmere::GameTemplate::LevelBasedData>();
    if (!data) return false;
    // The comparison is strict: with unlocks at 3 and 7, a saved level of 7 gives false.
    return std::any_of(m_LevelUnlocks.begin(), m_LevelUnlocks.end(), [&](std::int32_t unlock) { return unlock > data->level; });
}

void LevelBrickUnlock::Open() {
    m_IsOpen = true;
    ++m_OpenCount;
    if (engine::GameObject* container = m_Container.Get()) container->SetActive(true);
}

void LevelBrickUnlock::Close() {
    m_IsOpen = false;
    ++m_CloseCount;
    if (engine::GameObject* container = m_Container.Get()) container->SetActive(false);
}
