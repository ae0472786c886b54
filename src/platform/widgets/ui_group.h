#pragma once

#include "platform/render/drawing/draw_state.h"

namespace varelon {

/// Fades, disables or unblocks its node and everything below it together. Nested groups multiply.
class UiGroup final : public DrawModifier {
public:
    explicit UiGroup(float alpha = 1) : alpha(alpha) {}

    /// While it is not, the controls below it are disabled. They still stop the pointer.
    bool IsInteractable() const {
        return interactable;
    }

    void SetInteractable(bool allow);

    void Modify(DrawState& state) const override;

    /// From 0 to 1. What has faded out takes no input.
    float alpha;

    /// While this is off, the pointer passes through to what lies behind.
    bool blocksInput = true;

private:
    void OnEnable() override;
    void OnDisable() override;

    void RefreshControls() const;

    bool interactable = true;
};

} // namespace varelon
