/*
 * Turns screen points into points on a UI rectangle and back, for hit tests and pointer positions.
 * Input goes through ScreenPointToRay, the one place where the camera and overlay cases part on
 * the way in; the ray is then met with the rectangle's plane, and the hit is taken into local
 * space to be compared with rect(). The way back projects world points, and ScreenRectOf gathers
 * the projected corners into bounds. Nothing is kept between calls.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screenPoint) {
    if (camera) return camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
    // Overlay space: the ray starts in front of everything and looks into the screen.
    return Ray(Vector3(screenPoint.x, screenPoint.y, -100.0f), Vector3::forward);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    return RayToWorldPointInRectangle(rect, ScreenPointToRay(camera, screenPoint), worldPoint);
}

bool RectTransformUtility::RayToWorldPointInRectangle(const RectTransform& rect, const Ray& ray, Vector3& worldPoint) {
    const Plane plane(rect.rotation() * Vector3::back, rect.position());
    const float facing = Vector3::Dot(ray.direction(), plane.normal());
    // A ray nearly parallel to the plane is refused before the division below, which would
    // otherwise give a huge or infinite distance.
    if (Mathf::Abs(facing) < 1e-6f) return false;
    // The ray may start behind the plane (a canvas nearer than the near plane): take the line.
    const float enter = -(Vector3::Dot(ray.origin(), plane.normal()) + plane.distance()) / facing;
    // For an overlay rect at z = 0 facing the viewer, the normal is (0, 0, -1), facing is -1 and
    // the origin at z = -100 gives enter = 100, so the point lands on z = 0. A negative enter is a
    // point behind the ray's origin.
    worldPoint = ray.GetPoint(enter);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    const Vector3 local = rect.InverseTransformPoint(world);
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    return RectangleContainsRay(rect, ScreenPointToRay(camera, screenPoint));
}

bool RectTransformUtility::RectangleContainsRay(const RectTransform& rect, const Ray& ray) {
    Vector3 world;
    if (!RayToWorldPointInRectangle(rect, ray, world)) return false;
    const Vector3 local = rect.InverseTransformPoint(world);
    const Rect& r = rect.rect();
    // The test runs in local space, so rotation and scale of the rect are already accounted for.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    if (!camera) return Vector2(worldPoint.x, worldPoint.y);
    const Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return Vector2(s.x, s.y);
}

Rect RectTransformUtility::ScreenRectOf(const RectTransform& rect, const Camera* camera) {
    const auto corners = rect.GetWorldCorners();
    Vector2 lo = WorldToScreenPoint(camera, corners[0]);
    // Both bounds start from a real corner; starting from zero would stretch the result to the
    // screen's origin. A rotated rect yields the upright box around it.
    Vector2 hi = lo;
    for (const Vector3& c : corners) {
        const Vector2 s = WorldToScreenPoint(camera, c);
        lo = Vector2::Min(lo, s);
        hi = Vector2::Max(hi, s);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

}  // namespace engine
