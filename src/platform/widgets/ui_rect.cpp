/*
 * Computes a rectangle's size and its node's anchor point from the parent's bounds, the two
 * anchors, the size delta and the pivot. The position itself lives on the node. Changes to the
 * other values end in FollowParent, which recomputes this rectangle, then the ones below it, and
 * raises sizeChanged last. Layout groups come in through TakeSlot, which remembers the last slot
 * position for each axis.
 */
#include "platform/widgets/ui_rect.h"

#include "platform/engine/node.h"

#include <fmt/format.h>

namespace varelon {

UiRect& UiRect::Of(Node& node) {
    return node.GetOrAdd<UiRect>();
}

void UiRect::OnAttach() {
    if (GetNode().Get<UiRect>() != this) {
        throw std::logic_error(fmt::format(
            "The node \"{}\" has a UiRect already: ask for it with UiRect::Of.", GetNode().Path()));
    }
    FollowParent(ParentBounds());
}

void UiRect::OnParentChanged() {
    // The remembered slot belonged to the old parent; without this, an equal slot in the new one
    // would not move the node.
    slotPosition = {};
    FollowParent(ParentBounds());
}

void UiRect::OnDisable() {
    slotPosition = {};
}

// ---- Placing

UiRect& UiRect::Stretch(const Insets& insets) {
    return Place(Align::kBottomLeft, Align::kTopRight, Align::kCenter, {insets.left, insets.bottom},
                 {-insets.right, -insets.top});
}

UiRect& UiRect::Stretch(float inset) {
    return Stretch({inset, inset, inset, inset});
}

UiRect& UiRect::Dock(Edge edge, float thickness, const Insets& insets) {
    const Axis across = edge == Edge::Left || edge == Edge::Right ? kHorizontal : kVertical;
    const bool atUpperEnd = edge == Edge::Right || edge == Edge::Top;

    Vec2 min = Align::kBottomLeft;
    Vec2 max = Align::kTopRight;
    Vec2 newPivot = Align::kCenter;
    // For the top edge this gives anchors (0, 1) and (1, 1) and pivot (0.5, 1). With a thickness
    // of 200 and no insets, the offsets run from -200 to 0 in y.
    min[across] = max[across] = newPivot[across] = atUpperEnd ? 1 : 0;

    Vec2 lower(insets.left, insets.bottom);
    Vec2 upper(-insets.right, -insets.top);
    if (atUpperEnd) {
        lower[across] = upper[across] - thickness;
    } else {
        upper[across] = lower[across] + thickness;
    }
    return Place(min, max, newPivot, lower, upper);
}

UiRect& UiRect::Pin(Vec2 point, Vec2 fixedSize, Vec2 offset) {
    // Pinning 120 by 120 to the top right at (-20, -20) gives offsets from (-140, -140) to (-20,
    // -20), so the pivot lands on the offset itself.
    return Place(point, point, point, offset - fixedSize * point, offset + fixedSize * (1.0f - point));
}

UiRect& UiRect::CenterOn(Vec2 point, Vec2 fixedSize, Vec2 offset) {
    return Place(point, point, Align::kCenter, offset - fixedSize * 0.5f, offset + fixedSize * 0.5f);
}

UiRect& UiRect::Center(Vec2 fixedSize, Vec2 offset) {
    return Pin(Align::kCenter, fixedSize, offset);
}

UiRect& UiRect::Place(Vec2 min, Vec2 max, Vec2 newPivot, Vec2 lowerOffset, Vec2 upperOffset) {
    anchorMin = min;
    anchorMax = max;
    pivot = newPivot;
    slotPosition = {};
    return SetOffsets(lowerOffset, upperOffset);
}

void UiRect::TakeSlot(Axis axis, float start, float length) {
    // Slots count down from the top while y grows upwards, hence the minus. With start 10, length
    // 40 and pivot 0.5, the position is -30.
    const float wanted = axis == kHorizontal ? start + length * pivot.x : -(start + length * (1 - pivot.y));
    // Compared with the last slot, not with the current position, which an animation may have
    // changed.
    if (std::exchange(slotPosition[axis], wanted) != wanted) {
        Vec2 position = AnchoredPosition();
        position[axis] = wanted;
        SetAnchoredPosition(position);
    }

    const float corner = Align::kTopLeft[axis];
    if (anchorMin[axis] == corner && anchorMax[axis] == corner && sizeDelta[axis] == length) return;

    anchorMin[axis] = anchorMax[axis] = corner;
    sizeDelta[axis] = length;
    FollowParent(ParentBounds());
}

// ---- Piece by piece

UiRect& UiRect::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
    FollowParent(ParentBounds());
    return *this;
}

