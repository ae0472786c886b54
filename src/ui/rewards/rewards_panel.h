#pragma once

#include "backend/records/inventory_records.h"
#include "platform/engine/templates.h"
#include "platform/library/callback.h"
#include "platform/library/geometry.h"
#include "platform/library/handle.h"
#include "ui/lists/list_view.h"
#include "ui/rewards/reward_boxes.h"
#include "ui/rewards/reward_entry_progress.h"
#include "ui/rewards/reward_list_entry.h"
#include "ui/screens/panel_base.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace varelon {

class LerpTool;

class IAdAPIHandler;
class IAdHandler;
class ITutorialDataHandler;
class Localizer;
struct AdRewardResult;
struct AdVideoEngagement;
template <class T>
class Result;
class Image;
class Label;
class LocalizedString;
class RewardsDisplay;
class RewardsPanel;
class LoginStreakDisplay;
class PanelBurst;
class RewardSpotlight;
class RewardsSummaryDisplay;

/// Plays the reward boxes inside the rewards panel: the entries fly in one after another, macarons fly
/// from the box to their entries, a tap skips the animations, and Next ends the box.
class RewardsDisplay final : public Component {
public:
    static constexpr float kRewardScale = 0.5f;

    struct RewardsLayout {
        std::vector<Vec3> ItemPositions;
    };

    /// The placement of the bonus video at the end of the last box.
    static constexpr const char* kAdBonusMacaron = "BonusMacaron";
    /// The backend's table of what a bonus video brings.
    static constexpr const char* kAdBonusTable = "adbonus";

    /// The ad collaborators come first, so that a test can give the other two and leave them to its
    /// container.
    RewardsDisplay(IAdHandler* adHandler, IAdAPIHandler* adRewardHandler, const Localizer* localizer,
                   ITutorialDataHandler* tutorialHandler, const IRewardItems& items);
    ~RewardsDisplay() override;

    void Initialize(RewardsPanel& panel, bool allowSkipAll);
    void QueueRewardBox(std::optional<RewardsDisplayData> box);
    void Setup(const RewardsDisplayData& box);
    void ResetDisplay();
    void EndRewardSequence();
    void AllowBonusMacaron() {
        allowBonusMacaron = true;
    }

    void PlayRewardSequence();

    // The bonus offered for a video after the last box, bound in the scene.
    void OnSkipBonus();
    void WatchAdForMacaron();
    bool WaitingForAdChoice() const {
        return waitingForAdChoice;
    }
    const RewardData& BonusReward() const {
        return bonusReward;
    }

    void OnNextClicked();
    void OnCollectClicked();
    void OnSkipClicked();
    /// Straight to the summary of every box, after the rewards of the boxes not yet shown fly out.
    void OnSkipAllClicked();
    // Events of the panel's animation.
    void ShowCollectButton();
    void PlayBoxLandSound();
    void PlayBoxShakeSound();
    void PlayBoxOpenSound();

    void FireMacaron(MacaronBulletMessage message);
    /// The boxes from `fromIndex` up to `toIndex`, merged by id in order of first appearance.
    std::vector<RewardData> GetConsolidatedRewards(std::size_t fromIndex, std::size_t toIndex) const;
    /// The loaded macaron of that id, or none.
    std::shared_ptr<MacaronData> GetMacaronData(const std::string& id) const;
    /// The count of an id in the inventory before the box on display.
    std::uint64_t GetPreviousCount(const std::string& id) const;
    /// A macaron already in the pool stays there once.
    void PoolMacaron(MacaronBullet& bullet);

    std::size_t rewardsCount() const {
        return rewardsDisplayData ? rewardsDisplayData->RewardsToShow.size() : 0;
    }
    bool IsPlaying() const {
        return rewardSequence.IsRunning();
    }
    const std::vector<SpotlightData>& RewardsToSpotlight() const {
        return rewardsToSpotlight;
    }
    std::size_t VisibleMacarons() const;
    const std::vector<Handle<VictoryPanel_RewardList_Entry>>& Entries() const {
        return rewardAnchor.Entries();
    }

    RewardListView rewardAnchor;
    Vec3 rewardStartPos{0, -200, 0};
    std::vector<RewardsLayout> rewardStyles;
    Handle<Node> buttonRow;
    Handle<Node> collectButton;
    Handle<Node> skipAllButton;
    Handle<Image> nextButtonImage;
    Handle<LocalizedString> nextButtonString;
    Handle<Node> bulletAnchor;
    TemplateRef bulletPrefab;
    Handle<RewardSpotlight> spotlightPanel;
    Handle<RewardsSummaryDisplay> summaryDisplay;
    std::string boxLandSound;
    std::string boxShakeSound;
    std::string boxOpenSound;
    /// A story dialog shown once to each player, after the first box they see; none when empty.
    std::string macaronTutorialDialog;

