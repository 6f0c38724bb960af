#pragma once
// A trigger on a track piece that hands a path follower other paths in place of the piece's
// own when the follower's body enters it. The builder is the nearest one among its ancestors,
// found before its first frame.
//
// SwitchPath is where a kind of switcher decides whether and to which paths; this one always
// switches to the paths it is given.
#include <vector>

#include "Corvane/Modules/BezierCurve/BezierPath.h"
#include "Corvane/Modules/BezierCurve/PathFollower.h"
#include "Scripts/Run/Level/LevelBrick.h"
#include "Scripts/Run/Level/LevelBuilder.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"

namespace Run {

class PathSwitcher : public engine::Component {
public:
    engine::Handle<LevelBrick> m_LevelBrick;
    std::vector<engine::Handle<Corvane::BezierPath>> m_SecondPaths;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_LevelBrick", m_LevelBrick);
        v("m_SecondPaths", m_SecondPaths);
    }

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // The follower's paths with this piece's paths replaced by `paths`.
    virtual void SwitchPath(const std::vector<engine::Handle<Corvane::BezierPath>>& paths,
                            Corvane::PathFollower& pathFollower);

    LevelBuilder* Builder() const { return m_LevelBuilder.Get(); }

protected:
    engine::Handle<LevelBuilder> m_LevelBuilder;
};

}  // namespace Run
