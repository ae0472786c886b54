#pragma once

#include "platform/engine/component.h"
#include "platform/library/geometry.h"

#include <optional>

namespace varelon {

/// From back to front.
enum class SortingLayer { Background, Default, Effects, UI };

/// What is drawn over what: by layer, then by order, then by world z (the greater is further away), and last
/// by the order of the tree, in which a child is over its parent and over its earlier siblings.
struct Sorting {
    SortingLayer layer = SortingLayer::Default;
    int order = 0;

    friend auto operator<=>(const Sorting&, const Sorting&) = default;
};

/// What a node inherits from the DrawModifiers on itself and on its ancestors.
struct DrawState {
    /// Multiplies the opacity of whatever is drawn.
    float alpha = 1;

    /// Nothing is drawn outside this part of the world.
    std::optional<Rect> clip;

    /// Once set, the subtree is drawn as one unit at this place, in tree order: the sorting and the z of its
    /// drawables no longer count. Setting it again further down lifts that part out of the unit.
    std::optional<Sorting> unit;

    void ClipTo(const Rect& worldRect) {
        clip = clip ? clip->Intersection(worldRect) : worldRect;
    }
};

/// While it runs, has a say in how its node and everything below it is drawn.
class DrawModifier : public Component {
public:
    virtual void Modify(DrawState& state) const = 0;
};

DrawState DrawStateOf(const Node& node);

/// Whether what `back` draws lies under what `front` draws; for finding what a pointer hits.
/// Outside a unit, a node is sorted as its first Drawable is.
bool DrawsBefore(const Node& back, const Node& front);

} // namespace varelon
