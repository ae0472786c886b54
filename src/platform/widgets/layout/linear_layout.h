#pragma once

#include "platform/widgets/layout/layout_group.h"

namespace varelon {

/// How a row or a column treats the width, or the height, of its children.
enum class ChildSize {
    /// They keep their own.
    Keep,
    /// They get what they ask for (see RequestOf), and shrink towards their minimum when room is short.
    Preferred,
    /// As Preferred, and all of them grow to use up the room.
    Expand,
};

/// Puts the children one after another.
class LinearLayout : public LayoutGroup {
public:
    LayoutRequest Measure(Axis axis) const override;
    void Arrange(Axis axis) override;

    float spacing;
    ChildSize childWidth = ChildSize::Keep;
    ChildSize childHeight = ChildSize::Keep;

protected:
    LinearLayout(Axis direction, float spacing) : spacing(spacing), direction(direction) {}

private:
    LayoutRequest RequestOfChild(const UiRect& child, Axis axis) const;
    void ArrangeAlong();
    void ArrangeAcross(Axis axis);

    Axis direction;
};

/// From left to right.
class HorizontalLayout final : public LinearLayout {
public:
    explicit HorizontalLayout(float spacing = 0) : LinearLayout(kHorizontal, spacing) {}
};

/// From top to bottom.
class VerticalLayout final : public LinearLayout {
public:
    explicit VerticalLayout(float spacing = 0) : LinearLayout(kVertical, spacing) {}
};

} // namespace varelon
