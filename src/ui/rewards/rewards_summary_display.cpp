#include "ui/rewards/rewards_summary_display.h"

#include "core/messages/message_center.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"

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
        pending -= kSecondsPerFlyout;
        RewardListEntryData next = std::move(flyoutsRewardsToShow.front());
        flyoutsRewardsToShow.pop_front();
        FireMacaron(next);
    }
    co_await Until([this] { return VisibleMacarons() == 0; });

    if (SummaryPanel) SummaryPanel->SetActive(true);
    if (!summarySound.empty()) MessageCenter::QueueMessage<MessageID::PlaySFX>(summarySound);
    showSummaryAnim = StartSequence(ShowSummaryAnim());
    co_await Until([this] { return !showSummaryAnim.IsRunning(); });

    for (const auto& entry : allRewardsAnchor.Entries()) {
        if (entry) entry->PlaySkipAllFill();
    }
}

Sequence RewardsSummaryDisplay::ShowSummaryAnim() {
    constexpr double kShowSeconds = 0.4;
    for (double elapsed = 0; elapsed < kShowSeconds && SummaryPanel;) {
        co_await NextFrame();
        elapsed += Clock::Delta();
        const auto t = static_cast<float>(std::min(1.0, elapsed / kShowSeconds));
        const float u = t - 1;
        SummaryPanel->SetScale(0.5f + 0.5f * (1 + 2.7f * u * u * u + 1.7f * u * u));
    }
    if (SummaryPanel) SummaryPanel->SetScale(1.0f);
}

void RewardsSummaryDisplay::FireMacaron(const RewardListEntryData& record) {
    Handle<MacaronBullet> bullet;
    while (!bullet && !bulletPool.empty()) {
        bullet = bulletPool.front();
        bulletPool.pop_front();
    }
    Node* anchor = flyoutRewardsAnchor ? flyoutRewardsAnchor.Get() : &GetNode();
    if (!bullet) {
        if (!bulletPrefab) return;
        bullet = bulletPrefab.Instantiate(*anchor).Require<MacaronBullet>();
    }
    bullet->GetNode().SetParent(*anchor);
    bullet->GetNode().SetActive(true);

    MacaronBulletMessage message{.startPos = kFlyoutStart, .endPos = kFlyoutEnd};
    message.SetImage(record);
    message.OnHitEvent = Callback<>(*this, [this, bullet] {
        if (bullet) PoolMacaron(*bullet);
    });
    bullet->Fire(std::move(message));
    visibleBullets.push_back(bullet);
}

void RewardsSummaryDisplay::PoolMacaron(MacaronBullet& bullet) {
    bullet.StopAllSequences();
    bullet.GetNode().SetActive(false);
    std::erase_if(visibleBullets,
                  [&bullet](const Handle<MacaronBullet>& held) { return held.Get() == &bullet; });
    const bool pooled = std::ranges::any_of(
        bulletPool, [&bullet](const Handle<MacaronBullet>& held) { return held.Get() == &bullet; });
    if (!pooled) bulletPool.emplace_back(bullet);
}

std::size_t RewardsSummaryDisplay::VisibleMacarons() const {
    return static_cast<std::size_t>(
        std::ranges::count_if(visibleBullets, [](const Handle<MacaronBullet>& bullet) {
            return bullet && bullet->GetNode().IsActive();
        }));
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
    for (const auto& bullet : std::vector(visibleBullets)) {
        if (bullet) PoolMacaron(*bullet);
    }
    if (SummaryPanel) {
        SummaryPanel->SetActive(false);
        SummaryPanel->SetScale(0.5f);
    }
    if (scrollContent) scrollContent->SetPosition(Vec3(scrollContent->Position().x, 0, 0));
}

} // namespace varelon
