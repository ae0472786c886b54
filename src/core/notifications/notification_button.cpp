/*
 * Ties a dialog's button to its ButtonConfig: Initialize stores the option, shows its label and
 * sets whether the control reacts, and a click runs the option and queues DismissScreen for the
 * notification panel.
 */
#include "core/notifications/notification_button.h"

#include "core/messages/message_center.h"
#include "core/messages/panel_type.h"
#include "platform/engine/node.h"
#include "platform/widgets/controls/selectable.h"
#include "platform/widgets/graphics/label.h"

namespace varelon {

void NotificationButton::Initialize(ButtonConfig option) {
    buttonConfig = std::move(option);

    if (!label) label = GetNode().GetInChildren<Label>(Search::IncludeInactive);
    label->SetText(buttonConfig.label);

    // Asked at once, so that the control does not keep a stale state until the first HalfTick.
    FollowCondition();
    if (buttonConfig.condition) {
        MessageCenter::AddListener<MessageID::HalfTick>(*this, &NotificationButton::FollowCondition);
    }
}

void NotificationButton::OnClick(const Pointer& /*pointer*/) {
    if (Control().IsInteractable()) Action();
}

void NotificationButton::Action() {
    // Invoke asks the condition again, since it may have changed after the last HalfTick.
    buttonConfig.Invoke();
    MessageCenter::QueueMessage<MessageID::DismissScreen>(PanelType::Notification);
}

void NotificationButton::OnDisable() {
    MessageCenter::RemoveListener<MessageID::HalfTick>(*this);
}

Selectable& NotificationButton::Control() const {
    return GetNode().Require<Selectable>();
}

void NotificationButton::FollowCondition() {
    Control().SetInteractable(buttonConfig.ConditionValid());
}

} // namespace varelon
