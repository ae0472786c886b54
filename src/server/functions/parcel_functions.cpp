#include "server/functions/arguments.h"
#include "server/functions/grants.h"
#include "server/functions/parcels.h"
#include "server/functions/player_records.h"
#include "server/functions/server_functions.h"

#include <algorithm>

namespace varelon::server {
namespace {

constexpr std::size_t kMaxParcels = 100;

/// Grants what the server sent in each parcel and takes it out of the mailbox. A parcel that was collected
/// already, that the server never sent, or that has expired, gives nothing; an expired one goes too.
Json AcceptParcels(CallContext& call) {
    const std::string playerId = call.RequirePlayer();
    std::vector<std::string> ids = Arguments(call.Arguments()).Ids("parcels", kMaxParcels);
    RecordTransaction& records = call.Records();
    PlayerRecords player(records, playerId);

    Json accepted = Json::Array();
    std::vector<std::string> expired;
    Json rewards = Json::Array();
    for (const std::string& id : ids) {
        const Json held = ParcelContents(records, playerId, id);
        if (held.IsNull()) continue;

        records.WriteState(RecordPath("parcels", playerId) + "/" + id, Json());
        const std::int64_t expires = held["expirationDate"].TryInt64().value_or(0);
        if (expires > 0 && call.Now() > expires) {
            expired.push_back(id);
            continue;
        }
        rewards.Append(
            Json::Object{{"rewarded", Grant(player, call.Tables(), held["contents"], call.Now())}});
        accepted.Append(id);
    }

    const auto collected = [&](const Json& parcel) {
        const Json& id = parcel["parcelID"];
        return std::ranges::find(accepted.AsArray(), id) != accepted.AsArray().end() ||
               (id.IsString() && std::ranges::find(expired, id.AsString()) != expired.end());
    };
    if ((accepted.Size() > 0 || !expired.empty()) && player.Read("mailbox")["parcels"].IsArray()) {
        std::erase_if(player.Change("mailbox").FindOrAdd("parcels").AsArray(), collected);
    }
    player.Save();
    return Json::Object{{"acceptedParcels", accepted}, {"rewards", rewards}};
}

} // namespace

void RegisterParcelFunctions(FunctionRegistry& registry) {
    registry.Add("Parcels-AcceptParcels", AcceptParcels);
}

} // namespace varelon::server
