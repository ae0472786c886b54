#include "ui/rewards/rewards_panel.h"

#include "backend/caches/record_handlers.h"
#include "content/items/macaron_data.h"
#include "content/localization/components/localized_string.h"
#include "core/messages/message_center.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/library/color.h"
#include "platform/library/log.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "ui/rewards/reward_spotlight.h"

#include <algorithm>

namespace varelon {
namespace {

constexpr double kFillDelay = 0.3;
constexpr double kSecondsPerMacaron = 0.1;
constexpr double kSequenceDelay = 0.5;

const Color kContinueColor{97.0f / 255, 5.0f / 6, 223.0f / 255, 1};
const Color kNextColor{97.0f / 255, 223.0f / 255, 130.0f / 255, 1};

void SetShown(const Handle<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

} // namespace

// ---- A flying macaron

void MacaronBullet::Fire(MacaronBulletMessage message) {
    StopAllSequences();
    StartSequence(Flight(std::move(message)));
}

Sequence MacaronBullet::Flight(MacaronBulletMessage message) {
    Node& node = GetNode();
    node.SetPosition(message.startPos);
    for (double elapsed = 0; elapsed < flightSeconds;) {
        co_await NextFrame();
        elapsed += Clock::Delta();
        const auto t = static_cast<float>(std::min(1.0, elapsed / flightSeconds));
        // Up and over, as if tossed out of the box.
        const Vec3 arc{0, 120 * 4 * t * (1 - t), 0};
        node.SetPosition(message.startPos + (message.endPos - message.startPos) * t + arc);
    }
    if (message.OnHitEvent) message.OnHitEvent();
}

// ---- An entry

void VictoryPanelRewardListEntry::SetEntryData(const RewardListEntryData& data) {
    showSequence.Stop();
    StopAllSequences();
    const ItemData* named = data.Type == RewardType::MacaronData && data.MacaronData
                                ? static_cast<const ItemData*>(data.MacaronData.get())
                                : data.CraftData.get();
    switch (data.Type) {
    case RewardType::CurrencyData:
    case RewardType::BonusItem:
        progress.SetUpBase(data.ModValue);
        SetShown(fillPanel, data.Type == RewardType::CurrencyData);
        break;
    case RewardType::CharmItem:
        progress.SetUpBase(0);
        SetShown(fillPanel, false);
        break;
    case RewardType::MacaronData:
        if (data.MacaronData) {
            progress.SetUpMacaron(*data.MacaronData, data.StartValue, data.ModValue);
        } else {
            progress.SetUpBase(data.ModValue);
        }
        SetShown(fillPanel, true);
        break;
    default:
        Log::Error("SetEntryData: Unknown RewardType in RewardListEntryData");
        return;
    }
    if (named && nameText) {
        nameText->SetLocKey(named->Object().locNameKey);
        nameText->UpdateString();
    }
    UpdateQuantityText();
}

void VictoryPanelRewardListEntry::Hide() {
    progress.SetPlaying(false);
    showSequence.Stop();
    StopAllSequences();
    ListViewEntryOf<RewardListEntryData>::Hide();
}

void VictoryPanelRewardListEntry::SetPositions(Vec3 start, Vec3 end, float finalScale) {
    endPosition = end;
    endScale = finalScale;
    GetNode().SetPosition(start);
    GetNode().SetScale(0.1f);
    message.startPos = start;
    message.endPos = end;
}

void VictoryPanelRewardListEntry::PlayShowAnim() {
    Show();
    showSequence = StartSequence(ShowAnim());
}

Sequence VictoryPanelRewardListEntry::ShowAnim() {
    const Vec3 start = GetNode().Position();
    for (double elapsed = 0; elapsed < showSeconds;) {
        co_await NextFrame();
        elapsed += Clock::Delta();
        const auto t = static_cast<float>(std::min(1.0, elapsed / showSeconds));
        // Eases out with a small overshoot, as things settle in this game.
        const float eased = 1 + 2.2f * std::pow(t - 1, 3.0f) + 1.2f * std::pow(t - 1, 2.0f);
        GetNode().SetPosition(start + (endPosition - start) * eased);
        GetNode().SetScale(0.1f + (endScale - 0.1f) * eased);
    }
    GetNode().SetPosition(endPosition);
    GetNode().SetScale(endScale);
}

void VictoryPanelRewardListEntry::SkipFillAnim() {
    if (showSequence.IsRunning()) {
        showSequence.Stop();
        GetNode().SetPosition(endPosition);
        GetNode().SetScale(endScale);
    }
    progress.Skip();
}

void VictoryPanelRewardListEntry::PlayFillAnim(RewardsDisplay& display) {
    if (progress.NeedsFill()) {
        progress.SetPlaying(true);
        StartSequence(FillSequence(display));
    } else {
        Land(progress.Finish());
    }
}

Sequence VictoryPanelRewardListEntry::FillSequence(RewardsDisplay& display) {
    co_await Seconds(kFillDelay);
    double pending = 0;
    for (std::uint64_t n = progress.StartQuantity(); n < progress.TargetQuantity();) {
        if (progress.IsSkipped()) break;
        co_await NextFrame();
        pending += Clock::Delta();
        if (pending < kSecondsPerMacaron) continue;
        pending -= kSecondsPerMacaron;
        ++n;
        message.OnHitEvent = Callback<>(*this, [this, n] { OnMacaronBulletHit(n); });
        display.FireMacaron(message);
    }
    co_await Until(
        [this] { return progress.IsSkipped() || progress.CurrentQuantity() >= progress.TargetQuantity(); });
    co_await Seconds(kFillDelay);
    // A skip may have sent the last macaron back to the pool before it landed.
    Land(progress.Finish());
}

void VictoryPanelRewardListEntry::OnMacaronBulletHit(std::uint64_t count) {
    Land(progress.OnMacaronBulletHit(count));
}

void VictoryPanelRewardListEntry::Land(const RewardEntryProgress::Landing& landing) {
    if (landing.tallySound && !itemTally.empty()) MessageCenter::QueueMessage<MessageID::PlaySFX>(itemTally);
    UpdateQuantityText();
}

void VictoryPanelRewardListEntry::UpdateQuantityText() {
    if (fillImage) fillImage->fillAmount = progress.FillAmount();
    if (quantityText) {
        quantityText->SetText(progress.QuantityText());
        quantityText->GetNode().SetActive(progress.ShowsQuantity());
    }
}

// ---- The display

RewardsDisplay::RewardsDisplay(ITutorialDataHandler* tutorialHandler, const IRewardItems& items)
    : tutorialHandler(tutorialHandler), items(items) {}

void RewardsDisplay::Initialize(RewardsPanel& panel, bool skipAll) {
    rewardsPanel = &panel;
    ResetDisplay();
    rewardBoxes.clear();
    rewardBoxIndex = 0;
    rewardsDisplayData.reset();
    allowSkipAll = skipAll;
}

void RewardsDisplay::QueueRewardBox(std::optional<RewardsDisplayData> box) {
    if (!box) {
        Log::Error("QueueRewardBox was passed a null rewardBox");
        return;
    }
    if (!rewardsDisplayData) Setup(*box);
    rewardBoxes.push_back(std::move(*box));
}

void RewardsDisplay::Setup(const RewardsDisplayData& box) {
    rewardsDisplayData = box;
    RewardBoxEntries built = BuildBoxEntries(box, items);
    rewardsToSpotlight = std::move(built.spotlights);
    rewardAnchor.SetUpList(built.entries);

    const auto& entries = rewardAnchor.Entries();
    if (built.entries.empty() || rewardStyles.empty()) return;
    const RewardsLayout& layout = rewardStyles[LayoutIndexFor(rewardsCount(), rewardStyles.size())];
    for (std::size_t i = 0; i < built.entries.size() && i < layout.ItemPositions.size(); ++i) {
        if (entries[i]) entries[i]->SetPositions(rewardStartPos, layout.ItemPositions[i], kRewardScale);
    }
}

void RewardsDisplay::ResetDisplay() {
    for (const auto& entry : rewardAnchor.Entries()) {
        if (entry) entry->Hide();
    }
    for (const Handle<Node>* hidden : {&buttonRow, &collectButton, &skipAllButton})
        SetShown(*hidden, false);
}

void RewardsDisplay::EndRewardSequence() {
    if (rewardBoxIndex + 1 >= rewardBoxes.size()) {
        rewardsDisplayData.reset();
        allowBonusMacaron = false;
        if (rewardsPanel) rewardsPanel->OnRewardSequenceEnded(true);
        return;
    }
    ResetDisplay();
    ++rewardBoxIndex;
    Setup(rewardBoxes[rewardBoxIndex]);
    if (rewardsPanel) rewardsPanel->OnRewardSequenceEnded(false);
}

void RewardsDisplay::PlayRewardSequence() {
    Log::Info("Displaying Rewards");
    tappedToSkip = false;
    StopAllSequences();
    rewardSequence = StartSequence(RewardSequence());
}

Sequence RewardsDisplay::RewardSequence() {
    co_await Seconds(kSequenceDelay);
    for (const auto& entry : std::vector(rewardAnchor.Entries())) {
        if (entry && entry->GetNode().IsActive()) co_await PlayRewardAnimation(*entry);
    }
    Log::Info("End of reward sequence. Tutorial: {}", macaronTutorialDialog);

    if (!macaronTutorialDialog.empty() && tutorialHandler &&
        !tutorialHandler->GetTutorialSeen(macaronTutorialDialog)) {
        dialogCompleted = false;
        MessageCenter::AddListener<MessageID::DialogComplete>(*this, [this] { dialogCompleted = true; });
        MessageCenter::QueueMessage<MessageID::ShowDialog>(macaronTutorialDialog);
        co_await Until([this] { return dialogCompleted; });
        MessageCenter::RemoveListener<MessageID::DialogComplete>(*this);
        tutorialHandler->SetTutorialSeen(macaronTutorialDialog);
    }
    SetShown(skipAllButton, false);
    UpdateNextButtonColor();
    SetShown(buttonRow, true);
}

Sequence RewardsDisplay::PlayRewardAnimation(VictoryPanelRewardListEntry& entry) {
    const Handle<VictoryPanelRewardListEntry> held(entry);
    entry.PlayShowAnim();
    if (tappedToSkip) {
        entry.SkipFillAnim();
    } else {
        co_await Until([held] { return !held || !held->IsShowing(); });
    }
    if (!held) co_return;
    held->PlayFillAnim(*this);
    co_await Until([held] { return !held || !held->IsPlayingFillAnimation(); });
}

void RewardsDisplay::UpdateNextButtonColor() {
    const bool more = rewardBoxIndex + 1 < rewardBoxes.size();
    if (nextButtonImage) nextButtonImage->color = more ? kContinueColor : kNextColor;
    if (nextButtonText) nextButtonText->SetText(more ? "$Generic_Label_Continue" : "$Generic_Label_Next");
}

void RewardsDisplay::OnNextClicked() {
    if (rewardsToSpotlight.empty() || !spotlightPanel) {
        EndRewardSequence();
        return;
    }
    StopAllSequences();
    StartSequence(StartSpotlightSequence());
}

Sequence RewardsDisplay::StartSpotlightSequence() {
    for (const auto& entry : rewardAnchor.Entries()) {
        if (entry) entry->Hide();
    }
    SetShown(buttonRow, false);
    if (rewardsPanel) rewardsPanel->Spotlight();
    co_await Seconds(kSequenceDelay);

    if (!spotlightPanel) co_return EndRewardSequence();
    spotlightPanel->GetNode().SetActive(true);
    spotlightPanel->Setup(rewardsToSpotlight, {*this, &RewardsDisplay::EndRewardSequence});
    spotlightPanel->AdvanceQueue();
}

void RewardsDisplay::OnCollectClicked() {
    if (!rewardsDisplayData) return;
    if (rewardsPanel) rewardsPanel->Collect();
    SetShown(collectButton, false);
    SetShown(skipAllButton, allowSkipAll);
}

void RewardsDisplay::OnSkipClicked() {
    if (!rewardSequence.IsRunning() || tappedToSkip) return;
    for (const auto& entry : rewardAnchor.Entries()) {
        if (entry) entry->SkipFillAnim();
    }
    for (const auto& bullet : std::vector(visibleBullets)) {
        if (bullet) PoolMacaron(*bullet);
    }
    tappedToSkip = true;
}

void RewardsDisplay::ShowCollectButton() {
    SetShown(collectButton, true);
}

void RewardsDisplay::PlayBoxLandSound() {
    if (!boxLandSound.empty()) MessageCenter::QueueMessage<MessageID::PlaySFX>(boxLandSound);
}

void RewardsDisplay::PlayBoxShakeSound() {
    if (!boxShakeSound.empty()) MessageCenter::QueueMessage<MessageID::PlaySFX>(boxShakeSound);
}

void RewardsDisplay::PlayBoxOpenSound() {
    if (!boxOpenSound.empty()) MessageCenter::QueueMessage<MessageID::PlaySFX>(boxOpenSound);
}

void RewardsDisplay::FireMacaron(MacaronBulletMessage message) {
    Handle<MacaronBullet> bullet;
    while (!bullet && !bulletPool.empty()) {
        bullet = bulletPool.front();
        bulletPool.pop_front();
    }
    Node* anchor = bulletAnchor ? bulletAnchor.Get() : &GetNode();
    if (!bullet) {
        if (!bulletPrefab) {
            // Nothing to fly: the macaron lands at once.
            if (message.OnHitEvent) message.OnHitEvent();
            return;
        }
        bullet = bulletPrefab.Instantiate(*anchor).Require<MacaronBullet>();
    }
    bullet->GetNode().SetParent(*anchor);
    bullet->GetNode().SetActive(true);

    auto land = std::move(message.OnHitEvent);
    message.OnHitEvent = Callback<>(*this, [this, bullet, land] {
        if (bullet) PoolMacaron(*bullet);
        if (land) land();
    });
    bullet->Fire(std::move(message));
    visibleBullets.push_back(bullet);
}

void RewardsDisplay::PoolMacaron(MacaronBullet& bullet) {
    bullet.StopAllSequences();
    bullet.GetNode().SetActive(false);
    std::erase_if(visibleBullets,
                  [&bullet](const Handle<MacaronBullet>& held) { return held.Get() == &bullet; });
    const bool pooled = std::ranges::any_of(
        bulletPool, [&bullet](const Handle<MacaronBullet>& held) { return held.Get() == &bullet; });
    if (!pooled) bulletPool.emplace_back(bullet);
}

std::size_t RewardsDisplay::VisibleMacarons() const {
    return static_cast<std::size_t>(
        std::ranges::count_if(visibleBullets, [](const Handle<MacaronBullet>& bullet) {
            return bullet && bullet->GetNode().IsActive();
        }));
}

// ---- The panel

RewardsPanel::RewardsPanel(const IRewardItems& items) : items(items) {}

void RewardsPanel::Initialize(std::string titleBannerLocKey, std::optional<Backpack> inventory,
                              bool allowSkipAll) {
    if (rewardDisplay) rewardDisplay->Initialize(*this, allowSkipAll);
    SetShown(titleBanner, !titleBannerLocKey.empty());
    if (titleBannerText && !titleBannerLocKey.empty()) titleBannerText->SetText(std::move(titleBannerLocKey));
    if (!inventory && currentBackpack) inventory = currentBackpack();
    invSnapshot = SnapshotOf(inventory);
}

void RewardsPanel::SetRewards(const std::vector<std::vector<RewardData>>& rewardBoxes,
                              bool allowBonusMacaron) {
    if (!rewardDisplay) return;
    if (allowBonusMacaron) rewardDisplay->AllowBonusMacaron();
    InventorySnapshot running = invSnapshot;
    for (const auto& rewards : rewardBoxes) {
        RewardsDisplayData box(rewards, running);
        running = box.GetEndingInventorySnapshot(items);
        rewardDisplay->QueueRewardBox(std::move(box));
    }
}

void RewardsPanel::SetTrigger(std::string_view trigger, std::string_view reset) {
    if (auto* animator = GetNode().Get<Animator>()) {
        if (!reset.empty()) animator->ResetTrigger(reset);
        animator->SetTrigger(trigger);
    }
}

void RewardsPanel::Present() {
    GetNode().SetActive(true);
    SetTrigger("Present", "Dismiss");
    ReportPresented();
}

void RewardsPanel::Dismiss() {
    SetTrigger("Dismiss", "Present");
    if (rewardDisplay) rewardDisplay->ResetDisplay();
    GetNode().SetActive(false);
    ReportDismissed();
}

void RewardsPanel::OnOpenReady() {
    if (rewardDisplay) rewardDisplay->PlayRewardSequence();
}

void RewardsPanel::Collect() {
    SetTrigger("Collect");
}

void RewardsPanel::Spotlight() {
    SetTrigger("Spotlight");
}

void RewardsPanel::OnRewardSequenceEnded(bool isCompleted) {
    if (!isCompleted) {
        Present();
        return;
    }
    MessageCenter::QueueMessage<MessageID::DismissScreen>(PanelType());
    MessageCenter::QueueMessage<MessageID::FadeUI>(false);
}

} // namespace varelon
