#pragma once
// The area UI graphics draw into.
//
// A root canvas (no enabled canvas above it) decides how its tree reaches the screen:
// - ScreenSpaceOverlay: its RectTransform covers the screen, one canvas unit = scaleFactor
//   pixels, world space = screen pixels; drawn after every camera, by sorting order.
// - ScreenSpaceCamera: the same rect, placed planeDistance in front of worldCamera and scaled to
//   fill its view; drawn by that camera after its scene (a camera pass). Without a camera it
//   behaves as an overlay.
// - WorldSpace: an ordinary object in the world whose rect is set by hand (labels on the
//   runway); drawn by every camera whose culling mask has its layer, after the camera's scene.
// Within a camera, canvases draw by sorting order, then farther first, then hierarchy.
// The root canvas drives its own RectTransform in the screen modes (anchors, size, pose).
//
// Nested canvases draw as part of their root (in hierarchy order) unless overrideSorting is set,
// when they draw as a unit of their own with their own sortingOrder (and sort with the other
// canvases). scaleFactor, render mode and camera always come from the root.
// A switched-off nested canvas (component disabled, object active) hides everything below it
// from drawing and from ray casts.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/detail/UIChanges.h"

namespace engine {

class CanvasScaler;
class FieldVisitor;
class GraphicRaycaster;
namespace detail {
class CanvasBatches;
}

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

inline std::span<const EnumName> EnumNames(RenderMode) {
    static constexpr EnumName names[] = {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                         {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                         {"WorldSpace", RenderMode::WorldSpace}};
    return names;
}

class Canvas : public UIBehaviour {
public:
    using RequiredComponents = RequireComponents<RectTransform>;

    Canvas();
    Canvas(const Canvas& other);
    ~Canvas() override;

    RenderMode renderMode() const;  // the root's
    void SetRenderMode(RenderMode mode) { Set(m_RenderMode, mode); }
    Camera* worldCamera() const { return m_Camera.Get(); }
    void SetWorldCamera(Camera* camera) {
        if (m_Camera.Get() == camera) return;
        m_Camera = camera;
        detail::UIChanged();
    }
    float planeDistance() const { return m_PlaneDistance; }
    void SetPlaneDistance(float distance) { Set(m_PlaneDistance, distance); }
    int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { Set(m_SortingOrder, order); }
    int sortingLayerID() const { return m_SortingLayerID; }
    void SetSortingLayerID(int id) { Set(m_SortingLayerID, id); }
    bool overrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool on) { Set(m_OverrideSorting, on); }
    // The order this canvas sorts with: its own when root or overriding, else its parent's.
    int effectiveSortingOrder() const;

    // Canvas units to pixels (root canvases; nested ones read their root's).
    float scaleFactor() const;
    void SetScaleFactor(float factor);
    float referencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float ppu) { m_ReferencePixelsPerUnit = ppu; }
    bool pixelPerfect() const { return m_PixelPerfect; }
    void SetPixelPerfect(bool on) { m_PixelPerfect = on; }

    bool isRootCanvas() const { return parentCanvas() == nullptr; }
    // The nearest enabled canvas above this one, or nullptr.
    Canvas* parentCanvas() const;
    Canvas* rootCanvas() const;
    // Draws as a unit of its own: a root, or overriding the sorting.
    bool isSortingUnit() const { return isRootCanvas() || m_OverrideSorting; }
    // The camera events and conversions use: none for overlay, worldCamera otherwise (world
    // space falls back to the main camera).
    Camera* eventCamera() const;
    RectTransform* rectTransform() const;
    // Sibling indices from the scene's root down to this object: its place in the hierarchy
    // walk, compared lexicographically when canvases sort.
    const std::vector<int>& hierarchyPath() const;

    // The first CanvasScaler and GraphicRaycaster on this object, or nullptr (enabled or not).
    CanvasScaler* scaler() const;
    GraphicRaycaster* raycaster() const;

    // The root canvas's screen-mode rect and pose, from the screen size and scale factor.
    void DriveRootRect();

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    // Draws this unit's batches into the camera being rendered (a camera pass).
    void DrawInCamera();
    void VisitFields(FieldVisitor& v);

    detail::CanvasBatches& batches() { return *m_batches; }

    // Fields, for content.
    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> m_Camera;
    float m_PlaneDistance = 100.0f;
    bool m_PixelPerfect = false;
    bool m_OverrideSorting = false;
    int m_SortingOrder = 0;
    int m_SortingLayerID = 0;
    float m_ScaleFactor = 1.0f;
    float m_ReferencePixelsPerUnit = 100.0f;

private:
    // Sorting and drawing follow the settings: a change is a UI change.
    template <class T> void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        detail::UIChanged();
    }

    // The canvases above, remembered until a parent link or any canvas's enabled state changes
    // (batching, overlays and every ray cast ask for them many times a frame).
    struct Above {
        std::uint64_t key = 0;  // 0: not looked up yet
        Canvas* parent = nullptr;
        Canvas* root = nullptr;
    };
    const Above& above() const;

    // A component found stays until it goes away; none found holds until components may have
    // been added (the findable count).
    template <class T> T* FindOnObject(Handle<T>& found, std::uint64_t& key) const;

    // What the root rect's pose was last driven from (rectStamp 0: never).
    struct Driven {
        std::uint64_t rectStamp = 0;
        const Camera* camera = nullptr;
        std::uint64_t cameraStamp = 0;
        Vector2 screen;
        float unit = 0.0f;
        float planeDistance = 0.0f;
    };

    std::unique_ptr<detail::CanvasBatches> m_batches;
    Driven m_driven;
    mutable Handle<CanvasScaler> m_scaler;
    mutable std::uint64_t m_scalerKey = 0;
    mutable Handle<GraphicRaycaster> m_raycaster;
    mutable std::uint64_t m_raycasterKey = 0;
    mutable Above m_above;
    mutable std::vector<int> m_path;
    mutable std::uint64_t m_pathKey = 0;  // hierarchy count + 1 when m_path was made; 0: never
};

}  // namespace engine
