#include "server/functions/server_functions.h"

#include "server/functions/player_records.h"
#include "server/functions/players.h"

namespace varelon::server {
namespace {

/// What the functions kept of a deleted player: the friend code, the server's state, the parcels and
/// requests waiting for them, and their place in their friends' lists.
void ForgetPlayer(RecordTransaction& records, std::string_view, std::string_view playerId) {
    if (playerId.empty()) return;

    const Json state = PlayerState(records, playerId);
    if (state["friendCode"].IsString()) records.RemoveIndex("friendCode", state["friendCode"].AsString());

    const Json friends = records.ReadState(FriendsNotePath(playerId));
    if (friends.IsObject()) {
        for (const auto& [friendId, noted] : friends.AsObject()) {
            records.Remove(RecordPath("friendlist", friendId) + "/friends/" + std::string(playerId));
            records.WriteState(FriendsNotePath(friendId) + "/" + std::string(playerId), Json());
        }
    }
    for (const char* root : {"players", "parcels", "friendRequests", "friends", "adRewards"}) {
        records.WriteState(RecordPath(root, playerId), Json());
    }
}

} // namespace

void RegisterServerFunctions(FunctionRegistry& registry) {
    RegisterAccountFunctions(registry);
    RegisterPlayerFunctions(registry);
    RegisterFriendFunctions(registry);
    RegisterHeartFunctions(registry);
    RegisterLevelFunctions(registry);
    RegisterParcelFunctions(registry);
    RegisterStoreFunctions(registry);
    RegisterUtilityFunctions(registry);
    RegisterAdFunctions(registry);
    RegisterImageFunctions(registry);
    registry.OnUserDeleted(ForgetPlayer);
}

} // namespace varelon::server
