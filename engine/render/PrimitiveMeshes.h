#pragma once
// The generated-mesh library: the engine's standard primitives and sized variants.
//
// Standard sizes: Cube 1 x 1 x 1; Sphere radius 0.5; Capsule and Cylinder radius 0.5, height 2
// along y; Plane 10 x 10 in x/z facing +y (10 x 10 cells); Quad 1 x 1 in x/y facing -z (towards a
// camera that looks along +z). All are centred on the origin, with normals, uv and tangents.
// Content names the shared copies as "builtin:Cube", "builtin:Sphere", ... (Find).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

class PrimitiveMeshes {
public:
    static std::unique_ptr<Mesh> Create(PrimitiveType type);

    static std::unique_ptr<Mesh> Box(Vector3 size);
    static std::unique_ptr<Mesh> Sphere(float radius, int segments = 24, int rings = 16);
    static std::unique_ptr<Mesh> Capsule(float radius, float height, int segments = 24, int ringsPerCap = 8);
    static std::unique_ptr<Mesh> Cylinder(float radius, float height, int segments = 24);
    static std::unique_ptr<Mesh> Plane(float width, float depth, int cellsX = 10, int cellsZ = 10);
    static std::unique_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);

    // The shared mesh of a standard primitive, made on first use and kept for the run.
    static Mesh* Shared(PrimitiveType type);
    // "builtin:Cube" and the like (also the bare name "Cube"); nullptr for an unknown name.
    static Mesh* Find(std::string_view name);
    static std::vector<std::string> BuiltinNames();
    static std::string_view Name(PrimitiveType type);
};

}  // namespace engine
