/*
 * Runs the reward screen: a panel that shows, opens and dismisses itself, and a display that plays
 * the queued boxes one after another. The panel's Initialize must come before SetRewards, because
 * it clears the old boxes and takes the inventory snapshot that the new ones count from.
 * OnOpenReady then starts the display's sequence, which fills the entries in turn, may offer a
 * bonus for a video and ends by showing the button row. Next leads through the spotlights, if
 * there are some, to EndRewardSequence, which sets up the following box or tells the panel that
 * all is done. The waits in these sequences poll flags that button and message handlers change.
 */
#include "ui/rewards/rewards_panel.h"

#include "ads/ad_handler.h"
#include "backend/api/api_handlers.h"
#include "backend/caches/record_handlers.h"
#include "backend/records/client_records.h"
#include "backend/results/result.h"
#include "content/items/macaron_data.h"
#include "content/localization/components/localized_string.h"
#include "content/localization/localizer.h"
#include "core/messages/message_center.h"
#include "core/notifications/notification_builder.h"
#include "core/time/timer.h"
#include "core/time/wait_for_task.h"
#include "core/tween/lerp_tool.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/curve.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/library/color.h"
#include "platform/library/log.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "ui/rewards/login_streak_display.h"
#include "ui/rewards/reward_spotlight.h"
#include "ui/rewards/rewards_summary_display.h"

#include <algorithm>

