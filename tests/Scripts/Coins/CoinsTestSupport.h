#pragma once
// A world with a current saved record holding a starting balance.
#include <gtest/gtest.h>

#include <memory>

#include "Scripts/GameTemplate/SaveSystem/BaseData.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace coinstest {

using Hollowmere::GameTemplate::SaveSystem::BaseData;

struct CoinsWorld : ::testing::Test {
    engine::Log::Capture log;
    engine::World world;
    std::shared_ptr<BaseData> record = std::make_shared<BaseData>();

    CoinsWorld() {
        record->coins = 100;
        BaseData::SetInstance(record);
    }
    ~CoinsWorld() override { BaseData::SetInstance(nullptr); }

    // Frames of dt until `seconds` more have passed.
    void Run(float seconds, float dt = 0.02f) { world.RunFrames(static_cast<int>(seconds / dt + 0.5f), dt); }
};

}  // namespace coinstest
