/*
 * Listens to a rewarded-ad button and switches between two objects, one for each availability.
 * Awake attaches the listener, the callback updates the look, and OnDestroy detaches it.
 */
#include "Scripts/Game/Interface/AdsButton.h"

#include "engine/scene/Transform.h"

void AdsButton::Awake() {
    if (Corvane::RewardedAdButton* button = m_RewardedAdButton.Get()) {
        // Remembers which button took the listener, so OnDestroy removes it from that one even if
        // m_RewardedAdButton is changed meanwhile.
        m_Listened = button;
        m_Listener = button->OnRewardedAdStatusChanged.AddListener(
            [this](bool available) { ChangeButtonAspect(available); }, this);
    }
}

void AdsButton::OnDestroy() {
    if (Corvane::RewardedAdButton* button = m_Listened.Get())
        button->OnRewardedAdStatusChanged.RemoveListener(m_Listener);
}

void AdsButton::ChangeButtonAspect(bool isAvailable) {
    // Done before the parent check, so a hidden button still has the right look when its screen
    // opens.
    ActiveClaimAdsButton(isAvailable);
    const engine::Transform* parent = transform()->parent();
    if (!parent || !parent->gameObject()->activeInHierarchy()) return;
    if (Corvane::Swooper* loading = m_Loading.Get()) {
        if (isAvailable)
            loading->Stop();
        else
            loading->Play();
    }
}

void AdsButton::ActiveClaimAdsButton(bool active) {
    if (engine::GameObject* claim = m_ClaimAds.Get()) claim->SetActive(active);
    if (engine::GameObject* noClaim = m_NoClaimAds.Get()) noClaim->SetActive(!active);
}

void AdsButton::VisitFields(engine::FieldVisitor& v) {
    v("m_ClaimAds", m_ClaimAds);
    v("m_NoClaimAds", m_NoClaimAds);
    v("m_RewardedAdButton", m_RewardedAdButton);
    v("m_Loading", m_Loading);
}
