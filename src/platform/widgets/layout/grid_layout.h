#pragma once

#include "platform/widgets/layout/layout_group.h"

namespace varelon {

/// Gives the children cells of one size, row after row from the top left. The grid is aligned as a block.
class GridLayout final : public LayoutGroup {
public:
    explicit GridLayout(Vec2 cellSize, Vec2 spacing = {}, int columns = 0)
        : cellSize(cellSize), spacing(spacing), columns(columns) {}

    LayoutRequest Measure(Axis axis) const override;
    void Arrange(Axis axis) override;

    Vec2 cellSize;
    Vec2 spacing;

    /// Zero for as many as fit.
    int columns;

private:
    int ColumnCount() const;
    int LinesAlong(Axis axis, int cells) const;
    float LengthOf(Axis axis, int lines) const;
};

} // namespace varelon
