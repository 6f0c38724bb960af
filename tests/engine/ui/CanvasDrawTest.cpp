/*
 * Builds small canvases, draws frames on a null device and checks the batches and draw calls that
 * come out. Tests change the scene, call DrawFrame, then read either the canvas's own batches or
 * the device's record of the last frame. Several first draw frames without a change, so that
 * gathered data is being reused when the change comes. Others count rebuilt canvases or compare
 * mesh revisions to show that no more was redone than the change called for. One long table
 * compares the kept batches with a build from nothing after each step.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/backends/null/NullDevice.h"
#include "engine/scene/SceneObjects.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/detail/CanvasBatches.h"
#include "tests/engine/ui/UITestSupport.h"

namespace engine {
namespace {

using testing::UITest;

// Adds a recording device to the UI fixture, along with helpers that tie a canvas's batches to the
// draws made from them.
class CanvasDrawTest : public UITest {
protected:
    // The base fixture is set up before the device, and TearDown undoes the two in reverse order.
    void SetUp() override {
        UITest::SetUp();
        auto device = std::make_unique<NullDevice>();
        // The pointer is taken before the move. Graphics owns the device from then on, and
        // m_device only observes it.
        m_device = device.get();
        Graphics::SetDevice(std::move(device));
    }
    void TearDown() override {
        // This lets go of the device, so m_device must not be used afterwards.
        Graphics::SetDevice(nullptr);
        UITest::TearDown();
    }
    // Runs the UI frame and then closes the graphics frame. Tests read lastFrame() only after
    // this.
    void DrawFrame() {
        Frame();
        Graphics::EndFrame();
    }
    // Returns a reference to the canvas's live batches, not a copy, so what is read through it
    // changes with the next DrawFrame.
    static const detail::CanvasBatches& Batches(Canvas* c) { return c->batches(); }
    // Mesh ids of the batches drawn last frame, in order.
    std::vector<int> DrawnMeshes() const {
        std::vector<int> ids;
        for (const auto& d : m_device->lastFrame()) ids.push_back(d.meshId);
        return ids;
    }
    // The id to look for in DrawnMeshes(). The batch index has to exist, as there is no range
    // check.
    static int MeshId(Canvas* c, int batch) {
        return Batches(c).batches()[static_cast<std::size_t>(batch)].mesh->GetInstanceID();
    }

    NullDevice* m_device = nullptr;
    // A texture other than the default white one, used to force a batch break.
    Texture2D m_red{4, 4};
};

TEST_F(CanvasDrawTest, GraphicsBatchByMaterialAndTextureInDrawOrder) {
    Canvas* canvas = MakeCanvas();
    auto sprite = Sprite::Create(&m_red, engine::Rect(0, 0, 4, 4));
    MakeImage("A", canvas->transform());
    MakeImage("B", canvas->transform());
    Image* c = MakeImage("C", canvas->transform());
    // The sprite's texture separates C from its white neighbours. D can't join A and B across it
    // without changing the draw order.
    c->SetSprite(sprite.get());
    MakeImage("D", canvas->transform());
    DrawFrame();
    // White, white | sprite | white: three batches, drawn in that order.
    ASSERT_EQ(Batches(canvas).batchCount(), 3);
    // Two quads of four vertices each, merged into one mesh.
    EXPECT_EQ(Batches(canvas).batches()[0].mesh->vertexCount(), 8);
    EXPECT_EQ(Batches(canvas).batches()[1].texture, &m_red);
    EXPECT_EQ(DrawnMeshes(), (std::vector<int>{MeshId(canvas, 0), MeshId(canvas, 1), MeshId(canvas, 2)}));
    // Reordering siblings is seen without any notification.
    c->transform()->SetAsFirstSibling();
    // The order is now C, A, B, D: the sprite comes first and the three white images follow in one
    // batch, which makes two.
    DrawFrame();
    ASSERT_EQ(Batches(canvas).batchCount(), 2);
    EXPECT_EQ(Batches(canvas).batches()[0].texture, &m_red);
}

TEST_F(CanvasDrawTest, NothingChangedRebuildsNothing) {
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("A", canvas->transform(), Vector2(10, 0));
    DrawFrame();
    // The first frame builds. This second one, with nothing changed, must not.
    DrawFrame();
    EXPECT_EQ(UIWorld::Current().lastRebuiltCanvases(), 0);
    // Each kind of change rebuilds the canvas once.
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The rows build on each other: the image is hidden by one and brought back by the next.
    const Change changes[] = {
        {"moved", [&] { RT(image->gameObject())->SetAnchoredPosition(Vector2(20, 0)); }},
        {"colour", [&] { image->SetColor(Color::green); }},
        {"tint", [&] { image->canvasRenderer()->SetColor(Color(1, 1, 1, 0.5f)); }},
        {"hidden", [&] { image->gameObject()->SetActive(false); }},
        {"shown", [&] { image->gameObject()->SetActive(true); }},
    };
    for (const Change& ch : changes) {
        SCOPED_TRACE(ch.what);
        ch.apply();
        // The first frame after a change rebuilds once. The one after it must be quiet again,
        // which shows that the mark left by the change was taken back.
        DrawFrame();
        EXPECT_EQ(UIWorld::Current().lastRebuiltCanvases(), 1);
        DrawFrame();
        EXPECT_EQ(UIWorld::Current().lastRebuiltCanvases(), 0);
    }
}

TEST_F(CanvasDrawTest, AChangeInOneCanvasLeavesTheOthersAsGathered) {
    Canvas* first = MakeCanvas("First");
    Canvas* second = MakeCanvas("Second");
    Image* a = MakeImage("A", first->transform(), Vector2(10, 0));
    Image* b = MakeImage("B", second->transform(), Vector2(-10, 0));
    GameObject* nested = MakeRect("Nested", first->transform(), Vector2::zero, Vector2(50, 50));
    Canvas* own = nested->AddComponent<Canvas>();
    // Overriding the sorting makes the nested canvas a unit with batches of its own, so that
    // changes can reach it and its parent separately.
    own->SetOverrideSorting(true);
    Image* c = MakeImage("C", nested->transform());
    DrawFrame();
    DrawFrame();
    // Each change leaves the gathers of the units it does not reach standing (they are not
    // walked again) and is drawn by the ones it reaches.
    struct Change {
        const char* what;
        std::function<void()> apply;
        // The units whose gather the change has to make stale. All the others must stay current.
        std::vector<Canvas*> reached;
    };
    // The last row puts a group on the outer canvas. Its alpha applies inside the nested unit as
    // well, so both are reached.
    const Change changes[] = {
        {"moved", [&] { RT(a->gameObject())->SetAnchoredPosition(Vector2(30, 0)); }, {first}},
        {"tint", [&] { b->canvasRenderer()->SetColor(Color(1, 1, 1, 0.5f)); }, {second}},
        {"colour in a nested unit", [&] { c->SetColor(Color::red); }, {own}},
        {"hidden", [&] { b->gameObject()->SetActive(false); }, {second}},
        {"group above a nested unit",
         [&] { first->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f); },
         {first, own}},
    };
    for (const Change& ch : changes) {
        SCOPED_TRACE(ch.what);
        ch.apply();
        for (Canvas* unit : {first, second, own}) {
            const bool reached = std::find(ch.reached.begin(), ch.reached.end(), unit) != ch.reached.end();
            // Has to be asked before DrawFrame, because drawing gathers again and makes each unit
            // current. A unit must be either current or reached, never both.
            EXPECT_NE(Batches(unit).Current(*unit), reached) << unit->gameObject()->name();
        }
        DrawFrame();
        // The number of rebuilds equals the number of units reached, so none was rebuilt besides
        // them.
        EXPECT_EQ(UIWorld::Current().lastRebuiltCanvases(), static_cast<int>(ch.reached.size()));
    }
    // Red from its own change and half alpha from the group above, combined in the nested unit.
    EXPECT_EQ(Batches(own).batches()[0].mesh->colors()[0], Color(1, 0, 0, 0.5f));
    // B was the only graphic in this canvas and is hidden.
    EXPECT_EQ(Batches(second).vertexCount(), 0);
    // A graphic moving to another canvas leaves the first and draws in the second.
    a->transform()->SetParent(second->transform(), false);
    DrawFrame();
    EXPECT_EQ(Batches(second).vertexCount(), 4);
    EXPECT_NEAR(Batches(second).batches()[0].mesh->vertices()[0].x, -20.0f, 1e-3f);
    EXPECT_EQ(Batches(first).vertexCount(), 0);
}

TEST_F(CanvasDrawTest, AKeptGatherFollowsEveryChangeAfterQuietFrames) {
    Canvas* canvas = MakeCanvas();
    GameObject* panel = MakeRect("Panel", canvas->transform(), Vector2::zero, Vector2(100, 100));
    // A spans x from -30 to -10, and B, set further below at 20 with the same width, spans 10 to
    // 30. The expected extents start from these numbers.
    Image* a = MakeImage("A", panel->transform(), Vector2(-20, 0), Vector2(20, 20));
    GameObject* holder = MakeRect("Holder", canvas->transform(), Vector2::zero, Vector2::zero);
    MakeImage("B", holder->transform(), Vector2(20, 0), Vector2(20, 20));
    // A plain transform moves without a word: its canvas looks every frame.
    Canvas* loose = MakeCanvas("Loose");
    // Made without a RectTransform helper, so the parent of L is moved through the ordinary
    // transform interface.
    GameObject* plain = GameObject::Create("Plain", loose->transform());
    MakeImage("L", plain->transform(), Vector2(20, 0), Vector2(20, 20));
    Material own(Shader::Find("UI/Default"));
    // The extent in x of everything drawn, the first vertex drawn and A's alpha.
    auto extent = [&](bool right, Canvas* of = nullptr) {
        // Looks at the first batch only and needs at least one vertex in it. The rows using it
        // leave the graphics they measure in that batch.
        const Mesh& mesh = *Batches(of ? of : canvas).batches()[0].mesh;
        float x = mesh.vertices()[0].x;
        for (const Vector3& v : mesh.vertices()) x = right ? std::max(x, v.x) : std::min(x, v.x);
        return x;
    };
    auto near = [](float x, float y) { return std::abs(x - y) < 1e-3f; };
    auto firstX = [&] { return Batches(canvas).batches()[0].mesh->vertices()[0].x; };
    auto alphaOfA = [&] { return Batches(canvas).batches()[0].mesh->colors()[0].a; };
    // A change together with the test that shows it in the drawn mesh. The test runs after the
    // next frame.
    struct Change {
        const char* what;
        std::function<void()> apply;
        std::function<bool()> seen;
    };
    // The rows run in order on one scene. After the mask rows A is back at its full extent from
    // -30, and the holder moved by 40 takes B to 50..70, so the right edge is 70. In the loose
    // canvas, 50 for the parent, 20 for L and half its width of 20 make 80.
    const Change changes[] = {
        {"group alpha", [&] { panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f); },
         [&] { return alphaOfA() == 0.5f; }},
        {"group gone", [&] { DestroyImmediate(panel->GetComponent<CanvasGroup>()); },
         [&] { return alphaOfA() == 1.0f; }},
        {"plain parent moved", [&] { plain->transform()->SetLocalPosition(Vector3(50, 0, 0)); },
         [&] { return near(extent(true, loose), 80.0f); }},
        {"mask added",
         [&] {
             panel->AddComponent<RectMask2D>();
             // Narrowing the panel to 50 puts the mask's left edge at -25, which cuts A off there.
             // The padding of 10 in the next row moves the cut to -15.
             RT(panel)->SetSizeDelta(Vector2(50, 100));
         },
         [&] { return near(extent(false), -25.0f); }},
        {"mask padding", [&] { panel->GetComponent<RectMask2D>()->SetPadding(Vector4(10, 0, 0, 0)); },
         [&] { return near(extent(false), -15.0f); }},
        {"mask off", [&] { panel->GetComponent<RectMask2D>()->SetEnabled(false); },
         [&] { return near(extent(false), -30.0f); }},
        {"holder moved", [&] { RT(holder)->SetAnchoredPosition(Vector2(40, 0)); },
         [&] { return near(extent(true), 70.0f); }},
        {"sibling order", [&] { holder->transform()->SetAsFirstSibling(); }, [&] { return firstX() >= 50.0f; }},
        {"culled", [&] { a->canvasRenderer()->SetCull(true); }, [&] { return Batches(canvas).vertexCount() == 4; }},
        {"own material",
         [&] {
             // The cull of the row before is undone first, otherwise A would not draw and there
             // would be no second batch. The holder is the first sibling by now, so A's material
             // is found in batch 1.
             a->canvasRenderer()->SetCull(false);
             a->SetMaterial(&own);
         },
         [&] { return Batches(canvas).batchCount() == 2 && Batches(canvas).batches()[1].material == &own; }},
    };
    for (const Change& ch : changes) {
        SCOPED_TRACE(ch.what);
        // Two frames without a change, so that the gather is being reused when the change arrives
        // and has to be noticed.
        DrawFrame();
        DrawFrame();
        ch.apply();
        DrawFrame();
        EXPECT_TRUE(ch.seen());
    }
    // A material that goes away is never drawn from a kept batch.
    DrawFrame();
    // Back to the default material, so the batch break in the next block comes from the doomed one
    // alone.
    a->SetMaterial(nullptr);
    DrawFrame();
    {  // destroyed without a word to the graphic: only its handle knows
        Material doomed(Shader::Find("UI/Default"));
        // Writes the field directly instead of calling SetMaterial. Marking the vertices dirty
        // then makes the next frame pick the material up.
        a->m_Material = &doomed;
        a->SetVerticesDirty();
        DrawFrame();
        ASSERT_EQ(Batches(canvas).batchCount(), 2);
        ASSERT_EQ(Batches(canvas).batches()[1].material, &doomed);
    }
    DrawFrame();
    // With the material destroyed, A falls back to the default one and merges with B into one
    // batch.
    ASSERT_EQ(Batches(canvas).batchCount(), 1);
    EXPECT_EQ(Batches(canvas).batches()[0].material, &UIWorld::Current().defaultMaterial());
}

TEST_F(CanvasDrawTest, GroupsMultiplyAlphaAndMasksClip) {
    Canvas* canvas = MakeCanvas();
    GameObject* panel = MakeRect("Panel", canvas->transform(), Vector2::zero, Vector2(100, 100));
    panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    panel->AddComponent<RectMask2D>();
    // Centred on x = 50 and 100 wide, the image covers 0..100, and the mask ends at 50.
    Image* inner = MakeImage("Inner", panel->transform(), Vector2(50, 0), Vector2(100, 40));
    inner->SetColor(Color(1, 1, 1, 0.8f));
    DrawFrame();
    ASSERT_EQ(Batches(canvas).batchCount(), 1);
    const Mesh& mesh = *Batches(canvas).batches()[0].mesh;
    // Half of the image lies outside the mask; what is left spans canvas x 0..50.
    float x0 = 1e9f, x1 = -1e9f;
    for (const Vector3& v : mesh.vertices()) {
        // The loop only narrows the starting values, so with no vertices at all the checks on x0
        // and x1 fail.
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
    }
    EXPECT_NEAR(x0, 0.0f, 1e-3f);
    EXPECT_NEAR(x1, 50.0f, 1e-3f);
    // The image's alpha times the group's: 0.8 * 0.5 = 0.4.
    for (const Color& c : mesh.colors()) EXPECT_NEAR(c.a, 0.4f, 1e-5f);
    // A transparent group draws nothing at all.
    panel->GetComponent<CanvasGroup>()->SetAlpha(0.0f);
    DrawFrame();
    // Zero batches, not a batch of invisible quads.
    EXPECT_EQ(Batches(canvas).batchCount(), 0);
}

TEST_F(CanvasDrawTest, ASwitchedOffNestedCanvasHidesWhatItHolds) {
    Canvas* canvas = MakeCanvas();
    MakeImage("Outside", canvas->transform(), Vector2(-200, 0));
    GameObject* panel = MakeRect("Panel", canvas->transform());
    Canvas* nested = panel->AddComponent<Canvas>();
    MakeImage("Inside", panel->transform());
    // The holder is an image itself, so the nested canvas covers three graphics, one of them a
    // level deeper.
    MakeImage("Deeper", MakeImage("Holder", panel->transform(), Vector2(200, 0))->transform());
    DrawFrame();
    const std::size_t all = m_device->lastFrame().size();
    // Makes sure something was drawn at the start, so that the drop in vertices below means
    // something.
    ASSERT_GT(all, 0u);

    nested->SetEnabled(false);
    DrawFrame();
    std::size_t vertices = 0;
    // Summed over all batches, so the result does not depend on how the graphics were split.
    for (const auto& b : Batches(canvas).batches()) vertices += b.mesh->vertices().size();
    EXPECT_EQ(vertices, 4u) << "only the image outside the switched-off canvas draws";

    nested->SetEnabled(true);
    DrawFrame();
    vertices = 0;
    for (const auto& b : Batches(canvas).batches()) vertices += b.mesh->vertices().size();
    // The vertices may sit in the batches of either canvas, so both are counted. The nested one
    // may have no batches, hence the check before the first is read.
    vertices += Batches(nested).batches().empty() ? 0 : Batches(nested).batches()[0].mesh->vertices().size();
    EXPECT_EQ(vertices, 16u) << "switched on again, all four draw";
}

TEST_F(CanvasDrawTest, OverlayCanvasesDrawAfterCamerasBySortingOrder) {
    GameObject* camGo = GameObject::Create("Camera");
    camGo->AddComponent<Camera>();
    Canvas* front = MakeCanvas("Front", 5);
    MakeImage("F", front->transform());
    Canvas* back = MakeCanvas("Back", -1);
    MakeImage("B", back->transform());
    // Its order of 100 is the highest here, yet it is expected first: the order is only compared
    // with canvases of the same pass.
    Canvas* cameraCanvas = MakeCanvas("InCamera", 100);
    cameraCanvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    cameraCanvas->SetWorldCamera(camGo->GetComponent<Camera>());
    MakeImage("C", cameraCanvas->transform());
    Canvas* nested = MakeCanvas("Nested");
    nested->transform()->SetParent(back->transform(), false);
    // Its parent has order -1. With the override its own 10 counts, which puts it after the front
    // canvas with 5.
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(10);
    Shadow* shadow = MakeImage("N", nested->transform())->gameObject()->AddComponent<Shadow>();
    DrawFrame();
    // The camera's canvas draws in the camera pass, then overlays from the lowest order up; the
    // overriding nested canvas sorts on its own.
    EXPECT_EQ(DrawnMeshes(),
              (std::vector<int>{MeshId(cameraCanvas, 0), MeshId(back, 0), MeshId(front, 0), MeshId(nested, 0)}));
    // The first draw carries the camera's id, which shows that it was made in the camera's pass
    // and not as an overlay.
    EXPECT_EQ(m_device->lastFrame()[0].cameraId, camGo->GetComponent<Camera>()->GetInstanceID());
    // The shadow doubles the nested image's geometry under it.
    EXPECT_EQ(Batches(nested).batches()[0].mesh->vertexCount(), 12);
    // Switching the effect off has to reach the mesh in the next frame, leaving just the four
    // vertices of the quad.
    shadow->SetEnabled(false);
    DrawFrame();
    EXPECT_EQ(Batches(nested).batches()[0].mesh->vertexCount(), 4);
}

// A camera canvas draws in depth while it has its camera and flat once the camera is gone, even
// a canvas nested in it that nothing in the UI tells of the camera going.
TEST_F(CanvasDrawTest, ACameraCanvasDrawsFlatOnceItsCameraIsGone) {
    GameObject* camGo = GameObject::Create("Camera");
    auto* camera = camGo->AddComponent<Camera>();
    Canvas* root = MakeCanvas("InCamera");
    root->SetRenderMode(RenderMode::ScreenSpaceCamera);
    root->SetWorldCamera(camera);
    Canvas* canvas = MakeCanvas("Nested");
    canvas->transform()->SetParent(root->transform(), false);
    // Makes the nested canvas its own unit, with batches that have to follow the root's camera.
    canvas->SetOverrideSorting(true);
    Image* image = MakeImage("Raised", canvas->transform(), Vector2::zero, Vector2(20, 20));
    // Raised off the canvas plane, so that depth and flat drawing give different vertices.
    image->transform()->SetLocalPosition(Vector3(0, 0, -5));
    auto depthDrawn = [&] { return Batches(canvas).batches()[0].mesh->vertices()[0].z; };
    DrawFrame();
    // The second frame leaves the nested unit with a kept gather, which must still be given up
    // when the camera goes.
    DrawFrame();
    EXPECT_EQ(depthDrawn(), -5.0f);
    DestroyImmediate(camera);  // the camera alone: the hierarchy stays as it was
    DrawFrame();
    // Flat drawing drops the -5, although nothing in the nested canvas was changed.
    EXPECT_EQ(depthDrawn(), 0.0f);
}

// The batches after any change between frames are those a unit gathered for the first time
// would build, whatever the last build left to reuse.
TEST_F(CanvasDrawTest, BatchesAfterEachChangeMatchABuildFromScratch) {
    Canvas* canvas = MakeCanvas();
    auto sprite = Sprite::Create(&m_red, engine::Rect(0, 0, 4, 4));
    Texture2D blue(4, 4);
    auto other = Sprite::Create(&blue, engine::Rect(0, 0, 4, 4));
    Material own(Shader::Find("UI/Default"));
    Image* back = MakeImage("Back", canvas->transform(), Vector2::zero, Vector2(300, 300));
    GameObject* button = MakeRect("Button", canvas->transform(), Vector2(0, 100), Vector2(120, 40));
    Image* face = button->AddComponent<Image>();
    face->SetSprite(sprite.get());
    GameObject* labelGo = MakeRect("Label", button->transform(), Vector2::zero, Vector2(120, 40));
    Text* label = labelGo->AddComponent<Text>();
    label->SetText("120");
    labelGo->AddComponent<Shadow>();
    GameObject* panel = MakeRect("Panel", canvas->transform(), Vector2(0, -60), Vector2(100, 60));
    RectMask2D* mask = panel->AddComponent<RectMask2D>();
    CanvasGroup* group = panel->AddComponent<CanvasGroup>();
    // The panel spans -50..50. This image covers -70..-10 and the next one 10..70, so each is cut
    // at one edge of the mask.
    Image* clippedA = MakeImage("ClippedA", panel->transform(), Vector2(-40, 0), Vector2(60, 20));
    Image* clippedB = MakeImage("ClippedB", panel->transform(), Vector2(40, 0), Vector2(60, 20));
    Image* tail = MakeImage("Tail", canvas->transform(), Vector2(0, -150), Vector2(20, 20));
    Image* lone = MakeImage("Lone", canvas->transform(), Vector2(100, -150), Vector2(20, 20));

    // A canvas nested in the button, made, switched and moved by the changes below.
    Handle<Canvas> inner;
    auto expectUnitSameAsFromScratch = [&](Canvas* unit) {
        // A new object has nothing to reuse, so its result is the reference for what the kept
        // batches should hold.
        detail::CanvasBatches scratch;
        scratch.Update(*unit, true);
        const detail::CanvasBatches& kept = Batches(unit);
        // An ASSERT inside a lambda leaves only the lambda. That is enough here, as it keeps the
        // loop from indexing batches that one side does not have.
        ASSERT_EQ(kept.batchCount(), scratch.batchCount());
        EXPECT_EQ(kept.vertexCount(), scratch.vertexCount());
        for (std::size_t i = 0; i < static_cast<std::size_t>(kept.batchCount()); ++i) {
            SCOPED_TRACE("batch " + std::to_string(i));
            const detail::CanvasBatch& a = kept.batches()[i];
            const detail::CanvasBatch& b = scratch.batches()[i];
            EXPECT_EQ(a.material, b.material);
            EXPECT_EQ(a.texture, b.texture);
            // The texture is held by the batch and again in its property block, and both have to
            // follow a change.
            EXPECT_EQ(a.block.GetTexture("_MainTex"), b.block.GetTexture("_MainTex"));
            EXPECT_EQ(a.mesh->vertices(), b.mesh->vertices());
            EXPECT_EQ(a.mesh->uv(), b.mesh->uv());
            EXPECT_EQ(a.mesh->colors(), b.mesh->colors());
            EXPECT_EQ(a.mesh->indices(), b.mesh->indices());
            EXPECT_EQ(a.mesh->subMeshCount(), b.mesh->subMeshCount());
            EXPECT_EQ(a.mesh->bounds(), b.mesh->bounds());
        }
        // The list can be longer than the batch count, because batches no longer needed are kept.
        // Their meshes must be empty, or old geometry would remain in them.
        for (std::size_t i = static_cast<std::size_t>(kept.batchCount()); i < kept.batches().size(); ++i)
            EXPECT_EQ(kept.batches()[i].mesh->vertexCount(), 0);
    };
    auto expectSameAsFromScratch = [&] {
        expectUnitSameAsFromScratch(canvas);
        // The nested canvas is compared separately only while it is alive, enabled and a sorting
        // unit. Otherwise it has no batches of its own to check.
        if (Canvas* c = inner.Get(); c && c->isActiveAndEnabled() && c->isSortingUnit()) {
            SCOPED_TRACE("the nested canvas");
            expectUnitSameAsFromScratch(c);
        }
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // Each sprite of the burst moves and shrinks: two marks in a row on one object.
    const auto flyBurst = [&] {
        for (Transform* child : canvas->transform()->children())
            if (child->gameObject()->name() == "Burst") {
                // The cast is unchecked: it relies on the children with this name having been made
                // by MakeImage, with a RectTransform.
                auto* rt = static_cast<RectTransform*>(child);
                rt->SetAnchoredPosition(rt->anchoredPosition() + Vector2(5, 7));
                rt->SetLocalScale(rt->localScale() * 0.9f);
            }
    };
    // Moves by a step from the current position, so that a second call is a real change again and
    // not the same value set twice.
    const auto nudgeLone = [&] {
        RectTransform* rt = RT(lone->gameObject());
        rt->SetAnchoredPosition(rt->anchoredPosition() + Vector2(3, 0));
    };
    // The rows share one scene and each starts from what the earlier ones left, so the order can't
    // be changed freely. The nested rows need the canvas made in the row that adds it, and rows
    // after the graphic is gone must not use tail.
    const Change changes[] = {
        {"moved", nudgeLone},
        // The one object marked the same way again, after the frames that took the last mark.
        {"moved again", nudgeLone},
        {"geometry: resized", [&] { RT(back->gameObject())->SetSizeDelta(Vector2(280, 300)); }},
        {"geometry: text of the same length", [&] { label->SetText("121"); }},
        {"geometry: longer text", [&] { label->SetText("1210"); }},
        {"geometry: scaled with what is below", [&] { button->transform()->SetLocalScale(Vector3(1.1f, 1.1f, 1)); }},
        {"colour", [&] { back->SetColor(Color(0.2f, 0.4f, 0.6f, 1.0f)); }},
        {"tint", [&] { face->canvasRenderer()->SetColor(Color(1, 1, 1, 0.5f)); }},
        {"group alpha", [&] { group->SetAlpha(0.5f); }},
        {"transparent group", [&] { group->SetAlpha(0.0f); }},
        {"group back", [&] { group->SetAlpha(1.0f); }},
        {"disabled", [&] { clippedA->SetEnabled(false); }},
        {"enabled", [&] { clippedA->SetEnabled(true); }},
        {"hidden", [&] { labelGo->SetActive(false); }},
        {"shown", [&] { labelGo->SetActive(true); }},
        {"culled", [&] { back->canvasRenderer()->SetCull(true); }},
        {"not culled", [&] { back->canvasRenderer()->SetCull(false); }},
        {"reordered", [&] { tail->transform()->SetAsFirstSibling(); }},
        {"reordered within a batch", [&] { clippedB->transform()->SetAsFirstSibling(); }},
        {"own material", [&] { lone->SetMaterial(&own); }},
        {"material back", [&] { lone->SetMaterial(nullptr); }},
        {"another texture", [&] { face->SetSprite(other.get()); }},
        {"same texture as its neighbour", [&] { lone->SetSprite(other.get()); }},
        {"mask padding", [&] { mask->SetPadding(Vector4(30, 0, 0, 0)); }},
        {"mask moved", [&] { RT(panel)->SetAnchoredPosition(Vector2(10, -60)); }},
        {"clipped away", [&] { RT(clippedB->gameObject())->SetAnchoredPosition(Vector2(400, 0)); }},
        {"mask off", [&] { mask->SetEnabled(false); }},
        {"mask on", [&] { mask->SetEnabled(true); }},
        {"hierarchy elsewhere",
         [&] { GameObject::Create("Elsewhere")->transform()->SetParent(GameObject::Create("Root")->transform()); }},
        {"moved to another parent", [&] { clippedA->transform()->SetParent(button->transform(), false); }},
        {"nested canvas added",
         [&] {
             GameObject* go = MakeRect("Inner", button->transform(), Vector2(0, 10), Vector2(40, 20));
             // Fills the handle that the following rows switch, move and in the end destroy.
             inner = go->AddComponent<Canvas>();
             MakeImage("InInner", go->transform(), Vector2::zero, Vector2(10, 10))->SetSprite(other.get());
         }},
        {"nested canvas off", [&] { inner->SetEnabled(false); }},
        {"nested canvas on", [&] { inner->SetEnabled(true); }},
        {"nested canvas overriding", [&] { inner->SetOverrideSorting(true); }},
        {"nested canvas moved", [&] { inner->transform()->SetParent(panel->transform(), false); }},
        {"nested canvas no longer overriding", [&] { inner->SetOverrideSorting(false); }},
        {"nested canvas moved back", [&] { inner->transform()->SetParent(button->transform(), false); }},
        {"canvas added elsewhere", [&] { MakeCanvas("Elsewhere"); }},
        {"nested canvas gone", [&] { DestroyImmediate(inner->gameObject()); }},
        {"graphic gone", [&] { DestroyImmediate(tail->gameObject()); }},
        {"graphic added", [&] { MakeImage("New", panel->transform(), Vector2(0, 10), Vector2(10, 10)); }},
        {"many moved at once (a burst of sprites)",
         [&] {
             // tail is missing from this list because an earlier row destroyed it.
             for (Image* img : {back, face, clippedA, clippedB, lone})
                 RT(img->gameObject())->SetAnchoredPosition(RT(img->gameObject())->anchoredPosition() + Vector2(3, 2));
             // face sits on the button itself, so that object is moved in both loops, by (3, 2)
             // and then (-2, 1), (1, 3) in all. The label, its child, moves on its own as well.
             for (GameObject* go : {button, labelGo, panel})
                 RT(go)->SetAnchoredPosition(RT(go)->anchoredPosition() + Vector2(-2, 1));
             // Twelve new sprites in the same frame as the moves, 10 apart from x = -100 to x =
             // 10.
             for (int i = 0; i < 12; ++i)
                 MakeImage("Burst", canvas->transform(), Vector2(-100.0f + 10.0f * static_cast<float>(i), 40.0f),
                           Vector2(8, 8));
         }},
        {"the burst flies", flyBurst},
        {"the burst flies on", flyBurst},
        {"two at once",
         [&] {
             // A text change and a colour change on different graphics before one frame: taking in
             // one must not lose the other.
             label->SetText("7");
             back->SetColor(Color::red);
         }},
    };
    DrawFrame();
    // The first build is checked as well, so that a later failure points to a change and not to
    // the start.
    expectSameAsFromScratch();
    for (const Change& ch : changes) {
        SCOPED_TRACE(ch.what);
        ch.apply();
        DrawFrame();
        expectSameAsFromScratch();
        // The second frame has no change in it. It checks that what was kept after the rebuild is
        // still right when it is simply reused.
        DrawFrame();
        expectSameAsFromScratch();
    }
}

TEST_F(CanvasDrawTest, AChangeLeavesTheBatchesItDoesNotReachAsTheyWere) {
    Canvas* canvas = MakeCanvas();
    auto sprite = Sprite::Create(&m_red, engine::Rect(0, 0, 4, 4));
    Image* a = MakeImage("A", canvas->transform(), Vector2(-100, 0));
    // The sprite between two white images gives three batches, so A and C are in different meshes
    // although they look alike.
    MakeImage("B", canvas->transform(), Vector2(100, 0))->SetSprite(sprite.get());
    MakeImage("C", canvas->transform(), Vector2(0, 100));
    DrawFrame();
    ASSERT_EQ(Batches(canvas).batchCount(), 3);
    // The revision of each mesh before the change. An equal number afterwards means that the mesh
    // was not written again.
    std::vector<std::uint64_t> before;
    for (int i = 0; i < 3; ++i)
        before.push_back(Batches(canvas).batches()[static_cast<std::size_t>(i)].mesh->revision());
    a->canvasRenderer()->SetColor(Color(1, 1, 1, 0.5f));
    DrawFrame();
    // The canvas counts as rebuilt even though only one of its three meshes is rewritten. The
    // count is per canvas, the revisions are per batch.
    EXPECT_EQ(UIWorld::Current().lastRebuiltCanvases(), 1);
    EXPECT_NE(Batches(canvas).batches()[0].mesh->revision(), before[0]);
    EXPECT_EQ(Batches(canvas).batches()[1].mesh->revision(), before[1]);
    EXPECT_EQ(Batches(canvas).batches()[2].mesh->revision(), before[2]);
    // The new tint did arrive in the one mesh that was rewritten.
    EXPECT_EQ(Batches(canvas).batches()[0].mesh->colors()[0].a, 0.5f);
}

}  // namespace
}  // namespace engine
