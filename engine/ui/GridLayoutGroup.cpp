/*
 * Lays children out in equal cells and reports the room the grid needs. The horizontal input pass
 * collects the children through the base class and derives column counts, and the vertical one
 * turns the width into a row count, so the width must be settled before it runs. SetCellsAlongAxis
 * then sizes the children on axis 0 and places them on axis 1. The passes share m_rectChildren,
 * which they index in order.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <climits>
#include <cmath>

#include "engine/assets/FieldVisitor.h"

namespace engine {

// The unnamed parameter only selects the overload. The table is static because the returned span
// points into it and must outlive the call.
std::span<const EnumName> EnumNames(GridLayoutGroup::Corner) {
    using C = GridLayoutGroup::Corner;
    static constexpr EnumName names[] = {{"UpperLeft", C::UpperLeft},
                                         {"UpperRight", C::UpperRight},
                                         {"LowerLeft", C::LowerLeft},
                                         {"LowerRight", C::LowerRight}};
    return names;
}
std::span<const EnumName> EnumNames(GridLayoutGroup::Axis) {
    using A = GridLayoutGroup::Axis;
    static constexpr EnumName names[] = {{"Horizontal", A::Horizontal}, {"Vertical", A::Vertical}};
    return names;
}
std::span<const EnumName> EnumNames(GridLayoutGroup::Constraint) {
    using C = GridLayoutGroup::Constraint;
    static constexpr EnumName names[] = {
        {"Flexible", C::Flexible}, {"FixedColumnCount", C::FixedColumnCount}, {"FixedRowCount", C::FixedRowCount}};
    return names;
}

namespace {
int CeilCount(float v) { return Mathf::CeilToInt(v); }
}  // namespace

// The base call must come first, since the count below is read from m_rectChildren.
void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(m_rectChildren.size());
    int minColumns = 0, preferredColumns = 0;
    if (m_Constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = m_ConstraintCount;
    } else if (m_Constraint == Constraint::FixedRowCount) {
        // Rounds up to whole columns: 7 children in 3 rows give 2.33, so 3 columns. Taking off
        // 0.001 keeps an exact division such as 6 / 3 from being rounded up to 3 by float error.
        minColumns = preferredColumns =
            CeilCount(static_cast<float>(count) / static_cast<float>(m_ConstraintCount) - 0.001f);
    } else {
        // A flexible grid can shrink to one column but prefers a roughly square shape: 10 children
        // have a root of 3.16, so 4 columns.
        minColumns = 1;
        preferredColumns = CeilCount(std::sqrt(static_cast<float>(count)));
    }
    const float pad = static_cast<float>(m_Padding.horizontal());
    // Each column counts one spacing and the last one is taken back: 3 columns of 100 with spacing
    // 10 need 3 * 110 - 10 = 320 plus padding. The -1 is the flexible size.
    SetLayoutInputForAxis(pad + (m_CellSize.x + m_Spacing.x) * static_cast<float>(minColumns) - m_Spacing.x,
                          pad + (m_CellSize.x + m_Spacing.x) * static_cast<float>(preferredColumns) - m_Spacing.x,
                          -1.0f, 0);
}

// Minimum and preferred height are the same here, because the row count is fixed by the constraint
// or by the current width.
void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(m_rectChildren.size());
    int minRows = 0;
    if (m_Constraint == Constraint::FixedColumnCount) {
        minRows = CeilCount(static_cast<float>(count) / static_cast<float>(m_ConstraintCount) - 0.001f);
    } else if (m_Constraint == Constraint::FixedRowCount) {
        minRows = m_ConstraintCount;
    } else {
        const float width = ownRect().rect().width;
        // One spacing is added to the width because n columns have only n - 1 gaps. With cells of
        // 100 and spacing 10, a width of 320 gives 330.001 / 110, so 3 columns; the 0.001 keeps
        // such an exact fit from dropping to 2. At least one column is kept even when the group is
        // narrower than a cell.
        const int cellCountX = Mathf::Max(
            1, Mathf::FloorToInt((width - static_cast<float>(m_Padding.horizontal()) + m_Spacing.x + 0.001f) /
                                 (m_CellSize.x + m_Spacing.x)));
        minRows = CeilCount(static_cast<float>(count) / static_cast<float>(cellCountX));
    }
    const float minSpace = static_cast<float>(m_Padding.vertical()) +
                           (m_CellSize.y + m_Spacing.y) * static_cast<float>(minRows) - m_Spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1.0f, 1);
}

// Axis 0 and axis 1 are not symmetric: the first call only sets anchors and sizes, the second sets
// both coordinates, because the grid's shape can depend on width and height together.
void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int count = static_cast<int>(m_rectChildren.size());
    if (axis == 0) {
        // Sizes only; the vertical pass places every cell.
        for (RectTransform* child : m_rectChildren) {
            // Both anchors sit on the same point, which makes sizeDelta the child's actual size.
            child->SetAnchors(Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f));
            child->SetSizeDelta(m_CellSize);
        }
        return;
    }
    const float width = ownRect().rect().width;
    const float height = ownRect().rect().height;
    int cellCountX = 1, cellCountY = 1;
    if (m_Constraint == Constraint::FixedColumnCount) {
        cellCountX = m_ConstraintCount;
        // Integer division rounded up: 7 children in 3 columns give 2 + 1 = 3 rows. With no more
        // children than columns the count stays 1.
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (m_Constraint == Constraint::FixedRowCount) {
        cellCountY = m_ConstraintCount;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // A step of zero or less would break the division, so the count becomes unlimited; the
        // clamps below bring it back to the number of children.
        if (m_CellSize.x + m_Spacing.x <= 0.0f)
            cellCountX = INT_MAX;
        else
            cellCountX = Mathf::Max(
                1, Mathf::FloorToInt((width - static_cast<float>(m_Padding.horizontal()) + m_Spacing.x + 0.001f) /
                                     (m_CellSize.x + m_Spacing.x)));
        if (m_CellSize.y + m_Spacing.y <= 0.0f)
            cellCountY = INT_MAX;
        else
            cellCountY = Mathf::Max(
                1, Mathf::FloorToInt((height - static_cast<float>(m_Padding.vertical()) + m_Spacing.y + 0.001f) /
                                     (m_CellSize.y + m_Spacing.y)));
    }
    // The corner's number holds two flags: the remainder is 1 for the right side, the quotient is
    // 1 for the lower side. LowerLeft is 2, giving 0 and 1.
    const int cornerX = static_cast<int>(m_StartCorner) % 2;
    const int cornerY = static_cast<int>(m_StartCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    // cellsPerMainAxis is where the filling wraps, while actualX and actualY are the block used
    // for alignment and mirroring. With room for 4 columns and 3 children, the wrap stays at 4 but
    // actualX is 3, so the block is aligned by its filled width.
    if (m_StartAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        actualX = Mathf::Clamp(cellCountX, 1, Mathf::Max(count, 1));
        actualY = Mathf::Clamp(
            cellCountY, 1, Mathf::Max(1, CeilCount(static_cast<float>(count) / static_cast<float>(cellsPerMainAxis))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = Mathf::Clamp(cellCountY, 1, Mathf::Max(count, 1));
        actualX = Mathf::Clamp(
            cellCountX, 1, Mathf::Max(1, CeilCount(static_cast<float>(count) / static_cast<float>(cellsPerMainAxis))));
    }
    // The size of the block without padding, with one gap fewer than cells on each axis.
    const Vector2 required(static_cast<float>(actualX) * m_CellSize.x + static_cast<float>(actualX - 1) * m_Spacing.x,
                           static_cast<float>(actualY) * m_CellSize.y + static_cast<float>(actualY - 1) * m_Spacing.y);
    const Vector2 startOffset(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int posX, posY;
        // With 3 cells per line, child 5 lands in column 2, row 1 when filling horizontally, and
        // in column 1, row 2 when filling vertically.
        if (m_StartAxis == Axis::Horizontal) {
            posX = i % cellsPerMainAxis;
            posY = i / cellsPerMainAxis;
        } else {
            posX = i / cellsPerMainAxis;
            posY = i % cellsPerMainAxis;
        }
        // Mirrors the index inside the used block: with 3 columns, column 0 becomes 2 when
        // starting from the right.
        if (cornerX == 1) posX = actualX - 1 - posX;
        if (cornerY == 1) posY = actualY - 1 - posY;
        RectTransform& child = *m_rectChildren[static_cast<std::size_t>(i)];
        SetChildAlongAxisWithSize(child, 0, startOffset.x + (m_CellSize.x + m_Spacing.x) * static_cast<float>(posX),
                                  m_CellSize.x);
        SetChildAlongAxisWithSize(child, 1, startOffset.y + (m_CellSize.y + m_Spacing.y) * static_cast<float>(posY),
                                  m_CellSize.y);
    }
}

// The base class's fields are visited before the grid's own. Members are passed directly, so
// SetProperty does not run here.
void GridLayoutGroup::VisitFields(FieldVisitor& v) {
    LayoutGroup::VisitFields(v);
    v("m_StartCorner", m_StartCorner);
    v("m_StartAxis", m_StartAxis);
    v("m_CellSize", m_CellSize);
    v("m_Spacing", m_Spacing);
    v("m_Constraint", m_Constraint);
    v("m_ConstraintCount", m_ConstraintCount);
}

}  // namespace engine
