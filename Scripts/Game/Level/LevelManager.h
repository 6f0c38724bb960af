#pragma once
// Decides and builds the level in hand.
//
// Seam: level building and sequencing are a later change; so far the manager only tells which
// level is current.
#include "Corvane/Modules/Core/SingletonComponent.h"
#include "Scripts/Game/Run/LevelInfo.h"
#include "engine/core/Object.h"

class LevelManager : public Corvane::SingletonComponent<LevelManager> {
public:
    engine::Handle<LevelInfo> m_CurrentLevelInfo;

    LevelInfo* CurrentLevelInfo() const { return m_CurrentLevelInfo.Get(); }
};
