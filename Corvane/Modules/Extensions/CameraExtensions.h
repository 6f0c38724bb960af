#pragma once
// Camera helpers: culling by layer name, normalised screen positions, a horizontal field of view
// or orthographic width kept across screen shapes, and points on a plane facing the camera.
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace Corvane {

class CameraExtensions {
public:
    // Sets or clears the culling bit of that layer, taken modulo 32: a name that is no layer (-1)
    // touches bit 31.
    static void AddCulling(engine::Camera* c, std::string_view layerName);
    static void RemoveCulling(engine::Camera* c, std::string_view layerName);
    // The screen position divided by the camera's pixel width and height.
    static engine::Vector3 GetNormalizedScreenPosition(const engine::Camera* c, engine::Vector3 worldPoint);
    // Vertical field of view so that the horizontal one is h degrees at the camera's aspect (or at
    // the aspect given).
    static void SetHorizontalFOV(engine::Camera* c, float h);
    static void SetHorizontalFOV(engine::Camera* c, float h, float aspect);
    static float VerticalFOV(float horizontalDegrees, float aspect);
    // Orthographic size so that the view is 2 * s wide.
    static void SetHorizontalOrthographicSize(engine::Camera* c, float s);
    static void SetHorizontalOrthographicSize(engine::Camera* c, float s, float aspect);
    // Where the ray through screenPoint meets the plane facing the camera at `distance` along its
    // forward axis; a ray that misses gives its point at the distance the plane test returned.
    static engine::Vector3 GetWorldPositionOnPlane(const engine::Camera* c, engine::Vector3 screenPoint,
                                                   float distance);
};

}  // namespace Corvane
