#pragma once

#include "backend/records/level_records.h"
#include "content/rewards/reward_data.h"
#include "platform/library/callback.h"
#include "platform/library/handle.h"
#include "ui/lists/list_view.h"
#include "ui/screens/panel_base.h"
#include "ui/victory/victory_results.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varelon {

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
    /// Stars hidden, the text at "0".
    void Setup(std::int64_t score, std::span<const std::int64_t> thresholds);
    void ClearStars();
    /// A star at a time, then the count-up; then `onComplete`.
    void PlayShowAnim(Callback<> onComplete);
    /// Shows the next earned star, if any is left.
    void OnStarShow();
    int StarsToFill() const {
        return starsToFill;
    }

    std::vector<Handle<Node>> starFills;
    Handle<Label> scoreText;
    std::string starSound;
    float scoreAnimationDuration = 3;
    float starInterval = 0.35f;

private:
    Sequence ShowSequence(Callback<> onComplete);

    std::int64_t score = 0;
    int currentStarIndex = 0;
    int starsToFill = 0;
};

/// One row of the level's leaderboard, with a taunt for a friend that the player has beaten.
class VictoryLeaderboardEntry final : public ListViewEntryOf<LeaderboardData> {
public:
    void SetEntryData(const LeaderboardData& data) override;
    /// The row's taunt button: asks the panel to confirm.
    void SendTaunt();

    Handle<Label> rankText;
    Handle<Label> nameText;
    Handle<Label> scoreText;
    Handle<Node> tauntButton;

private:
    void OnEnable() override;
    void OnDisable() override;
    void TauntSent(const LeaderboardData& sent);

    LeaderboardData leaderboardData;
};

/// The screen of a won level: the level, the score counting up with its stars, the leaderboard around the
/// player, then Next (to the reward box), Retry and Exit. It waits for the server's score result and
/// leaderboard, which may come before or after it opens; a new board forgets the last ones.
class VictoryPanel final : public PanelBase {
public:
    VictoryPanel(ScreenController& screenController, IVictoryHost& host, const LevelDataCache* levelData,
                 const Localizer* localizer);

    varelon::PanelType PanelType() const override {
        return varelon::PanelType::Victory;
    }
    void Present() override;
    void Dismiss() override;

    void OnNextButtonPressed();
    void RetryPuzzle();
    void ExitPuzzle();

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
    Handle<Node> leaderboardView;
    Handle<Node> buttonRow;
    Handle<LocalizedString> levelText;
    Handle<VictoryScoreDisplay> scoreDisplay;
    /// The rows above the player's, the player's own, then those below.
    ListView<VictoryLeaderboardEntry, LeaderboardData> leaderboardRows;
    std::string victoryMusic;
    bool showLeaderboardResults = true;

private:
    void Start() override;
    void OnDestroy() override;

    void LoadRewards(const ScoreResultMessage& message);
    void OnLeaderboardReceived(const LevelLeaderboard& leaderboard);
    void OnBoardStarted(const std::shared_ptr<PuzzleBoard>& board);
    /// Asks before a taunt is sent.
    void TauntPlayer(const LeaderboardData& row);
    std::string Localized(std::string_view key) const;
    void ForgetResults();
    void OnAnimationComplete();
    Sequence VictorySequence();

    ScreenController& screenController;
    IVictoryHost& host;
    const LevelDataCache* levelData;
    const Localizer* localizer;

    std::optional<std::vector<RewardData>> rewardsToShow;
    std::array<std::int64_t, 3> scoreThresholds{};
    std::optional<ScoreResultMessage> scoreResult;
    std::optional<LevelLeaderboard> levelLeaderboard;
    RowsAroundPlayer shownRows;
    bool waitingForAnimation = false;
    SequenceHandle victorySequence;
};

/// A plain animated panel that answers the screen controller as `GameOver`.
class GameOverPanel final : public AnimatedPanel {
public:
    explicit GameOverPanel(ScreenController& screenController) : screenController(screenController) {}

    varelon::PanelType PanelType() const override {
        return varelon::PanelType::GameOver;
    }

private:
    void Start() override;
    void OnDestroy() override;

    ScreenController& screenController;
};

} // namespace varelon
