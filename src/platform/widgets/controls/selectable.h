#pragma once

#include "platform/engine/component.h"
#include "platform/library/callback.h"
#include "platform/widgets/pointer/pointer_handlers.h"

namespace varelon {

enum class ControlState { Normal, Pressed, Disabled };

/// What all controls share. A control has no look of its own: it is hit through the graphics on and below its
/// node, and tells whoever dresses it how it should look.
class Selectable : public Component, public IPressHandler {
public:
    /// Its own switch, and those of the groups above it.
    bool IsInteractable() const;

    /// Its own switch alone.
    bool IsSelfInteractable() const {
        return interactable;
    }

    void SetInteractable(bool allow);

    ControlState State() const {
        return state;
    }

    /// For UiGroup.
    void RefreshState();

    void OnPointerDown(const Pointer& pointer) override;
    void OnPointerUp(const Pointer& pointer) override;

    /// Also raised on an inactive node.
    Event<ControlState> stateChanged;

protected:
    // An override must call these.
    void OnAttach() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnParentChanged() final;

    bool interactable = true;
    bool held = false;
    ControlState state = ControlState::Normal;
};

} // namespace varelon
