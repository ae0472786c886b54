#pragma once

#include "core/notifications/notification_contents.h"
#include "platform/engine/component.h"
#include "platform/widgets/pointer/pointer_handlers.h"

namespace varelon {

class Label;
class Selectable;

/// One option of a dialog. It goes on the node of a control, and closes the dialog when it is used.
class NotificationButton final : public Component, public IClickHandler {
public:
    /// An option with a condition asks it again on every HalfTick.
    void Initialize(ButtonConfig option);

    void OnClick(const Pointer& pointer) override;

    /// Runs the option if its condition allows, and dismisses the notification panel either way.
    void Action();

    /// Unless it is set, the first label on or below the node.
    Handle<Label> label;

private:
    void OnDisable() override;

    Selectable& Control() const;
    void FollowCondition();

    ButtonConfig buttonConfig;
};

} // namespace varelon
