/*
 * Turns reward packages, each an item id and a count, into changes to a player's records. Grant
 * looks up each id through FindItem, which reads the item's row of the "items" table, and the kind
 * found there decides whether wallet, hearts, roster or item counts change. Nothing here saves:
 * the caller does so once Grant has returned. A bad package fails the call after earlier ones have
 * already changed the PlayerRecords object, so that object must not be saved then.
 */
#include "server/functions/grants.h"

#include "server/function_failure.h"
#include "server/functions/hearts.h"

#include <fmt/format.h>

#include <algorithm>

namespace varelon::server {
namespace {

constexpr int kMaxCharmLevel = 2;

// A macaron needs its "macaron" field as well as its type. With any other value there it becomes
// Other and is stored as a plain item.
ItemInfo::Kind KindOf(const Json& item) {
    const std::string& type = item["type"].IsString() ? item["type"].AsString() : std::string();
    if (type == "CurrencyData") return ItemInfo::Kind::Currency;
    if (type == "BonusItem") return ItemInfo::Kind::Booster;
    if (type == "CharmItem") return ItemInfo::Kind::Charm;
    if (type == "MacaronData" && item["macaron"] == Json("charm")) return ItemInfo::Kind::CharmMacaron;
    if (type == "MacaronData" && item["macaron"] == Json("item")) return ItemInfo::Kind::ItemMacaron;
    return ItemInfo::Kind::Other;
}

std::string TextOf(const Json& value) {
    return value.IsString() ? value.AsString() : std::string();
}

// A field that is missing or holds no unsigned number counts as 0.
void AddToWallet(PlayerRecords& player, std::string_view field, std::uint64_t count) {
    Json& wallet = player.Wallet();
    wallet.Set(field, CountPlus(wallet[field].TryUInt64().value_or(0), count));
}

// Hearts stop at the rules' maximum: with a maximum of 5, 3 held and 4 granted give 5.
// "heartsUsedAt" is set only when absent, so a grant doesn't move a time that is already noted.
void AddHearts(PlayerRecords& player, const HeartRules& rules, std::uint64_t count, std::int64_t now) {
    Json& hearts = player.Hearts();
    const auto max = static_cast<std::uint64_t>(rules.max);
    const std::uint64_t after = std::min(max, CountPlus(hearts["hearts"].TryUInt64().value_or(0), count));
    hearts.Set("hearts", static_cast<std::int64_t>(after));
    if (!hearts.Contains("heartsUsedAt")) hearts.Set("heartsUsedAt", now);
}

/// The roster entry of a charm, made at level A when the player has none.
Json& RosterEntry(PlayerRecords& player, std::string_view charmId) {
    // The returned reference points into this array, so use it before another entry is added,
    // which may move the elements.
    Json::Array& roster = player.Team().FindOrAdd("playerTeam").AsArray();
    const auto found =
        std::ranges::find_if(roster, [&](const Json& entry) { return entry["id"] == Json(charmId); });
    if (found != roster.end()) return *found;
    return roster.emplace_back(Json::Object{{"id", charmId}, {"level", 0}, {"active", false}});
}

// Takes the higher of the held and the given level, so granting again can't undo progress: held 1
// and given 0 stays 1.
void RaiseCharmTo(PlayerRecords& player, std::string_view charmId, int level) {
    Json& entry = RosterEntry(player, charmId);
    const int held = static_cast<int>(entry["level"].TryInt64().value_or(0));
    entry.Set("level", std::clamp(std::max(held, level), 0, kMaxCharmLevel));
}

// A macaron leads to its charm in two hops: its "resultItem" names a charm item, and that item's
// "charm" is the id used in the roster. A broken link is an error in the tables, not in the call,
// hence the internal failure.
std::string CharmOfItem(const ServerTables& tables, std::string_view charmItem) {
    const std::optional<ItemInfo> charm = FindItem(tables, charmItem);
    if (!charm || charm->kind != ItemInfo::Kind::Charm) {
        throw FunctionFailure(FailureCodes::kInternal,
                              fmt::format("A macaron earns {}, which is no charm.", charmItem));
    }
    return charm->result;
}

// Charm macarons are never used up; the level follows from the running total. With steps 5, 15 and
// 30, a total of 16 has reached two, which gives level 1. One large grant can thus pass several
// steps at once.
void GrantCharmMacarons(PlayerRecords& player, const ServerTables& tables, const ItemInfo& macaron,
                        std::string_view id, std::uint64_t count) {
    const std::uint64_t total = CountPlus(player.ItemCount(id), count);
    player.SetItemCount(id, total);

    // Without steps, "maxCount" is the only one, and reaching it earns the charm at level 0.
    const std::vector<std::uint64_t> steps =
        macaron.steps.empty() ? std::vector<std::uint64_t>{macaron.maxCount} : macaron.steps;
    const auto reached = std::ranges::count_if(steps, [&](std::uint64_t step) { return step <= total; });
    if (reached > 0) RaiseCharmTo(player, CharmOfItem(tables, macaron.result), static_cast<int>(reached) - 1);
}

// At most one item is baked per grant: with a "maxCount" of 10, 8 held and 25 granted, one is
// added and the count returns to 0. A "maxCount" of 0 means there is no full set, so the count
// just grows.
void GrantItemMacarons(PlayerRecords& player, const ItemInfo& macaron, std::string_view id,
                       std::uint64_t count) {
    std::uint64_t total = CountPlus(player.ItemCount(id), count);
    // A full set bakes one booster, and what goes beyond it is dropped, as the rewards panel shows it.
    if (macaron.maxCount > 0 && total >= macaron.maxCount) {
        player.AddItems(macaron.result, 1);
        total = 0;
    }
    player.SetItemCount(id, total);
}

} // namespace

std::optional<ItemInfo> FindItem(const ServerTables& tables, std::string_view itemId) {
    const Json* item = tables.Get("items").Find(itemId);
    if (item == nullptr || !item->IsObject()) return std::nullopt;

    ItemInfo info{
        .kind = KindOf(*item), .type = TextOf((*item)["type"]), .currency = TextOf((*item)["currency"])};
    // For a charm the result is its roster id, for other kinds the id of another item.
    info.result =
        info.kind == ItemInfo::Kind::Charm ? TextOf((*item)["charm"]) : TextOf((*item)["resultItem"]);
    if ((*item)["steps"].IsArray()) {
        for (const Json& step : (*item)["steps"].AsArray()) {
            info.steps.push_back(step.TryUInt64().value_or(0));
        }
    }
    info.maxCount = (*item)["maxCount"].TryUInt64().value_or(0);
    return info;
}

Json Grant(PlayerRecords& player, const ServerTables& tables, const Json& packages, std::int64_t now) {
    Json rewards = Json::Array();
    // Packages that are no list grant nothing and don't fail, unlike a malformed package inside a
    // list.
    if (!packages.IsArray()) return rewards;

    for (const Json& package : packages.AsArray()) {
        const std::string id = TextOf(package["id"]);
        const std::optional<std::int64_t> count = package["count"].TryInt64();
        const std::optional<ItemInfo> item = FindItem(tables, id);
        if (!item || !count || *count < 1) {
            FailInvalidArgument(
                fmt::format("Cannot grant {} of the item \"{}\".", package["count"].Summary(), id));
        }
        // The check above leaves only counts of 1 or more, so the cast can't turn a negative
        // number into a huge one.
        const auto quantity = static_cast<std::uint64_t>(*count);

        switch (item->kind) {
        case ItemInfo::Kind::Currency:
            if (item->currency == "Diamonds") {
                AddToWallet(player, "basicCurrency", quantity);
            } else if (item->currency == "StoryTickets") {
                AddToWallet(player, "ticketCurrency", quantity);
            } else if (item->currency == "Hearts") {
                AddHearts(player, HeartRulesOf(tables), quantity, now);
            } else if (item->currency == "AdRemoval") {
                // A flag, so the quantity makes no difference.
                player.Change("metadata").Set("noad", true);
            } else {
                // Other currencies are kept as items under their own id.
                player.AddItems(id, quantity);
            }
            break;
        case ItemInfo::Kind::Charm:
            // Adds the charm if it is missing; one already held keeps its level, whatever the
            // quantity.
            RosterEntry(player, item->result);
            break;
        case ItemInfo::Kind::CharmMacaron:
            GrantCharmMacarons(player, tables, *item, id, quantity);
            break;
        case ItemInfo::Kind::ItemMacaron:
            GrantItemMacarons(player, *item, id, quantity);
            break;
        case ItemInfo::Kind::Booster:
        case ItemInfo::Kind::Other:
            player.AddItems(id, quantity);
            break;
        }
        // Reports what was granted, not what was kept: hearts beyond the maximum still show in the
        // quantity.
        rewards.Append(Json::Object{{"type", item->type}, {"id", id}, {"quantity", quantity}});
    }
    return rewards;
}

} // namespace varelon::server
