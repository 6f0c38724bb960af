// The skin shop as a player meets it: the shop button from the second level, a character skin
// bought with a tap on BUY, the runner dressed in it at once and after a restart, the preview
// filmed into the shop's window from a layer the run camera leaves out, and the coin gift paid
// by a video. BUY and the gift sit above the banner, which the touches would otherwise hit.
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Scripts/Game/Shop/SkinRecorderManager.h"
#include "Scripts/Run/Character/CharacterModel.h"
#include "Scripts/Run/Level/Library.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObjects.h"
#include "engine/ui/RawImage.h"
#include "tests/apps/game/GameSessionFixture.h"

namespace {

using gamesession::Session;
using Hollowmere::GameTemplate::State;

constexpr int kPreviewLayer = 14;

// The parts the runner wears, by the templates they were made from (instances are named after
// their template, with a suffix).
std::vector<std::string> WornParts() {
    std::vector<std::string> names;
    const Run::CharacterModel* runner = Run::CharacterModel::Instance();
    if (!runner || !runner->m_InGameCharacterSkin.Get()) return names;
    for (const auto& part : runner->m_InGameCharacterSkin->InstantiatedSkinParts())
        names.push_back(part->gameObject()->name());
    return names;
}

std::vector<std::string> PartsOf(const Run::CharacterSkinScriptableObject* skin) {
    std::vector<std::string> names;
    for (const Run::CharacterSkinPart* part :
         {skin->m_Helmet.Get(), skin->m_Glasses.Get(), skin->m_Gloves_R.Get(), skin->m_Gloves_L.Get(),
          skin->m_Shoes_R.Get(), skin->m_Shoes_L.Get(), skin->m_Bag.Get()})
        if (part) names.push_back(part->gameObject()->name());
    return names;
}

bool SameParts(std::vector<std::string> worn, const std::vector<std::string>& wanted) {
    if (worn.size() != wanted.size()) return false;
    for (std::size_t i = 0; i < worn.size(); ++i)
        if (worn[i].rfind(wanted[i], 0) != 0) return false;
    return true;
}

bool AllOnLayer(const engine::Transform* t, int layer) {
    if (t->gameObject()->layer() != layer) return false;
    for (const engine::Transform* child : t->children())
        if (!AllOnLayer(child, layer)) return false;
    return true;
}

class ShopPlayTest : public gamesession::GameSessionTest {};

TEST_F(ShopPlayTest, ACharacterSkinBoughtInTheShopDressesTheRunnerAndIsKept) {
    int bought = -1;
    {
        Session game;
        // A first level: no shop button yet.
        game.Tap("InterfaceManager/Menu/Shop");
        EXPECT_EQ(Session::Now(), State::INGAME);
        Session::Game().data->level = 1;
        Session::Game().data->coins = 1000;
    }
    {
        Session game;
        ASSERT_EQ(Session::Now(), State::MENU);
        game.Tap("InterfaceManager/Menu/Shop");
        ASSERT_EQ(Session::Now(), State::SKIN);
        ASSERT_TRUE(Session::Shown("InterfaceManager/Shop"));

        // The preview: its own layer, drawn by its camera alone into the shop's window.
        const SkinRecorderManager* recorder = SkinRecorderManager::Instance();
        ASSERT_NE(recorder, nullptr);
        EXPECT_TRUE(AllOnLayer(recorder->m_Container->transform(), kPreviewLayer));
        EXPECT_TRUE(recorder->m_Camera->enabled() && recorder->m_Camera->isActiveAndEnabled());
        EXPECT_EQ(recorder->m_Camera->cullingMask(), 1 << kPreviewLayer);
        EXPECT_EQ(recorder->m_Camera->targetTexture(), recorder->Target());
        ASSERT_NE(engine::Camera::main(), nullptr);
        EXPECT_EQ(engine::Camera::main()->cullingMask() & (1 << kPreviewLayer), 0);
        const auto* window =
            engine::GameObject::Find("InterfaceManager/Shop/Preview")->GetComponent<engine::RawImage>();
        EXPECT_EQ(window->texture(), recorder->Target());

        EXPECT_EQ(Session::TextOf("InterfaceManager/Shop/Buy/On/Price"),
                  std::string(Run::Library::SHOP_COINS_PREFIX) + "500");
        game.Tap("InterfaceManager/Shop/Buy");
        game.Seconds(3.0f);
        const std::vector<bool>& owned = Session::Game().data->CharacterSkinsUnlocked;
        ASSERT_EQ(std::count(owned.begin(), owned.end(), true), 2);
        bought = Session::Game().data->CurrentSkinCharacterID;
        EXPECT_NE(bought, 0);
        EXPECT_TRUE(owned[static_cast<std::size_t>(bought)]);
        EXPECT_EQ(Session::Game().data->coins, 500);
        const auto* skin = Run::Library::Instance()->GetCharacterSkin(bought);
        ASSERT_NE(skin, nullptr);
        EXPECT_TRUE(SameParts(WornParts(), PartsOf(skin)));

        // The gift: a video, ended by its reward button (the development video's, at the screen's
        // (360, 440)), pays the shop's coins.
        const int gift = Run::Library::Instance()->m_ShopCoinsRewarded;
        ASSERT_GT(gift, 0);
        game.Tap("InterfaceManager/Shop/Gift");
        game.TapAt({360, 440});
        game.Seconds(3.0f);
        EXPECT_EQ(Session::Game().data->coins, 500 + gift);

        game.Tap("InterfaceManager/Shop/Back");
        game.Seconds(0.5f);
        EXPECT_EQ(Session::Now(), State::MENU);
        EXPECT_FALSE(recorder->m_Camera->isActiveAndEnabled());  // the camera rests with the shop closed
    }
    {
        Session game;
        EXPECT_EQ(Session::Game().data->CurrentSkinCharacterID, bought);
        EXPECT_TRUE(Session::Game().data->CharacterSkinsUnlocked[static_cast<std::size_t>(bought)]);
        EXPECT_TRUE(SameParts(WornParts(), PartsOf(Run::Library::Instance()->GetCharacterSkin(bought))));
    }
}

}  // namespace
