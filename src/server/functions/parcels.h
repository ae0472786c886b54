#pragma once

#include "platform/library/json/json.h"
#include "server/function_registry.h"
#include "server/record_transaction.h"

#include <cstddef>
#include <string_view>

namespace varelon::server {

/// Puts a parcel {parcelID, from, contents, message, expirationDate, ...} into a player's mailbox, replacing
/// one of the same id. The server keeps its own copy of the contents, which is what collecting it grants,
/// once: the mailbox is the client's to write, so what it says a parcel holds counts for nothing.
///
/// A mailbox has room for what its owner can read through, whoever sends: parcels that have expired go first,
/// then the sender's oldest while they hold `keptFromSender` already, and a mailbox that still holds as many
/// parcels as the limits allow refuses the new one with "resource-exhausted".
void SendParcel(CallContext& call, std::string_view playerId, Json parcel, std::size_t keptFromSender);

/// The contents that the server keeps for a parcel that has not been collected; null when there is none.
Json ParcelContents(RecordTransaction& records, std::string_view playerId, std::string_view parcelId);

} // namespace varelon::server
