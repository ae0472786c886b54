/*
 * Collects the facts of the current board from messages and turns its first victory into two
 * server requests, one for the score and one for the leaderboard. Each request is awaited by its
 * own coroutine, so either can fail without stopping the other. Results leave as queued messages,
 * and a failed score report opens a prompt whose retry runs the same report again. The cached
 * level, score and ad flag must therefore stay untouched until the next board starts.
 */
#include "flow/level_end/puzzle_completion_loader.h"

#include "backend/api/api_handlers.h"
#include "backend/auth/player_account.h"
#include "backend/caches/record_handlers.h"
#include "backend/records/ad_records.h"
#include "core/messages/message_center.h"
#include "core/notifications/notification_builder.h"
#include "flow/level_end/victory_host.h"
#include "flow/loading/scene_loader.h"
#include "platform/engine/scene.h"
#include "platform/library/log.h"
#include "ui/rewards/reward_boxes.h"

namespace varelon {

AccountPlayer::AccountPlayer(Lazy<PlayerAccount> account) : account(account) {}

LeaderboardEntry AccountPlayer::SignedInEntry() const {
    const FriendData& profile = account->PlayerProfile();
    return {.player = account->pid(), .name = profile.name, .photo = profile.photo};
}

void CompletionInstaller::Install(Scene& scene) const {
    scene.Services().Bind<AccountPlayer>().As<ISignedInPlayer>();
    // Eager, because the loader learns of boards only by listening: made later, it would miss the
    // start and the score of a board already running.
    scene.Services().Bind<PuzzleCompletionLoader>().As<ILastLevelResult>().Eager();
    scene.Services().Bind<VictoryHost>().As<IVictoryHost>();
    scene.Services().Bind<LoadedRewardItems>().As<IRewardItems>();
}

PuzzleCompletionLoader::PuzzleCompletionLoader(ILevelsAPIHandler& apiHandler,
                                               IBackpackHandler& backpackHandler, SceneLoader& loader,
                                               ISignedInPlayer& playerAccount)
    : apiHandler(apiHandler),
      backpackHandler(backpackHandler),
      loader(loader),
      playerAccount(playerAccount) {}

void PuzzleCompletionLoader::Init() {
    MessageCenter::AddListener<MessageID::BoardStarted>(*this, &PuzzleCompletionLoader::OnBoardStarted);
    MessageCenter::AddListener<MessageID::ScoreChanged>(*this, &PuzzleCompletionLoader::OnScoreChanged);
    MessageCenter::AddListener<MessageID::PuzzleVictory>(*this, &PuzzleCompletionLoader::OnPuzzleVictory);
    MessageCenter::AddListener<MessageID::AdEngaged, AdVideoEngagement>(*this,
                                                                        &PuzzleCompletionLoader::OnAdEngaged);
}

void PuzzleCompletionLoader::Dispose() {
    MessageCenter::RemoveListener<MessageID::BoardStarted>(*this);
    MessageCenter::RemoveListener<MessageID::ScoreChanged>(*this);
    MessageCenter::RemoveListener<MessageID::PuzzleVictory>(*this);
    MessageCenter::RemoveListener<MessageID::AdEngaged>(*this);
}

// Clearing the victory flag is what lets the next board report; without it `OnPuzzleVictory` would
// return early for the rest of the run.
void PuzzleCompletionLoader::ResetLevel() {
    levelID.clear();
    lastLevelGoal = {};
    scoreCache = 0;
    watchedAdForVictory = false;
    lastLevelVictory = false;
}

void PuzzleCompletionLoader::OnBoardStarted(const std::shared_ptr<PuzzleBoard>& board) {
    // The reset comes before the null check, so a start without a board leaves empty values and
    // not those of the previous level.
    ResetLevel();
    if (!board) return;
    levelID = board->ObjectID();
    lastLevelGoal = board->Object().puzzleGoal;
}

void PuzzleCompletionLoader::OnScoreChanged(std::uint64_t score) {
    scoreCache = score;
}

void PuzzleCompletionLoader::OnAdEngaged(const AdVideoEngagement& engagement) {
    // The latest engagement decides: a completed one from the victory panel sets the flag, any
    // other clears it. It counts only if it arrives before the report reads the flag.
    watchedAdForVictory = engagement.IsSource(AdSource::VictoryPanel) && engagement.Completed();
}

void PuzzleCompletionLoader::OnPuzzleVictory(const PuzzleGoal& goal) {
    // A board reports once, however many victories its sequences announce.
    if (lastLevelVictory) return;
    lastLevelVictory = true;
    // The goal that comes with the victory replaces the one copied at the board's start.
    lastLevelGoal = goal;
    ReportScore();
}

// Also the target of the prompt's retry, which skips the once-per-board check in
// `OnPuzzleVictory`. A retry therefore sends both requests again.
void PuzzleCompletionLoader::ReportScore() {
    const auto score = static_cast<std::int64_t>(scoreCache);
    try {
        // The inventory has to be copied before the request goes out, because the server's rewards
        // may change it afterwards.
        Backpack previousInventory = backpackHandler.GetData();
        Log::Info("Reporting level score: {0} for {1}", scoreCache, levelID);
        // The surrounding `try` covers a failure to read the inventory or to start the request. A
        // failure of the request itself surfaces at the `co_await` inside the coroutine and is
        // handled there.
        AwaitScoreResult(apiHandler.ReportLevelScore(levelID, score, watchedAdForVictory),
                         std::move(previousInventory));
    } catch (const std::exception& failure) {
        // Dropping the report would leave the victory panel waiting for ever: the player chooses instead.
        Log::Warning("[PuzzleCompletion] Score Error: {}", failure.what());
        ShowReportError();
    }
    // Runs even when the score report could not be made, so the leaderboard does not depend on it.
    AwaitLeaderboard(apiHandler.GetLeaderboard(levelID, score), levelID, score);
}

// The parameters are taken by value because the coroutine can outlive the call that started it;
// references to the caller's locals would dangle.
Task<> PuzzleCompletionLoader::AwaitScoreResult(Task<LevelScoreResult> report, Backpack previousInventory) {
    std::string failure;
    try {
        LevelScoreResult result = co_await report;
        const std::string text = result.ToString();
        Log::Info("Received score result from server...{}", text);
        Log::Info("[PuzzleCompletion] Score Result: {}", text);
        // The result is moved into the message, so its text has to be taken and logged before
        // this.
        MessageCenter::QueueMessage<MessageID::PlayerReceivedReward>(ScoreResultMessage{
            .previousInventory = std::move(previousInventory), .scoreResult = std::move(result)});
        co_return;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    Log::Warning("[PuzzleCompletion] Score Error: {}", failure);
    ShowReportError();
}

Task<> PuzzleCompletionLoader::AwaitLeaderboard(Task<LevelLeaderboard> request, std::string level,
                                                std::int64_t score) {
    std::string failure;
    try {
        MessageCenter::QueueMessage<MessageID::LeaderboardReceived>(co_await request);
        co_return;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    Log::Warning("[PuzzleCompletion] Leaderboard Error: {}", failure);
    LeaderboardEntry self = playerAccount.SignedInEntry();
    self.score = score;
    // The player is the only row, so the rank is 1 whatever the score.
    self.rank = 1;
    MessageCenter::QueueMessage<MessageID::LeaderboardReceived>(
        LevelLeaderboard{.id = std::move(level), .leaderboard = {std::move(self)}});
}

void PuzzleCompletionLoader::ShowReportError() {
    NotificationBuilder()
        .SetHeader("Server Error!")
        .SetMessage("An error occurred when submitting your score to the server.")
        .AddOption("Retry", {*this, &PuzzleCompletionLoader::ReportScore})
        .AddOption("Quit", {*this, &PuzzleCompletionLoader::QuitToMap})
        .Present();
}

void PuzzleCompletionLoader::QuitToMap() {
    // Delivered at once and not left in the queue, so listeners hear that the board was quit
    // before the menu scene is asked for.
    MessageCenter::QueueMessage<MessageID::BoardQuit>(true, Delivery::Immediate);
    loader.LoadMenuScene();
}

} // namespace varelon
