/*
 * Plays out the end of a won level as coroutine sequences that wait on state set elsewhere.
 * Message listeners store the score result and leaderboard whenever they arrive, and the victory
 * sequence polls for them, so either may come before or after the panel opens. The score display
 * must be set up before its show animation runs, and it reports back through a callback that
 * clears a shared waiting flag. The buttons appear last; Next then either leaves the level or
 * hands the rewards to the host while the results shrink away.
 */
#include "ui/victory/victory_panel.h"

#include "ads/ad_handler.h"
#include "board/level/puzzle_board.h"
#include "content/localization/components/localized_string.h"
#include "content/localization/localizer.h"
#include "content/localization/thousands.h"
#include "content/server_files/level_data_cache.h"
#include "core/messages/message_center.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/library/log.h"
#include "platform/library/text/format.h"
#include "platform/widgets/graphics/label.h"
#include "ui/rewards/panel_burst.h"
#include "ui/screens/screen_controller.h"

#include <cmath>

namespace varelon {

void VictoryScoreDisplay::ClearStars() {
    for (const Handle<Node>& star : starFills) {
        if (star) star->SetActive(false);
    }
}

// The star count is capped at the number of star nodes, which keeps the index used by OnStarShow
// in range. The earned stars stay hidden here only if ClearStars ran first, as it does when the
// panel is presented.
void VictoryScoreDisplay::Setup(std::int64_t newScore, std::span<const std::int64_t> thresholds) {
    currentStarIndex = 0;
    starsToFill = StarsEarned(newScore, thresholds, static_cast<int>(starFills.size()));
    score = newScore;
    if (scoreText) scoreText->SetText("0");
}

// Does nothing once the earned stars are used up, so the animation can call it for every star
// node. The index moves on even when the star's node is missing, so one absent node does not hold
// up the stars after it.
void VictoryScoreDisplay::OnStarShow() {
    if (currentStarIndex >= starsToFill) return;
    if (const Handle<Node>& star = starFills[static_cast<std::size_t>(currentStarIndex)]) {
        star->SetActive(true);
        if (starVFX) {
            if (auto* burst = starVFX->Get<PanelBurst>()) burst->PlayAt(star->WorldPosition());
        }
    }
    if (!starSound.empty()) MessageCenter::QueueMessage<MessageID::PlaySFX>(starSound);
    ++currentStarIndex;
}

void VictoryScoreDisplay::PlayShowAnim(Callback<> onComplete) {
    // A replay stops the earlier run first; otherwise two sequences would advance the same star
    // index and the old callback could still fire.
    StopAllSequences();
    StartSequence(ShowSequence(std::move(onComplete)));
}

Sequence VictoryScoreDisplay::ShowSequence(Callback<> onComplete) {
    for (std::size_t star = 0; star < starFills.size(); ++star) {
        // Waits for unearned stars too, so the count-up starts after the same delay whatever the
        // score: with three stars at 0.35 seconds each, after about 1.05 seconds.
        co_await Seconds(starInterval);
        OnStarShow();
    }
    PlayScoreAnim();
    // The count-up is a sequence of its own, so the callback has to wait until its handle stops
    // running.
    co_await Until([this] { return !scoreCount.IsRunning(); });
    if (onComplete) onComplete();
}

void VictoryScoreDisplay::PlayScoreAnim() {
    scoreCount.Stop();
    scoreCount = StartSequence(ScoreCount());
}

namespace {

void PlayEffect(const Handle<Node>& effect) {
    if (!effect) return;
    if (auto* burst = effect->Get<PanelBurst>()) burst->Play();
}

void StopEffect(const Handle<Node>& effect) {
    if (!effect) return;
    if (auto* burst = effect->Get<PanelBurst>()) burst->Stop();
}

} // namespace

// Follows elapsed time rather than frames, so the length does not depend on the frame rate. With a
// score of 9000 and a duration of 3, the text shows 3000 after one second. A duration of zero
// skips the loop and goes straight to the final score.
Sequence VictoryScoreDisplay::ScoreCount() {
    PlayEffect(scoreBackgroundVFX);
    PlayEffect(scoreSparkleVFX);
    for (double elapsed = 0; elapsed < scoreAnimationDuration;) {
        co_await NextFrame();
        elapsed += Clock::Delta();
        // The cap at 1.0 keeps a long last frame from showing more than the real score.
        const double shown = static_cast<double>(score) * std::min(1.0, elapsed / scoreAnimationDuration);
        if (scoreText) scoreText->SetText(ScoreText(shown));
    }
    PlayEffect(scoreBurstVFX);
    if (scoreText) scoreText->SetText(ScoreText(static_cast<double>(score)));
    StopEffect(scoreBackgroundVFX);
    StopEffect(scoreSparkleVFX);
}

std::string VictoryScoreDisplay::ScoreText(double shown) const {
    return WithThousands(std::llround(shown),
                         localizer ? localizer->CurrentLanguage() : SystemLanguage::English);
}

VictoryPanel::VictoryPanel(ScreenController& screenController, IVictoryHost& host,
                           const LevelDataCache* levelData, const Localizer* localizer, IAdHandler* adHandler)
    : screenController(screenController),
      host(host),
      levelData(levelData),
      localizer(localizer),
      adHandler(adHandler) {}

// Listens from start to destruction rather than while visible, so results that arrive while the
// panel's node is inactive are still kept. Each listener and the registration added here has its
// removal in OnDestroy.
void VictoryPanel::Start() {
    MessageCenter::AddListener<MessageID::PlayerReceivedReward, ScoreResultMessage>(
        *this, &VictoryPanel::LoadRewards);
    MessageCenter::AddListener<MessageID::LeaderboardReceived>(*this, &VictoryPanel::OnLeaderboardReceived);
    MessageCenter::AddListener<MessageID::BoardStarted>(*this, &VictoryPanel::OnBoardStarted);
    screenController.RegisterPanel(*this);
    GetNode().SetActive(false);
}

void VictoryPanel::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::PlayerReceivedReward>(*this);
    MessageCenter::RemoveListener<MessageID::LeaderboardReceived>(*this);
    MessageCenter::RemoveListener<MessageID::BoardStarted>(*this);
    screenController.UnregisterPanel(*this);
    StopAllSequences();
}