namespace varelon {
namespace {

// Seconds to wait before the first entry flies in, and again before the spotlight panel opens.
constexpr double kSequenceDelay = 0.5;
// The animator state that SkipAllSequence jumps to the end of, so the box stands open without
// playing its opening.
constexpr std::string_view kOpenState = "Gift_Panel_Open";

const Color kContinueColor{97.0f / 255, 5.0f / 6, 223.0f / 255, 1};
const Color kNextColor{97.0f / 255, 223.0f / 255, 130.0f / 255, 1};

void SetShown(const Handle<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

} // namespace

// ---- The display

RewardsDisplay::RewardsDisplay(IAdHandler* adHandler, IAdAPIHandler* adRewardHandler,
                               const Localizer* localizer, ITutorialDataHandler* tutorialHandler,
                               const IRewardItems& items)
    : tutorialHandler(tutorialHandler),
      items(items),
      adHandler(adHandler),
      adRewardHandler(adRewardHandler),
      localizer(localizer) {}

// The panel pointer is kept because the display reports back through it. Clearing
// rewardsDisplayData matters as much as clearing the boxes: QueueRewardBox sets up a box only
// while it is empty.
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
    // Only the first box is set up here; the later ones wait for EndRewardSequence. Setup has to
    // run before the box is moved into the list.
    if (!rewardsDisplayData) Setup(*box);
    rewardBoxes.push_back(std::move(*box));
}

void RewardsDisplay::Setup(const RewardsDisplayData& box) {
    // A bonus belongs to the sequence that offered it; the next caller of this panel starts without it.
    bonusReward.Quantity = 0;
    HideBonus();
    StopListeningForAd();
    rewardsDisplayData = box;
    RewardBoxEntries built = BuildBoxEntries(box, items);
    // This replaces the spotlights of the box before, so a bonus must add its own after this
    // point.
    rewardsToSpotlight = std::move(built.spotlights);
    rewardAnchor.SetUpList(built.entries);

    const auto& entries = rewardAnchor.Entries();
    if (built.entries.empty() || rewardStyles.empty()) return;
    const RewardsLayout& layout = rewardStyles[LayoutIndexFor(rewardsCount(), rewardStyles.size())];
    // Stops at the shorter of the two lists. With 6 entries and a layout of 5 places, the sixth
    // keeps the positions it had.
    for (std::size_t i = 0; i < built.entries.size() && i < layout.ItemPositions.size(); ++i) {
        if (entries[i]) entries[i]->SetPositions(rewardStartPos, layout.ItemPositions[i], kRewardScale);
    }
}

RewardsDisplay::~RewardsDisplay() = default;

// Clears the screen but keeps the queue, the index and the box data, so it can also run between
// boxes.
void RewardsDisplay::ResetDisplay() {
    for (const auto& entry : rewardAnchor.Entries()) {
        if (entry) entry->Hide();
    }
    HideBonus();
    for (const Handle<Node>* hidden : {&buttonRow, &collectButton, &skipAllButton})
        SetShown(*hidden, false);
    if (spotlightPanel) spotlightPanel->GetNode().SetActive(false);
}

void RewardsDisplay::HideBonus() {
    if (bonusEntry) bonusEntry->Hide();
    SetShown(bonusVFX, false);
    SetShown(bonusChoicePanel, false);
}

// With 3 boxes and index 0, 1 is below 3, so box 1 is set up. At index 2 the sequence is over. An
// empty list also counts as over, since 1 is not below 0.
void RewardsDisplay::EndRewardSequence() {
    if (rewardBoxIndex + 1 >= rewardBoxes.size()) {
        rewardsDisplayData.reset();
        allowBonusMacaron = false;
        if (rewardsPanel) rewardsPanel->OnRewardSequenceEnded(true);
        return;
    }
    // The old entries are hidden before Setup fills the list again, and the panel is told last,
    // when the new box is ready to be presented.
    ResetDisplay();
    ++rewardBoxIndex;
    Setup(rewardBoxes[rewardBoxIndex]);
    if (rewardsPanel) rewardsPanel->OnRewardSequenceEnded(false);
}

// Each box starts with the skip flag cleared, so a skip on one box does not carry over to the
// next. Older sequences are stopped first, or two of them would drive the same entries.
void RewardsDisplay::PlayRewardSequence() {
    Log::Info("Displaying Rewards");
    tappedToSkip = false;
    StopAllSequences();
    rewardSequence = StartSequence(RewardSequence());
}

Sequence RewardsDisplay::RewardSequence() {
    co_await Seconds(kSequenceDelay);
    // Walks a copy of the list, because the loop waits between entries and the list could be set
    // up anew in the meantime. Entries that are not active are passed over.
    for (const auto& entry : std::vector(rewardAnchor.Entries())) {
        if (entry && entry->GetNode().IsActive()) co_await PlayRewardAnimation(*entry);
    }
    Log::Info("End of reward sequence. Tutorial: {}", macaronTutorialDialog);

    if (!macaronTutorialDialog.empty() && tutorialHandler &&
        !tutorialHandler->GetTutorialSeen(macaronTutorialDialog)) {
        // The flag is cleared and the listener added before the dialog is asked for, so its
        // completion cannot be missed. The tutorial is marked as seen only after that, so a dialog
        // cut short does not count.
        dialogCompleted = false;
        MessageCenter::AddListener<MessageID::DialogComplete>(*this, [this] { dialogCompleted = true; });
        MessageCenter::QueueMessage<MessageID::ShowDialog>(macaronTutorialDialog);
        co_await Until([this] { return dialogCompleted; });
        MessageCenter::RemoveListener<MessageID::DialogComplete>(*this);
        tutorialHandler->SetTutorialSeen(macaronTutorialDialog);
    }
    // After the last box, a video may bring one more reward.
    if (allowBonusMacaron && rewardBoxIndex + 1 >= rewardBoxes.size() && adHandler && adHandler->AdReady() &&
        bonusChoicePanel) {
        co_await WaitForBonusChoice();
    }
    SetShown(skipAllButton, false);
    UpdateNextButtonColor();
    SetShown(buttonRow, true);
}

// Holds up the reward sequence until the player has chosen, and after that until the video has had
// its outcome. OnSkipBonus and WatchAdForMacaron both clear waitingForAdChoice; waitingForAd tells
// the two apart.
Sequence RewardsDisplay::WaitForBonusChoice() {
    bonusReward = {};
    SetShown(bonusVFX, true);
    SetShown(bonusChoicePanel, true);
    if (showBonusChoiceAnim) showBonusChoiceAnim->Begin();
    waitingForAdChoice = true;
    co_await Until([this] { return !waitingForAdChoice; });

    SetShown(bonusVFX, false);
    if (showBonusChoiceAnim) showBonusChoiceAnim->End(true);
    if (hideBonusChoiceAnim) {
        // The panel must stay active while its closing animation plays, so it is hidden from the
        // callback. Without an animation it is hidden directly.
        hideBonusChoiceAnim->Begin({*this, [this] { SetShown(bonusChoicePanel, false); }});
    } else {
        SetShown(bonusChoicePanel, false);
    }
    // A skipped offer has waitingForAd false and passes over this block. Otherwise the wait lasts
    // 30 seconds at the longest, and the timer is destroyed if the outcome came sooner.
    if (waitingForAd) {
        // An outcome that never comes is taken as a finished video.
        Handle<Timer> timeout = Timer::CreateTimer(30, {*this, [this] { OnAdComplete(true); }});
        co_await Until([this] { return !waitingForAd; });
        if (timeout) timeout->Destroy();
        co_await Seconds(1);
    }
    if (bonusReward.Quantity != 0 && bonusEntry) {
        co_await PlayRewardAnimation(*bonusEntry);
    } else if (bonusEntry) {
        bonusEntry->Hide();
    }
    // The button row appears after this sequence, so the closing animation is given time to finish
    // first.
    co_await Until([this] { return !hideBonusChoiceAnim || !hideBonusChoiceAnim->isPlaying; });
}

void RewardsDisplay::OnSkipBonus() {
    waitingForAdChoice = false;
}

void RewardsDisplay::WatchAdForMacaron() {
    // Ignores a tap after the choice is made or while a video is already awaited.
    if (!waitingForAdChoice || waitingForAd) return;
    if (!adHandler || !adHandler->AdReady()) {
        ShowBonusRewardError();
        return;
    }
    // Listening starts before the video, so an outcome that comes early still finds its listener.
    // If the video cannot be shown, the listeners go again and waitingForAdChoice stays true,
    // which leaves the offer open for another try or a skip.
    StartListeningForAd();
    try {
        adHandler->ShowVideo(AdSource::BonusMacaron, kAdBonusMacaron);
    } catch (const APIException& fault) {
        Log::Warning("No video for the bonus: {}", fault.what());
        StopListeningForAd();
        ShowBonusRewardError();
        return;
    }
    // The reward is fetched while the video plays. The flag is set before the sequences start, so
    // that a video which ends first does not settle the bonus without its reward.
    waitingForBonusRewards = true;
    StartSequence(WaitForBonusRewards());
    StartSequence(FetchBonusRewards());
    waitingForAdChoice = false;
}

void RewardsDisplay::StartListeningForAd() {
    // Keeps the three listeners from being added twice. waitingForAd is true exactly while they
    // are in place.
    if (waitingForAd) return;
    MessageCenter::AddListener<MessageID::AdClicked>(*this, &RewardsDisplay::OnAdClicked);
    MessageCenter::AddListener<MessageID::AdComplete>(*this, [this](bool success) { OnAdComplete(success); });
    MessageCenter::AddListener<MessageID::AdEngaged, AdVideoEngagement>(
        *this, [this](const AdVideoEngagement& engagement) { OnAdComplete(engagement.Completed()); });
    waitingForAd = true;
}

void RewardsDisplay::StopListeningForAd() {
    if (!waitingForAd) return;
    MessageCenter::RemoveListener<MessageID::AdClicked>(*this);
    MessageCenter::RemoveListener<MessageID::AdComplete>(*this);
    MessageCenter::RemoveListener<MessageID::AdEngaged>(*this);
    waitingForAd = false;
}

void RewardsDisplay::OnAdClicked(const std::string& placementID) {
    // Clicks on other placements are ignored. A click on this one counts as a finished video.
    if (!waitingForAd || placementID != kAdBonusMacaron) return;
    StopListeningForAd();
    CollectBonusRewardIfReady();
}

// The completion message, the engagement message and the timeout all end up here. The first one
// stops the listening, and the guard drops the rest.
void RewardsDisplay::OnAdComplete(bool success) {
    if (!waitingForAd) return;
    StopListeningForAd();
    if (success) {
        CollectBonusRewardIfReady();
    } else {
        ShowBonusRewardError();
    }
}

Sequence RewardsDisplay::WaitForBonusRewards() {
    MessageCenter::QueueMessage<MessageID::PresentLoadingPanel>(1);
    // Checks once a second, 20 times at most, and leaves as soon as a quantity is there. After 20
    // seconds without one, CollectBonusRewardIfReady finds a quantity of 0.
    for (int check = 0; check < 20 && bonusReward.Quantity == 0; ++check)
        co_await RealSeconds(1);
    MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1);
    waitingForBonusRewards = false;
    CollectBonusRewardIfReady();
}

