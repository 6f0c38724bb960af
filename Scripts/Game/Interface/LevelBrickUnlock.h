#pragma once
// The progress screen after a win: the next track piece still to come fills up, in percent, from
// the progress up to the level just reached to the level after it; at 100 % the piece shows as
// unlocked with its animations and a sound. The next button appears when the fill ends and goes
// on with the end-of-level chain (bound in content).
//
// The pieces are listed in ascending LevelUnlock (the list is not sorted at run time). A piece's
// range runs from the previous piece's unlock level (1 for the first piece) to its own; a range
// of zero counts as complete.
#include <cstdint>
#include <vector>

#include "Corvane/Modules/Swoop/Swooper.h"
#include "Corvane/Widgets/CountingText/CountingText.h"
#include "Scripts/GameTemplate/CanvasBehaviour.h"
#include "Scripts/Run/Level/LevelBrickScriptableObject.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

class LevelBrickUnlock : public Hollowmere::GameTemplate::CanvasBehaviour {
public:
    using LevelBrick = Run::LevelBrickScriptableObject;

    float m_FillAnimationDelay = 1.0f;
    float m_FillAnimationDuration = 1.0f;
    std::vector<engine::Handle<LevelBrick>> m_LevelBricks;
    engine::Handle<engine::Canvas> m_Canvas;
    engine::Handle<engine::GameObject> m_Container;
    std::vector<engine::Handle<engine::Image>> m_Images;
    engine::Handle<engine::Image> m_GhostImage;
    engine::Handle<engine::Image> m_FilledImage;
    engine::Handle<Corvane::CountingText> m_CountingText;
    std::vector<engine::Handle<engine::GameObject>> m_LockObjects;
    std::vector<engine::Handle<engine::GameObject>> m_UnlockObjects;
    engine::Handle<engine::GameObject> m_NextButton;
    std::vector<engine::Handle<Corvane::Swooper>> m_UnlockAnimations;
    bool m_UnlockLevelBrick = false;

    // The first listed piece that unlocks after levelIndex; none when every piece is unlocked.
    LevelBrick* GetLevelBrickToUnlock(int levelIndex) const;
    bool HasNextUnlockLevelBrick() const;
    LevelBrick* NextAvailableLevelBrick() const;
    // The unlock level of the piece listed before it; 0 for the first (or an unlisted) piece.
    int GetLastLevelBrickUnlockLevel(const LevelBrick* levelBrick) const;
    // (L - A) / (next - A) * 100 with L the saved index (+ 1 for nextLevel) and A the last unlock
    // level, or 1 when that is 0; 100 for an empty range.
    static float GetLevelBrickPercentage(int lastLevelBrickUnlockLevel, int nextLevelBrickUnlockLevel, bool nextLevel);
    float GetLevelBrickPercentage(const LevelBrick* levelBrick) const;
    // How long the fill takes from `fill` (0..1) to `percentage`: the whole range in
    // m_FillAnimationDuration.
    float FillDuration(float percentage, float fill) const;

    void Open() override;
    void Close() override;

    void SetPercentage(float percentage);
    void SetupLevelBrick(const LevelBrick* levelBrick, float percentage);
    void UnlockGameObjects(bool unlock);
    void StartUnlockAnimations(bool start);
    void OnUnlockAnimationEnd();
    void OnUnlockNewLevelBrick();
    // Reorders the list by ascending LevelUnlock (stable); for tools, not called by the game.
    void SortLevelBricks();

    void VisitFields(engine::FieldVisitor& v);

private:
    engine::Routine FillRoutine(engine::Handle<LevelBrick> levelBrick);

    engine::RoutineHandle m_fillRoutine;
    engine::Tween m_fillTween;
};
