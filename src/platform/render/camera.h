#pragma once

#include "platform/engine/component.h"
#include "platform/library/callback.h"
#include "platform/library/color.h"
#include "platform/library/geometry.h"

namespace varelon {

/// An upright, orthographic view of the world that fills the screen, centred on its node.
class Camera final : public Component {
public:
    /// The one that the frame is drawn through: of the running cameras, the last to be enabled.
    /// When none runs, a default one at the origin.
    static Camera& Main();

    /// Raised when a camera has been enabled, and so has become the main one.
    static Event<>& TookOver();

    explicit Camera(float halfHeight = 5) : halfHeight(halfHeight) {}

    /// The screen's width over its height.
    float Aspect() const;

    /// The part of the world that it shows.
    Rect View() const;

    /// Screen positions are pixels from the lower left corner.
    Vec2 ScreenToWorld(Vec2 screenPosition) const;
    Vec2 WorldToScreen(Vec2 worldPosition) const;

    /// World units from the middle of the screen to its top.
    float halfHeight;
    Color background = kBlack;

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace varelon
