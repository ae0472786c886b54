/*
 * Shows a skip button some time after the skip panel is asked for, and turns a press into a
 * `SkipAnimations` message. Show and hide both arrive as messages, from `Start` until `OnDestroy`.
 */
#include "ui/rewards/skip_panel.h"

#include "core/messages/message_center.h"
#include "platform/engine/node.h"
#include "ui/rewards/panel_burst.h"

#include <algorithm>

namespace varelon {
namespace {

void SetShown(const Handle<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

} // namespace

void SkipPanel::Start() {
    MessageCenter::AddListener<MessageID::ShowSkipPanel>(*this, [this] { OnShowSkipPanel(); });
    MessageCenter::AddListener<MessageID::HideSkipPanel>(*this, [this] { OnHideSkipPanel(); });
    SetShown(SkipGameObject, false);
    SetShown(SkipButton, false);
}

void SkipPanel::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::ShowSkipPanel>(*this);
    MessageCenter::RemoveListener<MessageID::HideSkipPanel>(*this);
}

void SkipPanel::OnShowSkipPanel() {
    SetShown(SkipGameObject, true);
    SetShown(SkipButton, false);
    // A repeated show restarts the wait, so an earlier countdown can't bring the button in early.
    StopAllSequences();
    StartSequence(ShowAnim());
}

Sequence SkipPanel::ShowAnim() {
    co_await Seconds(buttonDelay);
    ShowButton();
    if (SkipButton) co_await PopIn(*SkipButton, 0.5f, 0.35f);
}

void SkipPanel::ShowButton() {
    SetShown(SkipButton, true);
}

// Hides nothing itself: the panel stays up until `HideSkipPanel` arrives.
void SkipPanel::Skip() {
    if (!skipSound.empty()) MessageCenter::QueueMessage<MessageID::PlaySFX>(skipSound);
    MessageCenter::QueueMessage<MessageID::SkipAnimations>(true);
}

void SkipPanel::OnHideSkipPanel() {
    // Without this, a `ShowAnim` still waiting out its delay would activate the button after the
    // hide.
    StopAllSequences();
    SetShown(SkipGameObject, false);
    SetShown(SkipButton, false);
}

} // namespace varelon
