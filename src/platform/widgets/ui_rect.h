#pragma once

#include "platform/engine/component.h"
#include "platform/library/callback.h"
#include "platform/library/geometry.h"

#include <array>
#include <optional>

namespace varelon {

/// Indexes a Vec2.
enum Axis { kHorizontal, kVertical };

constexpr std::array kBothAxes{kHorizontal, kVertical};

enum class Edge { Left, Top, Right, Bottom };

/// Points of a rectangle as fractions of its size, for anchors, pivots and alignment.
namespace Align {
constexpr Vec2 kTopLeft{0, 1};
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kTopRight{1, 1};
constexpr Vec2 kLeft{0, 0.5f};
constexpr Vec2 kCenter{0.5f, 0.5f};
constexpr Vec2 kRight{1, 0.5f};
constexpr Vec2 kBottomLeft{0, 0};
constexpr Vec2 kBottom{0.5f, 0};
constexpr Vec2 kBottomRight{1, 0};
} // namespace Align

/// The rectangle of a UI node, tied to its parent's by two anchors. It starts as 100 by 100, centred.
///
/// The node's origin is the pivot, and the node's Position is the anchored position, so whatever moves a node
/// moves its rectangle. Sizes and anchors are always up to date, on inactive nodes too; only layout groups
/// and fitters wait for the end of the frame (see LayOutNow). A parent with no rectangle counts as a point.
///
///     UiRect::Of(close).Pin(Align::kTopRight, {120, 120}, {-20, -20});
///     UiRect::Of(header).Dock(Edge::Top, 200);
class UiRect final : public Component {
public:
    /// The node's rectangle, added if it has none. Widgets add their own, and a node may have only one.
    static UiRect& Of(Node& node);

    // ---- Placing. Each of these sets anchors, pivot, size and position.

    /// Fills the parent, less the insets.
    UiRect& Stretch(const Insets& insets = {});
    UiRect& Stretch(float inset);

    /// Lies along one edge of the parent, inside the insets, with its pivot on that edge.
    UiRect& Dock(Edge edge, float thickness, const Insets& insets = {});

    /// Puts one of its points, such as `Align::kTopLeft`, at an offset from the same point of the parent.
    UiRect& Pin(Vec2 point, Vec2 fixedSize, Vec2 offset = {});

    /// Puts its middle at an offset from a point of the parent: for what turns or swells about its middle.
    UiRect& CenterOn(Vec2 point, Vec2 fixedSize, Vec2 offset = {});
    UiRect& Center(Vec2 fixedSize, Vec2 offset = {});

    // ---- Piece by piece

    /// Fractions of the parent's rectangle, from (0, 0) at its lower left.
    Vec2 AnchorMin() const {
        return anchorMin;
    }

    Vec2 AnchorMax() const {
        return anchorMax;
    }

    UiRect& SetAnchors(Vec2 min, Vec2 max);

    Vec2 Pivot() const {
        return pivot;
    }

    /// Keeps the anchored position, so the rectangle shifts.
    UiRect& SetPivot(Vec2 newPivot);

    /// The node's Position without its z.
    Vec2 AnchoredPosition() const;
    UiRect& SetAnchoredPosition(Vec2 position);

    /// How much larger it is than the space between its anchors.
    Vec2 SizeDelta() const {
        return sizeDelta;
    }

    UiRect& SetSizeDelta(Vec2 newSizeDelta);

    /// From the lower left anchor to the lower left corner, and likewise for the upper right.
    /// Setting one corner leaves the other where it is.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    UiRect& SetOffsetMin(Vec2 offset);
    UiRect& SetOffsetMax(Vec2 offset);

    Vec2 Size() const {
        return size;
    }

    /// Whatever the anchors are; the pivot stays in place.
    UiRect& SetSize(Vec2 newSize);
    UiRect& SetSize(Axis axis, float length);

    // ---- Where it is

    /// In the node's own units.
    Rect Bounds() const;

    /// The upright rectangle around it.
    Rect WorldBounds() const;

    /// Follows turning and scaling; what is scaled to nothing contains nothing.
    bool ContainsWorldPoint(Vec2 worldPoint) const;

    Vec2 WorldToLocal(Vec2 worldPoint) const;

    /// For layout groups: takes this length, starting so far from the parent's left or top edge.
    /// It only moves when that slot changes, which leaves an animation free to move it in between.
    void TakeSlot(Axis axis, float start, float length);

    /// Raised once the rectangles below it have followed.
    Event<> sizeChanged;

private:
    void OnAttach() override;
    void OnParentChanged() override;
    void OnDisable() override;

    UiRect& Place(Vec2 min, Vec2 max, Vec2 newPivot, Vec2 lowerOffset, Vec2 upperOffset);
    UiRect& SetOffsets(Vec2 lower, Vec2 upper);
    Rect ParentBounds() const;
    void FollowParent(const Rect& parent);

    Vec2 anchorMin = Align::kCenter;
    Vec2 anchorMax = Align::kCenter;
    Vec2 pivot = Align::kCenter;
    Vec2 sizeDelta{100, 100};
    Vec2 size{};
    /// The bounds that the children were last fitted to.
    Rect boundsOfChildren;
    std::array<std::optional<float>, 2> slotPosition;
};

} // namespace varelon
