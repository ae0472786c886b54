/*
 * Multiplies its alpha into the draw state and refreshes the controls below when its hold on them
 * changes.
 */
#include "platform/widgets/ui_group.h"

#include "platform/engine/node.h"
#include "platform/widgets/controls/selectable.h"

#include <algorithm>

namespace varelon {

void UiGroup::SetInteractable(bool allow) {
    // The new value is stored even when the group is not running; OnEnable then does the refresh.
    if (std::exchange(interactable, allow) != allow && IsRunning()) RefreshControls();
}

void UiGroup::Modify(DrawState& state) const {
    state.alpha *= std::clamp(alpha, 0.0f, 1.0f);
}

void UiGroup::OnEnable() {
    if (!interactable) RefreshControls();
}

void UiGroup::OnDisable() {
    if (!interactable) RefreshControls();
}

void UiGroup::RefreshControls() const {
    for (Selectable* control : GetNode().GetAllInChildren<Selectable>()) {
        control->RefreshState();
    }
}

} // namespace varelon
