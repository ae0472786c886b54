#include "platform/widgets/layout/grid_layout.h"

#include <algorithm>

namespace varelon {
namespace {

/// So that a grid that was sized for just so many columns keeps them all.
constexpr float kRoundingSlack = 0.01f;

} // namespace

LayoutRequest GridLayout::Measure(Axis axis) const {
    const int cells = static_cast<int>(Members().size());
    if (axis == kHorizontal && columns <= 0) {
        return {LengthOf(axis, std::min(cells, 1)) + PaddingAlong(axis),
                LengthOf(axis, cells) + PaddingAlong(axis)};
    }

    const float length = LengthOf(axis, LinesAlong(axis, cells)) + PaddingAlong(axis);
    return {length, length};
}

void GridLayout::Arrange(Axis axis) {
    const auto children = Members();
    const int cells = static_cast<int>(children.size());
    const int perRow = ColumnCount();
    const float start = AlignedStart(axis, LengthOf(axis, LinesAlong(axis, cells)));

    for (int cell = 0; cell < cells; ++cell) {
        const int line = axis == kHorizontal ? cell % perRow : cell / perRow;
        children[cell]->TakeSlot(axis, start + static_cast<float>(line) * (cellSize + spacing)[axis],
                                 cellSize[axis]);
    }
}

int GridLayout::ColumnCount() const {
    if (columns > 0) return columns;

    const float room = GetRect().Size().x - PaddingAlong(kHorizontal) + spacing.x + kRoundingSlack;
    return std::max(1, static_cast<int>(room / std::max(cellSize.x + spacing.x, 1.0f)));
}

int GridLayout::LinesAlong(Axis axis, int cells) const {
    const int perRow = ColumnCount();
    return axis == kHorizontal ? std::min(cells, perRow) : (cells + perRow - 1) / perRow;
}

float GridLayout::LengthOf(Axis axis, int lines) const {
    return lines > 0 ? static_cast<float>(lines) * (cellSize + spacing)[axis] - spacing[axis] : 0;
}

} // namespace varelon
