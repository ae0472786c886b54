#include "ui/rewards/skip_panel.h"

#include "core/messages/message_center.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"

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
    StopAllSequences();
    StartSequence(ShowAnim());
}

Sequence SkipPanel::ShowAnim() {
    co_await Seconds(buttonDelay);
    ShowButton();
    if (!SkipButton) co_return;
    // The button bobs in from below, and settles.
    constexpr double kShowSeconds = 0.35;
    for (double elapsed = 0; elapsed < kShowSeconds;) {
        co_await NextFrame();
        elapsed += Clock::Delta();
        const auto t = static_cast<float>(std::min(1.0, elapsed / kShowSeconds));
        const float u = t - 1;
        if (SkipButton) SkipButton->SetScale(0.5f + 0.5f * (1 + 2.7f * u * u * u + 1.7f * u * u));
    }
    if (SkipButton) SkipButton->SetScale(1.0f);
}

void SkipPanel::ShowButton() {
    SetShown(SkipButton, true);
}

void SkipPanel::Skip() {
    if (!skipSound.empty()) MessageCenter::QueueMessage<MessageID::PlaySFX>(skipSound);
    MessageCenter::QueueMessage<MessageID::SkipAnimations>(true);
}

void SkipPanel::OnHideSkipPanel() {
    StopAllSequences();
    SetShown(SkipGameObject, false);
    SetShown(SkipButton, false);
}

} // namespace varelon
