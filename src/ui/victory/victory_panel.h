#pragma once

#include "backend/records/level_records.h"
#include "content/rewards/reward_data.h"
#include "platform/library/callback.h"
#include "platform/library/handle.h"
#include "ui/lists/list_view.h"
#include "ui/screens/panel_base.h"
#include "ui/victory/victory_leaderboard_display.h"
#include "ui/victory/victory_results.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varelon {

class IAdHandler;
class Label;
class LocalizedString;
class LevelDataCache;
class Localizer;
class PuzzleBoard;
class ScreenController;

/// How the victory panel leaves the level and who it shows on the leaderboard. The game's flow answers.
class IVictoryHost {
public:
    virtual ~IVictoryHost() = default;

    /// To the map, with an interstitial between the scenes when the cadence wants one.
    virtual void LeaveLevel() = 0;
    virtual LeaderboardPlayer Player() const = 0;
    virtual bool IsFriend(const std::string& playerID) const = 0;
    /// Plays one box of the level's rewards, from the inventory before them, and leaves the level at its end.
    virtual void ShowRewards(std::vector<RewardData> rewards, std::optional<Backpack> previousInventory) = 0;
    /// Tells a beaten friend by how much; nobody waits for the answer.
    virtual void SendTaunt(const LeaderboardData& row) = 0;
};

/// Counts the score up and fills the stars it earns.
class VictoryScoreDisplay final : public Component {
public:
    /// Without a localizer the score is grouped as in English.
    explicit VictoryScoreDisplay(const Localizer* localizer) : localizer(localizer) {}

    /// Stars hidden, the text at "0".
    void Setup(std::int64_t score, std::span<const std::int64_t> thresholds);
    void ClearStars();
    /// A star at a time, then the count-up; then `onComplete`.
    void PlayShowAnim(Callback<> onComplete);
    /// Shows the next earned star, if any is left. Called once per star by the show animation.
    void OnStarShow();
    /// Counts the score up from 0 over `scoreAnimationDuration`. Called by the show animation.
    void PlayScoreAnim();
    int StarsToFill() const {
        return starsToFill;
    }

    std::vector<Handle<Node>> starFills;
    Handle<Label> scoreText;
    std::string starSound;
    /// Bursts at a star as it fills.
    Handle<Node> starVFX;
    /// Glow and sparkles under the count while it runs, and a burst when it lands.
    Handle<Node> scoreBackgroundVFX;
    Handle<Node> scoreSparkleVFX;
    Handle<Node> scoreBurstVFX;
    float scoreAnimationDuration = 3;
    float starInterval = 0.35f;

private:
    Sequence ShowSequence(Callback<> onComplete);
    Sequence ScoreCount();
    /// Rounded, with the language's group separators.
    std::string ScoreText(double shown) const;

    const Localizer* localizer;
    SequenceHandle scoreCount;
    std::int64_t score = 0;
    int currentStarIndex = 0;
    int starsToFill = 0;
};

/// The screen of a won level: the level, the score counting up with its stars, the leaderboard around the
/// player, then Next (to the reward box), Retry and Exit. It waits for the server's score result and
/// leaderboard, which may come before or after it opens; a new board forgets the last ones.
class VictoryPanel final : public PanelBase {
public:
    VictoryPanel(ScreenController& screenController, IVictoryHost& host, const LevelDataCache* levelData,
                 const Localizer* localizer, IAdHandler* adHandler);

    varelon::PanelType PanelType() const override {
        return varelon::PanelType::Victory;
    }
    void Present() override;
    void Dismiss() override;

    void OnNextButtonPressed();
    void RetryPuzzle();
    void ExitPuzzle();
    /// More rewards for a video; whatever comes of it reaches the level's report. Nothing offers it yet.
    void WatchAdForMoreRewards();

    bool IsShowingResults() const {
        return victorySequence.IsRunning();
    }
    const std::array<std::int64_t, 3>& ScoreThresholds() const {
        return scoreThresholds;
    }
    /// The rows last shown above and below the player's.
    const RowsAroundPlayer& LeaderboardRows() const {
        return shownRows;
    }

    Handle<Node> victoryView;
    Handle<Node> buttonRow;
    Handle<LocalizedString> levelText;
    Handle<VictoryScoreDisplay> scoreDisplay;
    Handle<VictoryLeaderboardDisplay> leaderboardDisplay;
    /// Carries the view from the victory layout to the rewards layout.
    float victoryToRewardsSeconds = 0.4f;
    std::string victoryMusic;
    bool showLeaderboardResults = true;

private:
    void Start() override;
    void OnDestroy() override;

    void LoadRewards(const ScoreResultMessage& message);
    void OnLeaderboardReceived(const LevelLeaderboard& leaderboard);
    void OnBoardStarted(const std::shared_ptr<PuzzleBoard>& board);
    std::string Localized(std::string_view key) const;
    void ForgetResults();
    void OnAnimationComplete();
    Sequence VictorySequence();
    Sequence VictoryToRewards();

    ScreenController& screenController;
    IVictoryHost& host;
    const LevelDataCache* levelData;
    const Localizer* localizer;
    IAdHandler* adHandler;

    std::optional<std::vector<RewardData>> rewardsToShow;
    std::array<std::int64_t, 3> scoreThresholds{};
    std::optional<ScoreResultMessage> scoreResult;
    std::optional<LevelLeaderboard> levelLeaderboard;
    RowsAroundPlayer shownRows;
    bool waitingForAnimation = false;
    SequenceHandle victorySequence;
};

/// A plain animated panel that answers the screen controller as `GameOver`. Its one way on leaves the level
/// for the map, as the victory panel's exit does.
class GameOverPanel final : public AnimatedPanel {
public:
    GameOverPanel(ScreenController& screenController, IVictoryHost& host)
        : screenController(screenController), host(host) {}

    varelon::PanelType PanelType() const override {
        return varelon::PanelType::GameOver;
    }

    void ExitPuzzle();

private:
    void Start() override;
    void OnDestroy() override;

    ScreenController& screenController;
    IVictoryHost& host;
};

} // namespace varelon
