#pragma once

#include "backend/records/inventory_records.h"
#include "backend/records/level_records.h"
#include "board/level/puzzle_board.h"
#include "platform/di/container.h"
#include "platform/di/service.h"
#include "platform/engine/async/task.h"
#include "ui/map/map_services.h"

#include <cstdint>
#include <memory>
#include <string>

namespace varelon {

class IBackpackHandler;
class ILevelsAPIHandler;
class PlayerAccount;
class Scene;
class SceneLoader;
struct AdVideoEngagement;

/// Who is signed in, for the one-row leaderboard that stands in when the server's cannot be had.
class ISignedInPlayer {
public:
    virtual ~ISignedInPlayer() = default;

    /// The player's id, profile name and photo; score and rank are left to the caller.
    virtual LeaderboardEntry SignedInEntry() const = 0;
};

/// The signed-in player as the account knows them. The account is looked up only when it is asked for.
class AccountPlayer final : public ISignedInPlayer {
public:
    explicit AccountPlayer(Lazy<PlayerAccount> account);

    LeaderboardEntry SignedInEntry() const override;

private:
    Lazy<PlayerAccount> account;
};

/// Binds the completion loader. It belongs in the run-long context, with the scene loader it uses.
struct CompletionInstaller {
    void Install(Scene& scene) const;
};

/// Follows each board and, at its first victory, reports the score to the server, which grants the rewards.
///
/// The answer goes out as `PlayerReceivedReward`, with the inventory as it was just before the report, so
/// that the reward boxes can show what changed. `LeaderboardReceived` follows every victory, with a one-row
/// board of the player when the server's fails. A report that cannot be made or fails asks the player to
/// retry or to quit. It lives for the whole run; its values stay readable on the map until the next board
/// starts.
class PuzzleCompletionLoader final : public Service, public ILastLevelResult {
public:
    PuzzleCompletionLoader(ILevelsAPIHandler& apiHandler, IBackpackHandler& backpackHandler,
                           SceneLoader& loader, ISignedInPlayer& playerAccount);

    void Init() override;
    void Dispose() override;

    const std::string& LastLevelID() const {
        return levelID;
    }
    const PuzzleGoal& LastLevelGoal() const {
        return lastLevelGoal;
    }
    /// Set at the first victory of the current board.
    bool LastLevelVictory() const override {
        return lastLevelVictory;
    }
    std::uint64_t LastScore() const {
        return scoreCache;
    }
    void ResetLevel();

private:
    void OnBoardStarted(const std::shared_ptr<PuzzleBoard>& board);
    void OnScoreChanged(std::uint64_t score);
    void OnAdEngaged(const AdVideoEngagement& engagement);
    void OnPuzzleVictory(const PuzzleGoal& goal);

    void ReportScore();
    Task<> AwaitScoreResult(Task<LevelScoreResult> report, Backpack previousInventory);
    Task<> AwaitLeaderboard(Task<LevelLeaderboard> request, std::string level, std::int64_t score);
    void ShowReportError();
    void QuitToMap();

    ILevelsAPIHandler& apiHandler;
    IBackpackHandler& backpackHandler;
    SceneLoader& loader;
    ISignedInPlayer& playerAccount;

    std::string levelID;
    PuzzleGoal lastLevelGoal;
    std::uint64_t scoreCache = 0;
    bool watchedAdForVictory = false;
    bool lastLevelVictory = false;
};

} // namespace varelon