Sequence RewardsDisplay::FetchBonusRewards() {
    // Without a handler the quantity stays 0, and WaitForBonusRewards runs through its checks and
    // then settles the matter.
    if (!adRewardHandler) co_return;
    const Task<Result<AdRewardResult>> call = adRewardHandler->GetAdRewards(kAdBonusTable, false);
    co_await WaitForTask(call);
    // A call that faulted brings nothing, as a refusal does.
    try {
        // Result() throws again what the call threw, so it has to stand inside the try.
        SetupBonusReward(call.Result());
    } catch (const std::exception& fault) {
        Log::Warning("The bonus video's reward did not come: {}", fault.what());
    }
}

void RewardsDisplay::SetupBonusReward(const Result<AdRewardResult>& result) {
    if (!result.success || result.Value.rewards.empty()) return;
    // Only the first reward with a quantity is taken. From quantities 0, 2 and 5, the bonus is the
    // 2.
    for (const RewardData& reward : RewardData::GetRewards(result.Value.rewards, true)) {
        if (reward.Quantity == 0) continue;
        bonusReward = reward;
        SetupBonusEntry(bonusReward);
        return;
    }
}

void RewardsDisplay::SetupBonusEntry(const RewardData& reward) {
    // The bonus is treated as a box with a single reward, so it goes through the same building
    // step as the others. It counts from the snapshot of the box on display, if there is one.
    const RewardsDisplayData box(std::span(&reward, 1),
                                 rewardsDisplayData ? rewardsDisplayData->InventorySnapshot : std::nullopt);
    RewardBoxEntries built = BuildBoxEntries(box, items);
    if (built.entries.empty() || !built.entries.front().HasKnownType()) {
        Log::Error("SetEntryData: Unknown RewardType in RewardListEntryData");
        return;
    }
    // Added behind the box's own spotlights, so Next shows them last. This happens even when there
    // is no entry to show the bonus on.
    for (SpotlightData& spotlight : built.spotlights)
        rewardsToSpotlight.push_back(std::move(spotlight));
    if (!bonusEntry) return;
    bonusEntry->SetEntryData(built.entries.front());
    const Vec3 place = BonusEntryPosition();
    bonusEntry->SetPositions(rewardStartPos, place, kRewardScale);
    // Bonus macarons fly from the box to the bonus entry.
    bonusEntry->SetMessagePositions(rewardStartPos, place);
}

