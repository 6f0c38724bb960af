/*
 * Shows how far the player has come towards the next level piece and reveals the piece when it is
 * reached. Open picks the first piece above the saved level, sets the bar to the progress before
 * this level, and starts FillRoutine, which after a delay animates to the progress counted with
 * one level more. The end of the fill brings up the next button and, at 100 percent, the unlock
 * effects. Close stops everything and clears m_UnlockLevelBrick, which FillRoutine only ever sets.
 */
#include "Scripts/Game/Interface/LevelBrickUnlock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Corvane/Modules/Core/NumberExtensions.h"
#include "Corvane/Modules/Swoop/SwooperExtensions.h"
#include "Scripts/Game/Audio/AudioEvents.h"
#include "Scripts/GameTemplate/LevelBasedData.h"
#include "engine/ui/UITweens.h"

using Hollowmere::GameTemplate::LevelBasedData;
using Hollowmere::GameTemplate::SaveSystem::BaseData;

namespace {

int SavedLevel() {
    const auto data = BaseData::GetInstance<LevelBasedData>();
    return data ? data->level : 0;
}

void SetActiveAll(const std::vector<engine::Handle<engine::GameObject>>& objects, bool active) {
    for (const auto& handle : objects)
        if (engine::GameObject* go = handle.Get()) go->SetActive(active);
}

}  // namespace

// Returns the first match, so it relies on ascending order: with pieces at 3 and 7 and level 4 it
// gives 7, and a piece at exactly levelIndex counts as already unlocked.
LevelBrickUnlock::LevelBrick* LevelBrickUnlock::GetLevelBrickToUnlock(int levelIndex) const {
    for (const auto& handle : m_LevelBricks)
        if (LevelBrick* brick = handle.Get(); brick && brick->LevelUnlock > levelIndex) return brick;
    return nullptr;
}

bool LevelBrickUnlock::HasNextUnlockLevelBrick() const { return NextAvailableLevelBrick() != nullptr; }

LevelBrickUnlock::LevelBrick* LevelBrickUnlock::NextAvailableLevelBrick() const {
    return BaseData::HasInstance() ? GetLevelBrickToUnlock(SavedLevel()) : nullptr;
}

// The piece before this one marks where its bar starts. The first piece, or one not in the list,
// gives 0, which GetLevelBrickPercentage turns into level 1.
int LevelBrickUnlock::GetLastLevelBrickUnlockLevel(const LevelBrick* levelBrick) const {
    const LevelBrick* previous = nullptr;
    for (const auto& handle : m_LevelBricks) {
        const LevelBrick* brick = handle.Get();
        if (!brick) continue;
        if (brick == levelBrick) return previous ? previous->LevelUnlock : 0;
        previous = brick;
    }
    return 0;
}

// Pieces at 3 and 7 with saved level 4: without nextLevel (4 - 3) / (7 - 3) gives 25, with it (5 -
// 3) / 4 gives 50.
float LevelBrickUnlock::GetLevelBrickPercentage(int lastLevelBrickUnlockLevel, int nextLevelBrickUnlockLevel,
                                                bool nextLevel) {
    // Widened before the addition, so the largest int level does not overflow.
    const float level = static_cast<float>(static_cast<std::int64_t>(SavedLevel()) + (nextLevel ? 1 : 0));
    const float from = static_cast<float>(lastLevelBrickUnlockLevel == 0 ? 1 : lastLevelBrickUnlockLevel);
    const float to = static_cast<float>(nextLevelBrickUnlockLevel);
    // A piece that unlocks together with the one before it has nothing left to fill.
    if (to == from) return 100.0f;
    return (level - from) / (to - from) * 100.0f;
}

float LevelBrickUnlock::GetLevelBrickPercentage(const LevelBrick* levelBrick) const {
    if (!levelBrick) return 0.0f;
    return GetLevelBrickPercentage(GetLastLevelBrickUnlockLevel(levelBrick), levelBrick->LevelUnlock, true);
}

// The time is proportional to the part still to fill: from 0.25 to 50 percent takes a quarter of
// m_FillAnimationDuration. A bar already past its target gets 0 and not a negative time.
float LevelBrickUnlock::FillDuration(float percentage, float fill) const {
    const float d =
        Corvane::NumberExtensions::Remap(percentage / 100.0f - fill, 0.0f, 1.0f, 0.0f, m_FillAnimationDuration);
    return std::max(d, 0.0f);
}

// Expects a piece still to unlock, which HasNextUnlockLevelBrick tells. Without one the screen
// appears but no fill starts, and the next button stays hidden.
void LevelBrickUnlock::Open() {
    UnlockGameObjects(false);
    if (engine::GameObject* next = m_NextButton.Get()) next->SetActive(false);
    if (engine::Canvas* canvas = m_Canvas.Get()) canvas->SetEnabled(true);
    if (engine::GameObject* container = m_Container.Get()) container->SetActive(true);
    LevelBrick* brick = NextAvailableLevelBrick();
    if (!brick) return;
    float start = GetLevelBrickPercentage(GetLastLevelBrickUnlockLevel(brick), brick->LevelUnlock, false);
    // The chosen piece lies above the saved level, so 100 here comes from the equal-bounds case;
    // starting from empty leaves the fill something to show.
    if (start == 100.0f) start = 0.0f;
    SetupLevelBrick(brick, start);
    StopCoroutine(m_fillRoutine);
    m_fillRoutine = StartCoroutine(FillRoutine(brick));
}

