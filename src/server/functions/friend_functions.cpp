#include "server/function_failure.h"
#include "server/functions/arguments.h"
#include "server/functions/player_records.h"
#include "server/functions/players.h"
#include "server/functions/server_functions.h"

#include <algorithm>
#include <cctype>

namespace varelon::server {
namespace {

// The texts of `FriendRequest::Status`, which the client also tells its notices apart by.
constexpr std::string_view kPending = "PENDING";
constexpr std::string_view kAccepted = "ACCEPTED";
constexpr std::string_view kRejected = "REJECTED";

constexpr std::size_t kMaxFriends = 200;

std::string FriendPath(std::string_view playerId, std::string_view friendId) {
    return RecordPath("friendlist", playerId) + "/friends/" + std::string(friendId);
}

/// Requests live in the server's own state as well as in the mailbox, which its owner's client writes: only
/// a request that the server saw being sent can be accepted.
std::string RequestPath(std::string_view to, std::string_view from) {
    return RecordPath("friendRequests", to) + "/" + std::string(from);
}

bool AreFriends(RecordTransaction& records, std::string_view a, std::string_view b) {
    return records.Exists(FriendPath(a, b));
}

std::size_t FriendCount(RecordTransaction& records, std::string_view playerId) {
    return records.Read(RecordPath("friendlist", playerId))["friends"].Size();
}

Json Answer(RecordTransaction& records, std::string_view from, std::string_view to, std::string_view status) {
    return Json::Object{
        {"requested", from}, {"target", to}, {"status", status}, {"friend", PublicPlayer(records, to)}};
}

/// Both friend lists, and the server's own note of them, from which a deleted player is taken out of the
/// lists of their friends.
void MakeFriends(RecordTransaction& records, std::string_view a, std::string_view b) {
    records.Write(FriendPath(a, b), Json::Object{{"sentHeartRequest", 0}});
    records.Write(FriendPath(b, a), Json::Object{{"sentHeartRequest", 0}});
    records.WriteState(FriendsNotePath(a) + "/" + std::string(b), true);
    records.WriteState(FriendsNotePath(b) + "/" + std::string(a), true);
}

/// The mailbox's requests, as an object even where its client wrote something else there.
Json& RequestsOf(PlayerRecords& player) {
    Json& requests = player.Change("mailbox").FindOrAdd("friends");
    if (!requests.IsObject()) requests = Json::Object();
    return requests;
}

/// Sends a request, or accepts the one that the other player sent.
Json RequestFriend(CallContext& call, const std::string& target) {
    const std::string playerId = call.RequirePlayer();
    RecordTransaction& records = call.Records();
    if (target == playerId) FailInvalidArgument("That is your own friend code.");
    RequirePlayerExists(records, target);

    if (AreFriends(records, playerId, target)) return Answer(records, playerId, target, kAccepted);

    if (!records.ReadState(RequestPath(playerId, target)).IsNull()) {
        if (FriendCount(records, playerId) >= kMaxFriends) {
            throw FunctionFailure(FailureCodes::kResourceExhausted,
                                  "You have as many friends as there can be.");
        }
        MakeFriends(records, playerId, target);
        records.WriteState(RequestPath(playerId, target), Json());
        records.WriteState(RequestPath(target, playerId), Json());

        PlayerRecords player(records, playerId);
        Json& request = RequestsOf(player).FindOrAdd(target);
        request.Set("status", kAccepted);
        request.Set("seen", true);
        if (!request.Contains("sent")) request.Set("sent", call.Now());
        player.Save();
        return Answer(records, playerId, target, kAccepted);
    }

    if (!records.ReadState(RequestPath(target, playerId)).IsNull()) {
        return Answer(records, playerId, target, kRejected);
    }

    const std::int64_t now = call.Now();
    records.WriteState(RequestPath(target, playerId), Json::Object{{"sent", now}});
    PlayerRecords other(records, target);
    RequestsOf(other).Set(playerId, Json::Object{{"status", kPending}, {"seen", false}, {"sent", now}});
    other.Save();
    return Answer(records, playerId, target, kPending);
}

Json AddFriendByCode(CallContext& call) {
    std::string code = Arguments(call.Arguments()).Text("code", 32);
    std::erase_if(code, [](unsigned char c) { return std::isspace(c) != 0 || c == '-'; });
    std::ranges::transform(code, code.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });

    const std::optional<std::string> target =
        IsValidId(code) ? call.Records().FindIndex("friendCode", code) : std::nullopt;
    if (!target) FailNotFound("No player has that friend code.");
    return RequestFriend(call, *target);
}

Json SendFriendRequest(CallContext& call) {
    return RequestFriend(call, Arguments(call.Arguments()).Id("uid"));
}

/// Players to befriend: others who are not yet friends and have no request either way.
Json GetSuggestedFriends(CallContext& call) {
    const std::string playerId = call.RequirePlayer();
    RecordTransaction& records = call.Records();
    const auto wanted =
        static_cast<std::size_t>(call.Tables().Get("players")["suggestions"].TryInt64().value_or(6));

    Json suggestions = Json::Array();
    for (const std::string& other : records.SampleIndex("friendCode", wanted * 3)) {
        if (suggestions.Size() >= wanted) break;
        if (other == playerId || AreFriends(records, playerId, other)) continue;
        if (!records.ReadState(RequestPath(playerId, other)).IsNull()) continue;
        if (!records.ReadState(RequestPath(other, playerId)).IsNull()) continue;
        if (!PlayerExists(records, other)) continue;
        suggestions.Append(PublicPlayer(records, other));
    }
    return Json::Object{{"suggestion", suggestions}};
}

} // namespace

std::string FriendsNotePath(std::string_view playerId) {
    return RecordPath("friends", playerId);
}

void RegisterFriendFunctions(FunctionRegistry& registry) {
    registry.Add("Player-AddFriendByCode", AddFriendByCode);
    registry.Add("Player-SendFriendRequest", SendFriendRequest);
    registry.Add("Player-GetSuggestedFriends", GetSuggestedFriends);
}

} // namespace varelon::server