Vec3 RewardsDisplay::BonusEntryPosition() const {
    std::vector<std::vector<Vec3>> layouts;
    for (const RewardsLayout& style : rewardStyles)
        layouts.push_back(style.ItemPositions);
    return PlaceForOneMore(layouts, rewardsCount(), cardRoom, bonusEntryPos);
}

// Called both when the video ends and when the wait for the reward ends. Whichever comes first
// returns here, and the second settles the bonus. Clearing allowBonusMacaron then keeps the offer
// from being made again.
void RewardsDisplay::CollectBonusRewardIfReady() {
    if (waitingForAd || waitingForBonusRewards) return;
    if (bonusReward.Quantity == 0) ShowBonusRewardError();
    allowBonusMacaron = false;
}

void RewardsDisplay::ShowBonusRewardError() {
    if (showingBonusRewardError) return;
    // Without a localizer the key itself is shown.
    const auto localized = [this](std::string_view key) {
        return localizer ? localizer->GetLocalizedText(key) : std::string(key);
    };
    NotificationBuilder()
        .SetHeader({})
        .SetMessage(localized("$Generic_Label_WatchAdError"))
        .AddOption(localized("$Generic_Label_GoBack"), nullptr, nullptr, ButtonConfig::OptionStyle::Red)
        .Present();
    showingBonusRewardError = true;
}