UiRect& UiRect::SetPivot(Vec2 newPivot) {
    pivot = newPivot;
    FollowParent(ParentBounds());
    return *this;
}

Vec2 UiRect::AnchoredPosition() const {
    return GetNode().Position();
}

UiRect& UiRect::SetAnchoredPosition(Vec2 position) {
    // Size and anchor point do not depend on the position, so there is nothing to recompute.
    GetNode().SetPosition(position);
    return *this;
}

UiRect& UiRect::SetSizeDelta(Vec2 newSizeDelta) {
    sizeDelta = newSizeDelta;
    FollowParent(ParentBounds());
    return *this;
}

Vec2 UiRect::OffsetMin() const {
    return AnchoredPosition() - sizeDelta * pivot;
}

Vec2 UiRect::OffsetMax() const {
    return AnchoredPosition() + sizeDelta * (1.0f - pivot);
}

UiRect& UiRect::SetOffsetMin(Vec2 offset) {
    return SetOffsets(offset, OffsetMax());
}

UiRect& UiRect::SetOffsetMax(Vec2 offset) {
    return SetOffsets(OffsetMin(), offset);
}

UiRect& UiRect::SetOffsets(Vec2 lower, Vec2 upper) {
    // The pivot's place between the two corners: from 20 to 120 with pivot 0.5, the position is
    // 70.
    SetAnchoredPosition(lower + (upper - lower) * pivot);
    return SetSizeDelta(upper - lower);
}

UiRect& UiRect::SetSize(Vec2 newSize) {
    // Takes off what the anchors already span. In a parent 1000 wide with anchors at 0 and 1, a
    // width of 300 needs a size delta of -700.
    return SetSizeDelta(newSize - ParentBounds().Size() * (anchorMax - anchorMin));
}

UiRect& UiRect::SetSize(Axis axis, float length) {
    Vec2 newSizeDelta = sizeDelta;
    newSizeDelta[axis] = length - ParentBounds().Size()[axis] * (anchorMax - anchorMin)[axis];
    return SetSizeDelta(newSizeDelta);
}

// ---- Where it is

Rect UiRect::Bounds() const {
    return {-size * pivot, size * (1.0f - pivot)};
}

Rect UiRect::WorldBounds() const {
    return GetNode().ToWorld().MapBounds(Bounds());
}

bool UiRect::ContainsWorldPoint(Vec2 worldPoint) const {
    // The determinant is tested first because WorldToLocal needs an inverse, which a flattened
    // transform lacks.
    return GetNode().ToWorld().Determinant() != 0 && Bounds().Contains(WorldToLocal(worldPoint));
}

Vec2 UiRect::WorldToLocal(Vec2 worldPoint) const {
    return GetNode().ToWorld().Inverse().MapPoint(worldPoint);
}

Rect UiRect::ParentBounds() const {
    const Node* parent = GetNode().Parent();
    const UiRect* parentRect = parent ? parent->Get<UiRect>() : nullptr;
    return parentRect ? parentRect->Bounds() : Rect();
}

void UiRect::FollowParent(const Rect& parent) {
    Node& self = GetNode();
    const Vec2 span = anchorMax - anchorMin;
    // The anchor point divides the span between the anchors as the pivot divides the rectangle.
    self.SetAnchor(parent.min + parent.Size() * (anchorMin + span * pivot));
    const Vec2 oldSize = std::exchange(size, parent.Size() * span + sizeDelta);

    // Bounds depend on the pivot too, so moving it alone refits the children without raising
    // sizeChanged. The new bounds are stored before the loop, and each child is given the bounds
    // as they are at that moment, in case a listener has changed them.
    if (std::exchange(boundsOfChildren, Bounds()) != Bounds()) {
        // By index: whoever listens to a child's size may add children.
        for (std::size_t i = 0; i < self.Children().size(); ++i) {
            if (auto* child = self.Children()[i]->Get<UiRect>()) child->FollowParent(Bounds());
        }
    }
    if (size != oldSize) sizeChanged.Raise();
}

} // namespace varelon
