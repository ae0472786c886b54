#pragma once

#include "backend/caches/data_handler.h"
#include "backend/records/backend_records.h"
#include "backend/results/result.h"
#include "platform/engine/async/task.h"

#include <optional>
#include <string>
#include <vector>

namespace varelon {

/// The player's friends with their public profiles, suggested players, and the friend requests.
/// Main thread only. Also serves IDataHandler of the friend list record.
class IFriendListHandler : public IDataHandler<FriendList> {
public:
    /// The friends' profiles, in the order they were first seen; a profile still on its way is empty.
    virtual std::vector<PlayerData> GetFriendList() const = 0;
    /// Absent before the first lookup.
    virtual std::optional<std::vector<PlayerData>> GetSuggestedFriends() const = 0;
    /// The cached profile. An unknown id is asked for, once, and is empty until the answer.
    virtual PlayerData GetFriendData(const std::string& friendID) = 0;
    virtual int GetFriendCount() const = 0;
    virtual bool IsFriend(const std::string& playerID) const = 0;
    virtual Task<Result<FriendRequestResult>> AddFriendByCode(std::string friendCode) = 0;
    virtual Task<Result<FriendRequestResult>> SendFriendRequestToPlayer(std::string playerID) = 0;
    virtual Task<Result<FriendRequestResult>> AcceptFriendRequestFromPlayer(std::string playerID) = 0;
    /// One after another; a call that fails stops the rest.
    virtual Task<std::vector<Result<FriendRequestResult>>>
    AcceptMultipleFriends(std::vector<std::string> playerIDs) = 0;
};

} // namespace varelon
