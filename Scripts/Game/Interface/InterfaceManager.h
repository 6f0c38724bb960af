#pragma once
// Shows and hides the game's screens for each state.
//
// Seam: the screens and the end-of-level chain are a later change. So far the manager does
// what the frame relies on: it is the game type's interface loader, and it subscribes Load to
// the state changes before its first frame, early enough to hear the starting state (see
// GameExecutionOrder). Load only records the states it was given.
#include <vector>

#include "Corvane/Modules/Core/SingletonComponent.h"
#include "Scripts/Game/Frame/ExecutionOrder.h"
#include "Scripts/GameTemplate/IUILoader.h"

class InterfaceManager : public Corvane::SingletonComponent<InterfaceManager>,
                         public Hollowmere::GameTemplate::IUILoader {
public:
    static constexpr int kExecutionOrder = GameExecutionOrder::kStateListener;

    std::vector<Hollowmere::GameTemplate::State> m_LoadedStates;

    void Start() override;
    void Load(Hollowmere::GameTemplate::State state) override { m_LoadedStates.push_back(state); }
};
