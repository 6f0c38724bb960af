#include "engine/ui/UIWorld.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/Text.h"
#include "engine/ui/detail/CanvasBatches.h"
#include "engine/ui/detail/UIChanges.h"

namespace engine {

struct UIWorld::Fade {
    Handle<Graphic> graphic;
    Color from;
    Color to;
    float duration = 0.0f;
    float elapsed = 0.0f;
    bool unscaled = true;
};

namespace {

template <class T> void EraseOne(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

int ModeRank(const Canvas& unit) {
    const Canvas* root = unit.rootCanvas();
    switch (root->renderMode()) {
        case RenderMode::ScreenSpaceOverlay: return 0;
        case RenderMode::ScreenSpaceCamera: return root->worldCamera() ? 1 : 0;
        case RenderMode::WorldSpace: return 2;
    }
    return 2;
}

}  // namespace

UIWorld::UIWorld(World& world) : m_world(world) {
    m_eventsHook = world.phases().Add(FramePhase::UIEvents, [this] {
        UpdateCanvases();
        ProcessEvents();
    });
    m_layoutHook = world.phases().Add(FramePhase::Layout, [this] { RunLayoutPhase(); });
    m_overlay = world.Service<RenderWorld>().AddOverlay([this] { DrawOverlays(); });
    m_cameraPass = world.Service<RenderWorld>().AddCameraPass([this](Camera& camera) { DrawInCamera(camera); });
}

UIWorld::~UIWorld() = default;

UIWorld& UIWorld::Current() { return World::Current().Service<UIWorld>(); }

UIWorld* UIWorld::Find() {
    World* w = World::TryCurrent();
    return w ? w->FindService<UIWorld>() : nullptr;
}

void UIWorld::Add(Canvas* canvas) {
    // The change count has every unit walk again; what they drew stays theirs where it is the same.
    if (std::find(m_canvases.begin(), m_canvases.end(), canvas) == m_canvases.end()) m_canvases.push_back(canvas);
    detail::UIChanged();
}

void UIWorld::Remove(Canvas* canvas) {
    EraseOne(m_canvases, canvas);
    detail::UIChanged();
}

// Sorting orders, render modes, enabled canvases and the hierarchy all move the UI state key;
// a camera's depth is the one input that changes without a word, so it is looked at each time.
bool UIWorld::OrderHolds() const {
    if (m_order.key != detail::UIStateKey()) return false;
    for (const UnitOrder::CameraSeen& seen : m_order.cameras) {
        const Camera* cam = seen.root->worldCamera();
        if (cam != seen.camera || (cam && cam->depth() != seen.depth)) return false;
    }
    return true;
}

const UIWorld::UnitOrder& UIWorld::Order() const {
    if (OrderHolds()) return m_order;
    struct Key {
        Canvas* unit;
        int rank;
        float cameraDepth;
        int order;
        const std::vector<int>* path;
    };
    std::vector<Key> keys;
    m_order.cameras.clear();
    for (Canvas* c : m_canvases) {
        if (!c->isActiveAndEnabled() || !c->isSortingUnit()) continue;
        const int rank = ModeRank(*c);
        const Canvas* root = c->rootCanvas();
        const Camera* cam = root->worldCamera();
        if (root->renderMode() != RenderMode::ScreenSpaceOverlay)
            m_order.cameras.push_back(UnitOrder::CameraSeen{root, cam, cam ? cam->depth() : 0.0f});
        keys.push_back(
            Key{c, rank, rank == 0 || !cam ? 0.0f : cam->depth(), c->effectiveSortingOrder(), &c->hierarchyPath()});
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
        if (a.order != b.order) return a.order > b.order;
        return *a.path > *b.path;
    });
    m_order.topmostFirst.clear();
    m_order.overlaysBottomFirst.clear();
    m_order.cameraUnits.clear();
    for (const Key& k : keys) {
        m_order.topmostFirst.push_back(k.unit);
        const Canvas* root = k.unit->rootCanvas();
        if (root->renderMode() != RenderMode::ScreenSpaceOverlay)
            m_order.cameraUnits.push_back(
                CameraUnitSeen{k.unit, root->renderMode(), root->worldCamera(), k.order, k.path});
    }
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
        if (it->rank == 0) m_order.overlaysBottomFirst.push_back(it->unit);
    // Looking up roots and paths may have filled caches, never moved the key.
    m_order.key = detail::UIStateKey();
    return m_order;
}

const std::vector<Canvas*>& UIWorld::UnitsTopmostFirst() const { return Order().topmostFirst; }

void UIWorld::QueueLayout(RectTransform* root) {
    if (!root) return;
    if (m_rebuildingLayout && root == m_layoutRoot) return;
    const std::uint64_t id = (static_cast<std::uint64_t>(root->Id().index) << 32) | root->Id().generation;
    if (std::find(m_layoutQueueIds.begin(), m_layoutQueueIds.end(), id) != m_layoutQueueIds.end()) return;
    m_layoutQueueIds.push_back(id);
    m_layoutQueue.emplace_back(root);
}

void UIWorld::AddLayoutGroup(LayoutGroup* group) {
    if (std::find(m_layoutGroups.begin(), m_layoutGroups.end(), group) == m_layoutGroups.end())
        m_layoutGroups.push_back(group);
}

void UIWorld::RemoveLayoutGroup(LayoutGroup* group) { EraseOne(m_layoutGroups, group); }

void UIWorld::RebuildLayouts() {
    // Copied (a group's check may add or remove groups) into a list kept for its capacity.
    std::vector<LayoutGroup*> groups = std::move(m_groupScratch);
    groups.assign(m_layoutGroups.begin(), m_layoutGroups.end());
    for (LayoutGroup* g : groups) {
        const Handle<LayoutGroup> alive(g);
        if (alive) GuardedCall([g] { g->CheckChildren(); }, g);
    }
    groups.clear();
    m_groupScratch = std::move(groups);
    if (m_layoutQueue.empty()) return;
    m_rebuildingLayout = true;
    // Roots queued by a rebuild for another root are rebuilt in the same pass; a few rounds at
    // most, then the rest waits for the next frame.
    for (int round = 0; round < 4 && !m_layoutQueue.empty(); ++round) {
        std::vector<Handle<RectTransform>> queue;
        queue.swap(m_layoutQueue);
        m_layoutQueueIds.clear();
        for (const Handle<RectTransform>& h : queue) {
            RectTransform* rt = h.Get();
            if (!rt || !rt->gameObject()->activeInHierarchy()) continue;
            m_layoutRoot = rt;
            GuardedCall([rt] { LayoutRebuilder::ForceRebuildLayoutImmediate(rt); }, rt);
        }
    }
    m_layoutRoot = nullptr;
    m_rebuildingLayout = false;
}

void UIWorld::StartFade(Graphic& graphic, Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB) {
    CanvasRenderer* cr = graphic.canvasRenderer();
    if (!cr) return;
    const Color current = cr->GetColor();
    Color to = target;
    if (!useRGB) {
        to.r = current.r;
        to.g = current.g;
        to.b = current.b;
    }
    if (!useAlpha) to.a = current.a;
    std::erase_if(m_fades, [&graphic](const Fade& f) { return f.graphic.Get() == &graphic || !f.graphic; });
    if (duration <= 0.0f) {
        cr->SetColor(to);
        return;
    }
    m_fades.push_back(Fade{Handle<Graphic>(&graphic), current, to, duration, 0.0f, ignoreTimeScale});
}

bool UIWorld::IsFading(const Graphic& graphic) const {
    for (const Fade& f : m_fades)
        if (f.graphic.Get() == &graphic) return true;
    return false;
}

void UIWorld::StepFades() {
    if (m_fades.empty()) return;
    const TimeState& t = m_world.time();
    for (Fade& f : m_fades) {
        Graphic* g = f.graphic.Get();
        if (!g) continue;
        f.elapsed += f.unscaled ? t.unscaledDeltaTime : t.deltaTime;
        const float k = Mathf::Clamp01(f.elapsed / f.duration);
        if (CanvasRenderer* cr = g->canvasRenderer()) cr->SetColor(Color::Lerp(f.from, f.to, k));
    }
    std::erase_if(m_fades, [](const Fade& f) { return !f.graphic || f.elapsed >= f.duration; });
}

EventSystem* UIWorld::currentEventSystem() const { return m_eventSystems.empty() ? nullptr : m_eventSystems.front(); }

void UIWorld::SetCurrentEventSystem(EventSystem* system) {
    if (!system) return;
    EraseOne(m_eventSystems, system);
    m_eventSystems.insert(m_eventSystems.begin(), system);
}

void UIWorld::AddEventSystem(EventSystem* system) {
    if (std::find(m_eventSystems.begin(), m_eventSystems.end(), system) == m_eventSystems.end())
        m_eventSystems.push_back(system);
}

void UIWorld::RemoveEventSystem(EventSystem* system) { EraseOne(m_eventSystems, system); }

std::string UIWorld::TakeTextInput() {
    std::string s;
    s.swap(m_textInput);
    return s;
}

Material& UIWorld::defaultMaterial() {
    if (!m_defaultMaterial) {
        m_defaultMaterial = std::make_unique<Material>(Shader::Find("UI/Default"));
        m_defaultMaterial->SetName("Default UI Material");
    }
    return *m_defaultMaterial;
}

Font* UIWorld::defaultFont() {
    if (!m_defaultFontTried) {
        m_defaultFontTried = true;
        // The content's own copy first; a content root without fonts (a test's, a bare tool's)
        // still gets the same face from the system (Debian's fonts-dejavu-core).
        const std::string candidates[] = {Application::dataPath() + "/Fonts/DejaVuSans.ttf",
                                          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
        std::string error;
        for (const std::string& path : candidates) {
            if (path.empty() || !std::filesystem::exists(path)) continue;
            m_defaultFont = Font::Load(path, error);
            if (m_defaultFont) break;
        }
        if (!m_defaultFont)
            Log::Error("[UI] The default font is not readable: " +
                       (error.empty() ? candidates[0] + " is missing" : error));
    }
    return m_defaultFont.get();
}

SpriteSheet* UIWorld::defaultSpriteSheet() const { return m_defaultSpriteSheet.Get(); }

void UIWorld::SetDefaultSpriteSheet(SpriteSheet* sheet) {
    if (m_defaultSpriteSheet.Get() == sheet) return;
    m_defaultSpriteSheet = sheet;
    // Texts that take their sprites from the default lay out again.
    for (Canvas* c : m_canvases)
        for (Text* t : c->gameObject()->GetComponentsInChildren<Text>(true)) t->SetVerticesDirty();
}

void UIWorld::UpdateCanvases() {
    // Nested canvases and world-space roots without a scaler have nothing to follow: only the
    // others are visited, listed again when a canvas, a parent or a component may have changed.
    const std::uint64_t key = detail::UIStateKey(), findable = FindableChangeCount();
    if (m_screenRoots.key != key || m_screenRoots.findable != findable) {
        m_screenRoots.canvases.clear();
        for (Canvas* c : m_canvases)
            if (c->isRootCanvas() && (c->scaler() || c->renderMode() != RenderMode::WorldSpace))
                m_screenRoots.canvases.push_back(c);
        // Looking up roots and scalers may have filled caches, never moved either count.
        m_screenRoots.key = key;
        m_screenRoots.findable = findable;
    }
    // A scaler's or a rect's callbacks may add or remove canvases: the list is copied first.
    m_canvasScratch.assign(m_screenRoots.canvases.begin(), m_screenRoots.canvases.end());
    for (Canvas* c : m_canvasScratch) {
        if (!c->isRootCanvas()) continue;
        if (CanvasScaler* scaler = c->scaler(); scaler && scaler->isActiveAndEnabled())
            GuardedCall([scaler] { scaler->Handle(); }, scaler);
        GuardedCall([c] { c->DriveRootRect(); }, c);
    }
}

void UIWorld::ProcessEvents() {
    EventSystem* es = currentEventSystem();
    if (es && es->isActiveAndEnabled()) GuardedCall([es] { es->Process(); }, es);
}

void UIWorld::RebuildGraphics() {
    const bool force = m_forceRebuild;
    m_forceRebuild = false;
    m_lastRebuilt = 0;
    // Canvases turning on or off, changing parents or their sorting all move the key: the units
    // stay the same canvases, in the same order, until it moves.
    const std::uint64_t key = detail::UIStateKey();
    if (m_units.key != key) {
        m_units.canvases.clear();
        for (Canvas* c : m_canvases)
            if (c->isActiveAndEnabled() && c->isSortingUnit()) m_units.canvases.push_back(c);
        m_units.key = key;
    }
    m_canvasScratch.assign(m_units.canvases.begin(), m_units.canvases.end());
    for (Canvas* c : m_canvasScratch) {
        // A gather before this one may have moved the key (a font's new page) or run code that
        // changed the canvases: then each one is asked again.
        const std::uint64_t now = detail::UIStateKey();
        if (now != key && (!c->isActiveAndEnabled() || !c->isSortingUnit())) continue;
        detail::CanvasBatches& batches = c->batches();
        if (!force && batches.Current(*c, now)) continue;
        if (batches.Update(*c, force)) ++m_lastRebuilt;
    }
    // Geometry built this pass may have marked canvases dirty again; it is all in the batches.
    m_forceRebuild = false;
}

void UIWorld::RunLayoutPhase() {
    StepFades();
    UpdateCanvases();
    RebuildLayouts();
    RebuildGraphics();
}

void UIWorld::DrawInCamera(Camera& camera) {
    std::vector<CameraUnit>& keys = m_cameraScratch;
    keys.clear();
    const std::uint32_t mask = static_cast<std::uint32_t>(camera.cullingMask());
    const Vector3 eye = camera.transform()->position();
    const Vector3 forward = camera.transform()->forward();
    for (const CameraUnitSeen& seen : Order().cameraUnits) {
        if (seen.mode == RenderMode::ScreenSpaceCamera && seen.camera != &camera) continue;
        Canvas* c = seen.unit;
        if (((mask >> c->gameObject()->layer()) & 1u) == 0) continue;
        keys.push_back(CameraUnit{c, seen.order, Vector3::Dot(c->transform()->position() - eye, forward), seen.path});
    }
    if (keys.empty()) return;
    std::sort(keys.begin(), keys.end(), [](const CameraUnit& a, const CameraUnit& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.distance != b.distance) return a.distance > b.distance;
        return *a.path < *b.path;
    });
    // Drawing runs no UI code, so the units stay as sorted.
    for (const CameraUnit& k : keys) k.unit->DrawInCamera();
}

void UIWorld::DrawOverlays() {
    m_lastOverlayDraws = 0;
    const std::vector<Canvas*>& units = Order().overlaysBottomFirst;
    if (units.empty()) return;
    RenderTexture* previous = RenderTexture::active();
    RenderTexture::SetActive(nullptr);
    GL::PushMatrix();
    GL::LoadPixelMatrix(0.0f, static_cast<float>(Screen::width()), 0.0f, static_cast<float>(Screen::height()));
    // The first draw binds the screen and the pixel matrix; the pass changes neither, so the
    // others go to the device as they are.
    RenderDevice* device = nullptr;
    DrawCall call;
    for (Canvas* unit : units) {
        const std::vector<detail::BatchDraw>& draws = unit->batches().draws();
        if (draws.empty()) continue;
        const Matrix4x4& m = unit->transform()->localToWorldMatrix();
        call.localToWorld = m;
        for (const detail::BatchDraw& d : draws) {
            ++m_lastOverlayDraws;
            if (!device) {
                Graphics::DrawMeshNow(*d.mesh, m, *d.material, d.block);
                device = &Graphics::device();
                continue;
            }
            call.mesh = d.mesh;
            call.material = d.material;
            call.properties = d.block;
            device->Draw(call);
        }
    }
    GL::PopMatrix();
    RenderTexture::SetActive(previous);
}

}  // namespace engine
