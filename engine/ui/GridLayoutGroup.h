#pragma once
// Children in a grid of equal cells (cellSize, spacing), filled from startCorner along
// startAxis. The number of columns (or rows) follows the group's width (height) unless fixed by
// constraint / constraintCount. Children are sized to the cell and anchored at the top left.
#include <span>

#include "engine/assets/EnumNames.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner startCorner() const { return m_StartCorner; }
    void SetStartCorner(Corner v) { SetProperty(m_StartCorner, v); }
    Axis startAxis() const { return m_StartAxis; }
    void SetStartAxis(Axis v) { SetProperty(m_StartAxis, v); }
    Vector2 cellSize() const { return m_CellSize; }
    void SetCellSize(Vector2 v) { SetProperty(m_CellSize, v); }
    Vector2 spacing() const { return m_Spacing; }
    void SetSpacing(Vector2 v) { SetProperty(m_Spacing, v); }
    Constraint constraint() const { return m_Constraint; }
    void SetConstraint(Constraint v) { SetProperty(m_Constraint, v); }
    int constraintCount() const { return m_ConstraintCount; }
    void SetConstraintCount(int v) { SetProperty(m_ConstraintCount, v < 1 ? 1 : v); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }
    void VisitFields(FieldVisitor& v);

    Corner m_StartCorner = Corner::UpperLeft;
    Axis m_StartAxis = Axis::Horizontal;
    Vector2 m_CellSize{100.0f, 100.0f};
    Vector2 m_Spacing;
    Constraint m_Constraint = Constraint::Flexible;
    int m_ConstraintCount = 2;

private:
    void SetCellsAlongAxis(int axis);
};

std::span<const EnumName> EnumNames(GridLayoutGroup::Corner);
std::span<const EnumName> EnumNames(GridLayoutGroup::Axis);
std::span<const EnumName> EnumNames(GridLayoutGroup::Constraint);

}  // namespace engine
