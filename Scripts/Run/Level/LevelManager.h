#pragma once
// Decides which level the player gets and builds it on every real arrival in the menu: the
// library's hand-made levels first, in order, then generated levels whose kind follows from
// their place (every 5th a bonus level, else every 3rd a max-multiplier level). Also answers
// the run's questions about the level in hand and plays the cutting tool's idle sound.
#include <array>

#include "Corvane/Modules/Core/SingletonComponent.h"
#include "Scripts/GameTemplate/State.h"
#include "Scripts/Run/Level/LevelCreator.h"
#include "Scripts/Run/Level/LevelInfo.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/scene/Transform.h"

namespace Run {

class LevelManager : public Corvane::SingletonComponent<LevelManager> {
public:
    using State = Hollowmere::GameTemplate::State;

    static inline engine::Event<> OnCharacterReachFinishLine;
    engine::Event<> OnLevelCreated;
    // Raised by CleanLevel just before it destroys the level object, while that is still whole:
    // a scene object that lives across levels and may ride on something of the level (the
    // runner on a raft) steps off here, or it would go with the level.
    engine::Event<> OnLevelCleaning;

    bool m_UseEndLevelMultiplier = true;
    int m_BonusLevelModulo = 5;
    int m_MultiplierMaxLevelModulo = 3;
    int m_EndLevelMinBladeSizePercentage = 50;
    int m_EndLevelMaxBladeSizePercentage = 90;
    int m_MinEndLevelDefaultMultiplierIndex = 0;
    int m_MaxEndLevelDefaultMultiplierIndex = 3;
    float m_MultiplierIndexIncreaseByLevel = 1.0f;
    engine::Handle<engine::Transform> m_Parent;
    engine::Handle<LevelCreator> m_LevelCreator;

    static constexpr std::array<int, 5> KEY_LEVEL = {0, 2, 4, 6, 8};
    static constexpr int START_KEY_LEVEL = 2;
    // The doubled claim's factor when the scene has no interface manager (tests, tools).
    static constexpr int kRewardedAdCoinMultiplier = 2;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_UseEndLevelMultiplier", m_UseEndLevelMultiplier);
        v("m_BonusLevelModulo", m_BonusLevelModulo);
        v("m_MultiplierMaxLevelModulo", m_MultiplierMaxLevelModulo);
        v("m_EndLevelMinBladeSizePercentage", m_EndLevelMinBladeSizePercentage);
        v("m_EndLevelMaxBladeSizePercentage", m_EndLevelMaxBladeSizePercentage);
        v("m_MinEndLevelDefaultMultiplierIndex", m_MinEndLevelDefaultMultiplierIndex);
        v("m_MaxEndLevelDefaultMultiplierIndex", m_MaxEndLevelDefaultMultiplierIndex);
        v("m_MultiplierIndexIncreaseByLevel", m_MultiplierIndexIncreaseByLevel);
        v("m_Parent", m_Parent);
        v("m_LevelCreator", m_LevelCreator);
    }

    void Awake() override;
    void Update() override;

    void LoadLevel(State state);
    void CleanLevel();
    void CreateLevel();
    void NotifyCharacterReachFinishLine();
    int GetLevelWinCoins(bool withMultiplier) const;
    float GetEndLevelMultiplierIndex() const;
    bool IsKeyLevel(int index, bool checkNeedKey) const;
    bool InKeyLevel(bool checkNeedKey) const;
    bool NeedKey() const;
    engine::AudioSource* StartStrimmerIdleSound();
    void StopStrimmerIdleSound(float timeToFadeOut);
    static void GoToTheEnd(bool action);
    // Every pool in `level` hands its copies on to the next level's pools of the same template
    // (Corvane::ObjectPool::HandOnCopies, then HandOnTakenCopies: the tiles in view stay there
    // until the frame ends): the runway's tiles are not made anew for every level. CleanLevel
    // does it before the level goes.
    static void HandOnPools(engine::GameObject& level);

    // The kind of the generated level at 0-based index `level` after `handMade` levels.
    LevelCreator::LevelType GeneratedLevelType(int level, int handMade) const;

    int LevelIndex() const { return m_LevelIndex; }
    LevelInfo* CurrentLevelInfo() const { return m_CurrentLevelInfo.Get(); }
    // For scenes built without a level system (tests of the frame): the level in hand.
    void SetCurrentLevelInfo(LevelInfo* info) { m_CurrentLevelInfo = info; }
    int BonusLevelModulo() const { return m_BonusLevelModulo; }
    int MultiplierMaxLevelModulo() const { return m_MultiplierMaxLevelModulo; }
    bool CharacterReachFinishLine() const { return m_CharacterReachFinishLine; }

private:
    int m_LevelIndex = 0;
    engine::Handle<LevelInfo> m_CurrentLevelInfo;
    bool m_CreateLevel = false;
    bool m_CharacterReachFinishLine = false;
    engine::Subscription m_StateSubscription;
};

}  // namespace Run
