#pragma once

#include "platform/engine/animation/curve.h"
#include "platform/library/callback.h"
#include "platform/library/color.h"
#include "platform/library/flags.h"
#include "platform/library/geometry.h"

#include <cstdint>

namespace varelon {

class Graphic;
class Node;
class UiGroup;
class UiRect;

/// What an item of a LerpTool animates.
enum class LerpToolProperty : std::int32_t {
    None = 0,
    PositionX = 1,
    PositionY = 2,
    Position2D = 3,
    /// Not for a UI rectangle.
    PositionZ = 4,
    Position3D = 7,
    Trigger = 8,
    SizeDeltaX = 16,
    SizeDeltaY = 32,
    SizeDelta = 48,
    RotationX = 64,
    RotationY = 128,
    RotationZ = 256,
    Rotation = 448,
    ScaleX = 512,
    ScaleY = 1024,
    ScaleZ = 2048,
    Scale = 3584,
    ColorRed = 4096,
    ColorGreen = 8192,
    ColorBlue = 16384,
    /// Of the graphic's colour.
    Alpha = 32768,
    Color = 61440,
    /// Of the UiGroup.
    CanvasGroupAlpha = 65536,
    TransformProperties = 4095,
    GraphicProperties = 126976,
};

template <>
inline constexpr bool kIsFlags<LerpToolProperty> = true;

/// One target of a LerpTool. Only the ranges that `property` names are used; all else is left as it is.
/// Size, colour and group alpha need a UiRect on the target.
struct LerpToolItem {
    LerpToolItem() = default;
    explicit LerpToolItem(Node& target, LerpToolProperty property = LerpToolProperty::None, Curve curve = {});

    /// Finds the target's components. Call it again after giving the item another target.
    void Initialize();

    /// Puts the target where the curve has it at that time, from 0 to 1.
    void Apply(float time) const;

    /// An item without a target is skipped, trigger and all.
    Handle<Node> animGameObject;
    LerpToolProperty property = LerpToolProperty::None;
    /// From the time to the share of the way. An empty curve stays at the start.
    Curve animCurve;

    Vec3 animStartPosition{};
    Vec3 animEndPosition{};
    /// Degrees, added to `initialRotation`.
    Vec3 animStartRotation{};
    Vec3 animEndRotation{};
    Vec3 initialRotation{};
    Vec3 animStartScale{1};
    Vec3 animEndScale{1};
    Vec2 animStartSizeDelta{};
    Vec2 animEndSizeDelta{};
    Color animStartColor;
    Color animEndColor;
    /// For CanvasGroupAlpha.
    float animStartAlpha = 0;
    float animEndAlpha = 1;

    /// Raised when the tool passes `triggerTime`, from 0 to 1.
    Event<> triggerAction;
    float triggerTime = 0;

    /// Set by Initialize for a rectangle that stretches with its parent. Its corners are then moved from the
    /// authored values below, and the curve counts twice.
    bool useRelativeSize = false;
    Vec3 initialPosition{};
    Vec2 initialOffsetMin{};
    Vec2 initialOffsetMax{};

private:
    void ApplyToRect(UiRect& rect, float factor) const;
    void ApplyToLook(float factor) const;

    Handle<UiRect> animRectTransform;
    Handle<Graphic> animGraphic;
    Handle<UiGroup> animCanvasGroup;
};

} // namespace varelon
