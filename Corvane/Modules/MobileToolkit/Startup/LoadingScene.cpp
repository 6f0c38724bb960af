/*
 * Copies the manager's loading progress into the bar's fill each frame, skipping frames where
 * either one is missing.
 */
#include "Corvane/Modules/MobileToolkit/Startup/LoadingScene.h"

#include "Corvane/Modules/MobileToolkit/MobileToolkitManager.h"

namespace Corvane {

void LoadingScene::Update() {
    engine::Image* bar = m_LoadingBar.Get();
    const MobileToolkitManager* manager = MobileToolkitManager::Instance();
    if (bar && manager) bar->SetFillAmount(manager->LoadingProgress());
}

}  // namespace Corvane