// Plays one entry from fly-in to full bar, and returns only when both are over. That is what makes
// the entries follow one another.
Sequence RewardsDisplay::PlayRewardAnimation(VictoryPanel_RewardList_Entry& entry) {
    // The entry can be destroyed during a wait. The handle then turns null, which ends both waits
    // and is checked before the entry is used again.
    const Handle<VictoryPanel_RewardList_Entry> held(entry);
    entry.PlayShowAnim();
    // A skip hurries the box it was tapped on; the bonus that comes after plays as any reward.
    if (tappedToSkip && &entry != bonusEntry.Get()) {
        entry.SkipFillAnim();
    } else {
        co_await Until([held] { return !held || !held->GetShowAnim(); });
    }
    if (!held) co_return;
    held->PlayFillAnim(*this);
    co_await Until([held] { return !held || !held->IsPlayingFillAnimation(); });
}

void RewardsDisplay::UpdateNextButtonColor() {
    const bool boxes = !rewardBoxes.empty();
    if (nextButtonImage) nextButtonImage->color = boxes ? kContinueColor : kNextColor;
    if (nextButtonString) {
        nextButtonString->SetLocKey(boxes ? "$Generic_Label_Continue" : "$Generic_Label_Next");
        nextButtonString->UpdateString();
    }
}

// A box with nothing to spotlight goes straight on to the next one.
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

    // Checked again after the pause, since the panel may be gone by then. The sequence ends in
    // that case as if the spotlights had been shown.
    if (!spotlightPanel) co_return EndRewardSequence();
    spotlightPanel->GetNode().SetActive(true);
    // Setup receives a copy. When its queue runs out, it calls EndRewardSequence, which moves on
    // to the next box.
    spotlightPanel->Setup(rewardsToSpotlight, {*this, &RewardsDisplay::EndRewardSequence});
    spotlightPanel->AdvanceQueue();
}

// Only sets off the panel's trigger and swaps the buttons. The entries start to play later, from
// OnOpenReady.
void RewardsDisplay::OnCollectClicked() {
    if (!rewardsDisplayData) return;
    if (rewardsPanel) rewardsPanel->Collect();
    SetShown(collectButton, false);
    SetShown(skipAllButton, allowSkipAll);
}

void RewardsDisplay::OnSkipClicked() {
    // A skip counts only while the rewards are playing, and once for each box.
    if (!rewardSequence.IsRunning() || tappedToSkip) return;
    for (const auto& entry : rewardAnchor.Entries()) {
        if (entry) entry->SkipFillAnim();
    }
    // The bonus's macarons go back with the others, so a bonus under way must finish without them.
    if (bonusEntry && bonusEntry->GetNode().IsActive()) bonusEntry->SkipFillAnim();
    // The macarons go back without landing, so the entries above must have jumped to their ends
    // first. The flag set next makes PlayRewardAnimation hurry the entries whose turn has not come
    // yet.
    macarons.ReturnAll();
    tappedToSkip = true;
}

void RewardsDisplay::OnSkipAllClicked() {
    if (!allowSkipAll || tappedToSkip) return;
    SetShown(skipAllButton, false);
    for (const auto& entry : rewardAnchor.Entries()) {
        if (entry) entry->SkipFillAnim();
    }
    macarons.ReturnAll();
    tappedToSkip = true;

    ResetDisplay();
    // The old reward sequence is stopped before the summary starts, because it would go on to play
    // the entries that were just hidden.
    StopAllSequences();
    rewardSequence = StartSequence(SkipAllSequence());
}

std::vector<RewardListEntryData> RewardsDisplay::EntryRecords(std::span<const RewardData> rewards,
                                                              const RewardsDisplayData& box) const {
    // The counts start from the snapshot of the given box, whichever boxes the rewards came from.
    RewardsDisplayData merged(rewards, box.InventorySnapshot);
    RewardBoxEntries built = BuildBoxEntries(merged, items);
    return std::move(built.entries);
}