void VictoryPanel::LoadRewards(const ScoreResultMessage& message) {
    scoreResult = message;
    Log::Info("Received LevelScoreResult");
}

void VictoryPanel::OnLeaderboardReceived(const LevelLeaderboard& leaderboard) {
    levelLeaderboard = leaderboard;
}

void VictoryPanel::OnBoardStarted(const std::shared_ptr<PuzzleBoard>& board) {
    // A result kept from the last board would let the panel show its score for this one.
    ForgetResults();
    // Without a board the results are still forgotten, but the thresholds and level label keep
    // their last values.
    if (!board) return;
    std::optional<std::vector<std::uint32_t>> serverThresholds;
    if (levelData && levelData->HasLevelInfo(board->ObjectID())) {
        serverThresholds = levelData->GetLevelInfo(board->ObjectID());
    }
    scoreThresholds = StarThresholds(*board, serverThresholds);
    if (levelText) levelText->SetLabelParameters(board->levelIndex);
}

std::string VictoryPanel::Localized(std::string_view key) const {
    return localizer ? localizer->GetLocalizedText(key) : std::string(key);
}

void VictoryPanel::ForgetResults() {
    rewardsToShow.reset();
    scoreResult.reset();
    levelLeaderboard.reset();
}

void VictoryPanel::Present() {
    PanelBase::Present();
    if (!victoryMusic.empty()) MessageCenter::QueueMessage<MessageID::SetBGM>(victoryMusic);

    // Undoes the shrinking left by VictoryToRewards, which ends at a scale of 0.4.
    if (victoryView) victoryView->SetScale(1.0f);
    for (const Handle<Node>& hidden : {victoryView, buttonRow}) {
        if (hidden) hidden->SetActive(false);
    }
    if (leaderboardDisplay) leaderboardDisplay->GetNode().SetActive(false);
    if (scoreDisplay) {
        scoreDisplay->ClearStars();
        scoreDisplay->GetNode().SetActive(false);
    }

    // Stops an earlier run before the handle is replaced, so two sequences never drive the same
    // views.
    StopAllSequences();
    victorySequence = StartSequence(VictorySequence());
    MessageCenter::QueueMessage<MessageID::ScreenView>(std::string("Victory"));
}

void VictoryPanel::OnAnimationComplete() {
    waitingForAnimation = false;
}

