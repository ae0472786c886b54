/*
 * Delivers a parcel to two places: the player's mailbox, and a server-side state record under
 * "parcels" that ParcelContents reads back. SendParcel first makes room in the mailbox, gathering
 * the ids it drops, then clears the server's copies of those and of expired parcels, writes the
 * new copy and saves the mailbox.
 */
#include "server/functions/parcels.h"

#include "server/function_failure.h"
#include "server/functions/player_records.h"

#include <algorithm>
#include <string>
#include <vector>

namespace varelon::server {
namespace {

std::string KeptPath(std::string_view playerId, std::string_view parcelId) {
    return RecordPath("parcels", playerId) + "/" + std::string(parcelId);
}

// A missing or zero date means the parcel never expires, and one is still good at the exact moment
// of its date.
bool HasExpired(const Json& parcel, std::int64_t now) {
    const std::int64_t expires = parcel["expirationDate"].TryInt64().value_or(0);
    return expires > 0 && now > expires;
}

} // namespace

void SendParcel(CallContext& call, std::string_view playerId, Json parcel, std::size_t keptFromSender) {
    RecordTransaction& records = call.Records();
    const std::int64_t now = call.Now();
    const Json id = parcel["parcelID"];
    const Json sender = parcel["from"];

    PlayerRecords player(records, std::string(playerId));
    Json& mailbox = player.Change("mailbox");
    if (!mailbox["parcels"].IsArray()) mailbox.Set("parcels", Json::Array());
    Json::Array& parcels = mailbox.FindOrAdd("parcels").AsArray();
    std::vector<std::string> gone;
    const auto take = [&](auto&& leaves) {
        std::erase_if(parcels, [&](const Json& held) {
            if (!leaves(held)) return false;
            // An id that its client made up names no copy of the server's.
            const Json& goneId = held["parcelID"];
            if (goneId.IsString() && RecordTransaction::IsValidKey(goneId.AsString()))
                gone.push_back(goneId.AsString());
            return true;
        });
    };
    // Runs before the count below, so that a parcel being replaced or expired does not use up the
    // sender's share.
    take([&](const Json& held) { return held["parcelID"] == id || HasExpired(held, now); });
    // The mailbox keeps its parcels in the order they came, so the sender's first are their oldest.
    auto fromSender = static_cast<std::size_t>(
        std::ranges::count_if(parcels, [&](const Json& held) { return held["from"] == sender; }));
    // With a limit of 3 and 3 held, the oldest goes and the count falls to 2, which spares the
    // rest; the new parcel makes 3 again.
    take([&](const Json& held) {
        if (held["from"] != sender || fromSender < keptFromSender) return false;
        --fromSender;
        return true;
    });
    if (parcels.size() >= call.Limits().mailboxParcels) {
        throw FunctionFailure(
            FailureCodes::kResourceExhausted,
            "That player's mailbox is full; the parcel can go once they have collected some.");
    }

    // The server's copies of parcels that a client took out of its mailbox itself go once they expire.
    const Json kept = records.ReadState(RecordPath("parcels", playerId));
    if (kept.IsObject()) {
        for (const auto& [keptId, copy] : kept.AsObject()) {
            if (HasExpired(copy, now)) gone.push_back(keptId);
        }
    }
    // Removal comes before the write: a parcel being replaced can have its id in this list, and
    // the other order would erase the new copy.
    for (const std::string& goneId : gone)
        records.WriteState(KeptPath(playerId, goneId), Json());
    records.WriteState(KeptPath(playerId, id.AsString()),
                       Json::Object{{"contents", parcel["contents"]},
                                    {"from", parcel["from"]},
                                    {"expirationDate", parcel["expirationDate"]}});
    parcels.push_back(std::move(parcel));
    player.Save();
}

Json ParcelContents(RecordTransaction& records, std::string_view playerId, std::string_view parcelId) {
    // An expired copy is still returned; AcceptParcels checks the date itself.
    return records.ReadState(KeptPath(playerId, parcelId));
}

} // namespace varelon::server
