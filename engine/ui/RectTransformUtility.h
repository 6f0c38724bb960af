#pragma once
// Conversions between screen points (pixels, bottom-left origin, y up), world space and the
// local space of a RectTransform.
//
// `camera` is the camera that shows the rect: nullptr for overlay canvases (whose world space is
// screen pixels), the canvas's camera in the screen-space camera and world-space modes. A
// screen point becomes a ray (from the camera, or straight along +z for overlay) that meets the
// rect's plane; a ray parallel to the plane gives false and leaves the output untouched.
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    static Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3& worldPoint);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
    // Inside rect (edges included), as seen through camera.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const Camera* camera = nullptr);
    // The same two with the ray from ScreenPointToRay made once by the caller (a ray cast
    // testing many rects through one camera).
    static bool RayToWorldPointInRectangle(const RectTransform& rect, const Ray& ray, Vector3& worldPoint);
    static bool RectangleContainsRay(const RectTransform& rect, const Ray& ray);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
    // The rect's corners in world space, then on screen: the screen-space bounds of rect.
    static Rect ScreenRectOf(const RectTransform& rect, const Camera* camera = nullptr);
};

}  // namespace engine
