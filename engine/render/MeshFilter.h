#pragma once
// Holds the mesh a MeshRenderer on the same object draws.
//
// `sharedMesh` is the asset itself. `mesh` gives this filter its own copy of the shared mesh on
// first access (made once per filter and owned by it) and from then on draws that copy.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class FieldVisitor;

class MeshFilter : public Component {
public:
    // A filter coming or going, or changing its mesh, changes what renderers draw (see
    // RenderNodes.h).
    MeshFilter();
    MeshFilter(const MeshFilter& other);
    ~MeshFilter() override;

    Mesh* sharedMesh() const { return m_Mesh.Get(); }
    void SetSharedMesh(Mesh* mesh);
    Mesh* mesh();
    // Gives the filter this mesh as its own copy's replacement (not owned).
    void SetMesh(Mesh* mesh) { SetSharedMesh(mesh); }

    // The serialized fields, for content, cloning and records.
    void VisitFields(FieldVisitor& v);

    Handle<Mesh> m_Mesh;

private:
    std::unique_ptr<Mesh> m_instance;
};

}  // namespace engine
