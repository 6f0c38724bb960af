/*
 * Checks flash and shake of the interface base class by stepping a small world in frames of 0.02 s
 * and looking at the canvas and the shaken object's position.
 */
#include <gtest/gtest.h>

#include "Scripts/GameTemplate/BaseInterfaceManager.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace {

// The base takes the derived type as its template argument, so a type of its own is needed to
// create one.
class TestInterface : public Hollowmere::GameTemplate::BaseInterfaceManager<TestInterface> {};

TEST(BaseInterfaceManager, FlashesForTheTimeGivenAndShakesWithTheShakersSettings) {
    engine::World world;
    auto* ui = engine::GameObject::Create("Interface")->AddComponent<TestInterface>();
    engine::GameObject* flashObject = engine::GameObject::CreateWith<engine::RectTransform>("Flash");
    flashObject->AddComponent<engine::Canvas>();
    flashObject->AddComponent<engine::Image>();
    ui->m_Flash = flashObject->AddComponent<Corvane::FlashEffect>();
    engine::GameObject* shaken = engine::GameObject::Create("Shaken");
    ui->m_Shaker = shaken->AddComponent<Corvane::Shaker>();
    ui->m_Shaker->m_Strength = 2.0f;

    ui->Flash(0.2f);
    ui->Shake();
    // 0.04 s in, both effects are running; the shake must stay within its strength of 2.
    world.RunFrames(2, 0.02f);
    EXPECT_TRUE(ui->m_Flash->canvas()->enabled());
    EXPECT_NE(shaken->transform()->localPosition(), engine::Vector3::zero);
    EXPECT_LE(shaken->transform()->localPosition().magnitude(), 2.0f);
    world.RunFrames(10, 0.02f);  // past 0.2 s, short of the shake's 0.5 s
    EXPECT_FALSE(ui->m_Flash->canvas()->enabled());
    // 32 frames make 0.64 s, past the shake's end, and the object must be back at its origin.
    world.RunFrames(20, 0.02f);
    EXPECT_EQ(shaken->transform()->localPosition(), engine::Vector3::zero);

    ui->m_Shaker = nullptr;
    ui->Shake();  // nothing to shake: nothing happens
}

}  // namespace
