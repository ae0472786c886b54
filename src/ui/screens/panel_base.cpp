/*
 * Opens and closes panels by the node's active flag or by Animator triggers, then queues the
 * report, so the state has been changed by the time a listener hears of it.
 */
#include "ui/screens/panel_base.h"

#include "core/messages/message_center.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/node.h"

namespace varelon {

void PanelBase::Present() {
    GetNode().SetActive(true);
    ReportPresented();
}

void PanelBase::Dismiss() {
    GetNode().SetActive(false);
    ReportDismissed();
}

void PanelBase::ReportPresented() const {
    MessageCenter::QueueMessage<MessageID::ScreenPresented>(PanelType());
}

void PanelBase::ReportDismissed() const {
    MessageCenter::QueueMessage<MessageID::ScreenDismissed>(PanelType());
}

void AnimatedPanel::Present() {
    TriggerPresent();
    ReportPresented();
}

void AnimatedPanel::Dismiss() {
    TriggerDismiss();
    ReportDismissed();
}

void AnimatedPanel::TriggerPresent() {
    if (auto* animator = GetNode().Get<Animator>()) {
        // Takes back a close that was asked for but not yet acted on, so that both triggers are
        // not left set together.
        animator->ResetTrigger("Dismiss");
        animator->SetTrigger("Present");
    }
}

void AnimatedPanel::TriggerDismiss() {
    if (auto* animator = GetNode().Get<Animator>()) {
        animator->ResetTrigger("Present");
        animator->SetTrigger("Dismiss");
    }
}

} // namespace varelon
