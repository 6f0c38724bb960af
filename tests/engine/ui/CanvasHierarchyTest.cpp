// Canvases remember the canvases above them and their place in the hierarchy; every change of
// the hierarchy or of a canvas's enabled state must show in the next answer. Each step asks once
// before the change, so a remembered answer that outlived its change fails.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObjects.h"
#include "tests/engine/ui/UITestSupport.h"

namespace engine {
namespace {

using testing::UITest;

class CanvasHierarchyTest : public UITest {};

TEST_F(CanvasHierarchyTest, TheCanvasesAboveFollowEveryChange) {
    //  Outer (canvas)
    //  +- Middle (canvas)
    //     +- Plain
    //        +- Inner (canvas)
    Canvas* outer = MakeCanvas("Outer");
    Canvas* middle = MakeCanvas("Middle");
    middle->transform()->SetParent(outer->transform(), false);
    GameObject* plain = MakeRect("Plain", middle->transform());
    Canvas* inner = MakeCanvas("Inner");
    inner->transform()->SetParent(plain->transform(), false);
    auto expect = [&](Canvas* parent, Canvas* root) {
        EXPECT_EQ(inner->parentCanvas(), parent);
        EXPECT_EQ(inner->rootCanvas(), root);
        EXPECT_EQ(inner->isRootCanvas(), parent == nullptr);
    };
    expect(middle, outer);

    middle->SetEnabled(false);  // a disabled canvas is passed over
    expect(outer, outer);
    middle->SetEnabled(true);
    expect(middle, outer);

    outer->gameObject()->SetActive(false);  // the whole tree goes inactive: nothing counts above
    expect(nullptr, inner);
    outer->gameObject()->SetActive(true);
    expect(middle, outer);

    plain->transform()->SetParent(nullptr, false);  // an ancestor moves out
    expect(nullptr, inner);
    Canvas* added = plain->AddComponent<Canvas>();  // a canvas appears on an ancestor
    expect(added, added);
    plain->transform()->SetParent(outer->transform(), false);
    expect(added, outer);
    DestroyImmediate(added);  // and goes away
    expect(outer, outer);

    inner->transform()->SetParent(middle->transform(), false);
    expect(middle, outer);
    DestroyImmediate(middle->gameObject());  // the object above dies with the canvas under it
    EXPECT_EQ(outer->parentCanvas(), nullptr);
    EXPECT_EQ(outer->rootCanvas(), outer);
}

TEST_F(CanvasHierarchyTest, SortingFollowsSiblingOrderAsItChanges) {
    Canvas* a = MakeCanvas("A");
    Canvas* b = MakeCanvas("B");
    UIWorld& ui = UIWorld::Current();
    // Equal sorting orders: the later one in the hierarchy is on top.
    EXPECT_EQ(ui.UnitsTopmostFirst(), (std::vector<Canvas*>{b, a}));
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(ui.UnitsTopmostFirst(), (std::vector<Canvas*>{a, b}));

    GameObject* holder = GameObject::Create("Holder");
    b->transform()->SetParent(holder->transform(), false);  // a root after both now
    EXPECT_EQ(ui.UnitsTopmostFirst(), (std::vector<Canvas*>{b, a}));
    holder->transform()->SetAsFirstSibling();
    EXPECT_EQ(ui.UnitsTopmostFirst(), (std::vector<Canvas*>{a, b}));
    a->transform()->SetParent(holder->transform(), false);  // under the holder, after b
    EXPECT_EQ(ui.UnitsTopmostFirst(), (std::vector<Canvas*>{a, b}));
    a->transform()->SetSiblingIndex(0);
    EXPECT_EQ(ui.UnitsTopmostFirst(), (std::vector<Canvas*>{b, a}));
    EXPECT_EQ(b->hierarchyPath(), (std::vector<int>{0, 1}));
}

TEST_F(CanvasHierarchyTest, TheKeptOrderFollowsSettingsAndCameraDepths) {
    Canvas* a = MakeCanvas("A");
    Canvas* b = MakeCanvas("B");
    Camera* near = GameObject::Create("Near")->AddComponent<Camera>();
    Camera* far = GameObject::Create("Far")->AddComponent<Camera>();
    a->SetRenderMode(RenderMode::ScreenSpaceCamera);
    a->SetWorldCamera(near);
    b->SetRenderMode(RenderMode::ScreenSpaceCamera);
    b->SetWorldCamera(far);
    UIWorld& ui = UIWorld::Current();
    EXPECT_EQ(ui.UnitsTopmostFirst(), (std::vector<Canvas*>{b, a}));
    near->SetDepth(1.0f);  // a camera says nothing when its depth changes
    EXPECT_EQ(ui.UnitsTopmostFirst(), (std::vector<Canvas*>{a, b}));
    b->SetWorldCamera(nullptr);  // without a camera it sorts with the overlays, above them all
    EXPECT_EQ(ui.UnitsTopmostFirst(), (std::vector<Canvas*>{b, a}));
    b->SetWorldCamera(far);
    b->SetSortingOrder(3);  // the order within a camera's depth
    far->SetDepth(1.0f);
    EXPECT_EQ(ui.UnitsTopmostFirst(), (std::vector<Canvas*>{b, a}));
    b->SetEnabled(false);
    EXPECT_EQ(ui.UnitsTopmostFirst(), (std::vector<Canvas*>{a}));
}

}  // namespace
}  // namespace engine