// Both the routine and the tween must be stopped: the routine ends as soon as it has started the
// tween, so stopping it alone would leave the bar moving.
void LevelBrickUnlock::Close() {
    StopCoroutine(m_fillRoutine);
    m_fillTween.Kill();
    StartUnlockAnimations(false);
    if (engine::Canvas* canvas = m_Canvas.Get()) canvas->SetEnabled(false);
    if (engine::GameObject* container = m_Container.Get()) container->SetActive(false);
    m_UnlockLevelBrick = false;
}

engine::Routine LevelBrickUnlock::FillRoutine(engine::Handle<LevelBrick> levelBrick) {
    co_await engine::WaitForSeconds(m_FillAnimationDelay);
    const float percentage = GetLevelBrickPercentage(levelBrick.Get());
    // The exact comparison holds: with saved level 6 and pieces at 3 and 7 the quotient is 4 / 4,
    // exactly 1.
    if (percentage == 100.0f) m_UnlockLevelBrick = true;
    engine::Image* fill = m_FilledImage.Get();
    const float duration = FillDuration(percentage, fill ? fill->fillAmount() : 0.0f);
    // Truncated, so the number does not read 100 before the piece is reached; the bar keeps the
    // exact fraction.
    if (Corvane::CountingText* counter = m_CountingText.Get()) counter->CountTo(std::trunc(percentage), duration);
    if (!fill) {
        OnUnlockAnimationEnd();
        co_return;
    }
    m_fillTween =
        engine::Tweens::FillAmount(fill, percentage / 100.0f, duration).OnComplete([this] { OnUnlockAnimationEnd(); });
}

void LevelBrickUnlock::SetPercentage(float percentage) {
    if (engine::Image* fill = m_FilledImage.Get()) fill->SetFillAmount(percentage / 100.0f);
    if (Corvane::CountingText* counter = m_CountingText.Get()) counter->SetValue(std::trunc(percentage));
}

// Without a piece the sprites stay as they were and only the percentage is applied.
void LevelBrickUnlock::SetupLevelBrick(const LevelBrick* levelBrick, float percentage) {
    if (levelBrick) {
        for (const auto& handle : m_Images)
            if (engine::Image* image = handle.Get()) image->SetSprite(levelBrick->Sprite.Get());
        if (engine::Image* ghost = m_GhostImage.Get()) ghost->SetSprite(levelBrick->SpriteGhost.Get());
    }
    SetPercentage(percentage);
}

void LevelBrickUnlock::UnlockGameObjects(bool unlock) {
    SetActiveAll(m_LockObjects, !unlock);
    SetActiveAll(m_UnlockObjects, unlock);
}

void LevelBrickUnlock::StartUnlockAnimations(bool start) {
    if (start)
        Corvane::SwooperExtensions::PlayAll(m_UnlockAnimations);
    else
        Corvane::SwooperExtensions::StopAll(m_UnlockAnimations);
}

void LevelBrickUnlock::OnUnlockAnimationEnd() {
    if (m_UnlockLevelBrick) OnUnlockNewLevelBrick();
    if (engine::GameObject* next = m_NextButton.Get()) next->SetActive(true);
}

void LevelBrickUnlock::OnUnlockNewLevelBrick() {
    UnlockGameObjects(true);
    StartUnlockAnimations(true);
    Corvane::AudioManager::Play(AudioEvents::LevelBrickUnlocked);
}

// Puts the list in the order the lookups above depend on. Pieces with equal levels keep their
// relative order, and empty handles count as 0.
void LevelBrickUnlock::SortLevelBricks() {
    std::stable_sort(m_LevelBricks.begin(), m_LevelBricks.end(), [](const auto& a, const auto& b) {
        const LevelBrick* x = a.Get();
        const LevelBrick* y = b.Get();
        return (x ? x->LevelUnlock : 0) < (y ? y->LevelUnlock : 0);
    });
}

void LevelBrickUnlock::VisitFields(engine::FieldVisitor& v) {
    v("m_FillAnimationDelay", m_FillAnimationDelay);
    v("m_FillAnimationDuration", m_FillAnimationDuration);
    v("m_LevelBricks", m_LevelBricks);
    v("m_Canvas", m_Canvas);
    v("m_Container", m_Container);
    v("m_Images", m_Images);
    v("m_GhostImage", m_GhostImage);
    v("m_FilledImage", m_FilledImage);
    v("m_CountingText", m_CountingText);
    v("m_LockObjects", m_LockObjects);
    v("m_UnlockObjects", m_UnlockObjects);
    v("m_NextButton", m_NextButton);
    v("m_UnlockAnimations", m_UnlockAnimations);
    v("m_UnlockLevelBrick", m_UnlockLevelBrick);
}