Sequence RewardsDisplay::SkipAllSequence() {
    // The boxes after the one on display fly out first.
    const std::size_t shownBox = rewardBoxIndex;
    if (rewardsPanel) rewardsPanel->JumpToAnimationState(kOpenState, 1);
    // Skipping everything also skips the spotlights.
    rewardsToSpotlight.clear();
    if (rewardBoxes.empty()) co_return EndRewardSequence();
    rewardBoxIndex = 0;
    // Back to the first box, so that GetPreviousCount answers with the inventory from before all
    // the rewards.
    rewardsDisplayData = rewardBoxes.front();

    // Every box merged, counted from the inventory before the first.
    const std::vector<RewardData> all = GetConsolidatedRewards(0, rewardBoxes.size());
    const std::vector<RewardListEntryData> summary = EntryRecords(all, rewardBoxes.front());
    std::deque<RewardListEntryData> flyouts;
    // With 4 boxes and box 1 on display, the flyouts start at box 2. When the last box is on
    // display there are none.
    if (shownBox + 1 < rewardBoxes.size()) {
        const std::vector<RewardData> later = GetConsolidatedRewards(shownBox + 1, rewardBoxes.size());
        for (RewardListEntryData& record : EntryRecords(later, rewardBoxes.front()))
            flyouts.push_back(std::move(record));
    }

    if (summaryDisplay) {
        summaryDisplay->SetRewards(summary, std::move(flyouts));
        summaryDisplay->PlaySkipAllSequence();
        // The wait watches its own handle and ends when the summary is closed or destroyed.
        const Handle<RewardsSummaryDisplay> summaryShown = summaryDisplay;
        co_await Until([summaryShown] { return !summaryShown || !summaryShown->IsShown; });
    }
    // Points at the last box, so EndRewardSequence finishes instead of setting up another. With 4
    // boxes the index is 3, and 3 + 1 reaches 4.
    rewardBoxIndex = rewardBoxes.size() - 1;
    EndRewardSequence();
}

std::vector<RewardData> RewardsDisplay::GetConsolidatedRewards(std::size_t fromIndex,
                                                               std::size_t toIndex) const {
    return ConsolidateRewards(rewardBoxes, fromIndex, toIndex);
}

std::shared_ptr<MacaronData> RewardsDisplay::GetMacaronData(const std::string& id) const {
    return items.Macaron(id);
}

std::uint64_t RewardsDisplay::GetPreviousCount(const std::string& id) const {
    // With no box on display the count is 0.
    return rewardsDisplayData ? rewardsDisplayData->GetInventorySnapshotCount(id) : 0;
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
    // Macarons fly under the display's own node when no anchor is set.
    macarons.Fire(bulletPrefab, bulletAnchor ? *bulletAnchor : GetNode(), std::move(message));
}

void RewardsDisplay::PoolMacaron(MacaronBullet& bullet) {
    macarons.Return(bullet);
}

std::size_t RewardsDisplay::VisibleMacarons() const {
    return macarons.Visible();
}

// ---- The panel

RewardsPanel::RewardsPanel(const IRewardItems& items) : items(items) {}

void RewardsPanel::Initialize(std::string titleBannerLocKey, std::optional<Backpack> inventory,
                              bool allowSkipAll) {
    if (rewardDisplay) rewardDisplay->Initialize(*this, allowSkipAll);
    // An empty key hides the banner and leaves its text as it was.
    SetShown(titleBanner, !titleBannerLocKey.empty());
    if (TitleBannerText && !titleBannerLocKey.empty()) {
        TitleBannerText->SetLocKey(std::move(titleBannerLocKey));
        TitleBannerText->UpdateString();
    }
    // The caller's inventory goes first; currentBackpack is asked only when none was given. The
    // snapshot is taken here, so SetRewards must come later.
    if (!inventory && currentBackpack) inventory = currentBackpack();
    invSnapshot = SnapshotOf(inventory);
}

