/*
 * Sells one offer of the store's table to the calling player for gems. The offer, its price, the
 * player's hearts and the balance are checked in turn, and each failed check throws before the
 * wallet is touched. Payment, goods and history entry then go through one PlayerRecords, and the
 * single Save comes last, so a throw on the way never reaches it.
 */
#include "server/function_failure.h"
#include "server/functions/arguments.h"
#include "server/functions/grants.h"
#include "server/functions/hearts.h"
#include "server/functions/player_records.h"
#include "server/functions/server_functions.h"

#include <algorithm>

namespace varelon::server {
namespace {

/// Whether every package of the offer is hearts, which a full set cannot take.
bool OnlyHearts(const ServerTables& tables, const Json& contents) {
    // An empty list would satisfy all_of, and the offer would then be refused to a player with
    // full hearts.
    if (!contents.IsArray() || contents.Size() == 0) return false;
    return std::ranges::all_of(contents.AsArray(), [&](const Json& package) {
        const std::optional<ItemInfo> item =
            FindItem(tables, package["id"].IsString() ? package["id"].AsString() : std::string());
        // One unknown or other item makes this false, so a mixed bundle still sells at full
        // hearts.
        return item && item->kind == ItemInfo::Kind::Currency && item->currency == "Hearts";
    });
}

bool HeartsFull(PlayerRecords& player, CallContext& call) {
    const HeartRules rules = HeartRulesOf(call.Tables());
    Json hearts = player.Read("hearts");
    // Hearts due by now count too, though the stored number may be older.
    RefillHearts(hearts, rules, call.Now());
    return hearts["hearts"].AsInt64() >= rules.max;
}

/// Buys an entry of the store's "basic" list at the price in the server's table, whatever the client shows.
Json PurchaseWithCurrency(CallContext& call) {
    const std::string playerId = call.RequirePlayer();
    const std::string storeId = Arguments(call.Arguments()).Id("buy");
    const Json* entry = call.Tables().Get("store")["basic"].Find(storeId);
    if (entry == nullptr) FailNotFound("The store has no such offer.");

    const std::optional<std::uint64_t> price = (*entry)["price"].TryUInt64();
    if (!price) throw FunctionFailure(FailureCodes::kInternal, "The offer has no price.");

    PlayerRecords player(call.Records(), playerId);
    if (OnlyHearts(call.Tables(), (*entry)["contents"]) && HeartsFull(player, call)) {
        throw FunctionFailure(FailureCodes::kFailedPrecondition, "Your hearts are full already.");
    }
    Json& wallet = player.Wallet();
    const std::uint64_t gems = wallet["basicCurrency"].TryUInt64().value_or(0);
    // Must come before the unsigned subtraction: 30 gems less a price of 50 would wrap to a huge
    // balance, while 50 less 50 leaves 0.
    if (gems < *price)
        throw FunctionFailure(FailureCodes::kFailedPrecondition, "You do not own enough of those!");
    wallet.Set("basicCurrency", gems - *price);

    Grant(player, call.Tables(), (*entry)["contents"], call.Now());
    // Buying the same offer again appends another record under its id.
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
