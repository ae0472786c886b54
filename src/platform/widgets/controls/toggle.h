#pragma once

#include "platform/widgets/controls/selectable.h"

#include <vector>

namespace varelon {

class ToggleGroup;

/// A control that a tap switches on and off.
class Toggle : public Selectable, public IClickHandler {
public:
    /// The mark, if there is one, is active exactly while the toggle is on.
    explicit Toggle(bool on = false, Handle<Node> mark = {});

    bool IsOn() const {
        return on;
    }

    /// Raises `changed` if that is a change, as a tap does.
    void SetOn(bool turnOn);
    void SetOnSilently(bool turnOn);

    /// Null leaves the group. Joining while on switches the others off.
    void SetGroup(ToggleGroup* newGroup);

    void OnClick(const Pointer& pointer) override;

    /// In a group, those that go off are heard before the one that goes on.
    Event<bool> changed;

    /// For its look: raised by every change, silent or not, ahead of `changed`.
    Event<bool> shown;

private:
    void Switch(bool turnOn, bool announce);
    void SwitchOthersOff(bool announce);

    bool on;
    Handle<Node> mark;
    Handle<ToggleGroup> group;
};

/// Keeps at most one of its toggles on.
class ToggleGroup final : public Component {
public:
    /// The one that is on, or null.
    Toggle* Chosen() const;

    /// Without this, a tap on the chosen toggle leaves it on and raises its `changed` again.
    /// Code can always switch it off.
    bool allowSwitchOff = false;

private:
    friend class Toggle;

    std::vector<Handle<Toggle>> toggles;
};

} // namespace varelon
