#pragma once
// A polyline drawn as a camera-facing strip: positions (world or local space), a width and a
// colour at each end (blended along the line), optionally closed into a loop.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class FieldVisitor;

class Mesh;

class LineRenderer : public Renderer {
public:
    LineRenderer();
    LineRenderer(const LineRenderer& other);
    ~LineRenderer() override;

    int positionCount() const { return static_cast<int>(m_Positions.size()); }
    void SetPositionCount(int count);
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);
    void SetPositions(const std::vector<Vector3>& positions) { m_Positions = positions; }
    const std::vector<Vector3>& positions() const { return m_Positions; }

    bool useWorldSpace() const { return m_UseWorldSpace; }
    void SetUseWorldSpace(bool on) { m_UseWorldSpace = on; }
    bool loop() const { return m_Loop; }
    void SetLoop(bool on) { m_Loop = on; }
    float startWidth() const { return m_StartWidth; }
    void SetStartWidth(float w) { m_StartWidth = w; }
    float endWidth() const { return m_EndWidth; }
    void SetEndWidth(float w) { m_EndWidth = w; }
    float widthMultiplier() const { return m_WidthMultiplier; }
    void SetWidthMultiplier(float m) { m_WidthMultiplier = m; }
    Color startColor() const { return m_StartColor; }
    void SetStartColor(Color c) { m_StartColor = c; }
    Color endColor() const { return m_EndColor; }
    void SetEndColor(Color c) { m_EndColor = c; }

    // The strip's vertices for a camera at cameraPosition (what Collect draws).
    void BuildMesh(Mesh& mesh, Vector3 cameraPosition) const;
    void Collect(DrawList& list) override;
    // Whether a box around the points, grown by the widest half width, meets the list's frustum.
    bool MayBeSeen(const DrawList& list) override;

    // The serialized fields, for content, cloning and records.
    void VisitFields(FieldVisitor& v);

    std::vector<Vector3> m_Positions{Vector3::zero, Vector3(0, 0, 1)};
    bool m_UseWorldSpace = true;
    bool m_Loop = false;
    float m_StartWidth = 1.0f;
    float m_EndWidth = 1.0f;
    float m_WidthMultiplier = 1.0f;
    Color m_StartColor = Color::white;
    Color m_EndColor = Color::white;

private:
    std::unique_ptr<Mesh> m_mesh;
};

}  // namespace engine
