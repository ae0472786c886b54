#include "server/function_failure.h"
#include "server/functions/arguments.h"
#include "server/functions/grants.h"
#include "server/functions/player_records.h"
#include "server/functions/server_functions.h"

namespace varelon::server {
namespace {

/// Buys an entry of the store's "basic" list at the price in the server's table, whatever the client shows.
Json PurchaseWithCurrency(CallContext& call) {
    const std::string playerId = call.RequirePlayer();
    const std::string storeId = Arguments(call.Arguments()).Id("buy");
    const Json* entry = call.Tables().Get("store")["basic"].Find(storeId);
    if (entry == nullptr) FailNotFound("The store has no such offer.");

    const std::optional<std::uint64_t> price = (*entry)["price"].TryUInt64();
    if (!price) throw FunctionFailure(FailureCodes::kInternal, "The offer has no price.");

    PlayerRecords player(call.Records(), playerId);
    Json& wallet = player.Wallet();
    const std::uint64_t gems = wallet["basicCurrency"].TryUInt64().value_or(0);
    if (gems < *price)
        throw FunctionFailure(FailureCodes::kFailedPrecondition, "You do not own enough of those!");
    wallet.Set("basicCurrency", gems - *price);

    Grant(player, call.Tables(), (*entry)["contents"], call.Now());
    player.Change("purchasehistory")
        .FindOrAdd("basic")
        .FindOrAdd(storeId)
        .Append(Json::Object{{"storeID", storeId}, {"moneySpent", static_cast<double>(*price)}});
    player.Save();
    return Json::Object{{"bought", (*entry)["contents"]}};
}

} // namespace

void RegisterStoreFunctions(FunctionRegistry& registry) {
    registry.Add("Store-PurchaseWithCurrency", PurchaseWithCurrency);
}

} // namespace varelon::server
