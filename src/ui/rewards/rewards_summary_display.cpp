/*
 * Plays the skip-all summary in two stages: the queued rewards fly out one after another, then the
 * panel pops in with the grouped lines and its entries fill. `SetRewards` has to come before
 * `PlaySkipAllSequence`, because the sequence drains the queue that it sets. `Dismiss` stops
 * whatever runs and puts the display back for the next use.
 */
#include "ui/rewards/rewards_summary_display.h"

#include "core/messages/message_center.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "ui/rewards/panel_burst.h"

#include <algorithm>

namespace varelon {
namespace {

constexpr double kSecondsPerFlyout = 0.15;
const Vec3 kFlyoutStart{0, -386, 0};
const Vec3 kFlyoutEnd{0, 366, 0};

} // namespace

RewardsSummaryDisplay::RewardsSummaryDisplay(const IRewardItems& items) : items(items) {}

void RewardsSummaryDisplay::SetRewards(std::span<const RewardListEntryData> rewards,
                                       std::deque<RewardListEntryData> flyouts) {
    const std::vector<RewardListEntryData> lines = GroupSummary(rewards, items);
    allRewardsAnchor.SetUpList(lines);
    flyoutsRewardsToShow = std::move(flyouts);
}

void RewardsSummaryDisplay::PlaySkipAllSequence() {
    IsShown = true;
    // An earlier run has to end first, or two runs would take fly-outs from the same queue.
    StopAllSequences();
    StartSequence(SkipAllSequence());
}

Sequence RewardsSummaryDisplay::SkipAllSequence() {
    if (SummaryPanel) SummaryPanel->SetActive(false);
    double pending = 0;
    while (!flyoutsRewardsToShow.empty()) {
        co_await NextFrame();
        pending += Clock::Delta();
        if (pending < kSecondsPerFlyout) continue;
        // The remainder carries over to keep the average pace: a frame of 0.2 s fires one macaron
        // and leaves 0.05. Each pass waits for a frame first, so a long frame still fires only
        // one.
        pending -= kSecondsPerFlyout;
        RewardListEntryData next = std::move(flyoutsRewardsToShow.front());
        flyoutsRewardsToShow.pop_front();
        FireMacaron(next);
    }
    // An empty queue means only that the last macaron was fired; the panel stays hidden until none
    // is visible.
    co_await Until([this] { return VisibleMacarons() == 0; });

    if (SummaryPanel) SummaryPanel->SetActive(true);
    if (!summarySound.empty()) MessageCenter::QueueMessage<MessageID::PlaySFX>(summarySound);
    // The handle is kept because `Dismiss` checks it to refuse a close during the pop-in.
    showSummaryAnim = StartSequence(ShowSummaryAnim());
    co_await Until([this] { return !showSummaryAnim.IsRunning(); });

    for (const auto& entry : allRewardsAnchor.Entries()) {
        if (entry) entry->PlaySkipAllFill();
    }
}

Sequence RewardsSummaryDisplay::ShowSummaryAnim() {
    if (SummaryPanel) co_await PopIn(*SummaryPanel, 0.5f, 0.4f);
}

void RewardsSummaryDisplay::FireMacaron(const RewardListEntryData& record) {
    MacaronBulletMessage message{.startPos = kFlyoutStart, .endPos = kFlyoutEnd};
    message.SetImage(record);
    macarons.Fire(bulletPrefab, flyoutRewardsAnchor ? *flyoutRewardsAnchor : GetNode(), std::move(message));
}

std::size_t RewardsSummaryDisplay::VisibleMacarons() const {
    return macarons.Visible();
}

void RewardsSummaryDisplay::Dismiss() {
    if (showSummaryAnim.IsRunning()) return;
    StopAllSequences();
    ResetSummary();
    IsShown = false;
}

void RewardsSummaryDisplay::ResetSummary() {
    for (const auto& entry : allRewardsAnchor.Entries()) {
        if (entry) entry->Hide();
    }
    macarons.ReturnAll();
    if (SummaryPanel) {
        SummaryPanel->SetActive(false);
        SummaryPanel->SetScale(0.5f);
    }
    if (scrollContent) scrollContent->SetPosition(Vec3(scrollContent->Position().x, 0, 0));
}

} // namespace varelon
