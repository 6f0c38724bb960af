/*
 * Checks what is drawn in a frame, in which order and into which target, by reading the records of
 * a null device. The usual path is to place cameras and cubes in the world, call Frame, and then
 * read the records of the frame just finished. Other tests go below that path and fill a DrawList
 * or the device directly, to try many sort keys or record counts. The rest cover materials, meshes
 * and the hooks that run around the cameras. Much of the engine's work is kept from frame to
 * frame, so several tests compare it with a result worked out from scratch.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/backends/null/NullDevice.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tests/engine/render/CullingCheck.h"

namespace engine {
namespace {

// A world with a null device that records what each frame drew.
class DrawListTest : public ::testing::Test {
protected:
    // Graphics takes over the device, and m_device is only a borrowed pointer to it, valid until
    // TearDown.
    void SetUp() override {
        auto device = std::make_unique<NullDevice>();
        m_device = device.get();
        Graphics::SetDevice(std::move(device));
    }
    // This runs before the fixture's members are destroyed, so the device goes while the world and
    // the materials still exist.
    void TearDown() override { Graphics::SetDevice(nullptr); }

    // Each camera starts at z = -10 looking along +z, so a cube at z = 0 is at depth 10 and a
    // larger z means farther away.
    Camera* MakeCamera(const char* name, float depth = 0.0f) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(Vector3(0, 0, -10));
        auto* cam = go->AddComponent<Camera>();
        cam->SetDepth(depth);
        return cam;
    }
    MeshRenderer* MakeCube(const char* name, Vector3 position, Material* material, int layer = 0) {
        auto* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        go->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMeshes::Shared(PrimitiveType::Cube));
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(material);
        return r;
    }
    // Turns the last frame's records into names, in drawing order. Only renderers listed in
    // m_renderers are found, so a test must fill that list or its draws are left out without
    // notice.
    std::vector<std::string> DrawnMeshOwners() {
        std::vector<std::string> out;
        for (const auto& d : m_device->lastFrame())
            for (Renderer* r : m_renderers)
                if (r->GetInstanceID() == d.sourceId) out.push_back(r->gameObject()->name());
        return out;
    }
    // Both steps are needed before lastFrame is read: the first runs the world, the second closes
    // the frame.
    void Frame() {
        m_world.RunFrames(1, 0.02f);
        Graphics::EndFrame();
    }

    World m_world;
    NullDevice* m_device = nullptr;
    std::vector<Renderer*> m_renderers;
    Material m_opaque{Shader::Find("Lit")};
    Material m_transparent{Shader::Find("Unlit/Transparent")};
};

TEST_F(DrawListTest, CullsByMaskEnabledAndActiveAndSortsByQueueAndDistance) {
    Camera* cam = MakeCamera("Camera");
    // The mask has a bit for each layer; this one lets through all but layer 5.
    cam->SetCullingMask(~(1 << 5));
    // The cubes are made in an order that differs from the expected one. Later lines pick them by
    // index: 4 is on the masked layer, 5 gets disabled and 6 gets inactive.
    m_renderers = {MakeCube("far", {0, 0, 10}, &m_opaque),           MakeCube("near", {0, 0, 0}, &m_opaque),
                   MakeCube("glassFar", {0, 0, 8}, &m_transparent),  MakeCube("glassNear", {0, 0, 1}, &m_transparent),
                   MakeCube("hiddenLayer", {0, 0, 2}, &m_opaque, 5), MakeCube("disabled", {0, 0, 3}, &m_opaque),
                   MakeCube("inactive", {0, 0, 4}, &m_opaque)};
    m_renderers[5]->SetEnabled(false);
    m_renderers[6]->gameObject()->SetActive(false);
    Frame();
    // Opaque front to back, then transparent back to front.
    EXPECT_EQ(DrawnMeshOwners(), (std::vector<std::string>{"near", "far", "glassFar", "glassNear"}));
    EXPECT_TRUE(m_renderers[0]->isVisible());
    EXPECT_FALSE(m_renderers[4]->isVisible());

    // Turning the mask round between two frames shows that the camera doesn't go on using the
    // renderers it chose for the old one.
    cam->SetCullingMask(1 << 5);
    Frame();
    EXPECT_EQ(DrawnMeshOwners(), std::vector<std::string>{"hiddenLayer"});
}

// The sort against the documented order written out as a comparison: queues on both sides of
// the opaque limit, negative layers and orders, equal and signed-zero depths, many ties.
TEST(DrawListOrder, MatchesTheDocumentedOrderForAnyMixOfKeys) {
    // AlphaTest + 50 is the last queue sorted as opaque and AlphaTest + 51 the first sorted as
    // transparent, so the pair tests both sides of the limit.
    const int queues[] = {1000, 2000, RenderQueue::AlphaTest + 50, RenderQueue::AlphaTest + 51, 3000, -5};
    const float depths[] = {-3.5f, -0.0f, 0.0f, 0.25f, 7.0f, 1e30f, -1e30f};
    // A fixed seed gives the same sequence of numbers on every run, so a failing round comes up
    // again.
    std::mt19937 random(7);
    // The null device records only draws that have a mesh and a material.
    Mesh mesh("m");
    Material material(Shader::Find("Lit"));
    for (int round = 0; round < 50; ++round) {
        DrawList list;
        CameraContext context;
        context.position = Vector3(1, 1, 0);  // x and y give -0 terms, so a depth can be -0
        list.Build(context, {});
        const int count = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            DrawCall call;
            call.sourceId = i;
            call.mesh = &mesh;
            call.material = &material;
            // Layer and order run from -1 to 1, and queue and depth come from short lists, so
            // equal keys turn up often among up to 40 items.
            list.Add(call, queues[random() % 6], Vector3(0, 0, depths[random() % 7]),
                     static_cast<int>(random() % 3) - 1, static_cast<int>(random() % 3) - 1);
        }
        const auto documented = [](const DrawItem& a, const DrawItem& b) {
            if (a.queue != b.queue) return a.queue < b.queue;
            // Up to the limit only depth counts, nearest first; sorting layer and order are
            // ignored. -0.0 and 0.0 compare as equal here, so the list must treat them as a tie
            // too.
            if (a.queue <= RenderQueue::AlphaTest + 50) return a.depth < b.depth;
            if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            // Behind the limit depth comes last and runs the other way, farthest first.
            return a.depth > b.depth;
        };
        const auto sameOrder = [&](std::vector<DrawItem> expected) {
            // A stable sort leaves equal items in the order they came in, which is the rule for
            // ties that the list has to match.
            std::stable_sort(expected.begin(), expected.end(), documented);
            ASSERT_EQ(list.items().size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i)
                ASSERT_EQ(list.items()[i].call.sourceId, expected[i].call.sourceId) << "round " << round << " at " << i;
        };
        // Copied before the sort, because the expected order has to start from the order of
        // adding.
        const std::vector<DrawItem> added = list.items();
        // A copy that is sorted, added to and sorted again without its items being read in
        // between must submit what the other one lists.
        DrawList unread = list;
        list.Sort();
        sameOrder(added);
        // An item added after a sort takes its place among the sorted ones; ties go by sequence.
        std::vector<DrawItem> more = list.items();
        DrawCall late;
        // Other ids go up to 39 at most, so 99 can't be mistaken for one of them.
        late.sourceId = 99;
        late.mesh = &mesh;
        late.material = &material;
        const int lateQueue = queues[random() % 6];
        const Vector3 lateCenter(0, 0, depths[random() % 7]);
        list.Add(late, lateQueue, lateCenter);
        // Before the next sort the new item is still the last one. Appended to the sorted items,
        // it comes after all its equals once the stable sort has run.
        more.push_back(list.items().back());
        list.Sort();
        sameOrder(more);

        // Takes the same steps as the other list but without a call to items(), so the order must
        // be right without a read to bring it up to date.
        unread.Sort();
        unread.Add(late, lateQueue, lateCenter);
        unread.Sort();
        // A device of its own, apart from the one held by Graphics, so draws() holds just what
        // this list submitted.
        NullDevice device;
        unread.Submit(device);
        ASSERT_EQ(device.draws().size(), list.items().size());
        for (std::size_t i = 0; i < list.items().size(); ++i)
            ASSERT_EQ(device.draws()[i].sourceId, list.items()[i].call.sourceId) << "round " << round << " at " << i;
        // Items are read only after the submit, to show that the list itself agrees with what it
        // sent.
        for (std::size_t i = 0; i < list.items().size(); ++i)
            ASSERT_EQ(unread.items()[i].call.sourceId, list.items()[i].call.sourceId)
                << "round " << round << " at " << i;
    }
}

// Cameras keep their renderers by mask and their last order between frames: whatever changes
// between two frames, each camera draws what a list built from scratch over every renderer does,
// less what its culling leaves out (the camera that moves to z = 4 has cubes behind it).
TEST_F(DrawListTest, KeptListsMatchListsBuiltFromScratchWhileRenderersChange) {
    Camera* all = MakeCamera("all");
    Camera* some = MakeCamera("some", 1.0f);
    // Layers 3 and 5 only. Of the 24 cubes these are 8 at the start, four transparent ones on
    // layer 3 and four opaque ones on layer 5, so both kinds of sorting are in play.
    some->SetCullingMask((1 << 3) | (1 << 5));
    for (int i = 0; i < 24; ++i)
        m_renderers.push_back(MakeCube(("cube " + std::to_string(i)).c_str(), Vector3(0, 0, static_cast<float>(i % 7)),
                                       i % 3 ? &m_opaque : &m_transparent, i % 6));
    // Both cameras record into the same frame, so the draws are told apart by camera id.
    const auto drawnBy = [&](const Camera& camera) {
        std::vector<int> ids;
        for (const auto& d : m_device->lastFrame())
            if (d.cameraId == camera.GetInstanceID()) ids.push_back(d.sourceId);
        return ids;
    };
    std::mt19937 random(11);
    for (int frame = 0; frame < 60; ++frame) {
        // Three changes a frame may hit the same renderer more than once, and each kind touches
        // something a kept list depends on: depth, presence, layer or queue.
        for (int change = 0; change < 3; ++change) {
            Renderer* r = m_renderers[random() % m_renderers.size()];
            switch (random() % 5) {
                case 0: r->transform()->SetPosition(Vector3(0, 0, static_cast<float>(random() % 11) - 2.0f)); break;
                case 1: r->SetEnabled(!r->enabled()); break;
                case 2: r->gameObject()->SetActive(!r->gameObject()->activeSelf()); break;
                case 3: r->gameObject()->SetLayer(static_cast<int>(random() % 6)); break;
                case 4: r->SetSharedMaterial(random() % 2 ? &m_opaque : &m_transparent); break;
            }
        }
        // This happens in frames 9, 19, 29 and so on. Since frame % 4 is 1 or 3 there, the camera
        // goes to z = -4 and z = 4 by turns.
        if (frame % 10 == 9) all->transform()->SetPosition(Vector3(0, 0, static_cast<float>(frame % 4) * 4.0f - 8.0f));
        Frame();
        testing::ExpectCulledFrom(*all, drawnBy(*all), "frame " + std::to_string(frame));
        testing::ExpectCulledFrom(*some, drawnBy(*some), "frame " + std::to_string(frame));
        // A fatal failure in the helper leaves only the helper, so the loop has to stop itself.
        // Later frames would otherwise repeat the same failure many times.
        if (HasFailure()) return;
    }
}

TEST_F(DrawListTest, CamerasDrawByDepthIntoTheirTargets) {
    RenderTexture target(64, 64);
    target.SetName("minimap");
    Camera* late = MakeCamera("late", 5.0f);
    // Made second but with the lower depth, so the order of drawing can't come from the order of
    // creation.
    Camera* early = MakeCamera("early", -1.0f);
    early->SetTargetTexture(&target);
    early->SetBackgroundColor(Color::red);
    m_renderers = {MakeCube("cube", {0, 0, 0}, &m_opaque)};
    Frame();
    // One cube seen by two cameras gives two records, and an empty target name stands for the
    // screen.
    ASSERT_EQ(m_device->lastFrame().size(), 2u);
    EXPECT_EQ(m_device->lastFrame()[0].cameraId, early->GetInstanceID());
    EXPECT_EQ(m_device->lastFrame()[0].target, "minimap");
    EXPECT_EQ(m_device->lastFrame()[1].cameraId, late->GetInstanceID());
    EXPECT_EQ(m_device->lastFrame()[1].target, "");
    // The null device keeps targets as pixels: the early camera's clear is there.
    EXPECT_EQ(target.ReadCpu().Get(3, 3), Color::red);
}

TEST_F(DrawListTest, EachFrameRecordsOnlyWhatItDrew) {
    RenderTexture target(8, 8);
    // A long name here against the empty one expected later: if a record kept its old text, it
    // would show.
    target.SetName("a target with a long enough name");
    RenderTexture blitTo(8, 8);
    blitTo.SetName("blit destination");
    Camera* cam = MakeCamera("camera");
    cam->SetTargetTexture(&target);
    m_opaque.SetName("a material with a long enough name");
    m_renderers = {MakeCube("cube", {0, 0, 0}, &m_opaque)};
    Frame();
    Frame();  // records come and go over several frames: none may keep another frame's fields
    ASSERT_EQ(m_device->lastFrame().size(), 1u);
    EXPECT_EQ(m_device->lastFrame()[0].target, "a target with a long enough name");

    cam->SetTargetTexture(nullptr);
    Frame();
    ASSERT_EQ(m_device->lastFrame().size(), 1u);
    // A copy, not a reference, because it is compared again after two more frames and the device
    // may have reused the record by then.
    const NullDevice::DrawRecord screen = m_device->lastFrame()[0];
    EXPECT_EQ(screen.target, "");
    EXPECT_EQ(screen.materialName, "a material with a long enough name");
    EXPECT_EQ(screen.cameraId, cam->GetInstanceID());
    EXPECT_FALSE(screen.isBlit);

    // With the camera off, the blit is the only draw of the next frame.
    cam->SetEnabled(false);
    Material unlit(Shader::Find("Unlit/Color"));
    unlit.SetName("blit material");
    Graphics::Blit(nullptr, &blitTo, &unlit);
    Frame();
    ASSERT_EQ(m_device->lastFrame().size(), 1u);
    const NullDevice::DrawRecord& blit = m_device->lastFrame()[0];
    EXPECT_TRUE(blit.isBlit);
    EXPECT_EQ(blit.target, "blit destination");
    EXPECT_EQ(blit.materialName, "blit material");
    // A blit has no mesh, camera or renderer behind it, so these fields must be empty or 0 and not
    // hold what the cube's record left there.
    EXPECT_EQ(blit.meshName, "");
    EXPECT_EQ(blit.meshId, 0);
    EXPECT_EQ(blit.cameraId, 0);
    EXPECT_EQ(blit.sourceId, 0);

    cam->SetEnabled(true);
    Frame();
    ASSERT_EQ(m_device->lastFrame().size(), 1u);
    const NullDevice::DrawRecord& again = m_device->lastFrame()[0];
    EXPECT_FALSE(again.isBlit);
    // After the blit the cube's record has to be filled in again completely, equal to the copy
    // taken before.
    EXPECT_EQ(again.meshName, screen.meshName);
    EXPECT_EQ(again.sourceId, screen.sourceId);
    EXPECT_EQ(again.target, "");
}

// Records are recycled from frame to frame: whatever the counts do, each frame's records are
// its own, whole and in order.
TEST_F(DrawListTest, RecycledRecordsFollowTheCountFromFrameToFrame) {
    const Mesh* cube = PrimitiveMeshes::Shared(PrimitiveType::Cube);
    int frame = 0;
    // The counts stay equal, fall, rise above any earlier one, drop to none and start again, which
    // covers each way the set of records can change size.
    for (const int count : {3, 3, 1, 4, 4, 0, 2}) {
        ++frame;
        for (int i = 0; i < count; ++i) {
            DrawCall call;
            call.mesh = cube;
            call.material = i % 2 ? &m_transparent : &m_opaque;
            // The id holds the frame and the place in it: the second draw of frame 4 is 41. A
            // record left from another frame would carry the wrong tens.
            call.sourceId = frame * 10 + i;
            m_device->Draw(call);
        }
        // Presenting moves the current draws to lastFrame and leaves draws() empty for the next
        // frame.
        m_device->Present();
        EXPECT_TRUE(m_device->draws().empty());
        ASSERT_EQ(m_device->lastFrame().size(), static_cast<std::size_t>(count)) << frame;
        for (int i = 0; i < count; ++i) {
            const NullDevice::DrawRecord& r = m_device->lastFrame()[i];
            EXPECT_EQ(r.sourceId, frame * 10 + i);
            EXPECT_EQ(r.meshName, cube->name());
            EXPECT_EQ(r.materialName, (i % 2 ? m_transparent : m_opaque).name());
        }
    }
}

TEST_F(DrawListTest, PropertyBlocksAndInstanceMaterialsOverrideOnlyTheirRenderer) {
    MakeCamera("Camera");
    m_opaque.SetColor(Color::white);
    // The first two cubes have the same depth, so they keep the order of adding; the third is 5
    // farther away. The colours below can therefore be checked by position.
    MeshRenderer* a = MakeCube("a", {-1, 0, 0}, &m_opaque);
    MeshRenderer* b = MakeCube("b", {1, 0, 0}, &m_opaque);
    MeshRenderer* c = MakeCube("c", {0, 0, 5}, &m_opaque);
    m_renderers = {a, b, c};
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::green);
    // The block changes the colour for this renderer alone and leaves the shared material as it
    // is.
    a->SetPropertyBlock(block);
    // Asking for material() gives this renderer its own copy, so the blue doesn't reach the third
    // cube, which still uses m_opaque.
    b->material()->SetColor(Color::blue);
    Frame();
    std::vector<Color> colors;
    for (const auto& d : m_device->lastFrame()) colors.push_back(d.color);
    ASSERT_EQ(colors.size(), 3u);
    EXPECT_EQ(colors[0], Color::green);
    EXPECT_EQ(colors[1], Color::blue);
    EXPECT_EQ(colors[2], Color::white);
    EXPECT_EQ(c->sharedMaterial(), &m_opaque);
    EXPECT_NE(b->sharedMaterial(), &m_opaque);
    EXPECT_EQ(b->material(), b->sharedMaterial());  // the instance is made once

    MaterialPropertyBlock readBack;
    a->GetPropertyBlock(readBack);
    EXPECT_EQ(readBack.GetColor("_Color"), Color::green);
}

TEST_F(DrawListTest, OverlaysAndCameraPassesRunInOrder) {
    MakeCamera("a", 1.0f);
    MakeCamera("b", 0.0f);
    std::vector<std::string> calls;
    RenderWorld& rw = RenderWorld::Current();
    // Added first but with the higher number, so the expected order shows that the number decides
    // and not the time of adding.
    Subscription late = rw.AddOverlay([&] { calls.push_back("overlay 2"); }, 2);
    Subscription early = rw.AddOverlay([&] { calls.push_back("overlay 1"); }, 1);
    Subscription pass = rw.AddCameraPass([&](Camera& c) { calls.push_back("pass " + c.gameObject()->name()); });
    Frame();
    // The pass runs once for each camera, lower depth first, and the overlays run once after all
    // cameras.
    EXPECT_EQ(calls, (std::vector<std::string>{"pass b", "pass a", "overlay 1", "overlay 2"}));
    // Resetting a subscription ends its hook, while the remaining overlay goes on.
    late.Reset();
    pass.Reset();
    calls.clear();
    Frame();
    EXPECT_EQ(calls, std::vector<std::string>{"overlay 1"});

    // A hook that changes the hooks (here ending itself and the one after it, and adding
    // another) changes the next run only.
    Subscription added;
    // Order 0 puts this hook ahead of overlay 1, so it ends a hook that is still to come in the
    // same run.
    Subscription changer = rw.AddOverlay(
        [&] {
            calls.push_back("changer");
            early.Reset();
            changer.Reset();
            added = rw.AddOverlay([&] { calls.push_back("added"); }, 0);
        },
        0);
    calls.clear();
    Frame();
    // Overlay 1 still runs although it was ended a moment before, and the added hook doesn't run
    // yet. Only the frame after shows the new set.
    EXPECT_EQ(calls, (std::vector<std::string>{"changer", "overlay 1"}));
    calls.clear();
    Frame();
    EXPECT_EQ(calls, std::vector<std::string>{"added"});
}

TEST_F(DrawListTest, MeshFilterClonesTheSharedMeshOncePerFilter) {
    Mesh* shared = PrimitiveMeshes::Shared(PrimitiveType::Cube);
    MeshRenderer* a = MakeCube("a", {0, 0, 0}, &m_opaque);
    MeshRenderer* b = MakeCube("b", {0, 0, 0}, &m_opaque);
    auto* fa = a->GetComponent<MeshFilter>();
    // The first call to mesh() makes a copy for this filter. From then on sharedMesh() gives that
    // copy too, while the other cube keeps the common mesh.
    Mesh* own = fa->mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(fa->mesh(), own);
    EXPECT_EQ(fa->sharedMesh(), own);
    EXPECT_EQ(b->GetComponent<MeshFilter>()->sharedMesh(), shared);
    // Cutting the copy down to 3 vertices must leave the common cube with its 24, four for each of
    // six faces, since other users of the cube share it.
    own->SetVertices(std::vector<Vector3>(3));
    EXPECT_EQ(shared->vertexCount(), 24);
}

// Notes what the hook was given and passes the image on unchanged, as the blit has no material. A
// source width of -1 would mean that no source came.
class Tint : public Component {
public:
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        sourceSize = source ? source->width() : -1;
        destinationWasScreen = destination == nullptr;
        Graphics::Blit(source, destination);
        ++calls;
    }
    int sourceSize = 0;
    bool destinationWasScreen = false;
    int calls = 0;
};

TEST_F(DrawListTest, FinalImageHooksGetTheCameraImage) {
    Camera* cam = MakeCamera("Camera");
    // The viewport covers the left half of the screen, and the source image has just that size:
    // 360 is half of a width of 720.
    cam->SetRect(Rect(0, 0, 0.5f, 1.0f));
    cam->SetBackgroundColor(Color::blue);
    auto* hook = cam->gameObject()->AddComponent<Tint>();
    Frame();
    EXPECT_EQ(hook->calls, 1);
    EXPECT_EQ(hook->sourceSize, 360);
    EXPECT_TRUE(hook->destinationWasScreen);
    // Pixel (10, 10) lies in the left half, and no renderer was made, so it shows the background
    // only if the hook's blit reached the screen.
    EXPECT_EQ(m_device->screen().Get(10, 10), Color::blue);
}

}  // namespace
}  // namespace engine
