#pragma once

#include "platform/library/json/json.h"
#include "server/record_transaction.h"

#include <string_view>

namespace varelon::server {

/// Puts a parcel {parcelID, from, contents, message, ...} into a player's mailbox, replacing one of the same
/// id. The server keeps its own copy of the contents, which is what collecting it grants, once: the mailbox
/// is the client's to write, so what it says a parcel holds counts for nothing.
void SendParcel(RecordTransaction& records, std::string_view playerId, Json parcel);

/// The contents that the server keeps for a parcel that has not been collected; null when there is none.
Json ParcelContents(RecordTransaction& records, std::string_view playerId, std::string_view parcelId);

} // namespace varelon::server
