#pragma once

#include "backend/records/inventory_records.h"
#include "platform/engine/templates.h"
#include "platform/library/callback.h"
#include "platform/library/geometry.h"
#include "platform/library/handle.h"
#include "ui/lists/list_view.h"
#include "ui/rewards/reward_boxes.h"
#include "ui/rewards/reward_entry_progress.h"
#include "ui/screens/panel_base.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace varelon {

class ITutorialDataHandler;
class Image;
class Label;
class LocalizedString;
class RewardsDisplay;
class RewardsPanel;
class RewardSpotlight;

/// What one flying macaron carries: where it flies and what to do when it lands.
struct MacaronBulletMessage {
    Vec3 startPos{};
    Vec3 endPos{};
    Callback<> OnHitEvent;
};

/// A small macaron that flies from the box to an entry.
class MacaronBullet final : public Component {
public:
    /// A flight still under way ends at once, without landing.
    void Fire(MacaronBulletMessage message);

    float flightSeconds = 0.35f;

private:
    Sequence Flight(MacaronBulletMessage message);
};

/// One line of a reward box: the reward, its quantity and, for macarons, a bar that fills as they land.
class VictoryPanelRewardListEntry final : public ListViewEntryOf<RewardListEntryData> {
public:
    void SetEntryData(const RewardListEntryData& data) override;
    void Hide() override;

    /// Where it flies in from, where it settles and how large it ends.
    void SetPositions(Vec3 start, Vec3 end, float finalScale);
    /// Flies in from the box; ends at once when skipped.
    void PlayShowAnim();
    bool IsShowing() const {
        return showSequence.IsRunning();
    }
    void PlayFillAnim(RewardsDisplay& display);
    /// Ends the fly-in at once, and the fill jumps to its end without tally sounds.
    void SkipFillAnim();
    void OnMacaronBulletHit(std::uint64_t count);
    bool IsPlayingFillAnimation() const {
        return progress.IsPlayingFillAnimation();
    }
    const RewardEntryProgress& Progress() const {
        return progress;
    }

    Handle<Label> quantityText;
    Handle<Image> fillImage;
    Handle<Node> fillPanel;
    Handle<LocalizedString> nameText;
    std::string itemTally;
    float showSeconds = 0.35f;

private:
    Sequence ShowAnim();
    Sequence FillSequence(RewardsDisplay& display);
    void Land(const RewardEntryProgress::Landing& landing);
    void UpdateQuantityText();

    RewardEntryProgress progress;
    MacaronBulletMessage message;
    Vec3 endPosition{};
    float endScale = 1;
    SequenceHandle showSequence;
};

/// Plays the reward boxes inside the rewards panel: the entries fly in one after another, macarons fly
/// from the box to their entries, a tap skips the animations, and Next ends the box.
class RewardsDisplay final : public Component {
public:
    static constexpr float kRewardScale = 0.5f;

    struct RewardsLayout {
        std::vector<Vec3> ItemPositions;
    };

    RewardsDisplay(ITutorialDataHandler* tutorialHandler, const IRewardItems& items);

    void Initialize(RewardsPanel& panel, bool allowSkipAll);
    void QueueRewardBox(std::optional<RewardsDisplayData> box);
    void Setup(const RewardsDisplayData& box);
    void ResetDisplay();
    void EndRewardSequence();
    void AllowBonusMacaron() {
        allowBonusMacaron = true;
    }

    void PlayRewardSequence();
    void OnNextClicked();
    void OnCollectClicked();
    void OnSkipClicked();
    // Events of the panel's animation.
    void ShowCollectButton();
    void PlayBoxLandSound();
    void PlayBoxShakeSound();
    void PlayBoxOpenSound();

    void FireMacaron(MacaronBulletMessage message);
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
    const std::vector<Handle<VictoryPanelRewardListEntry>>& Entries() const {
        return rewardAnchor.Entries();
    }

    ListView<VictoryPanelRewardListEntry, RewardListEntryData> rewardAnchor;
    Vec3 rewardStartPos{0, -200, 0};
    std::vector<RewardsLayout> rewardStyles;
    Handle<Node> buttonRow;
    Handle<Node> collectButton;
    Handle<Node> skipAllButton;
    Handle<Image> nextButtonImage;
    Handle<Label> nextButtonText;
    Handle<Node> bulletAnchor;
    TemplateRef bulletPrefab;
    Handle<RewardSpotlight> spotlightPanel;
    std::string boxLandSound;
    std::string boxShakeSound;
    std::string boxOpenSound;
    /// A story dialog shown once to each player, after the first box they see; none when empty.
    std::string macaronTutorialDialog;

private:
    Sequence RewardSequence();
    Sequence PlayRewardAnimation(VictoryPanelRewardListEntry& entry);
    Sequence StartSpotlightSequence();
    void UpdateNextButtonColor();

    ITutorialDataHandler* tutorialHandler;
    const IRewardItems& items;
    RewardsPanel* rewardsPanel = nullptr;
    std::vector<RewardsDisplayData> rewardBoxes;
    std::size_t rewardBoxIndex = 0;
    std::optional<RewardsDisplayData> rewardsDisplayData;
    std::vector<SpotlightData> rewardsToSpotlight;
    std::deque<Handle<MacaronBullet>> bulletPool;
    std::vector<Handle<MacaronBullet>> visibleBullets;
    SequenceHandle rewardSequence;
    bool tappedToSkip = false;
    bool dialogCompleted = false;
    bool allowBonusMacaron = false;
    bool allowSkipAll = false;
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
    /// True when the last box has ended; false when another follows.
    virtual void OnRewardSequenceEnded(bool isCompleted);

    Handle<RewardsDisplay> rewardDisplay;
    Handle<Node> titleBanner;
    Handle<Label> titleBannerText;
    /// Where the current backpack comes from when no inventory is given.
    std::function<Backpack()> currentBackpack;

private:
    void SetTrigger(std::string_view trigger, std::string_view reset = {});

    const IRewardItems& items;
    InventorySnapshot invSnapshot;
};

} // namespace varelon
