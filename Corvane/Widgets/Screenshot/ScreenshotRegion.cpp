/*
 * Reads part of the screen back into a texture that the component owns. TakeScreenshot asks
 * FindRegion for the geometry until it succeeds once, then reuses both the region and the texture.
 * The coroutine variant puts the same call off to the end of the frame and hands its result to a
 * callback.
 */
#include "Corvane/Widgets/Screenshot/ScreenshotRegion.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "Corvane/Modules/Core/Debug.h"
#include "engine/compat/IntegerOps.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace Corvane {

using engine::Vector2;
using engine::Vector3;

ScreenshotRegion::ScreenshotRegion() = default;
ScreenshotRegion::~ScreenshotRegion() = default;

// Maps x from -o*a..o*a to the screen's width and y from -o..o to its height. With o = 5 and a = 2
// on a 2000 x 1000 screen, the corner (5, 0) becomes (15 / 20 * 2000, 5 / 10 * 1000) = (1500,
// 500).
Vector2 ScreenshotRegion::CameraCornerToScreen(Vector3 corner, float o, float a, float screenWidth,
                                               float screenHeight) {
    return Vector2((o * a + corner.x) / (2.0f * o * a) * screenWidth, (o + corner.y) / (2.0f * o) * screenHeight);
}

std::optional<engine::RectInt> ScreenshotRegion::FindRegion() const {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(transform());
    if (!rect) {
        Debug::LogError("[ScreenshotRegion] " + gameObject()->name() + " is no UI rectangle", this);
        return std::nullopt;
    }
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> corners = rect->GetWorldCorners();
    const float screenWidth = static_cast<float>(engine::Screen::width());
    const float screenHeight = static_cast<float>(engine::Screen::height());
    const engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
    // A camera canvas with no camera assigned falls through to the overlay case, and its corners
    // are used as pixels.
    const engine::Camera* camera =
        canvas && canvas->renderMode() == engine::RenderMode::ScreenSpaceCamera ? canvas->worldCamera() : nullptr;
    if (camera) {
        for (Vector3& c : corners) {
            const Vector2 p =
                CameraCornerToScreen(c, camera->orthographicSize(), camera->aspect(), screenWidth, screenHeight);
            c = Vector3(p.x, p.y, c.z);
        }
    }
    const std::int64_t x = engine::FloatToInt(corners[0].x);
    const std::int64_t y = engine::FloatToInt(corners[0].y);
    const std::int64_t right = engine::FloatToInt(corners[2].x);
    const std::int64_t top = engine::FloatToInt(corners[2].y);
    // Only what lies on the screen can be read.
    const std::int64_t x0 = std::max<std::int64_t>(x, 0), y0 = std::max<std::int64_t>(y, 0);
    // On a screen 1080 px wide, a rectangle from x = -20 to 300 is read from 0 to 300.
    const std::int64_t x1 = std::min<std::int64_t>(right, engine::Screen::width());
    const std::int64_t y1 = std::min<std::int64_t>(top, engine::Screen::height());
    // This also catches a rectangle without width or height, so the texture is never made with an
    // empty size.
    if (x1 <= x0 || y1 <= y0) {
        Debug::LogError("[ScreenshotRegion] The region of " + gameObject()->name() + " is off the screen", this);
        return std::nullopt;
    }
    return engine::RectInt(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                           static_cast<int>(y1 - y0));
}

engine::Texture2D* ScreenshotRegion::TakeScreenshot() {
    // A texture exists only once a region was found, so this one test also guards the dereference
    // of m_screenshotRect below.
    if (!m_Texture) {
        m_screenshotRect = FindRegion();
        if (!m_screenshotRect) return nullptr;
        m_Texture = std::make_unique<engine::Texture2D>(m_screenshotRect->width, m_screenshotRect->height,
                                                        engine::TextureFormat::RGBA32, false);
    }
    const engine::RectInt& r = *m_screenshotRect;
    m_Texture->ReadPixels(engine::Rect(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
                                       static_cast<float>(r.height)),
                          0, 0);
    m_Texture->Apply();
    // Ownership stays here: the next call overwrites the pixels, and the pointer ends with the
    // component.
    return m_Texture.get();
}

engine::Routine ScreenshotRegion::TakeScreenshotWithCallback(std::function<void(engine::Texture2D*)> callback) {
    return WaitThenShoot(this, std::move(callback));
}

// Both parameters are taken by value so that they live in the coroutine across the wait; a
// reference to the callback would dangle once the caller had returned.
engine::Routine ScreenshotRegion::WaitThenShoot(engine::Handle<ScreenshotRegion> region,
                                                std::function<void(engine::Texture2D*)> callback) {
    co_await engine::WaitForEndOfFrame{};
    ScreenshotRegion* self = region.Get();
    engine::Texture2D* shot = self ? self->TakeScreenshot() : nullptr;
    if (callback) callback(shot);
}

}  // namespace Corvane
