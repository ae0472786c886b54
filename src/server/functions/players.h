#pragma once

#include "platform/library/json/json.h"
#include "server/function_registry.h"
#include "server/record_transaction.h"

#include <string>
#include <string_view>

namespace varelon::server {

/// What a new player is made with.
struct NewPlayer {
    std::string playerId;
    std::string uid;
    /// A name is made up when it is empty.
    std::string displayName;
    bool ageGate = false;
    int age = 0;
    std::string version;
};

/// Makes the player's records (profile, friend code, hearts, wallet, backpack, roster), and makes it the
/// user's active player. Answers the player record.
Json CreatePlayer(CallContext& call, const NewPlayer& player);

/// Whether the player has a record.
bool PlayerExists(RecordTransaction& records, std::string_view playerId);

/// What the server keeps of a player beside the records: "uid", "friendCode", "heartTaken", the daily gift.
Json PlayerState(RecordTransaction& records, std::string_view playerId);
void WritePlayerState(RecordTransaction& records, std::string_view playerId, Json state);

/// What anyone may see of a player, as a player record: id, name, photo and friend code.
Json PublicPlayer(RecordTransaction& records, std::string_view playerId);

/// Fails with "not-found" unless the player exists.
void RequirePlayerExists(RecordTransaction& records, std::string_view playerId);

/// A made-up name such as "SunnyPlum27".
std::string MakeUpName(const Json& names);

} // namespace varelon::server
