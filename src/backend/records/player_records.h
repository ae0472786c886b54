#pragma once

#include "content/rewards/reward_result.h"
#include "platform/library/date_time.h"
#include "platform/library/json/json_mapper.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The player as an account holder: the "player/" record, the signed-in user and the replies of the player
// functions. Times are milliseconds since the start of 1970, in UTC.
namespace varelon {

/// The player's own record, under "player/".
struct PlayerData {
    DateTime LastPlayed() const;
    void SetLastPlayed(DateTime time);
    DateTime LastLoginDate() const;
    DateTime NextGiftAvailable() const;

    std::string userID;
    /// What other players type to add this one.
    std::string friendCode;
    std::string displayName;
    /// The picture's address.
    std::string photo;
    /// The device's push-notification token.
    std::string fcm;
    /// The game's version at the last play, as "1.4".
    std::string version;
    bool ageGate = false;
    /// A SystemLanguage number.
    std::int32_t lang = 0;
    std::int32_t streak = 0;
    /// Absent when the age gate was never answered.
    std::optional<std::int32_t> age;
    std::int64_t lastLoginDate = 0;
    std::int64_t nextGiftAvailable = 0;
    std::int64_t lastPlayedInternal = 0;

    static constexpr JsonKey kJsonKeys[] = {{"version", "v"}};

    friend bool operator==(const PlayerData&, const PlayerData&) = default;
};
BOOST_DESCRIBE_STRUCT(PlayerData, (),
                      (userID, friendCode, displayName, photo, fcm, version, ageGate, lang, streak, age,
                       lastLoginDate, nextGiftAvailable, lastPlayedInternal))

/// The signed-in backend user. Its e-mail address is never logged.
struct User {
    std::string userID;
    std::string userName;
    /// An absolute address; empty when the user has no picture.
    std::string userPhoto;
    std::string email;
    DateTime lastSeen;
    DateTime created;

    friend bool operator==(const User&, const User&) = default;
};
// Its JSON form, for the debug view, leaves out the e-mail address and the dates.
BOOST_DESCRIBE_STRUCT(User, (), (userID, userName, userPhoto))

/// What the player-creation calls send.
struct PlayerCreationParams {
    PlayerCreationParams() = default;
    explicit PlayerCreationParams(std::string name) : profileName(std::move(name)) {}

    std::string profileName;
    bool ageGate = false;
    std::int32_t age = 0;
};
BOOST_DESCRIBE_STRUCT(PlayerCreationParams, (), (profileName, ageGate, age))

/// Reply of "Auth-CreateToken".
struct AuthToken {
    /// The custom sign-in token. Never logged.
    std::string token;
    PlayerData player;
};
BOOST_DESCRIBE_STRUCT(AuthToken, (), (token, player))

/// Reply of "Player-GetActivePlayer": empty when the account has no player yet.
struct PlayerID {
    std::string pid;
};
BOOST_DESCRIBE_STRUCT(PlayerID, (), (pid))

/// Reply of "Player-LinkAccount".
struct PlayerLink {
    /// The account's user id.
    std::string uid;
    std::string pid;
};
BOOST_DESCRIBE_STRUCT(PlayerLink, (), (uid, pid))

/// Reply of "Player-GetPlayerByID".
struct PlayerResult {
    PlayerData player;
};
BOOST_DESCRIBE_STRUCT(PlayerResult, (), (player))

/// Reply of "Player-Login", the daily gift.
struct LoginResult {
    std::int32_t streak = 0;
    std::vector<RewardResult> rewards;
};
BOOST_DESCRIBE_STRUCT(LoginResult, (), (streak, rewards))

/// Reply of "Player-GetFriendCode".
struct FriendCode {
    std::string code;
};
BOOST_DESCRIBE_STRUCT(FriendCode, (), (code))

/// Reply of "Player-SendTaunt".
struct TauntResult {
    std::string sent;
};
BOOST_DESCRIBE_STRUCT(TauntResult, (), (sent))

} // namespace varelon
