#pragma once
// Copies the screen under a UI rectangle into a texture (to share it, for example).
//
// The first call fixes the region: the rectangle's world corners, turned into screen pixels
// when the nearest canvas above draws through a camera (that camera taken as orthographic and
// centred on the origin), truncated, and clamped to the screen; an overlay canvas's corners
// already are pixels. The texture (RGBA 8 bits, no mipmaps) is made then, at that size. Every
// call reads the region's pixels into the same texture, so a rectangle moved later keeps its
// first region. A region entirely off the screen is an error and gives no texture (the next
// call tries again).
#include <functional>
#include <memory>
#include <optional>

#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/ui/RectTransform.h"

namespace Corvane {

class ScreenshotRegion : public engine::Component {
public:
    using RequiredComponents = engine::RequireComponents<engine::RectTransform>;

    ScreenshotRegion();
    ~ScreenshotRegion() override;

    // The region's pixels now; null when the region lies off the screen.
    engine::Texture2D* TakeScreenshot();
    // For the caller to start: waits until the frame is fully drawn, then calls back with
    // TakeScreenshot() (null when this component is gone by then).
    engine::Routine TakeScreenshotWithCallback(std::function<void(engine::Texture2D*)> callback);

    // The region in screen pixels, once the first screenshot fixed it.
    const std::optional<engine::RectInt>& screenshotRect() const { return m_screenshotRect; }
    engine::Texture2D* texture() const { return m_Texture.get(); }

    // A world corner in screen pixels, for a camera of orthographic size o and aspect a
    // centred on the origin, on a screen of the given size.
    static engine::Vector2 CameraCornerToScreen(engine::Vector3 corner, float orthographicSize, float aspect,
                                                float screenWidth, float screenHeight);

private:
    static engine::Routine WaitThenShoot(engine::Handle<ScreenshotRegion> region,
                                         std::function<void(engine::Texture2D*)> callback);
    std::optional<engine::RectInt> FindRegion() const;

    std::unique_ptr<engine::Texture2D> m_Texture;
    std::optional<engine::RectInt> m_screenshotRect;
};

}  // namespace Corvane
