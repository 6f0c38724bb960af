/*
 * Generates box, sphere, capsule, cylinder, plane and quad meshes from formulas and keeps one
 * shared copy of each standard kind. Each shape function fills a local Builder, mostly through
 * Grid, which samples a surface callback and passes its cells to Triangle, and then Build moves
 * the streams into a new Mesh that the caller owns. Winding is settled in Triangle from the
 * normals, so shape code must give outward normals but may list corners in either order. Find
 * turns a name into a type and goes through Shared, which calls Create the first time a type is
 * asked for.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <array>
#include <functional>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Collects streams, then turns every triangle so that it faces along its vertices' normals.
struct Builder {
    // The three vertex streams run in parallel: entry i of each belongs to vertex i, so a vertex
    // goes in through Add, which extends all three together.
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;

    std::uint32_t Add(Vector3 p, Vector3 n, Vector2 uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        // The cross product's length is twice the triangle's area, so the test below compares a
        // squared doubled area. Two perpendicular edges of 1e-5 give 1e-10, squared 1e-20, which
        // is right at the limit. A dropped triangle leaves its vertices in the streams.
        const Vector3 face = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        if (face.sqrMagnitude() < 1e-20f) return;  // degenerate (pole slivers)
        const Vector3 n = normals[a] + normals[b] + normals[c];
        // Swapping two corners reverses the cross product. The summed normals stand for the
        // outward side, so a face pointing against them is turned round.
        if (Vector3::Dot(face, n) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    // A (cols + 1) x (rows + 1) vertex grid from a parametric surface over [0,1]^2.
    void Grid(int cols, int rows, const std::function<void(float, float, Vector3&, Vector3&)>& surface,
              Vector2 uvScale = Vector2(1.0f, 1.0f), Vector2 uvOffset = Vector2()) {
        // Earlier calls may have left vertices here, so this grid's indices start at the current
        // count. Capsule relies on this to stack its bands in one mesh.
        const std::uint32_t base = static_cast<std::uint32_t>(positions.size());
        for (int j = 0; j <= rows; ++j)
            for (int i = 0; i <= cols; ++i) {
                // Both counts must be at least 1, or this divides zero by zero; callers raise them
                // first. On a closed surface s = 0 and s = 1 give the same place but stay separate
                // vertices, so u can run from 0 to 1 without wrapping back inside the last column.
                const float s = static_cast<float>(i) / static_cast<float>(cols);
                const float t = static_cast<float>(j) / static_cast<float>(rows);
                Vector3 p, n;
                surface(s, t, p, n);
                Add(p, n, Vector2(uvOffset.x + s * uvScale.x, uvOffset.y + t * uvScale.y));
            }
        const std::uint32_t stride = static_cast<std::uint32_t>(cols + 1);
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i) {
                // Rows are stored one after another. With cols = 2 the stride is 3, so cell (1, 0)
                // of a first grid has bl 1, br 2, tl 4 and tr 5.
                const std::uint32_t bl = base + static_cast<std::uint32_t>(j) * stride + static_cast<std::uint32_t>(i);
                const std::uint32_t br = bl + 1, tl = bl + stride, tr = tl + 1;
                Triangle(bl, tl, tr);
                Triangle(bl, tr, br);
            }
    }
    // A flat rectangle: corner + s * right + t * up.
    void Face(Vector3 corner, Vector3 right, Vector3 up, Vector3 normal, int cols = 1, int rows = 1) {
        Grid(cols, rows, [&](float s, float t, Vector3& p, Vector3& n) {
            p = corner + right * s + up * t;
            n = normal;
        });
    }
    // Moves the streams out, so a Builder makes one mesh. Tangents come last because they are
    // derived from the positions, normals, uvs and triangles set before.
    std::unique_ptr<Mesh> Build(std::string name) {
        auto mesh = std::make_unique<Mesh>(std::move(name));
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(0, std::move(uvs));
        mesh->SetTriangles(std::move(indices));
        mesh->RecalculateTangents();
        return mesh;
    }
};

// Gives a unit vector for angles in radians, so the result serves as the normal and, times the
// radius, as the position. Longitude PI/2 at latitude 0 gives (1, 0, 0).
Vector3 OnSphere(float lon, float lat) {
    // lon 0 faces -z (towards the default camera), turning towards +x.
    const float cl = Mathf::Cos(lat);
    return {cl * Mathf::Sin(lon), Mathf::Sin(lat), -cl * Mathf::Cos(lon)};
}

}  // namespace

std::unique_ptr<Mesh> PrimitiveMeshes::Box(Vector3 size) {
    Builder b;
    const Vector3 h = size * 0.5f;
    const float x = h.x, y = h.y, z = h.z;
    // Each face brings its own four vertices, 24 in all, because corners shared between faces
    // would need one normal for three directions. The right vectors are chosen so that u grows to
    // the right when a face is seen from outside.
    b.Face({-x, -y, -z}, {size.x, 0, 0}, {0, size.y, 0}, Vector3::back);    // -z
    b.Face({x, -y, z}, {-size.x, 0, 0}, {0, size.y, 0}, Vector3::forward);  // +z
    b.Face({x, -y, -z}, {0, 0, size.z}, {0, size.y, 0}, Vector3::right);    // +x
    b.Face({-x, -y, z}, {0, 0, -size.z}, {0, size.y, 0}, Vector3::left);    // -x
    b.Face({-x, y, -z}, {size.x, 0, 0}, {0, 0, size.z}, Vector3::up);       // +y
    b.Face({-x, -y, z}, {size.x, 0, 0}, {0, 0, -size.z}, Vector3::down);    // -y
    return b.Build("Cube");
}

std::unique_ptr<Mesh> PrimitiveMeshes::Sphere(float radius, int segments, int rings) {
    segments = Mathf::Max(segments, 3);
    // With a single ring both rows would sit on the poles and enclose nothing; two rings add the
    // equator at t = 0.5.
    rings = Mathf::Max(rings, 2);
    Builder b;
    b.Grid(segments, rings, [&](float s, float t, Vector3& p, Vector3& n) {
        n = OnSphere(s * 2.0f * Mathf::PI, (t - 0.5f) * Mathf::PI);
        p = n * radius;
    });
    return b.Build("Sphere");
}

std::unique_ptr<Mesh> PrimitiveMeshes::Capsule(float radius, float height, int segments, int ringsPerCap) {
    segments = Mathf::Max(segments, 3);
    ringsPerCap = Mathf::Max(ringsPerCap, 1);
    // Height includes both caps. Radius 0.5 and height 2 leave half = 0.5; a height below twice
    // the radius is clamped to 0, which gives a sphere of that radius rather than overlapping
    // caps.
    const float half = Mathf::Max(height * 0.5f - radius, 0.0f);
    Builder b;
    const float total = 2.0f * (half + radius);
    // Bottom cap, straight middle, top cap, with uv v along the full height.
    auto v = [&](float yPos) { return total > 0.0f ? (yPos + half + radius) / total : 0.0f; };
    // For radius 0.5 and height 2, v is 0.25 at the lower seam and 0.75 at the upper one.
    // Neighbouring bands repeat the seam's vertices with matching positions, horizontal normals
    // and uvs, so shading and texture run on across it.
    b.Grid(
        segments, ringsPerCap,
        [&](float s, float t, Vector3& p, Vector3& n) {
            n = OnSphere(s * 2.0f * Mathf::PI, (t - 1.0f) * 0.5f * Mathf::PI);
            p = n * radius + Vector3(0, -half, 0);
        },
        Vector2(1.0f, v(-half) - v(-half - radius)), Vector2(0.0f, 0.0f));
    if (half > 0.0f)
        b.Grid(
            segments, 1,
            [&](float s, float t, Vector3& p, Vector3& n) {
                n = OnSphere(s * 2.0f * Mathf::PI, 0.0f);
                p = n * radius + Vector3(0, -half + 2.0f * half * t, 0);
            },
            Vector2(1.0f, v(half) - v(-half)), Vector2(0.0f, v(-half)));
    b.Grid(
        segments, ringsPerCap,
        [&](float s, float t, Vector3& p, Vector3& n) {
            n = OnSphere(s * 2.0f * Mathf::PI, t * 0.5f * Mathf::PI);
            p = n * radius + Vector3(0, half, 0);
        },
        Vector2(1.0f, 1.0f - v(half)), Vector2(0.0f, v(half)));
    return b.Build("Capsule");
}

std::unique_ptr<Mesh> PrimitiveMeshes::Cylinder(float radius, float height, int segments) {
    segments = Mathf::Max(segments, 3);
    const float h = height * 0.5f;
    Builder b;
    b.Grid(segments, 1, [&](float s, float t, Vector3& p, Vector3& n) {
        n = OnSphere(s * 2.0f * Mathf::PI, 0.0f);
        p = n * radius + Vector3(0, -h + height * t, 0);
    });
    // The caps need their own rim vertices, since the side's normals there point outwards and not
    // along y. Both caps list their fan in the same order, and Triangle turns the one that comes
    // out facing inwards.
    for (float side : {1.0f, -1.0f}) {
        const Vector3 normal(0, side, 0);
        const std::uint32_t centre = b.Add(Vector3(0, side * h, 0), normal, Vector2(0.5f, 0.5f));
        // Taken after the centre is added, so it is the index of the first rim vertex. The rim has
        // segments + 1 vertices, which lets the last triangle use i + 1 without wrapping.
        const std::uint32_t first = static_cast<std::uint32_t>(b.positions.size());
        for (int i = 0; i <= segments; ++i) {
            const Vector3 d = OnSphere(static_cast<float>(i) / static_cast<float>(segments) * 2.0f * Mathf::PI, 0.0f);
            b.Add(d * radius + Vector3(0, side * h, 0), normal, Vector2(0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f));
        }
        for (int i = 0; i < segments; ++i)
            b.Triangle(centre, first + static_cast<std::uint32_t>(i), first + static_cast<std::uint32_t>(i) + 1);
    }
    return b.Build("Cylinder");
}

std::unique_ptr<Mesh> PrimitiveMeshes::Plane(float width, float depth, int cellsX, int cellsZ) {
    Builder b;
    // Cell counts below 1 are raised to 1 to keep Grid's divisions defined.
    b.Face({-width * 0.5f, 0, -depth * 0.5f}, {width, 0, 0}, {0, 0, depth}, Vector3::up, Mathf::Max(cellsX, 1),
           Mathf::Max(cellsZ, 1));
    return b.Build("Plane");
}

std::unique_ptr<Mesh> PrimitiveMeshes::Quad(float width, float height) {
    Builder b;
    b.Face({-width * 0.5f, -height * 0.5f, 0}, {width, 0, 0}, {0, height, 0}, Vector3::back);
    return b.Build("Quad");
}

std::unique_ptr<Mesh> PrimitiveMeshes::Create(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere: return Sphere(0.5f);
        case PrimitiveType::Capsule: return Capsule(0.5f, 2.0f);
        case PrimitiveType::Cylinder: return Cylinder(0.5f, 2.0f);
        case PrimitiveType::Cube: return Box(Vector3::one);
        case PrimitiveType::Plane: return Plane(10.0f, 10.0f);
        case PrimitiveType::Quad: return Quad();
    }
    // Reached only by a value outside the enum, which gets the unit cube; Name falls back to
    // "Cube" in step with it.
    return Box(Vector3::one);
}

std::string_view PrimitiveMeshes::Name(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere: return "Sphere";
        case PrimitiveType::Capsule: return "Capsule";
        case PrimitiveType::Cylinder: return "Cylinder";
        case PrimitiveType::Cube: return "Cube";
        case PrimitiveType::Plane: return "Plane";
        case PrimitiveType::Quad: return "Quad";
    }
    return "Cube";
}

namespace {
// Must list every PrimitiveType: its size sets the number of slots in Shared, which are indexed by
// the enum's value, and Find and BuiltinNames see only what is listed here.
constexpr std::array<PrimitiveType, 6> kAll{PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                                            PrimitiveType::Cube,   PrimitiveType::Plane,   PrimitiveType::Quad};
}

Mesh* PrimitiveMeshes::Shared(PrimitiveType type) {
    // Kept for the run (never destroyed): renderers may still name them while the process exits.
    static auto* shared = new std::array<std::unique_ptr<Mesh>, kAll.size()>();
    // The slot check takes no lock, so first requests for a type must not overlap between threads.
    // The cache keeps ownership: callers must not delete the pointer, and a change made through it
    // shows for every user of that mesh.
    auto& slot = (*shared)[static_cast<std::size_t>(type)];
    if (!slot) slot = Create(type);
    return slot.get();
}

Mesh* PrimitiveMeshes::Find(std::string_view name) {
    constexpr std::string_view prefix = "builtin:";
    // A name shorter than the prefix is fine, as substr stops at its end. The rest must match
    // exactly, including case: "builtin:Cube" and "Cube" are found, "cube" is not.
    if (name.substr(0, prefix.size()) == prefix) name.remove_prefix(prefix.size());
    for (PrimitiveType t : kAll)
        if (Name(t) == name) return Shared(t);
    return nullptr;
}

std::vector<std::string> PrimitiveMeshes::BuiltinNames() {
    std::vector<std::string> names;
    // Builds only strings, no meshes, and each one is accepted by Find.
    for (PrimitiveType t : kAll) names.push_back("builtin:" + std::string(Name(t)));
    return names;
}

}  // namespace engine
