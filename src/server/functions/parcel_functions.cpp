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
/// already, or that the server never sent, gives nothing.
Json AcceptParcels(CallContext& call) {
    const std::string playerId = call.RequirePlayer();
    std::vector<std::string> ids = Arguments(call.Arguments()).Ids("parcels", kMaxParcels);
    RecordTransaction& records = call.Records();
    PlayerRecords player(records, playerId);

    Json accepted = Json::Array();
    Json rewards = Json::Array();
    for (const std::string& id : ids) {
        const Json held = ParcelContents(records, playerId, id);
        if (held.IsNull()) continue;

        rewards.Append(
            Json::Object{{"rewarded", Grant(player, call.Tables(), held["contents"], call.Now())}});
        accepted.Append(id);
        records.WriteState(RecordPath("parcels", playerId) + "/" + id, Json());
    }

    if (accepted.Size() > 0 && player.Read("mailbox")["parcels"].IsArray()) {
        Json::Array& parcels = player.Change("mailbox").FindOrAdd("parcels").AsArray();
        std::erase_if(parcels, [&](const Json& parcel) {
            return std::ranges::find(accepted.AsArray(), parcel["parcelID"]) != accepted.AsArray().end();
        });
    }
    player.Save();
    return Json::Object{{"acceptedParcels", accepted}, {"rewards", rewards}};
}

} // namespace

void RegisterParcelFunctions(FunctionRegistry& registry) {
    registry.Add("Parcels-AcceptParcels", AcceptParcels);
}

} // namespace varelon::server
