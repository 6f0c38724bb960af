/*
 * Chooses between drawing a shared mesh asset and a private copy of it, and calls
 * DrawSourcesChanged whenever that choice may have changed.
 */
#include "engine/render/MeshFilter.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/render/RenderNodes.h"

namespace engine {

MeshFilter::MeshFilter() { DrawSourcesChanged(); }
MeshFilter::~MeshFilter() { DrawSourcesChanged(); }

void MeshFilter::SetSharedMesh(Mesh* mesh) {
    m_Mesh = Handle<Mesh>(mesh);
    DrawSourcesChanged();
}

MeshFilter::MeshFilter(const MeshFilter& other) : Component(other) {
    DrawSourcesChanged();
    Mesh* m = other.m_Mesh.Get();
    // A source drawing its own copy gets that copy cloned, so the two filters do not share an
    // owned mesh.
    if (m && m == other.m_instance.get()) {
        m_instance = m->Clone();
        m_Mesh = Handle<Mesh>(m_instance.get());
    } else {
        m_Mesh = other.m_Mesh;
    }
}

Mesh* MeshFilter::mesh() {
    Mesh* shared = m_Mesh.Get();
    if (shared && shared == m_instance.get()) return shared;
    if (!shared) return nullptr;
    // Replaces the copy made from an earlier shared mesh, if there was one.
    m_instance = shared->Clone();
    m_instance->SetName(shared->name() + " Instance");
    m_Mesh = Handle<Mesh>(m_instance.get());
    DrawSourcesChanged();
    return m_instance.get();
}

void MeshFilter::VisitFields(FieldVisitor& v) {
    DrawSourcesChanged();
    v("m_Mesh", m_Mesh);
}

}  // namespace engine