void RewardsPanel::SetRewards(const std::vector<std::vector<RewardData>>& rewardBoxes,
                              bool allowBonusMacaron) {
    if (!rewardDisplay) return;
    if (allowBonusMacaron) rewardDisplay->AllowBonusMacaron();
    // Each box starts from the inventory that the one before it leaves behind. If all of them used
    // the first snapshot, a reward found in two boxes would count from the same number twice.
    InventorySnapshot running = invSnapshot;
    for (const auto& rewards : rewardBoxes) {
        RewardsDisplayData box(rewards, running);
        // Worked out before the box is moved away on the next line.
        running = box.GetEndingInventorySnapshot(items);
        rewardDisplay->QueueRewardBox(std::move(box));
    }
}

void RewardsPanel::SetTrigger(std::string_view trigger, std::string_view reset) {
    if (auto* animator = GetNode().Get<Animator>()) {
        // Clears the opposite trigger first, so that a Dismiss still pending does not follow a
        // Present, or the other way round.
        if (!reset.empty()) animator->ResetTrigger(reset);
        animator->SetTrigger(trigger);
    }
}

void RewardsPanel::SetLoginStreak(int streak) {
    if (!loginStreakDisplay) return;
    loginStreak = streak;
    loginStreakDisplay->Initialize(streak);
}

// Runs for the first box and again for each later one, through OnRewardSequenceEnded. The node is
// made active before its animator and tween are used.
void RewardsPanel::Present() {
    GetNode().SetActive(true);
    SetTrigger("Present", "Dismiss");
    PlayShowAnimation(true);
    ReportPresented();
}

// The dismissal is reported straight away. The node itself turns inactive only when the closing
// tween ends.
void RewardsPanel::Dismiss() {
    SetTrigger("Dismiss", "Present");
    if (rewardDisplay) rewardDisplay->ResetDisplay();
    PlayShowAnimation(false);
    ReportDismissed();
}

// Without a node to scale, a show needs nothing more and a dismissal hides the panel at once.
void RewardsPanel::PlayShowAnimation(bool show) {
    if (!showAnim) {
        if (!show) GetNode().SetActive(false);
        return;
    }
    // A tween under way ends first, as if it had run its course.
    if (showSequence.IsRunning()) {
        // A closing tween stopped here never reaches its last line, which would hide the panel.
        // That lets Present take over from a dismissal under way. The scale is put back because
        // the tween may have stopped partway.
        showSequence.Stop();
        showAnim->SetScale(1.0f);
    }
    // A panel that is already hidden has nothing to close.
    if (!show && !GetNode().IsActive()) return;
    showSequence = StartSequence(ShowAnimation(show));
}

Sequence RewardsPanel::ShowAnimation(bool show) {
    constexpr double kShowSeconds = 0.3;
    for (double elapsed = 0; elapsed < kShowSeconds && showAnim;) {
        co_await NextFrame();
        elapsed += Clock::Delta();
        const auto t = static_cast<float>(std::min(1.0, elapsed / kShowSeconds));
        const float eased = Eased(Ease::OutBack, t);
        // Showing goes from 0.7 to 1 with a slight overshoot. Closing goes from 1 to 0.7, slowly
        // at first: 0.925 at half time.
        showAnim->SetScale(show ? 0.7f + 0.3f * eased : 1 - 0.3f * t * t);
    }
    // Full size is restored after closing too, so the panel is not left at 0.7 while hidden.
    if (showAnim) showAnim->SetScale(1.0f);
    if (!show) GetNode().SetActive(false);
}

void RewardsPanel::JumpToAnimationState(std::string_view state, float normalizedTime) {
    if (auto* animator = GetNode().Get<Animator>()) animator->Play(state, normalizedTime);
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

// More boxes to come means presenting the same panel again. After the last, the panel only sends
// messages for its dismissal and the fade, and does not call Dismiss itself.
void RewardsPanel::OnRewardSequenceEnded(bool isCompleted) {
    if (!isCompleted) {
        Present();
        return;
    }
    MessageCenter::QueueMessage<MessageID::DismissScreen>(PanelType());
    MessageCenter::QueueMessage<MessageID::FadeUI>(false);
}

} // namespace varelon
