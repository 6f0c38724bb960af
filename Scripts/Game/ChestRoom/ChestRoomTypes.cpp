/*
 * Registers the chest-room components and the key counter by name, then ties two message names to
 * the methods that content buttons call. The strings must match those stored in content, so
 * renaming a method here does not call for changing its string. Later calls return at once.
 */
#include "Scripts/Game/ChestRoom/ChestRoomTypes.h"

#include "Scripts/Game/ChestRoom/ChestButton.h"
#include "Scripts/Game/ChestRoom/ChestRoomController.h"
#include "Scripts/Game/Interface/KeyManager.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/scene/Messages.h"

void RegisterChestRoomTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    constexpr const char* kModule = CORVANE_MODULE;
    using engine::SerializedTypes;
    SerializedTypes::Register<ChestRoomController>("ChestRoomController", kModule);
    SerializedTypes::Register<ChestButton>("ChestButton", kModule);
    SerializedTypes::Register<KeyManager>("KeyManager", kModule);
    using engine::MessageRegistry;
    MessageRegistry::Register<ChestButton>("OpenChest", &ChestButton::OpenChest);
    MessageRegistry::Register<ChestRoomController>("OnClickButton", &ChestRoomController::OnClickButton);
}
