#pragma once

#include "backend/api/api_services.h"
#include "backend/caches/cache_handler.h"
#include "backend/friends/friend_list.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace varelon {

class Localizer;

/// The friend list record, the public profiles of the friends it has seen, and suggested players.
/// Each id's profile is asked for once per sign-in; listeners hear again as each one arrives.
class FriendListHandler final : public CacheHandler<FriendList, IFriendListHandler> {
public:
    FriendListHandler(IDBService& dBService, IPlayerAPIService& playerAPIService,
                      IFriendAPIService& friendAPIService);

    std::vector<PlayerData> GetFriendList() const override;
    std::optional<std::vector<PlayerData>> GetSuggestedFriends() const override;
    PlayerData GetFriendData(const std::string& friendID) override;
    int GetFriendCount() const override;
    bool IsFriend(const std::string& playerID) const override;
    Task<Result<FriendRequestResult>> AddFriendByCode(std::string friendCode) override;
    Task<Result<FriendRequestResult>> SendFriendRequestToPlayer(std::string playerID) override;
    Task<Result<FriendRequestResult>> AcceptFriendRequestFromPlayer(std::string playerID) override;
    Task<std::vector<Result<FriendRequestResult>>>
    AcceptMultipleFriends(std::vector<std::string> playerIDs) override;

    /// Caches the profiles of new friends and looks for suggestions when there are none.
    void DataUpdated(FriendList record) override;

private:
    void PlayerLogout(bool manual);
    void CacheFriendData(const std::string& friendID);
    Task<> CacheFriendProfile(std::string friendID);
    void RefreshSuggestedFriends();
    Task<> LookupSuggestedFriends();
    void PrecacheImage(const std::string& url);
    /// A failed call answers as a failed Result, so that the caller can show the error notice.
    static Task<Result<FriendRequestResult>> Request(Task<Result<FriendRequestResult>> call);

    IPlayerAPIService& playerAPIService;
    IFriendAPIService& friendAPIService;

    /// Guards the two caches below, which profile replies fill.
    mutable std::mutex cacheLock;
    /// By friend id, in the order first seen. Only the name and the picture are ever filled in.
    OrderedMap<std::string, PlayerData> cachedPlayers;
    std::optional<std::vector<PlayerData>> suggestedFriends;
};

namespace FriendExtensions {

/// Tells the player how a friend request went.
void PresentResults(const Result<FriendRequestResult>& result, bool addedByCode, const Localizer& localizer);

/// The same, with the texts of the keys from `localize`.
void PresentResults(const Result<FriendRequestResult>& result, bool addedByCode,
                    const std::function<std::string(std::string_view)>& localize);

} // namespace FriendExtensions

} // namespace varelon
