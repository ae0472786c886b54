#include "platform/widgets/controls/toggle.h"

#include "platform/engine/node.h"

namespace varelon {

Toggle::Toggle(bool on, Handle<Node> mark) : on(on), mark(std::move(mark)) {
    if (this->mark) this->mark->SetActive(on);
}

void Toggle::SetOn(bool turnOn) {
    Switch(turnOn, true);
}

void Toggle::SetOnSilently(bool turnOn) {
    Switch(turnOn, false);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (group) std::erase(group->toggles, Handle(*this));
    group = newGroup;
    if (!group) return;

    std::erase(group->toggles, Handle<Toggle>());
    group->toggles.emplace_back(*this);
    if (on) SwitchOthersOff(true);
}

void Toggle::OnClick(const Pointer& /*pointer*/) {
    if (!IsInteractable()) return;

    if (on && group && !group->allowSwitchOff) {
        changed.Raise(true);
    } else {
        SetOn(!on);
    }
}

void Toggle::Switch(bool turnOn, bool announce) {
    if (std::exchange(on, turnOn) == turnOn) return;

    if (mark) mark->SetActive(turnOn);
    shown.Raise(turnOn);
    if (turnOn) SwitchOthersOff(announce);

    // A listener may have switched it back, and that has been announced already.
    if (announce && on == turnOn) changed.Raise(turnOn);
}

void Toggle::SwitchOthersOff(bool announce) {
    if (!group) return;
    for (const auto& other : std::vector(group->toggles)) {
        if (on && other && other.Get() != this) other->Switch(false, announce);
    }
}

Toggle* ToggleGroup::Chosen() const {
    for (const auto& toggle : toggles) {
        if (toggle && toggle->IsOn()) return toggle.Get();
    }
    return nullptr;
}

} // namespace varelon
