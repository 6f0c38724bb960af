/*
 * Checks that meshes keep their streams, indices, bounds and submeshes consistent, and that the
 * built-in shapes are well formed. Most tests start from one small triangle and then replace or
 * extend its data. Rejected data must log an error and leave the mesh as it was, while an accepted
 * exchange swaps vectors with the caller and raises the revision. The shape tests rely on the
 * winding rule that the first test pins down.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMeshes.h"

namespace engine {
namespace {

// Sets positions and indices only, so normals and colours stay empty until a test asks for them.
std::unique_ptr<Mesh> Triangle() {
    auto m = std::make_unique<Mesh>("tri");
    m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    m->SetTriangles(std::vector<int>{0, 1, 2});
    return m;
}

// A 2x2 quad's streams, to hand to a mesh in exchange for its own.
struct QuadStreams {
    std::vector<Vector3> v{{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}};
    std::vector<Vector2> uv{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    std::vector<Color> col = std::vector<Color>(4, Color::red);
    // Two clockwise triangles that share the diagonal from vertex 0 to vertex 2.
    std::vector<std::uint32_t> idx{0, 1, 2, 0, 2, 3};
};

TEST(Mesh, NormalsFollowClockwiseWinding) {
    auto m = Triangle();
    // The edges from vertex 0 are (0, 1, 0) and (1, 0, 0); their cross product is (0, 0, -1),
    // which is Vector3::back. Swapping two indices would flip the sign.
    m->RecalculateNormals();
    // Clockwise as seen from -z: the face looks at a camera that looks along +z.
    EXPECT_EQ(m->normals()[0], Vector3::back);
    // No call here asks for bounds, so the mesh has to have derived them from its vertices by
    // itself.
    EXPECT_EQ(m->bounds().min(), Vector3(0, 0, 0));
    EXPECT_EQ(m->bounds().max(), Vector3(1, 1, 0));
}

TEST(Mesh, StreamsOfTheWrongLengthAndBadIndicesAreRefused) {
    Log::Capture log;
    auto m = Triangle();
    // Each of the next four calls breaks one rule: one normal for three vertices, two colours for
    // three vertices, index 3 when the last vertex is 2, and an index count that is not a multiple
    // of three.
    EXPECT_FALSE(m->SetNormals({Vector3::up}));
    EXPECT_FALSE(m->SetColors({Color::red, Color::red}));
    EXPECT_FALSE(m->SetTriangles(std::vector<int>{0, 1, 3}));
    EXPECT_FALSE(m->SetTriangles(std::vector<int>{0, 1}));
    // The refused index lists must not have replaced the earlier one, even in part.
    EXPECT_EQ(m->triangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(m->colors().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);
}

TEST(Mesh, ExchangedStreamsComeBackAndBadOnesLeaveTheMeshAlone) {
    Log::Capture log;
    auto m = Triangle();
    m->RecalculateNormals();
    const std::uint64_t before = m->revision();
    QuadStreams q;
    // Bound by reference, so the exchange swaps the vectors inside q; a plain auto would bind to a
    // copy.
    auto& [v, uv, col, idx] = q;
    ASSERT_TRUE(m->ExchangeStreams(v, uv, col, idx));
    EXPECT_EQ(m->vertexCount(), 4);
    EXPECT_EQ(m->triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(m->colors()[3], Color::red);
    // The old normals belonged to three vertices and would not match the four new ones, so the
    // exchange drops them.
    EXPECT_TRUE(m->normals().empty());
    EXPECT_EQ(m->bounds().max(), Vector3(2, 2, 0));
    EXPECT_GT(m->revision(), before);
    // The triangle's streams are handed back for reuse.
    EXPECT_EQ(v.size(), 3u);
    EXPECT_EQ(idx, (std::vector<std::uint32_t>{0, 1, 2}));

    struct Case {
        std::size_t uvs, colors;
        std::vector<std::uint32_t> indices;
    };
    // Every case is paired with three vertices and has one fault: two uvs, two colours, index 3
    // out of range, or two indices that form no whole triangle.
    const Case bad[] = {{2, 3, {0, 1, 2}}, {3, 2, {0, 1, 2}}, {3, 3, {0, 1, 3}}, {3, 3, {0, 1}}};
    for (const Case& c : bad) {
        std::vector<Vector3> bv{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
        std::vector<Vector2> buv(c.uvs);
        std::vector<Color> bcol(c.colors);
        std::vector<std::uint32_t> bidx = c.indices;
        EXPECT_FALSE(m->ExchangeStreams(bv, buv, bcol, bidx));
        // Still the quad's four vertices, and the caller still holds its own three: a refusal must
        // come before anything is swapped.
        EXPECT_EQ(m->vertexCount(), 4);
        EXPECT_EQ(bv.size(), 3u);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);
}

TEST(Mesh, TrustedExchangeTakesTheStreamsAndTheGivenBounds) {
    auto m = Triangle();
    m->RecalculateNormals();
    const std::uint64_t before = m->revision();
    QuadStreams q;
    auto& [v, uv, col, idx] = q;
    Bounds b;
    // The caller supplies the bounds with this call. They match the quad's extents, so the results
    // can be compared with those of the checked exchange.
    b.SetMinMax(Vector3(0, 0, 0), Vector3(2, 2, 0));
    m->ExchangeTrustedStreams(v, uv, col, idx, b);
    EXPECT_EQ(m->vertexCount(), 4);
    EXPECT_EQ(m->subMeshCount(), 1);
    EXPECT_EQ(m->triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_TRUE(m->normals().empty());
    EXPECT_EQ(m->bounds().max(), Vector3(2, 2, 0));
    EXPECT_GT(m->revision(), before);
    EXPECT_EQ(v.size(), 3u);
}

TEST(Mesh, SubmeshesKeepTheirOwnIndices) {
    auto m = std::make_unique<Mesh>();
    m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    m->SetSubMeshCount(2);
    // Submesh 1 is filled before submesh 0. When submesh 0 then receives six indices, the start of
    // submesh 1 has to move to 6 and its three indices must survive, giving nine in total.
    ASSERT_TRUE(m->SetTriangles(std::vector<int>{0, 1, 2}, 1));
    ASSERT_TRUE(m->SetTriangles(std::vector<int>{1, 3, 2, 0, 1, 2}, 0));
    EXPECT_EQ(m->GetTriangles(0), (std::vector<int>{1, 3, 2, 0, 1, 2}));
    EXPECT_EQ(m->GetTriangles(1), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(m->GetSubMesh(1).indexStart, 6);
    EXPECT_EQ(m->indices().size(), 9u);
    auto copy = m->Clone();
    // Shrinking drops the second submesh from this mesh only; the clone keeps its own. Asking for
    // the dropped submesh gives an empty list.
    m->SetSubMeshCount(1);
    EXPECT_EQ(copy->GetTriangles(1), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(m->GetTriangles(1).empty());
}

TEST(PrimitiveMeshes, EveryTriangleFacesOutwardAndSizesAreStandard) {
    struct Case {
        PrimitiveType type;
        Vector3 size;
    };
    const Case cases[] = {
        {PrimitiveType::Cube, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}},  {PrimitiveType::Capsule, {1, 2, 1}},
        {PrimitiveType::Cylinder, {1, 2, 1}}, {PrimitiveType::Plane, {10, 0, 10}}, {PrimitiveType::Quad, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        auto m = PrimitiveMeshes::Create(c.type);
        const std::string name(PrimitiveMeshes::Name(c.type));
        // Without any triangles the winding loop below would not run and its check would pass
        // without testing anything.
        ASSERT_GT(m->triangles().size(), 0u) << name;
        EXPECT_EQ(m->normals().size(), m->vertices().size()) << name;
        EXPECT_EQ(m->uv().size(), m->vertices().size()) << name;
        EXPECT_EQ(m->tangents().size(), m->vertices().size()) << name;
        EXPECT_EQ(m->bounds().center, Vector3::zero) << name;
        EXPECT_NEAR(m->bounds().size().x, c.size.x, 1e-4f) << name;
        EXPECT_NEAR(m->bounds().size().y, c.size.y, 1e-4f) << name;
        EXPECT_NEAR(m->bounds().size().z, c.size.z, 1e-4f) << name;
        const auto& v = m->vertices();
        const auto& n = m->normals();
        const auto t = m->triangles();
        int inward = 0;
        for (std::size_t i = 0; i < t.size(); i += 3) {
            // The cross product of two edges gives the side the winding faces, and the sum of the
            // corner normals gives the side the shading faces. A positive dot product means they
            // agree; zero counts as a failure too, which also catches triangles with no area.
            const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            if (Vector3::Dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) <= 0.0f) ++inward;
        }
        EXPECT_EQ(inward, 0) << name;
    }
    auto quad = PrimitiveMeshes::Create(PrimitiveType::Quad);
    // The flat shapes have no outside, so the direction they face is pinned here: the quad towards
    // -z, the plane upwards.
    EXPECT_EQ(quad->normals()[0], Vector3::back);
    auto plane = PrimitiveMeshes::Create(PrimitiveType::Plane);
    EXPECT_EQ(plane->normals()[0], Vector3::up);
}

TEST(PrimitiveMeshes, ContentFindsTheSharedBuiltins) {
    Mesh* cube = PrimitiveMeshes::Find("builtin:Cube");
    ASSERT_NE(cube, nullptr);
    // The prefix is optional, and comparing pointers shows that all three lookups give one shared
    // mesh and not equal copies.
    EXPECT_EQ(PrimitiveMeshes::Find("Cube"), cube);
    EXPECT_EQ(PrimitiveMeshes::Shared(PrimitiveType::Cube), cube);
    EXPECT_EQ(PrimitiveMeshes::Find("builtin:Teapot"), nullptr);
    EXPECT_EQ(PrimitiveMeshes::BuiltinNames().size(), 6u);
}

}  // namespace
}  // namespace engine
