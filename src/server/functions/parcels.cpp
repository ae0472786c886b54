#include "server/functions/parcels.h"

#include "server/functions/player_records.h"

#include <algorithm>

namespace varelon::server {

void SendParcel(RecordTransaction& records, std::string_view playerId, Json parcel) {
    const std::string id = parcel["parcelID"].AsString();
    records.WriteState(RecordPath("parcels", playerId) + "/" + id,
                       Json::Object{{"contents", parcel["contents"]},
                                    {"from", parcel["from"]},
                                    {"expirationDate", parcel["expirationDate"]}});

    PlayerRecords player(records, std::string(playerId));
    Json& mailbox = player.Change("mailbox");
    if (!mailbox["parcels"].IsArray()) mailbox.Set("parcels", Json::Array());
    Json::Array& parcels = mailbox.FindOrAdd("parcels").AsArray();
    std::erase_if(parcels, [&](const Json& held) { return held["parcelID"] == Json(id); });
    parcels.push_back(std::move(parcel));
    player.Save();
}

Json ParcelContents(RecordTransaction& records, std::string_view playerId, std::string_view parcelId) {
    return records.ReadState(RecordPath("parcels", playerId) + "/" + std::string(parcelId));
}

} // namespace varelon::server
