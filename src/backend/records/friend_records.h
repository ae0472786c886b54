#pragma once

#include "backend/records/player_records.h"
#include "platform/library/ordered_map.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Friends: the "friendlist/" record and the replies of the friend functions.
namespace varelon {

/// Kept by the server; the client does not read it.
struct FriendInfo {
    std::int32_t sentHeartRequest = 0;

    friend bool operator==(const FriendInfo&, const FriendInfo&) = default;
};
BOOST_DESCRIBE_STRUCT(FriendInfo, (), (sentHeartRequest))

/// Under "friendlist/", by the friends' player ids. Only the server writes it.
struct FriendList {
    std::optional<OrderedMap<std::string, FriendInfo>> friends;

    friend bool operator==(const FriendList&, const FriendList&) = default;
};
BOOST_DESCRIBE_STRUCT(FriendList, (), (friends))

/// Reply of the friend-request calls. `status` is one of FriendRequest::Status, or another outcome.
struct FriendRequestResult {
    std::string requested;
    std::string target;
    std::string status;
    /// The other player's public fields.
    PlayerData friendPlayer;

    static constexpr JsonKey kJsonKeys[] = {{"friendPlayer", "friend"}};
};
BOOST_DESCRIBE_STRUCT(FriendRequestResult, (), (requested, target, status, friendPlayer))

/// Reply of "Player-GetPublicProfile".
struct FriendData {
    std::string name;
    std::string photo;
};
BOOST_DESCRIBE_STRUCT(FriendData, (), (name, photo))

/// Reply of "Player-GetSuggestedFriends".
struct SuggestedFriends {
    std::vector<PlayerData> suggestion;
};
BOOST_DESCRIBE_STRUCT(SuggestedFriends, (), (suggestion))

/// No call answers with it.
struct PlayerFriends {
    std::vector<std::string> friendsList;
};
BOOST_DESCRIBE_STRUCT(PlayerFriends, (), (friendsList))

} // namespace varelon