    /// The choice between a video and going without, over the glowing bonus entry.
    Handle<Node> bonusChoicePanel;
    Handle<VictoryPanel_RewardList_Entry> bonusEntry;
    Handle<Node> bonusVFX;
    /// The choice's way in and its way out; the choice hides once the way out has played.
    Handle<LerpTool> showBonusChoiceAnim;
    Handle<LerpTool> hideBonusChoiceAnim;
    /// Where the bonus entry stands when the layouts have no place for it after the box's cards.
    Vec3 bonusEntryPos{0, -120, 0};
    /// The room that one card needs in the box's rows, the gap to its neighbours included: the bonus entry
    /// stands where it covers none of the cards already shown.
    Vec2 cardRoom{0, 0};

private:
    /// Beside the box's cards, on none of them.
    Vec3 BonusEntryPosition() const;

    Sequence RewardSequence();
    Sequence WaitForBonusChoice();
    Sequence WaitForBonusRewards();
    Sequence FetchBonusRewards();
    void StartListeningForAd();
    void StopListeningForAd();
    void OnAdClicked(const std::string& placementID);
    void OnAdComplete(bool success);
    void SetupBonusReward(const Result<AdRewardResult>& result);
    void SetupBonusEntry(const RewardData& reward);
    void CollectBonusRewardIfReady();
    void ShowBonusRewardError();
    /// The bonus entry, its glow and the choice of a video, all out of sight.
    void HideBonus();
    Sequence PlayRewardAnimation(VictoryPanel_RewardList_Entry& entry);
    Sequence StartSpotlightSequence();
    Sequence SkipAllSequence();
    /// The records of the summary, by the same builders as a box's entries.
    std::vector<RewardListEntryData> EntryRecords(std::span<const RewardData> rewards,
                                                  const RewardsDisplayData& box) const;
    void UpdateNextButtonColor();

    ITutorialDataHandler* tutorialHandler;
    const IRewardItems& items;
    RewardsPanel* rewardsPanel = nullptr;
    std::vector<RewardsDisplayData> rewardBoxes;
    std::size_t rewardBoxIndex = 0;
    std::optional<RewardsDisplayData> rewardsDisplayData;
    std::vector<SpotlightData> rewardsToSpotlight;
    MacaronPool macarons;
    SequenceHandle rewardSequence;
    bool tappedToSkip = false;
    bool dialogCompleted = false;
    bool allowBonusMacaron = false;
    bool allowSkipAll = false;

    IAdHandler* adHandler;
    IAdAPIHandler* adRewardHandler;
    const Localizer* localizer;
    RewardData bonusReward;
    bool waitingForAdChoice = false;
    bool waitingForAd = false;
    bool waitingForBonusRewards = false;
    bool showingBonusRewardError = false;
};

/// The one screen that shows rewards being granted, box after box, from the inventory before them.
///
///     panel.Initialize("$Victory_Label_Rewards", previousInventory, false);
///     panel.SetRewards({rewards}, true);
///     panel.Present();
///
/// Its animation calls `OnOpenReady` when the box is open; the display then plays it.
class RewardsPanel : public PanelBase {
public:
    explicit RewardsPanel(const IRewardItems& items);

    void Initialize(std::string titleBannerLocKey, std::optional<Backpack> inventory, bool allowSkipAll);
    void SetRewards(const std::vector<std::vector<RewardData>>& rewardBoxes, bool allowBonusMacaron);
    void Present() override;
    void Dismiss() override;

    // Driven by the panel's own animation and buttons.
    void OnOpenReady();
    void Collect();
    void Spotlight();
    /// Puts the panel's animation into that state, at that point of it (0 to 1).
    void JumpToAnimationState(std::string_view state, float normalizedTime);
    /// The daily gift's streak, for a panel that shows one.
    void SetLoginStreak(int streak);
    int LoginStreak() const {
        return loginStreak;
    }
    /// True when the last box has ended; false when another follows.
    virtual void OnRewardSequenceEnded(bool isCompleted);

    Handle<RewardsDisplay> rewardDisplay;
    Handle<Node> titleBanner;
    Handle<LocalizedString> TitleBannerText;
    Handle<LoginStreakDisplay> loginStreakDisplay;
    /// What grows in as the panel opens and shrinks away as it closes.
    Handle<Node> showAnim;
    /// Where the current backpack comes from when no inventory is given.
    std::function<Backpack()> currentBackpack;

protected:
    /// Grows the panel in, or shrinks it away and hides it.
    void PlayShowAnimation(bool show);

    /// Below 0 while there is no streak to show.
    int loginStreak = -1;

private:
    void SetTrigger(std::string_view trigger, std::string_view reset = {});
    Sequence ShowAnimation(bool show);

    const IRewardItems& items;
    InventorySnapshot invSnapshot;
    SequenceHandle showSequence;
};

} // namespace varelon
