/*
 * Registers the shop's component types by name, then the four methods that content can call by
 * name, once per process.
 */
#include "Scripts/Game/Shop/ShopTypes.h"

#include "Scripts/Game/Shop/NotifyDot.h"
#include "Scripts/Game/Shop/ShopController.h"
#include "Scripts/Game/Shop/ShopUI.h"
#include "Scripts/Game/Shop/SkinPreviewImage.h"
#include "Scripts/Game/Shop/SkinRecorderManager.h"
#include "Scripts/Game/Shop/SkinSelector.h"
#include "Scripts/Game/Shop/SkinUnlockButton.h"
#include "Scripts/Game/Shop/Tab.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/scene/Messages.h"

void RegisterShopTypes() {
    static bool done = false;
    // The flag is set before the registrations, so a repeated call returns here and adds no second
    // entry.
    if (done) return;
    done = true;
    constexpr const char* kModule = CORVANE_MODULE;
    using engine::SerializedTypes;
    // The strings are the names content is matched against, so renaming a class must leave its
    // string as it is.
    SerializedTypes::Register<SkinRecorderManager>("SkinRecorderManager", kModule);
    SerializedTypes::Register<SkinPreviewImage>("SkinPreviewImage", kModule);
    SerializedTypes::Register<ShopUI>("ShopUI", kModule);
    SerializedTypes::Register<Tab>("Tab", kModule);
    SerializedTypes::Register<SkinSelector>("SkinSelector", kModule);
    SerializedTypes::Register<SkinUnlockButton>("SkinUnlockButton", kModule);
    SerializedTypes::Register<ShopController>("ShopController", kModule);
    SerializedTypes::Register<NotifyDot>("NotifyDot", kModule);

    using engine::MessageRegistry;
    // Each entry ties a method name to a member of one type, so a new button operation needs its
    // own line here.
    MessageRegistry::Register<ShopUI>("UnlockRandomSkin", &ShopUI::UnlockRandomSkin);
    MessageRegistry::Register<ShopUI>("OnClickRewardedButton", &ShopUI::OnClickRewardedButton);
    MessageRegistry::Register<Tab>("ButtonSelected", &Tab::ButtonSelected);
    MessageRegistry::Register<SkinSelector>("RealSelected", &SkinSelector::RealSelected);
}
