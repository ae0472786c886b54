/*
 * Keeps one player's records in memory from their first read until Save. Read and Change both go
 * through Load, which fetches a root once; Change also marks it to be written. The references they
 * give stay valid as long as the object does, since the map neither moves nor erases its entries.
 * Save clears the marks, so an edit made after it needs a new Change to be written.
 */
#include "server/functions/player_records.h"

#include <algorithm>
#include <limits>

namespace varelon::server {

std::string RecordPath(std::string_view root, std::string_view playerId) {
    return std::string(root) + "/" + std::string(playerId);
}

// The room left is compared first, because the sum itself could wrap: with held 5 below the top
// and 10 more, 10 > 5 gives the top.
std::uint64_t CountPlus(std::uint64_t held, std::uint64_t more) {
    constexpr std::uint64_t kTop = std::numeric_limits<std::uint64_t>::max();
    return more > kTop - held ? kTop : held + more;
}

PlayerRecords::PlayerRecords(RecordTransaction& records, std::string playerId)
    : records(records), playerId(std::move(playerId)) {}

PlayerRecords::Loaded& PlayerRecords::Load(std::string_view root) {
    if (const auto found = loaded.find(root); found != loaded.end()) return found->second;

    Json value = records.Read(RecordPath(root, playerId));
    // A record that is not an object becomes an empty one in memory only; it reaches the store if
    // Change asks for it.
    if (!value.IsObject()) value = Json::Object();
    return loaded.emplace(std::string(root), Loaded{std::move(value)}).first->second;
}

const Json& PlayerRecords::Read(std::string_view root) {
    return Load(root).value;
}

Json& PlayerRecords::Change(std::string_view root) {
    Loaded& record = Load(root);
    record.changed = true;
    return record.value;
}

Json& PlayerRecords::Backpack() {
    Json& backpack = Change("backpack");
    if (!backpack["items"].IsArray()) backpack.Set("items", Json::Array());
    return backpack;
}

Json& PlayerRecords::Team() {
    Json& team = Change("team");
    if (!team["playerTeam"].IsArray()) team.Set("playerTeam", Json::Array());
    return team;
}

std::uint64_t PlayerRecords::ItemCount(std::string_view itemId) {
    const Json& items = Read("backpack")["items"];
    if (!items.IsArray()) return 0;
    for (const Json& item : items.AsArray()) {
        // The first entry with the id decides, here and in SetItemCount, so a duplicate further on
        // is neither read nor changed.
        if (item["id"].IsString() && item["id"].AsString() == itemId)
            return item["count"].TryUInt64().value_or(0);
    }
    return 0;
}

void PlayerRecords::SetItemCount(std::string_view itemId, std::uint64_t count) {
    Json::Array& items = Backpack().FindOrAdd("items").AsArray();
    const auto found = std::ranges::find_if(
        items, [&](const Json& item) { return item["id"].IsString() && item["id"].AsString() == itemId; });
    if (found != items.end()) {
        // A count of 0 is stored like any other; the entry stays in the list.
        found->Set("count", count);
    } else {
        items.push_back(Json::Object{{"id", itemId}, {"count", count}});
    }
}

void PlayerRecords::AddItems(std::string_view itemId, std::uint64_t count) {
    SetItemCount(itemId, CountPlus(ItemCount(itemId), count));
}

void PlayerRecords::Save() {
    for (auto& [root, record] : loaded) {
        if (!record.changed) continue;
        records.Write(RecordPath(root, playerId), record.value);
        record.changed = false;
    }
}

} // namespace varelon::server
