/*
 * Derives one ControlState from the control's own switch, the groups above it and whether it is
 * held, and raises `stateChanged` just when the result differs. The hooks for pointer, parent and
 * enabling feed into RefreshState().
 */
#include "platform/widgets/controls/selectable.h"

#include "platform/engine/node.h"
#include "platform/widgets/ui_group.h"
#include "platform/widgets/ui_rect.h"

namespace varelon {

bool Selectable::IsInteractable() const {
    // The walk starts at the control's own node, so a group there counts too.
    for (const Node* level = &GetNode(); level; level = level->Parent()) {
        const auto* group = level->Get<UiGroup>();
        if (group && group->IsEnabled() && !group->IsInteractable()) return false;
    }
    return interactable;
}

void Selectable::SetInteractable(bool allow) {
    interactable = allow;
    RefreshState();
}

void Selectable::RefreshState() {
    ControlState newState = held ? ControlState::Pressed : ControlState::Normal;
    if (!IsInteractable()) newState = ControlState::Disabled;
    // The state is stored before the event is raised, so a listener already reads the new one.
    if (std::exchange(state, newState) != newState) stateChanged.Raise(newState);
}

void Selectable::OnPointerDown(const Pointer& /*pointer*/) {
    held = IsRunning();
    RefreshState();
}

void Selectable::OnPointerUp(const Pointer& /*pointer*/) {
    held = false;
    RefreshState();
}

void Selectable::OnAttach() {
    UiRect::Of(GetNode());
}

void Selectable::OnParentChanged() {
    RefreshState();
}

void Selectable::OnEnable() {
    RefreshState();
}

void Selectable::OnDisable() {
    if (std::exchange(held, false)) RefreshState();
}

} // namespace varelon
