/*
 * Makes new players and answers what is known of existing ones. A player is kept in two places:
 * the record under "player", which a client may write, and the server's own state under "players",
 * which holds the friend code that counts. CreatePlayer claims a code, writes both, then fills the
 * remaining records through one PlayerRecords and saves them together. PublicPlayer joins the two
 * places again for others to see.
 */
#include "server/functions/players.h"

#include "platform/library/encoding/cipher.h"
#include "platform/library/random.h"
#include "server/function_failure.h"
#include "server/functions/grants.h"
#include "server/functions/hearts.h"
#include "server/functions/parcels.h"
#include "server/functions/player_records.h"

#include <fmt/format.h>

namespace varelon::server {
namespace {

// Letters that are hard to mistake for one another, read aloud or on a small screen.
constexpr std::string_view kCodeLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
// Eight letters out of 32 make 2^40 possible codes, so a clash is rare and a few attempts are
// enough.
constexpr std::size_t kCodeLength = 8;

std::string NewFriendCode(RecordTransaction& records, std::string_view playerId) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        std::string code;
        for (const std::uint8_t byte : SecureRandomBytes(kCodeLength)) {
            // The alphabet has 32 letters and 256 is a multiple of 32, so the remainder favours no
            // letter. Byte 37 gives index 5, the letter F.
            code += kCodeLetters[byte % kCodeLetters.size()];
        }
        if (!records.FindIndex("friendCode", code)) {
            // The index entry claims the code for this player, so a later call in search of a code
            // finds it taken.
            records.SetIndex("friendCode", code, playerId);
            return code;
        }
    }
    throw FunctionFailure(FailureCodes::kInternal, "No free friend code was found.");
}

// A list that is missing or empty, or an entry that is not text, gives the fixed word, so a faulty
// table still yields a name.
std::string Pick(const Json& list, Random& random) {
    if (!list.IsArray() || list.Size() == 0) return "Pomtrix";
    const Json& picked = list[static_cast<std::size_t>(random.Next(static_cast<int>(list.Size())))];
    return picked.IsString() ? picked.AsString() : "Pomtrix";
}

} // namespace

std::string MakeUpName(const Json& names) {
    // Both picks draw from the one generator in turn; two generators with the same seed would pick
    // matching positions in the two lists.
    Random random(NextSeed());
    const std::string first = Pick(names["first"], random);
    const std::string second = Pick(names["second"], random);
    return fmt::format("{}{}{}", first, second, random.Range(10, 100));
}

bool PlayerExists(RecordTransaction& records, std::string_view playerId) {
    return records.Exists(RecordPath("player", playerId));
}

void RequirePlayerExists(RecordTransaction& records, std::string_view playerId) {
    if (!PlayerExists(records, playerId)) FailNotFound("There is no such player.");
}

Json PlayerState(RecordTransaction& records, std::string_view playerId) {
    Json state = records.ReadState(RecordPath("players", playerId));
    return state.IsObject() ? state : Json(Json::Object());
}

void WritePlayerState(RecordTransaction& records, std::string_view playerId, Json state) {
    records.WriteState(RecordPath("players", playerId), std::move(state));
}

Json PublicPlayer(RecordTransaction& records, std::string_view playerId) {
    const Json player = records.Read(RecordPath("player", playerId));
    // The record's own code may have been written by its client; the server's is the one that works.
    const Json state = PlayerState(records, playerId);
    const Json& code = state["friendCode"];
    // Built field by field, so nothing else in the record or the state gets out. The id is the one
    // asked for, not the one that the record claims.
    return Json::Object{{"userID", playerId},
                        {"displayName", player["displayName"].IsString() ? player["displayName"] : Json("")},
                        {"photo", player["photo"].IsString() ? player["photo"] : Json("")},
                        {"friendCode", code.IsString() ? code : Json("")}};
}

// The id should be a new one: nothing here looks for an existing player before writing.
Json CreatePlayer(CallContext& call, const NewPlayer& player) {
    RecordTransaction& records = call.Records();
    const Json& table = call.Tables().Get("players");
    const std::int64_t now = call.Now();
    // Comes before the player's records are written, since it throws when no free code turns up.
    // The same code then goes into the state and the profile.
    const std::string code = NewFriendCode(records, player.playerId);

    Json state = Json::Object{{"uid", player.uid}, {"friendCode", code}, {"heartTaken", false}};
    WritePlayerState(records, player.playerId, std::move(state));

    Json profile = Json::Object{
        {"userID", player.playerId},
        {"friendCode", code},
        {"displayName", player.displayName.empty() ? MakeUpName(table["names"]) : player.displayName},
        {"photo", ""},
        {"v", player.version},
        {"ageGate", player.ageGate},
        {"lang", 10},
        {"streak", 0},
        {"age", player.age},
        {"lastLoginDate", 0},
        {"nextGiftAvailable", 0},
        {"lastPlayedInternal", now},
    };
    records.Write(RecordPath("player", player.playerId), profile);

    PlayerRecords own(records, player.playerId);
    const Json& wallet = table["wallet"];
    // These assignments replace the whole record, so they must come before Grant, or whatever it
    // had added to the wallet or hearts would be lost.
    own.Wallet() = Json::Object{{"basicCurrency", wallet["basicCurrency"].TryUInt64().value_or(0)},
                                {"ticketCurrency", wallet["ticketCurrency"].TryUInt64().value_or(0)}};
    own.Hearts() = Json::Object{{"hearts", HeartRulesOf(call.Tables()).max}, {"heartsUsedAt", now}};
    // Called for its effect: it gives the backpack an items list and marks it, so the record is
    // written even when nothing is granted.
    own.Backpack();
    Json::Array& roster = own.Team().FindOrAdd("playerTeam").AsArray();
    if (table["charm"].IsString()) {
        roster.push_back(Json::Object{{"id", table["charm"]}, {"level", 0}, {"active", true}});
    }
    own.Change("mailbox").Set("parcels", Json::Array());
    Grant(own, call.Tables(), table["items"], now);
    // Nothing changed through own is written before this.
    own.Save();

    records.SetActivePlayer(player.uid, player.playerId);
    return profile;
}

} // namespace varelon::server
