#pragma once

#include "platform/di/service.h"
#include "ui/victory/victory_panel.h"

namespace varelon {

class IFriendListHandler;
class IPlayerAPIHandler;
class PuzzleCompletionLoader;
class IRemoteConfig;
class PlayerAccount;
class SceneLoader;
struct PlayerData;
template <class T>
class IDataHandler;

/// What the victory panel asks of the rest of the game: the way back to the map, the player and their
/// friends, and the level's rewards panel.
class VictoryHost final : public Service, public IVictoryHost {
public:
    VictoryHost(SceneLoader& loader, IRemoteConfig& remoteConfig, PlayerAccount* playerAccount,
                IDataHandler<PlayerData>& playerHandler, IFriendListHandler& friendHandler,
                IPlayerAPIHandler& playerAPI, PuzzleCompletionLoader& completion);

    /// When the interstitial belongs before the next level, the map comes without one.
    void LeaveLevel() override;
    LeaderboardPlayer Player() const override;
    bool IsFriend(const std::string& playerID) const override;
    void ShowRewards(std::vector<RewardData> rewards, std::optional<Backpack> previousInventory) override;
    /// About the level just won.
    void SendTaunt(const LeaderboardData& row) override;

private:
    SceneLoader& loader;
    IRemoteConfig& remoteConfig;
    /// Absent until sign-in is part of the game; the player record then names the player.
    PlayerAccount* playerAccount;
    IDataHandler<PlayerData>& playerHandler;
    IFriendListHandler& friendHandler;
    IPlayerAPIHandler& playerAPI;
    PuzzleCompletionLoader& completion;
};

} // namespace varelon