// Shows the score, then the leaderboard, then the buttons, each step holding back the next. A
// missing score display or leaderboard display is skipped along with its wait.
Sequence VictoryPanel::VictorySequence() {
    co_await Until([this] { return scoreResult.has_value(); });

    if (victoryView) victoryView->SetActive(true);
    rewardsToShow = RewardData::GetRewards(scoreResult->scoreResult.rewards, true);

    if (scoreDisplay) {
        scoreDisplay->Setup(scoreResult->scoreResult.score, scoreThresholds);
        scoreDisplay->GetNode().SetActive(true);
        // Raised before the animation starts, because the callback clears it; raised afterwards,
        // it could wipe out a completion that had already come and leave the wait below without an
        // end.
        waitingForAnimation = true;
        scoreDisplay->PlayShowAnim({*this, &VictoryPanel::OnAnimationComplete});
        co_await Until([this] { return !waitingForAnimation; });
    }

    if (showLeaderboardResults && leaderboardDisplay) {
        co_await Until([this] { return levelLeaderboard.has_value(); });
        const auto isFriend = [this](const std::string& id) { return host.IsFriend(id); };
        const auto rows =
            GetLeaderboardData(*levelLeaderboard, host.Player(), scoreResult->scoreResult.score, isFriend);
        // Kept in the panel so that LeaderboardRows can still return the split after this sequence
        // ends.
        shownRows = SplitAroundPlayer(rows.others, rows.player.PlayerRank);
        leaderboardDisplay->Setup(rows.others, rows.player, levelLeaderboard->id,
                                  Localized("$Leaderboard_Label_You"));
        leaderboardDisplay->GetNode().SetActive(true);
        waitingForAnimation = true;
        leaderboardDisplay->PlayShowAnim({*this, &VictoryPanel::OnAnimationComplete});
        co_await Until([this] { return !waitingForAnimation; });
    }

    if (buttonRow) buttonRow->SetActive(true);
}

void VictoryPanel::OnNextButtonPressed() {
    // Covers both the results and the shrinking, as they share this handle, so a second press
    // cannot show the rewards twice.
    if (victorySequence.IsRunning()) return;
    if (!rewardsToShow || rewardsToShow->empty()) {
        ExitPuzzle();
        return;
    }
    MessageCenter::QueueMessage<MessageID::SkipAnimations>(false);
    // Stays empty without a score result. The inventory is copied out of the result, which remains
    // in place.
    std::optional<Backpack> previous;
    if (scoreResult) previous = scoreResult->previousInventory;
    host.ShowRewards(*rewardsToShow, std::move(previous));
    if (buttonRow) buttonRow->SetActive(false);
    victorySequence = StartSequence(VictoryToRewards());
}

Sequence VictoryPanel::VictoryToRewards() {
    // The results shrink away as the box comes in over them.
    if (victoryView) {
        for (double elapsed = 0; elapsed < victoryToRewardsSeconds;) {
            co_await NextFrame();
            elapsed += Clock::Delta();
            const auto t = static_cast<float>(std::min(1.0, elapsed / victoryToRewardsSeconds));
            // The squared term makes the shrinking start slowly: halfway through, the scale is 1 -
            // 0.6 * 0.25 = 0.85, and at the end it is 0.4.
            victoryView->SetScale(1 - 0.6f * t * t);
        }
    }
    for (const Handle<Node>& hidden : {victoryView, buttonRow}) {
        if (hidden) hidden->SetActive(false);
    }
    if (leaderboardDisplay) leaderboardDisplay->GetNode().SetActive(false);
}

void VictoryPanel::WatchAdForMoreRewards() {
    if (adHandler) adHandler->ShowVideo(AdSource::VictoryPanel, {});
}

void VictoryPanel::RetryPuzzle() {
    // With the results gone, presenting the panel again waits for a new score result instead of
    // replaying this one.
    ForgetResults();
    Dismiss();
    MessageCenter::QueueMessage<MessageID::ResetPuzzle>(true);
}

void VictoryPanel::ExitPuzzle() {
    // Sent for immediate delivery, ahead of the dismissal and the host's leaving of the level,
    // instead of waiting in the queue.
    MessageCenter::QueueMessage<MessageID::BoardQuit>(true, Delivery::Immediate);
    Dismiss();
    host.LeaveLevel();
}

void VictoryPanel::Dismiss() {
    MessageCenter::QueueMessage<MessageID::SkipAnimations>(false);
    PanelBase::Dismiss();
    StopAllSequences();
}

void GameOverPanel::Start() {
    screenController.RegisterPanel(*this);
}

void GameOverPanel::OnDestroy() {
    screenController.UnregisterPanel(*this);
}

void GameOverPanel::ExitPuzzle() {
    MessageCenter::QueueMessage<MessageID::BoardQuit>(true, Delivery::Immediate);
    Dismiss();
    host.LeaveLevel();
}

} // namespace varelon
