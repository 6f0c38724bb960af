/*
 * Turns the screen's safe area and the banner's height into rectangle offsets and keeps them
 * current in two ways: a subscription to ad status changes and a coroutine that polls. Both lead
 * to the same pair of methods, one for a shown banner and one for a hidden one, which adjust the
 * container's bottom edge, the strip and the camera viewport together. m_bannerOffsetEnabled and
 * m_latestBannerSize record what was last applied, and the poll compares the banner with them.
 * Initialize has to run first, since it sets up the subscription, the strip and the poll.
 */
#include "Corvane/Widgets/RewardedAd/SafeZoneUIContainer.h"

#include <algorithm>
#include <cmath>

#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Corvane {

// The runtime members stay at their defaults: a copy that took over m_initialized as true would
// skip its own Initialize and never subscribe.
SafeZoneUIContainer::SafeZoneUIContainer(const SafeZoneUIContainer& other)
    : Component(other),
      m_AutoInit(other.m_AutoInit),
      m_Camera(other.m_Camera),
      m_HasBottomBackground(other.m_HasBottomBackground),
      m_BackgroundColor(other.m_BackgroundColor) {}

void SafeZoneUIContainer::VisitFields(engine::FieldVisitor& v) {
    v("m_AutoInit", m_AutoInit);
    v("m_Camera", m_Camera);
    v("m_HasBottomBackground", m_HasBottomBackground);
    v("m_BackgroundColor", m_BackgroundColor);
}

// The safe area is measured from the bottom: on a screen 2400 px high whose safe area ends at y =
// 2300, the result is 100.
float SafeZoneUIContainer::SafeOffsetTop() {
    return static_cast<float>(engine::Screen::height()) - engine::Screen::safeArea().yMax();
}

float SafeZoneUIContainer::SafeOffsetBottom() { return engine::Screen::safeArea().y; }

float SafeZoneUIContainer::BannerSize() { return std::max(MIN_BANNER_SIZE, AdManager::BannerYMax()); }

engine::RectTransform* SafeZoneUIContainer::Rect() const { return dynamic_cast<engine::RectTransform*>(transform()); }

// With a scale factor of 2, a 145 px banner becomes 72.5 units. Without a canvas, or with a scale
// that is not positive, pixels count as units, which also avoids a division by zero.
float SafeZoneUIContainer::PixelsToUnits() const {
    const engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    return scale > 0.0f ? 1.0f / scale : 1.0f;
}

void SafeZoneUIContainer::Start() {
    if (m_AutoInit) Initialize();
}

void SafeZoneUIContainer::Initialize() {
    if (m_initialized) return;
    engine::RectTransform* rect = Rect();
    if (!rect) return;
    const float units = PixelsToUnits();
    rect->SetOffsetMin({rect->offsetMin().x, SafeOffsetBottom() * units});
    // Offsets count upward, so drawing the top edge down takes a negative value.
    rect->SetOffsetMax({rect->offsetMax().x, -SafeOffsetTop() * units});

    m_statusSubscription = AdManager::OnAdStatusChanged.Subscribe(
        [this](AdType type, AdStatus status) { OnAdStatusChanged(type, status); }, this);

    if (m_HasBottomBackground) {
        // The strip becomes a sibling of the container, not a child, because it has to fill the
        // space that the container leaves.
        engine::Transform* parent = transform()->parent();
        engine::GameObject* strip = engine::GameObject::CreateWith<engine::RectTransform>("BottomBackground", parent);
        auto* stripRect = static_cast<engine::RectTransform*>(strip->transform());
        auto* image = strip->AddComponent<engine::Image>();
        image->SetColor(m_BackgroundColor);
        image->SetRaycastTarget(false);
        stripRect->SetLocalPosition({0.0f, 0.0f, 0.0f});
        stripRect->SetLocalRotation(engine::Quaternion::identity);
        stripRect->SetLocalScale({1.0f, 1.0f, 1.0f});
        stripRect->SetAsLastSibling();
        // Anchors span the parent's bottom edge and the pivot lies on it, so a width delta of 0
        // means full width and added height grows upward only.
        stripRect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        stripRect->SetPivot({0.5f, 0.0f});
        stripRect->SetAnchoredPosition({0.0f, 0.0f});
        stripRect->SetSizeDelta({0.0f, SafeOffsetBottom() * units});
        strip->SetActive(false);
        m_bottomBackground = stripRect;
    }

    StartCoroutine(BannerCheck());
    // A banner that was up before the subscription is fitted at once, not at the first poll 5 s
    // later.
    if (AdManager::IsCreated(false) && AdManager::IsBannerVisible()) ApplyBannerShow();
    m_initialized = true;
}

void SafeZoneUIContainer::OnDestroy() { m_statusSubscription = {}; }

void SafeZoneUIContainer::OnAdStatusChanged(AdType type, AdStatus status) {
    if (type != AdType::Banner) return;
    if (status == AdStatus::Show)
        ApplyBannerShow();
    else if (status == AdStatus::Hide)
        ApplyBannerHide();
}

void SafeZoneUIContainer::ApplyBannerShow() {
    engine::RectTransform* rect = Rect();
    if (!rect) return;
    const float banner = BannerSize();
    m_latestBannerSize = banner;
    m_bannerOffsetEnabled = true;
    // A 166 px banner over a 34 px bottom inset lifts by 200 px.
    const float lift = banner + SafeOffsetBottom();
    const float units = PixelsToUnits();
    rect->SetOffsetMin({rect->offsetMin().x, lift * units});
    if (engine::RectTransform* strip = m_bottomBackground.Get()) {
        strip->gameObject()->SetActive(true);
        strip->SetSizeDelta({strip->sizeDelta().x, lift * units});
    }
    if (engine::Camera* camera = m_Camera.Get()) {
        engine::Rect viewport = camera->rect();
        const float height = static_cast<float>(engine::Screen::height());
        // The viewport is a fraction of the screen, so raw pixels are divided here, not canvas
        // units: 200 of 2000 px gives 0.1.
        viewport.y = height > 0.0f ? lift / height : 0.0f;
        camera->SetRect(viewport);
    }
}

void SafeZoneUIContainer::ApplyBannerHide() {
    m_bannerOffsetEnabled = false;
    if (engine::RectTransform* rect = Rect())
        rect->SetOffsetMin({rect->offsetMin().x, SafeOffsetBottom() * PixelsToUnits()});
    if (engine::RectTransform* strip = m_bottomBackground.Get()) strip->gameObject()->SetActive(false);
    if (engine::Camera* camera = m_Camera.Get()) {
        engine::Rect viewport = camera->rect();
        viewport.y = 0.0f;
        camera->SetRect(viewport);
    }
}

engine::Routine SafeZoneUIContainer::BannerCheck() {
    for (;;) {
        co_await engine::WaitForSeconds(5.0f);
        const bool visible = AdManager::IsBannerVisible();
        // With 150 px applied, a banner of 152 px is left alone and one of 153 px is fitted again.
        // Testing the flag in both branches keeps a steady state from setting anything.
        if (visible && (!m_bannerOffsetEnabled || std::fabs(BannerSize() - m_latestBannerSize) > kRefitTolerance))
            ApplyBannerShow();
        else if (!visible && m_bannerOffsetEnabled)
            ApplyBannerHide();
    }
}

}  // namespace Corvane
