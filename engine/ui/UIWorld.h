#pragma once
// The UI module's per-world state and its frame work.
//
//   UIEvents phase  root canvases follow the screen (scalers, screen modes), then the current
//                   event system turns this frame's touches and mouse into UI events
//   Layout phase    colour fades step; canvases follow the screen; layout groups whose children
//                   changed ask for a rebuild; queued layout roots are rebuilt; then every canvas
//                   gathers its graphics and rebuilds its batches if anything it draws changed
//   Render phase    camera and world canvases draw inside each camera that shows them, after its
//                   scene (a RenderWorld camera pass); overlay canvases draw after every camera
//                   (a RenderWorld overlay), by sorting order then hierarchy
//
// It also holds the shared defaults: the UI material, the default font (assets/Fonts/DejaVuSans
// under the content root, else the copy next to the sources) and the sprite sheet inline
// sprites come from when a text names none.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Color.h"

namespace engine {

class Camera;
class Canvas;
class EventSystem;
class Font;
class Graphic;
class LayoutGroup;
class Material;
class RectTransform;
class SpriteSheet;
class World;
enum class RenderMode;

class UIWorld {
public:
    explicit UIWorld(World& world);
    ~UIWorld();
    UIWorld(const UIWorld&) = delete;
    UIWorld& operator=(const UIWorld&) = delete;

    // The current world's (made on first use); Find does not make one.
    static UIWorld& Current();
    static UIWorld* Find();

    // ---- canvases ----
    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    const std::vector<Canvas*>& canvases() const { return m_canvases; }
    // Every enabled canvas that draws as a unit (roots and overriding nested ones), topmost
    // first: overlay units by sorting order (higher first) then hierarchy (later first), then
    // camera units by camera depth, sorting order and hierarchy, then world units likewise.
    // Sorted again only after a UI or hierarchy change or when a camera's depth moves.
    const std::vector<Canvas*>& UnitsTopmostFirst() const;
    // Forces the next gather to rebuild every canvas's batches.
    void MarkCanvasesDirty() { m_forceRebuild = true; }

    // ---- layout ----
    void QueueLayout(RectTransform* root);
    bool isRebuildingLayout() const { return m_rebuildingLayout; }
    void AddLayoutGroup(LayoutGroup* group);
    void RemoveLayoutGroup(LayoutGroup* group);

    // ---- fades ----
    void StartFade(Graphic& graphic, Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB);
    bool IsFading(const Graphic& graphic) const;

    // ---- event systems (EventSystem enables and disables itself here) ----
    EventSystem* currentEventSystem() const;
    void SetCurrentEventSystem(EventSystem* system);
    void AddEventSystem(EventSystem* system);
    void RemoveEventSystem(EventSystem* system);

    // ---- text typed on a keyboard, for the focused input field ----
    void QueueTextInput(std::string utf8) { m_textInput += utf8; }
    std::string TakeTextInput();

    // ---- shared defaults ----
    Material& defaultMaterial();
    // The default font; nullptr (with one error) when no font file can be read.
    Font* defaultFont();
    SpriteSheet* defaultSpriteSheet() const;
    void SetDefaultSpriteSheet(SpriteSheet* sheet);

    // ---- the frame's steps (tests and benchmarks run them directly too) ----
    void UpdateCanvases();
    void ProcessEvents();
    void RebuildLayouts();
    void RebuildGraphics();
    void DrawOverlays();
    void DrawInCamera(Camera& camera);
    // Layout phase in full: fades, canvases, layout, graphics.
    void RunLayoutPhase();

    // Draw calls of the last overlay pass and batch count of the last gather (tests, benchmarks).
    int lastOverlayDrawCalls() const { return m_lastOverlayDraws; }
    int lastRebuiltCanvases() const { return m_lastRebuilt; }

private:
    struct Fade;
    // A camera or world unit as the order was made: what a camera pass reads of it that only
    // a UI or hierarchy change can move (a camera going away fails the order's own check).
    struct CameraUnitSeen {
        Canvas* unit;
        RenderMode mode;
        const Camera* camera;  // the root's
        int order;
        const std::vector<int>* path;
    };
    // The sorted units and what the order was made from.
    struct UnitOrder {
        struct CameraSeen {
            const Canvas* root;
            const Camera* camera;
            float depth;
        };
        std::uint64_t key = 0;  // the UI state key when sorted; 0: never
        std::vector<Canvas*> topmostFirst;
        std::vector<Canvas*> overlaysBottomFirst;
        std::vector<CameraSeen> cameras;          // the roots of camera and world units
        std::vector<CameraUnitSeen> cameraUnits;  // topmost first
    };
    // The root canvases the screen reaches (a scaler on them, or a screen mode), listed again
    // after a UI or hierarchy change or once components may have been added.
    struct ScreenRoots {
        std::uint64_t key = 0;  // 0: never listed
        std::uint64_t findable = 0;
        std::vector<Canvas*> canvases;
    };
    // The canvases that draw as units, in the order they were added, listed again when the UI
    // state key moves.
    struct Units {
        std::uint64_t key = 0;  // 0: never listed
        std::vector<Canvas*> canvases;
    };
    struct CameraUnit {
        Canvas* unit;
        int order;
        float distance;
        const std::vector<int>* path;
    };
    void StepFades();
    const UnitOrder& Order() const;
    bool OrderHolds() const;

    World& m_world;
    std::vector<Canvas*> m_canvases;
    std::vector<LayoutGroup*> m_layoutGroups;
    std::vector<std::uint64_t> m_layoutQueueIds;
    std::vector<Handle<RectTransform>> m_layoutQueue;
    bool m_rebuildingLayout = false;
    RectTransform* m_layoutRoot = nullptr;
    std::vector<Fade> m_fades;
    std::vector<EventSystem*> m_eventSystems;
    std::string m_textInput;
    std::unique_ptr<Material> m_defaultMaterial;
    std::unique_ptr<Font> m_defaultFont;
    bool m_defaultFontTried = false;
    Handle<SpriteSheet> m_defaultSpriteSheet;
    bool m_forceRebuild = true;
    mutable UnitOrder m_order;
    ScreenRoots m_screenRoots;
    Units m_units;
    // Scratch lists kept for their capacity: the frame's steps allocate nothing.
    std::vector<Canvas*> m_canvasScratch;
    std::vector<CameraUnit> m_cameraScratch;
    std::vector<LayoutGroup*> m_groupScratch;
    int m_lastOverlayDraws = 0;
    int m_lastRebuilt = 0;
    Subscription m_eventsHook;
    Subscription m_layoutHook;
    Subscription m_overlay;
    Subscription m_cameraPass;
};

}  // namespace engine
