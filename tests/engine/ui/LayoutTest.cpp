/*
 * Checks how the layout groups, the grid and the size fitter place and size their children. The
 * first three tests build a small tree without a canvas, call ForceRebuildLayoutImmediate after
 * the last setter and read the children back through Placed. The last one puts its list under a
 * canvas and only runs Frame(), so there the changes themselves must lead to a rebuild. Expected
 * positions are in the parent's space with the origin at its pivot, so a row 300 wide starts at
 * -150.
 */
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "tests/engine/ui/UITestSupport.h"

namespace engine {
namespace {

using testing::UITest;

class LayoutTest : public UITest {
protected:
    // x range and y range of a child in its parent's space.
    static engine::Rect Placed(GameObject* go) {
        // localPosition is where the pivot sits in the parent and rect() is measured from that
        // pivot, so their sum is the child's box in parent space. Rotation and scale of the child
        // are not taken into account.
        RectTransform* rt = RT(go);
        const engine::Rect r = rt->rect();
        return engine::Rect(rt->localPosition().x + r.x, rt->localPosition().y + r.y, r.width, r.height);
    }
    // Widths are the caller's choice, while the preferred height is fixed at 20, which the row and
    // list tests rely on.
    static GameObject* Element(const char* name, Transform* parent, float minW, float prefW, float flexW) {
        GameObject* go = MakeRect(name, parent);
        LayoutElement* e = go->AddComponent<LayoutElement>();
        e->SetMinWidth(minW);
        e->SetPreferredWidth(prefW);
        e->SetFlexibleWidth(flexW);
        e->SetPreferredHeight(20);
        return go;
    }
};

TEST_F(LayoutTest, HorizontalGroupSharesWidthByMinPreferredAndFlexible) {
    GameObject* row = MakeRect("Row", nullptr, Vector2::zero, Vector2(300, 50));
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->SetPadding(RectOffset(10, 10, 5, 5));
    group->SetSpacing(5);
    // Without forced expansion the spare width goes by flexible weight alone, so A with weight 0
    // stays at its preferred 50.
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    GameObject* a = Element("A", row->transform(), 20, 50, 0);
    GameObject* b = Element("B", row->transform(), 20, 50, 1);
    GameObject* c = Element("C", row->transform(), 20, 50, 3);

    struct Case {
        float width;
        float a, b, c;  // widths
    };
    // 300: preferred (150) + spacing (10) + padding (20) leave 120 for flexible 1 : 3.
    // 120: between min (60 + 30) and preferred: a third of the way from min to preferred.
    const Case cases[] = {{300, 50, 80, 140}, {180, 50, 50, 50}, {120, 30, 30, 30}, {60, 20, 20, 20}};
    // At 300, B gets 50 + 120 / 4 = 80 and C gets 50 + 3 * 120 / 4 = 140. At 180 the preferred
    // widths fit exactly. At 120 the fraction is (90 - 60) / (150 - 60) = 1/3, so each child gets
    // 20 + 30 / 3 = 30. A width of 60 is below the total minimum of 90, so the children keep 20
    // and run past the row.
    for (const Case& k : cases) {
        RT(row)->SetSizeDelta(Vector2(k.width, 50));
        LayoutRebuilder::ForceRebuildLayoutImmediate(RT(row));
        SCOPED_TRACE(k.width);
        EXPECT_NEAR(Placed(a).width, k.a, 1e-3f);
        EXPECT_NEAR(Placed(b).width, k.b, 1e-3f);
        EXPECT_NEAR(Placed(c).width, k.c, 1e-3f);
        EXPECT_NEAR(Placed(a).xMin(), -k.width / 2 + 10, 1e-3f);
        EXPECT_NEAR(Placed(b).xMin(), Placed(a).xMax() + 5, 1e-3f);
        // Across the row: preferred height 20, top-left aligned under the top padding.
        EXPECT_NEAR(Placed(c).yMax(), 25 - 5, 1e-3f);
        EXPECT_NEAR(Placed(c).height, 20, 1e-3f);
    }
    // The group reports its totals as a layout element.
    EXPECT_NEAR(LayoutUtility::GetMinWidth(*RT(row)), 20 + 60 + 10, 1e-3f);
    // The row is still 60 wide from the last case, so these totals must come from the children and
    // not from the current width.
    EXPECT_NEAR(LayoutUtility::GetPreferredWidth(*RT(row)), 20 + 150 + 10, 1e-3f);
}

TEST_F(LayoutTest, VerticalGroupAlignsUnsizedChildrenAndSkipsIgnoredOnes) {
    GameObject* column = MakeRect("Column", nullptr, Vector2::zero, Vector2(200, 400));
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandHeight(false);
    group->SetChildAlignment(TextAnchor::LowerCenter);
    group->SetSpacing(10);
    GameObject* a = MakeRect("A", column->transform(), Vector2::zero, Vector2(50, 30));
    // It stands between A and B in sibling order: if it were counted, its height of 10 and one
    // more spacing would lift A from -150 to -130.
    GameObject* ignored = MakeRect("Ignored", column->transform(), Vector2(7, 7), Vector2(10, 10));
    ignored->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    GameObject* b = MakeRect("B", column->transform(), Vector2::zero, Vector2(80, 40));
    LayoutRebuilder::ForceRebuildLayoutImmediate(RT(column));
    // 30 + 10 + 40 = 80 high, at the bottom; each child keeps its size, centred.
    EXPECT_NEAR(Placed(b).yMin(), -200, 1e-3f);
    EXPECT_NEAR(Placed(a).yMin(), -200 + 40 + 10, 1e-3f);
    EXPECT_NEAR(Placed(a).center().x, 0, 1e-3f);
    EXPECT_NEAR(Placed(b).width, 80, 1e-3f);
    EXPECT_NEAR(RT(ignored)->anchoredPosition().x, 7, 1e-3f);
}

TEST_F(LayoutTest, GridFillsCellsFromTheStartCorner) {
    GameObject* grid = MakeRect("Grid", nullptr, Vector2::zero, Vector2(200, 300));
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->SetCellSize(Vector2(50, 40));
    g->SetSpacing(Vector2(10, 5));
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("Cell" + std::to_string(i), grid->transform()));
    using C = GridLayoutGroup::Corner;
    using A = GridLayoutGroup::Axis;
    using K = GridLayoutGroup::Constraint;
    struct Case {
        C corner;
        A axis;
        K constraint;
        Vector2 second;  // top-left corner of cell 1 in the grid's space
        Vector2 fourth;  // of cell 3
    };
    // 200 wide: three columns of 50 + 10 fit.
    const Case cases[] = {
        {C::UpperLeft, A::Horizontal, K::Flexible, {-40, 150}, {-100, 105}},
        {C::UpperRight, A::Horizontal, K::Flexible, {-40, 150}, {20, 105}},
        {C::UpperLeft, A::Vertical, K::FixedRowCount, {-100, 105}, {-40, 105}},
        {C::LowerLeft, A::Horizontal, K::FixedColumnCount, {-40, 60}, {-40, 105}},
    };
    // Cells step 60 across and 45 down from the top left (-100, 150). UpperRight fills each row
    // from the right, so cell 3 opens the second row at -100 + 2 * 60 = 20. LowerLeft with two
    // columns makes three rows and starts in the lowest, whose top is 150 - 2 * 45 = 60.
    for (const Case& k : cases) {
        g->SetStartCorner(k.corner);
        g->SetStartAxis(k.axis);
        g->SetConstraint(k.constraint);
        // The count is set in the Flexible cases too and must have no effect there: their expected
        // positions need three columns.
        g->SetConstraintCount(2);
        LayoutRebuilder::ForceRebuildLayoutImmediate(RT(grid));
        SCOPED_TRACE(static_cast<int>(k.corner) * 10 + static_cast<int>(k.constraint));
        EXPECT_NEAR(Placed(cells[1]).xMin(), k.second.x, 1e-3f);
        EXPECT_NEAR(Placed(cells[1]).yMax(), k.second.y, 1e-3f);
        EXPECT_NEAR(Placed(cells[3]).xMin(), k.fourth.x, 1e-3f);
        EXPECT_NEAR(Placed(cells[3]).yMax(), k.fourth.y, 1e-3f);
        EXPECT_NEAR(Placed(cells[3]).width, 50, 1e-3f);
    }
}

TEST_F(LayoutTest, FitterAndGroupsRebuildInTheLayoutPhase) {
    Canvas* canvas = MakeCanvas();
    GameObject* list = MakeRect("List", canvas->transform(), Vector2::zero, Vector2(200, 10));
    list->AddComponent<VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
    auto* fitter = list->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Element("A", list->transform(), 0, 0, 0);
    // The list starts 10 high; the fitter has to take it to the group's preferred height, which is
    // A's 20.
    Frame();
    EXPECT_NEAR(RT(list)->rect().height, 20, 1e-3f);
    // Adding, activating and reordering children is noticed without being told.
    GameObject* b = Element("B", list->transform(), 0, 0, 0);
    Frame();
    EXPECT_NEAR(RT(list)->rect().height, 40, 1e-3f);
    b->SetActive(false);
    Frame();
    EXPECT_NEAR(RT(list)->rect().height, 20, 1e-3f);
    b->SetActive(true);
    b->transform()->SetAsFirstSibling();
    Frame();
    // As first sibling B touches the top of the list; left in second place it would be 20 lower.
    EXPECT_NEAR(Placed(b).yMax(), RT(list)->rect().yMax(), 1e-3f);
    // A changed layout element sets it dirty too.
    b->GetComponent<LayoutElement>()->SetPreferredHeight(50);
    Frame();
    // B's new 50 plus A's 20.
    EXPECT_NEAR(RT(list)->rect().height, 70, 1e-3f);
}

}  // namespace
}  // namespace engine
