/*
 * Puts one target of a tween where its curve has it at a given time. Initialize looks up the
 * target's components and keeps handles to them; Apply turns the time into a factor through the
 * curve and writes what the property mask names. A target with a UiRect gets its position, size
 * and look from the two helpers, any other node moves in 3D, and both share the code for scale and
 * rotation. Results come from the start and end values, not from the last step, so times can be
 * applied in any order.
 */
#include "core/tween/lerp_tool_item.h"

#include "platform/engine/node.h"
#include "platform/widgets/graphics/graphic.h"
#include "platform/widgets/ui_group.h"

#include <glm/vec4.hpp>

#include <algorithm>

namespace varelon {
namespace {

using Property = LerpToolProperty;

/// Moves the components that the mask names. The flags of a vector's components are neighbouring bits.
template <class Vector>
Vector LerpMaskedVector(Property mask, Property firstFlag, Vector current, Vector start, Vector end,
                        float factor) {
    // Shifting the first flag by i gives the bit of component i: from PositionX = 1 come 1, 2 and
    // 4 for X, Y and Z. A Vec2 stops after Y, so PositionZ has no effect on it.
    for (int i = 0; i < Vector::length(); ++i) {
        const auto flag = static_cast<Property>(ToUnderlying(firstFlag) << i);
        if (HasAny(mask, flag)) current[i] = Lerp(start[i], end[i], factor);
    }
    return current;
}

glm::vec4 Channels(Color color) {
    return {color.r, color.g, color.b, color.a};
}

} // namespace

LerpToolItem::LerpToolItem(Node& target, LerpToolProperty property, Curve curve)
    : animGameObject(target), property(property), animCurve(std::move(curve)) {
    Initialize();
}

void LerpToolItem::Initialize() {
    if (animGameObject) animRectTransform = animGameObject->Get<UiRect>();
    // Without a UiRect the graphic and the group are not looked up, and Apply takes the 3D path.
    if (!animRectTransform) return;

    animGraphic = animRectTransform->GetNode().Get<Graphic>();
    animCanvasGroup = animRectTransform->GetNode().Get<UiGroup>();
    if (animRectTransform->AnchorMin() != animRectTransform->AnchorMax()) useRelativeSize = true;
}

// The target must exist, since it is dereferenced unchecked; LerpTool skips items that have none.
void LerpToolItem::Apply(float time) const {
    Node& node = *animGameObject;
    const float factor = animCurve.Evaluate(time);

    if (animRectTransform) {
        ApplyToRect(*animRectTransform, factor);
        ApplyToLook(factor);
    } else if (HasAny(property, Property::Position3D)) {
        node.SetPosition(LerpMaskedVector(property, Property::PositionX, node.Position(), animStartPosition,
                                          animEndPosition, factor));
    }

    if (HasAny(property, Property::Scale)) {
        node.SetScale(
            LerpMaskedVector(property, Property::ScaleX, node.Scale(), animStartScale, animEndScale, factor));
    }
    if (HasAny(property, Property::Rotation)) {
        // Degrees are mixed as plain numbers, not along the shorter arc: halfway from 350 to 10 is
        // 180.
        node.SetRotation(LerpMaskedVector(property, Property::RotationX, node.Rotation(),
                                          initialRotation + animStartRotation,
                                          initialRotation + animEndRotation, factor));
    }
}

void LerpToolItem::ApplyToRect(UiRect& rect, float factor) const {
    const Vec2 start(animStartPosition);
    const Vec2 end(animEndPosition);

    if (HasAny(property, Property::Position2D) && useRelativeSize) {
        // The factor enters once in the inner end and once in the mix. With start 0, end 100,
        // initialPosition 0 and an initial offset of 10, a factor of 0.5 gives a base of 10, an
        // inner end of 60 and a result of 35. Both corners shift equally, so the authored size is
        // kept.
        const auto moveCorner = [&](Vec2 current, Vec2 initialOffset) {
            const Vec2 base = start - Vec2(initialPosition) + initialOffset;
            return LerpMaskedVector(property, Property::PositionX, current, base,
                                    base + factor * (end - start), factor);
        };
        rect.SetOffsetMin(moveCorner(rect.OffsetMin(), initialOffsetMin));
        rect.SetOffsetMax(moveCorner(rect.OffsetMax(), initialOffsetMax));
    } else if (HasAny(property, Property::Position2D)) {
        rect.SetAnchoredPosition(
            LerpMaskedVector(property, Property::PositionX, rect.AnchoredPosition(), start, end, factor));
    }

    if (HasAny(property, Property::SizeDelta)) {
        rect.SetSizeDelta(LerpMaskedVector(property, Property::SizeDeltaX, rect.SizeDelta(),
                                           animStartSizeDelta, animEndSizeDelta, factor));
    }
}

void LerpToolItem::ApplyToLook(float factor) const {
    if (animCanvasGroup && HasAny(property, Property::CanvasGroupAlpha)) {
        // A curve such as OutBack overshoots 1, so the factor is clamped to keep the alpha between
        // its two ends.
        animCanvasGroup->alpha = Lerp(animStartAlpha, animEndAlpha, std::clamp(factor, 0.0f, 1.0f));
    }
    if (animGraphic && HasAny(property, Property::Color)) {
        // Unnamed channels keep the graphic's present value, so a fade of Alpha alone leaves a
        // tint set elsewhere.
        const glm::vec4 mixed = LerpMaskedVector(property, Property::ColorRed, Channels(animGraphic->color),
                                                 Channels(animStartColor), Channels(animEndColor), factor);
        animGraphic->color = {mixed.r, mixed.g, mixed.b, mixed.a};
    }
}

} // namespace varelon
