#pragma once

#include "platform/widgets/layout/layout_controller.h"
#include "platform/widgets/layout/layout_element.h"

#include <span>
#include <vector>

namespace varelon {

/// Places the children of its node, anchoring them to its top left corner. Their scale is of no account.
class LayoutGroup : public LayoutController {
public:
    /// What the children and the padding need together.
    virtual LayoutRequest Measure(Axis axis) const = 0;

    Insets padding;

    /// Where the children gather when there is room to spare.
    Vec2 alignment = Align::kCenter;

protected:
    /// The active children that have a rectangle and are not ignored. Good until the next call.
    std::span<UiRect* const> Members() const;

    float PaddingAlong(Axis axis) const;

    /// How far from the left or top edge something so long starts, by padding and alignment.
    float AlignedStart(Axis axis, float length) const;

private:
    mutable std::vector<UiRect*> members;
};

} // namespace varelon
