#pragma once

#include "backend/caches/data_handler.h"
#include "backend/records/player_records.h"
#include "backend/results/result.h"
#include "content/rewards/reward_data.h"
#include "platform/engine/templates.h"
#include "platform/library/date_time.h"
#include "platform/library/handle.h"
#include "ui/screens/panel_base.h"

#include <optional>
#include <string_view>
#include <vector>

namespace varelon {

class Button;
class IPlayerAPIHandler;
class IPlayerHandler;
class LocalizedString;
class RewardsPanel;
class TimeManager;
class TutorialDisplay;

/// The daily gift on the map's gift button. Until the time that the player record names, the label counts
/// down hours and minutes; then the button glows and can be tapped. A tap claims the day's rewards from the
/// server and shows them, with the login streak, in the rewards panel; on longer streaks the later rewards
/// come in higher tiers. A claim that fails shows nothing and counts no streak.
class GiftPanel final : public PanelBase, public IDataListener<PlayerData> {
public:
    static constexpr std::string_view kLocReady = "$Main_Gift_Ready";
    static constexpr std::string_view kLocTimer = "$Main_Gift_Timer";
    static constexpr std::string_view kLocHeader = "$DailyReward_Label_Header";

    GiftPanel(IPlayerHandler& playerHandler, IPlayerAPIHandler& playerApiHandler,
              const TimeManager& timeManager, TutorialDisplay* tutorialDisplay);

    varelon::PanelType PanelType() const override {
        return varelon::PanelType::Gift;
    }
    /// Puts out the glow. The button stays where it is.
    void Present() override;
    void Dismiss() override;

    /// The gift can be claimed.
    bool IsReady() const {
        return isReady;
    }
    /// Bound to the gift button.
    void OnDailyRewardsClicked();
    void DataUpdated(PlayerData playerData) override;
    void OnFadeUI(bool fade);
    /// Makes the gift ready at once.
    void ResetGift();

    /// With the tiers of a streak: the third reward from a streak of 3, the fourth from one of 6.
    static void ApplyStreakTiers(std::vector<RewardData>& rewards, int streak);

    Handle<Button> _giftButton;
    Handle<LocalizedString> _timerText;
    /// Played on the button as it turns ready.
    TemplateRef _readyVFX;
    /// Loops under the button while it is ready.
    TemplateRef glowTemplate;
    Handle<RewardsPanel> rewardsPanel;

    Node* LoopingParticles() const {
        return _loopingParticles.Get();
    }

private:
    void OnEnable() override;
    void OnDisable() override;
    void RefreshButton();
    void SetButtonActive(bool value);
    void StopGlow();
    Sequence UpdateTimer();
    Sequence RewardSequence();
    void Claim();

    IPlayerHandler& playerHandler;
    IPlayerAPIHandler& playerApiHandler;
    const TimeManager& timeManager;
    TutorialDisplay* tutorialDisplay;

    Handle<Node> _loopingParticles;
    bool isFaded = false;
    bool isReady = false;
    /// None while the claim is under way.
    std::optional<std::vector<RewardData>> rewards;
    /// Whether the claim was answered at all.
    bool claimed = false;
    int loginStreak = 0;
    DateTime nextGiftAvailable{};
    SequenceHandle coUpdateTimer;
};

} // namespace varelon
