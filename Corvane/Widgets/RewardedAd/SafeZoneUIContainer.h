#pragma once
// Fits a UI rectangle into the screen's safe area (away from notches and rounded corners) and
// lifts its bottom edge above the banner ad while one shows, optionally filling the space under
// it with a plain strip ("BottomBackground") and lifting a camera's viewport by as much.
//
// The insets are screen pixels turned into the canvas's units, so a scaled canvas lifts by the
// banner's real height; the camera's viewport takes the same pixels over the screen height.
// A 5 s check re-fits a banner whose height changed by more than kRefitTolerance without a
// notice (a banner that settles a pixel or two taller is left alone), for as long as the
// object stays active.
#include "Corvane/Modules/MobileToolkit/Ads/AdType.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/ui/RectTransform.h"

namespace Corvane {

class SafeZoneUIContainer : public engine::Component {
public:
    static constexpr float MIN_BANNER_SIZE = 145.0f;
    static constexpr float kRefitTolerance = 2.0f;

    bool m_AutoInit = true;
    engine::Handle<engine::Camera> m_Camera;
    bool m_HasBottomBackground = false;
    engine::Color m_BackgroundColor{1.0f, 1.0f, 1.0f, 1.0f};

    SafeZoneUIContainer() = default;
    // A copy takes the authored fields; it fits itself anew.
    SafeZoneUIContainer(const SafeZoneUIContainer& other);

    // Screen pixels: the screen's height above the safe area, and the safe area's bottom.
    static float SafeOffsetTop();
    static float SafeOffsetBottom();
    // The banner height kept free: at least MIN_BANNER_SIZE.
    static float BannerSize();

    // Fits the container once (later calls do nothing).
    void Initialize();
    bool BannerOffsetEnabled() const { return m_bannerOffsetEnabled; }
    float LatestBannerSize() const { return m_latestBannerSize; }
    engine::RectTransform* BottomBackground() const { return m_bottomBackground.Get(); }

    void Start() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& v);

private:
    void OnAdStatusChanged(AdType type, AdStatus status);
    void ApplyBannerShow();
    void ApplyBannerHide();
    engine::Routine BannerCheck();
    engine::RectTransform* Rect() const;
    // Canvas units per screen pixel.
    float PixelsToUnits() const;

    engine::Handle<engine::RectTransform> m_bottomBackground;
    bool m_bannerOffsetEnabled = false;
    bool m_initialized = false;
    float m_latestBannerSize = 0.0f;
    engine::Subscription m_statusSubscription;
};

}  // namespace Corvane
