/*
 * Runs a request through a chain of checks and, if all pass, starts a routine that waits and then
 * shows the ad. The static entry point finds the scene's displayer, so callers need no reference
 * to it. Subclasses can veto a request through CanShowAd.
 */
#include "Corvane/Templates/Core/BaseAdDisplayer.h"

#include <string>

#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "engine/assets/FieldVisitor.h"

namespace Corvane::Templates::Core {

void BaseAdDisplayer::VisitFields(engine::FieldVisitor& v) {
    v("m_DelayBetweenClickAndAd", m_DelayBetweenClickAndAd);
    v("m_LockInputsBeforeAd", m_LockInputsBeforeAd);
}

void BaseAdDisplayer::Awake() {
    if (!IsCreated(false)) _SetInstance(this);
}

void BaseAdDisplayer::RequestAd() {
    if (BaseAdDisplayer* displayer = Instance()) displayer->Request();
}

void BaseAdDisplayer::Request() {
    if (!CanShowAd()) return;
    if (!AdManager::HasPlatform()) {
        Debug::LogWarning("<color=red>" + std::string(TAG) + " ADS ARE NOT SET UP </color>");
        return;
    }
    // Every early return lies above the lock, so a refused request never leaves input held.
    if (!AdManager::WillInterstitialBeShown()) return;
    if (m_LockInputsBeforeAd) ControlManager::Instance().AddLock(LOCK);
    StartCoroutine(_DisplayAd());
}

engine::Routine BaseAdDisplayer::_DisplayAd() {
    co_await engine::WaitForSeconds(m_DelayBetweenClickAndAd);
    AdManager::ShowAd(AdType::Interstitial);
    // Input is let go once ShowAd returns; nothing here waits for the ad to close.
    if (m_LockInputsBeforeAd) ControlManager::Instance().ReleaseLock(LOCK);
}

}  // namespace Corvane::Templates::Core
