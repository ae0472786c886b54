/*
 * Runs the daily gift button: a countdown to the next gift, a glow once it can be claimed, and the
 * claim itself. The player record sets nextGiftAvailable, from which RefreshButton restarts the
 * countdown. A click clears the previous claim, sends the login request and starts RewardSequence,
 * which waits until the answer fills `rewards` and then hands the list to the rewards panel. Two
 * flags are shared along the way: isReady for a button open to a claim, and isFaded for a glow
 * that must stay hidden.
 */
#include "ui/gifts/gift_panel.h"

#include "backend/api/api_handlers.h"
#include "backend/caches/record_handlers.h"
#include "content/localization/components/localized_string.h"
#include "core/messages/message_center.h"
#include "core/time/time_manager.h"
#include "platform/engine/node.h"
#include "platform/library/log.h"
#include "platform/render/particles/particle_system.h"
#include "platform/widgets/controls/button.h"
#include "ui/rewards/rewards_panel.h"
#include "ui/tutorials/tutorial_display.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

namespace varelon {
namespace {

/// How long the glow's last sparks still have to live once it stops.
float LongestLifetime(const Node& glow) {
    float longest = 0;
    // Inactive systems count too, because OnFadeUI may have switched the glow off. Lifetimes of
    // 0.5 and 2 give 2, and a glow without systems gives 0.
    for (const ParticleSystem* system : glow.GetAllInChildren<ParticleSystem>(Search::IncludeInactive)) {
        longest = std::max(longest, system->Lifetime());
    }
    return longest;
}

} // namespace

GiftPanel::GiftPanel(IPlayerHandler& playerHandler, IPlayerAPIHandler& playerApiHandler,
                     const TimeManager& timeManager, TutorialDisplay* tutorialDisplay)
    : playerHandler(playerHandler),
      playerApiHandler(playerApiHandler),
      timeManager(timeManager),
      tutorialDisplay(tutorialDisplay) {}

void GiftPanel::OnEnable() {
    if (tutorialDisplay) tutorialDisplay->SetGiftPanel(this);
    // The time must be read before RefreshButton, which compares the clock with it.
    nextGiftAvailable = playerHandler.GetData().NextGiftAvailable();
    RefreshButton();
    playerHandler.RegisterListener(*this);
    MessageCenter::AddListener<MessageID::FadeUI>(*this, &GiftPanel::OnFadeUI);
}

// Undoes OnEnable. The display is cleared only while it still points here, so a panel that has
// taken the place since is kept.
void GiftPanel::OnDisable() {
    // The tutorial display outlives the map's panels; it must not keep one that is gone.
    if (tutorialDisplay && tutorialDisplay->GetGiftPanel() == this) tutorialDisplay->SetGiftPanel(nullptr);
    playerHandler.UnregisterListener(*this);
    MessageCenter::RemoveListener<MessageID::FadeUI>(*this);
    StopAllSequences();
    coUpdateTimer = {};
}

void GiftPanel::Present() {
    StopGlow();
    ReportPresented();
}

void GiftPanel::Dismiss() {
    ReportDismissed();
}

void GiftPanel::DataUpdated(PlayerData playerData) {
    nextGiftAvailable = playerData.NextGiftAvailable();
    RefreshButton();
}

void GiftPanel::RefreshButton() {
    // Without a button no countdown is started either.
    if (!_giftButton) return;
    SetButtonActive(timeManager.CurrentTime() >= nextGiftAvailable);
    // Restarting replaces the running countdown, so two never write to the same label.
    RestartSequence(coUpdateTimer, UpdateTimer());
}

Sequence GiftPanel::UpdateTimer() {
    SetButtonActive(false);
    // When the time has already passed, the loop is skipped and the button opens straight away.
    while (timeManager.CurrentTime() < nextGiftAvailable) {
        const auto left =
            std::chrono::floor<std::chrono::minutes>(nextGiftAvailable - timeManager.CurrentTime());
        const auto hours = (left.count() / 60) % 24;
        const auto minutes = left.count() % 60;
        if (LocalizedString* label = _timerText.Get()) {
            label->SetLocKey(std::string(kLocTimer));
            label->SetLabelParameters(fmt::format("{:02}", hours), fmt::format("{:02}", minutes));
        }
        // Checked every second although only minutes are shown, so the button opens soon after the
        // time is reached.
        co_await RealSeconds(1);
    }
    if (LocalizedString* label = _timerText.Get()) {
        label->SetLocKey(std::string(kLocReady));
        label->UpdateString();
    }
    SetButtonActive(true);
}

void GiftPanel::SetButtonActive(bool value) {
    if (Button* button = _giftButton.Get()) button->SetInteractable(value);
    StopGlow();
    // isReady still holds the former state here, so the effects are made only on the change from
    // closed to open; it must be updated last.
    if (value && !isReady) {
        if (_giftButton && _readyVFX) _readyVFX.Instantiate(_giftButton->GetNode());
        if (_giftButton && glowTemplate) {
            Node& glow = glowTemplate.Instantiate(_giftButton->GetNode());
            glow.SetSiblingIndex(0);
            // A glow made during a fade starts hidden, and OnFadeUI shows it when the fade ends.
            glow.SetActive(!isFaded);
            _loopingParticles = glow;
        }
    }
    isReady = value;
}

void GiftPanel::StopGlow() {
    Node* glow = _loopingParticles.Get();
    if (!glow) return;
    for (ParticleSystem* system : glow->GetAllInChildren<ParticleSystem>(Search::IncludeInactive))
        system->Stop();
    // The node lives on for the longest particle lifetime, so that sparks already in the air can
    // burn out.
    glow->Destroy(LongestLifetime(*glow));
    // Letting go of the handle keeps a later fade from playing the dying glow again.
    _loopingParticles = {};
}

void GiftPanel::OnFadeUI(bool fade) {
    // Kept even when there is no glow, for SetButtonActive to read when it makes one.
    isFaded = fade;
    Node* glow = _loopingParticles.Get();
    if (!glow) return;
    glow->SetActive(!fade);
    for (ParticleSystem* system : glow->GetAllInChildren<ParticleSystem>(Search::IncludeInactive)) {
        if (fade) {
            system->Stop();
        } else {
            system->Play();
        }
    }
}

// Opens the button without waiting for the countdown. nextGiftAvailable stays as it is, so the
// next RefreshButton goes by the recorded time again.
void GiftPanel::ResetGift() {
    StopAllSequences();
    coUpdateTimer = {};
    if (LocalizedString* label = _timerText.Get()) {
        label->SetLocKey(std::string(kLocReady));
        label->UpdateString();
    }
    SetButtonActive(true);
}

void GiftPanel::OnDailyRewardsClicked() {
    if (!isReady) return;
    if (_giftButton && !_giftButton->IsInteractable()) return;

    // Must come before Claim: a list left from the last claim would let RewardSequence run on
    // without waiting for the new answer.
    rewards.reset();
    claimed = false;
    if (RewardsPanel* panel = rewardsPanel.Get())
        panel->Initialize(std::string(kLocHeader), std::nullopt, false);
    // This also clears isReady, so another click returns at the first check.
    SetButtonActive(false);
    Claim();
    StartSequence(RewardSequence());
}

void GiftPanel::Claim() {
    playerApiHandler.DailyLogin().Then(*this, [this](const Task<Result<LoginResult>>& call) {
        const bool answered = call.Succeeded() && call.Result().success;
        if (!answered) {
            loginStreak = 0;
            Log::Error("loginResults is null");
            // An empty list still counts as an answer; without it RewardSequence would wait
            // forever.
            rewards.emplace();
            return;
        }
        const LoginResult result = call.Result().Value;
        loginStreak = result.streak;
        // Set even when the list turns out empty: the login was answered, so its streak counts.
        claimed = true;
        if (result.rewards.empty()) {
            Log::Error("rewardResults is null.");
            rewards.emplace();
            return;
        }
        rewards = RewardData::GetRewards(result.rewards, false);
    });
}

Sequence GiftPanel::RewardSequence() {
    co_await Until([this] { return rewards.has_value(); });
    RewardsPanel* panel = rewardsPanel.Get();

    // A claim that the server never answered gave no gift: it counts no streak and tells no one.
    if (claimed) {
        if (panel) panel->SetLoginStreak(loginStreak);
        MessageCenter::QueueMessage<MessageID::DailyGiftReceived>(loginStreak);
    }

    // Moving the list out leaves the optional holding a value, which is why a click has to reset
    // it.
    std::vector<RewardData> granted = std::move(*rewards);
    ApplyStreakTiers(granted, loginStreak);
    // With nothing to show, the button goes back to following the recorded time.
    if (granted.empty() || !panel) {
        RefreshButton();
        co_return;
    }
    panel->SetRewards({granted}, true);
    panel->Present();
}

// Marks rewards by position, and only those that exist: a streak of 3 gives the third reward tier
// 1, and a streak of 6 also gives the fourth tier 2.
void GiftPanel::ApplyStreakTiers(std::vector<RewardData>& rewards, int streak) {
    if (streak > 2 && rewards.size() > 2) rewards[2].RewardTier = 1;
    if (streak > 5 && rewards.size() > 3) rewards[3].RewardTier = 2;
}

} // namespace varelon
