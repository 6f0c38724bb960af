#pragma once
// A runway tile's chest. Every chest opens once over the whole game: the saved record counts the
// opened ones (lastOpenChest), so a chest whose number is below it stands open, and the next one
// waits closed, its tile's multiplier label hidden. When the end flight lands on it, OpenChest
// plays the opening, pays its coins and then wins the level. GoldenChest is the same chest with
// looks of its own.
#include <string_view>

#include "engine/assets/FieldVisitor.h"
#include "engine/render/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"

namespace Run {

class MultiplierPart;

class Chest : public engine::Component {
public:
    static constexpr std::string_view ANIMATOR_CHEST_OPEN_TRIGGER_NAME = "Open";
    static constexpr std::string_view ANIMATOR_CHEST_CLOSE_TRIGGER_NAME = "Close";
    // The coin sprite and a plus, with the typographic quotes the sprite tag is written with.
    static constexpr std::string_view FLOATING_TEXT_CHEST_COINS_PREFIX =
        "<sprite name=\xE2\x80\x9C"
        "Coins\xE2\x80\x9D> +";

    bool m_IsOpen = false;
    int m_ChestIndex = 0;
    float m_OpenAnimationDelay = 0.2f;
    float m_LaunchWinDelay = 1.0f;
    float m_SpawnCoinsDelay = 0.5f;
    int m_CollectibleAmount = 100;
    int m_AmountToSpawnCoins = 10;
    engine::Handle<engine::Animator> m_ChestAnimator;
    engine::Handle<engine::GameObject> m_ChestCloseView;
    engine::Handle<engine::GameObject> m_ChestOpenView;
    engine::Handle<engine::GameObject> m_ChestOpen;
    engine::Handle<engine::GameObject> m_ChestClose;
    engine::Handle<engine::Transform> m_SpawnCoins;
    engine::Handle<MultiplierPart> m_MultiplierPart;

    void VisitFields(engine::FieldVisitor& v);

    int ChestIndex() const { return m_ChestIndex; }
    void ChestInitialization(int index);
    void IsChestOpen();
    void UpdateChestView();
    void Reset();
    // Once per chest: a chest that is opening or open ignores it (one payment, one win).
    virtual void OpenChest();
    void CloseChest();
    void SpawnCoins();
    bool IsOpening() const { return m_Opening; }

private:
    engine::Routine OpenRoutine();
    static void Show(const engine::Handle<engine::GameObject>& object, bool shown);

    bool m_Opening = false;
};

class GoldenChest : public Chest {};

}  // namespace Run
