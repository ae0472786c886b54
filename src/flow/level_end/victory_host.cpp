/*
 * Answers the victory panel's requests by passing them to the services that hold the data or do
 * the work. Leaving the level depends on a remote setting, and the player's details are joined
 * from the player record and, where there is one, the account. Taunts take their level from the
 * completion loader, and rewards go to a panel looked up in the current scene.
 */
#include "flow/level_end/victory_host.h"

#include "backend/api/api_handlers.h"
#include "backend/auth/player_account.h"
#include "backend/caches/data_handler.h"
#include "backend/friends/friend_list.h"
#include "backend/records/player_records.h"
#include "backend/services/remote_game_config.h"
#include "flow/level_end/puzzle_completion_loader.h"
#include "flow/loading/scene_loader.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/library/log.h"
#include "ui/victory/victory_rewards_panel.h"

namespace varelon {

VictoryHost::VictoryHost(SceneLoader& loader, IRemoteConfig& remoteConfig, PlayerAccount* playerAccount,
                         IDataHandler<PlayerData>& playerHandler, IFriendListHandler& friendHandler,
                         IPlayerAPIHandler& playerAPI, PuzzleCompletionLoader& completion)
    : loader(loader),
      remoteConfig(remoteConfig),
      playerAccount(playerAccount),
      playerHandler(playerHandler),
      friendHandler(friendHandler),
      playerAPI(playerAPI),
      completion(completion) {}

void VictoryHost::LeaveLevel() {
    // Stays false when the configuration cannot be read, so a failure is logged and the player
    // still leaves, by the route with the ad.
    bool preroll = false;
    try {
        preroll = remoteConfig.GetConfig<LevelConfigSettings>(LevelConfigSettings::kRemoteConfigId).preroll;
    } catch (const std::exception& failure) {
        Log::Warning("[Victory] {} is unreadable: {}", LevelConfigSettings::kRemoteConfigId, failure.what());
    }
    if (preroll) {
        loader.LoadMenuScene();
    } else {
        loader.LoadToMenuWithAd();
    }
}

LeaderboardPlayer VictoryHost::Player() const {
    const PlayerData record = playerHandler.GetData();
    LeaderboardPlayer player{
        .userID = record.userID, .recordName = record.displayName, .recordPhoto = record.photo};
    // The record's fields are filled in either way; the account's id, name and photo stay at their
    // defaults when there is no account.
    if (playerAccount) {
        player.pid = playerAccount->pid();
        player.profileName = playerAccount->PlayerProfile().name;
        player.profilePhoto = playerAccount->PlayerProfile().photo;
    }
    return player;
}

bool VictoryHost::IsFriend(const std::string& playerID) const {
    return friendHandler.IsFriend(playerID);
}

void VictoryHost::SendTaunt(const LeaderboardData& row) {
    // The completion loader keeps the id of the last level until another board starts, so it still
    // names the level the row belongs to.
    playerAPI.SendTauntToPlayer(row.PlayerID, completion.LastLevelID(), row.ScoreDifference);
}

void VictoryHost::ShowRewards(std::vector<RewardData> rewards, std::optional<Backpack> previousInventory) {
    // Inactive objects are searched as well, since the panel may not be active before it is
    // presented.
    auto* panel = SceneManager::Current().Find<VictoryRewardsPanel>(Search::IncludeInactive);
    if (!panel) {
        Log::Error("[Victory] The level has no rewards panel, so its rewards are not shown");
        // Only the display is skipped here, because the granting of rewards happens on the server.
        return;
    }
    // The panel is given its title, inventory and rewards before `Present`, so it is filled by the
    // time it is shown.
    panel->Initialize("$Victory_Label_Rewards", std::move(previousInventory), false);
    panel->SetRewards({std::move(rewards)}, true);
    panel->Present();
}

} // namespace varelon
