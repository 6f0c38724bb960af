#pragma once
// A world with a current saved record holding a starting balance.
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "Corvane/Widgets/SpriteBurst/SpriteBurstSpawner.h"
#include "Scripts/GameTemplate/SaveSystem/BaseData.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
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

    // A coin burst with a sprite to fly, its fields set before it wakes as content sets them.
    static Corvane::SpriteBurstSpawner* MakeBurst(const char* name = "Burst") {
        engine::GameObject* sprite = engine::GameObject::Create("CoinSprite");
        sprite->SetActive(false);
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        auto* burst = go->AddComponent<Corvane::SpriteBurstSpawner>();
        burst->m_PooledObject = sprite;
        burst->m_InitialCount = 20;
        go->SetActive(true);
        return burst;
    }
    // Where the burst's sprites in flight are.
    static std::vector<engine::Vector3> Flying(const Corvane::SpriteBurstSpawner* burst) {
        std::vector<engine::Vector3> out;
        for (const engine::Transform* t : burst->transform()->children())
            if (t->gameObject()->activeSelf()) out.push_back(t->position());
        return out;
    }
    // Long enough for every sprite of a burst with the default timings to land.
    static constexpr float kFlight = 1.5f;

    // Frames of dt until `seconds` more have passed.
    void Run(float seconds, float dt = 0.02f) { world.RunFrames(static_cast<int>(seconds / dt + 0.5f), dt); }
};

}  // namespace coinstest
