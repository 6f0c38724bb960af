// The cutting tool as the run camera shows it: on screen and not hidden behind the runner, when
// the run starts and once the blade has grown, and larger for the growth.
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

#include "Scripts/Run/Character/CharacterView.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/Scripts/Run/ContentSceneFixture.h"

namespace {

using engine::Vector3;

// The screen rectangle of every drawn mesh below an object, through the camera.
std::optional<engine::Rect> ScreenRect(const engine::Camera& camera, const engine::GameObject& root) {
    std::optional<engine::Rect> out;
    for (const engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!r->enabled()) continue;
        const engine::Bounds b = r->bounds();
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 p(corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                            corner & 4 ? b.max().z : b.min().z);
            const Vector3 s = camera.WorldToScreenPoint(p);
            const engine::Rect point(s.x, s.y, 0, 0);
            out = out ? engine::Rect::MinMaxRect(std::min(out->xMin(), s.x), std::min(out->yMin(), s.y),
                                                 std::max(out->xMax(), s.x), std::max(out->yMax(), s.y))
                      : point;
        }
    }
    return out;
}

float Area(const engine::Rect& r) { return std::max(r.width, 0.0f) * std::max(r.height, 0.0f); }

class ToolInView : public runtest::ContentScene {
protected:
    // The tool's screen rectangle, checked to lie on screen; and the cutting disc (the blade's
    // reach around its centre), checked to show for the most part: points of it that fall inside
    // the runner's screen rectangle are taken as hidden, the runner standing between them and the
    // camera.
    engine::Rect CheckedToolRect() {
        const engine::Camera* camera = engine::Camera::main();
        EXPECT_NE(camera, nullptr);
        if (!camera) return {};
        const auto toolRect = ScreenRect(*camera, *tool->m_Container->gameObject());
        const auto runnerRect = ScreenRect(*camera, *character->m_CharacterView->gameObject());
        EXPECT_TRUE(toolRect && runnerRect);
        if (!toolRect || !runnerRect) return {};
        EXPECT_GE(toolRect->xMin(), 0.0f);
        EXPECT_LE(toolRect->xMax(), 180.0f);
        EXPECT_GE(toolRect->yMin(), 0.0f);
        EXPECT_LE(toolRect->yMax(), 320.0f);
        const Vector3 centre = tool->m_BladeCenter->position();
        const float reach = tool->BladeSizeValue();
        int inside = 0, shown = 0;
        for (int i = -8; i <= 8; ++i)
            for (int j = -8; j <= 8; ++j) {
                const Vector3 p =
                    centre + Vector3(reach * static_cast<float>(i) / 8.0f, 0.0f, reach * static_cast<float>(j) / 8.0f);
                if ((p - centre).sqrMagnitude() > reach * reach) continue;
                ++inside;
                const Vector3 s = camera->WorldToScreenPoint(p);
                shown += !runnerRect->Contains(engine::Vector2(s.x, s.y));
            }
        EXPECT_GE(shown, inside * 2 / 3) << "the runner hides the blade: " << shown << " of " << inside
                                         << " points show";
        return *toolRect;
    }
};

TEST_F(ToolInView, TheToolShowsBesideTheRunnerAndItsGrowthShows) {
    ASSERT_TRUE(Loaded());
    Play();
    world.RunFrames(30, runtest::kContentFrame);
    SCOPED_TRACE("at the start");
    const engine::Rect start = CheckedToolRect();

    tool->m_BladeValue = 60;
    tool->UpdateSize(tool->m_BladeValue, false);
    world.RunFrames(2, runtest::kContentFrame);
    SCOPED_TRACE("grown");
    const engine::Rect grown = CheckedToolRect();
    EXPECT_GT(Area(grown), 1.3f * Area(start)) << "the growth does not show";
}

}  // namespace
