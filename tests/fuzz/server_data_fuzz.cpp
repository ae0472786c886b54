// The server's data as it reads it back: a packed table, or a record in its store, holds the input, and a
// player then plays through the functions that read it. Whatever the bytes, each call answers.

#include "fuzz_backend.h"
#include "platform/library/disk/files.h"
#include "server/record_transaction.h"
#include "server/store.h"

#include <fmt/format.h>

#include <array>
#include <cstdlib>
#include <limits>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace varelon::fuzz {
namespace {

constexpr std::array kTables{"client",        "daily_gift", "level_rewards", "liveStore", "players",
                             "remote_config", "store",      "ad_rewards",    "items",     "levels"};
constexpr std::array kRecords{"wallet/",   "player/",      "backpack/",     "team/", "mailbox/",
                              "metadata/", "playerbonus/", "tutorialdata/", "map/",  "hearts/"};

struct Setup {
    ScratchFolder folder{"server-data"};
    std::filesystem::path tables = folder.Path() / "tables";
    std::filesystem::path data = folder.Path() / "data";

    Setup() {
        std::filesystem::copy(PackedTables(), tables, std::filesystem::copy_options::recursive);
    }
};

Setup& TheSetup() {
    static Setup setup;
    return setup;
}

/// Writes the text, unparsed, where the store keeps the caller's record, as a damaged file or an older
/// game would have left it.
void AddStoreWriter(server::FunctionRegistry& functions) {
    functions.Add("Fuzz-Store", [](server::CallContext& call) {
        const Json& arguments = call.Arguments();
        const std::string record = arguments["record"].AsString() + call.RequirePlayer();
        call.Records().GetStore().WriteRecord(server::RecordSpace::Tree, record,
                                              arguments["text"].AsString());
        return Json();
    });
}

void PlayThrough(DirectClient& client, const std::string& player) {
    client.Call("Player-Login");
    client.Call("Player-GetActivePlayer");
    client.Call("Player-GetPublicProfile", Json::Object{{"pid", player}});
    client.Call("Hearts-UpdateHearts");
    client.Call("Hearts-ConsumeHeart");
    client.Call("Hearts-RestoreHeart");
    for (const char* item : {"bombs", "hearts", "gems", "coins"})
        client.Call("Store-PurchaseWithCurrency", Json::Object{{"buy", item}});
    for (const char* level : {"level1", "1", "Orchard1"}) {
        client.Call("Levels-ReportScore", Json::Object{{"id", level}, {"score", 150}});
        client.Call("Levels-CalculateRewards", Json::Object{{"id", level}, {"stars", 3}});
        client.Call("Levels-GetScoreForLevel", Json::Object{{"id", level}});
    }
    client.Call("Levels-GetTotalLevelsCompleted");
    client.Call("Levels-GetLeaderboard", Json::Object{{"id", "level1"}});
    client.Call("Ads-GetAdRewards");
    client.Call("Parcels-AcceptParcels", Json::Object{{"parcels", Json::Array{"a"}}});
    client.Call("Player-UpgradeInventory");
    client.Call("Player-GetFriendCode");
    client.Call("Player-GetSuggestedFriends");
    client.Call("Utility-GetVersion");
    client.Call("Utility-GetTime");
    client.Ask(Json::Object{{"op", "config.fetch"}});
    for (const char* root : kRecords)
        client.Ask(Json::Object{{"op", "db.get"}, {"path", std::string(root) + player}});
}

/// Every value of the document, depth first, for the mutator to pick one.
void CollectValues(Json& json, std::vector<Json*>& values) {
    values.push_back(&json);
    if (json.IsArray()) {
        for (Json& element : json.AsArray())
            CollectValues(element, values);
    } else if (json.IsObject()) {
        for (auto& member : json.AsObject())
            CollectValues(member.second, values);
    }
}

/// A value of another shape than the packer writes: the edges of numbers, and other kinds.
Json OddValue(std::uint32_t pick) {
    switch (pick % 14) {
    case 0:
        return -1;
    case 1:
        return 0;
    case 2:
        return std::int64_t{1} << 31;
    case 3:
        return std::numeric_limits<std::int64_t>::max();
    case 4:
        return std::numeric_limits<std::int64_t>::min();
    case 5:
        return 1e300;
    case 6:
        return -0.5;
    case 7:
        return "";
    case 8:
        return "gems";
    case 9:
        return Json::Array{};
    case 10:
        return Json::Object{};
    case 11:
        return nullptr;
    case 12:
        return true;
    default:
        return std::numeric_limits<std::uint64_t>::max();
    }
}

/// Changes one value of the JSON: another value, a member or element less, or one copied in twice. A table
/// that is not JSON starts from the packed one.
std::string MutateJson(std::size_t slot, std::string_view text, std::uint32_t seed) {
    std::optional<Json> document = Json::TryParse(text);
    if (!document && slot < kTables.size()) {
        const auto packed = PackedTables() / (std::string(kTables[slot]) + ".json");
        document = std::filesystem::exists(packed) ? Json::TryParse(ReadTextFile(packed)) : std::nullopt;
    }
    if (!document) document = Json::Object{};
    std::vector<Json*> values;
    CollectValues(*document, values);
    Json& chosen = *values[seed % values.size()];
    seed /= static_cast<std::uint32_t>(values.size());
    switch (seed % 4) {
    case 0:
        chosen = OddValue(seed / 4);
        break;
    case 1:
        if (chosen.IsObject() && chosen.Size() > 0) {
            chosen.Remove(std::string(chosen.AsObject().begin()->first));
        } else if (chosen.IsArray() && chosen.Size() > 0) {
            chosen.AsArray().pop_back();
        } else {
            chosen = OddValue(seed / 4);
        }
        break;
    case 2:
        if (chosen.IsArray() && chosen.Size() > 0) {
            chosen.Append(Json(chosen[0]));
        } else if (chosen.IsObject()) {
            chosen.Set(fmt::format("k{}", seed % 7), OddValue(seed / 7));
        } else {
            chosen = OddValue(seed / 4);
        }
        break;
    default:
        if (const auto number = chosen.TryInt64();
            number && *number > -(std::int64_t{1} << 62) && *number < (std::int64_t{1} << 62)) {
            chosen = *number + static_cast<std::int64_t>(seed % 5) - 2;
        } else {
            chosen = OddValue(seed / 4);
        }
    }
    return document->ToString();
}

} // namespace
} // namespace varelon::fuzz

/// Mostly JSON-aware, so that the tables keep parsing and reach the functions; now and then byte-wise.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    using namespace varelon::fuzz;
    if (size == 0 || seed % 5 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    std::size_t slot = data[0] % (kTables.size() + kRecords.size());
    if (seed % 7 == 0) slot = (seed / 7) % (kTables.size() + kRecords.size());
    const std::string mutated = MutateJson(slot, AsText(data + 1, size - 1), seed / 5);
    if (mutated.size() + 1 > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    data[0] = static_cast<std::uint8_t>(slot);
    std::copy(mutated.begin(), mutated.end(), data + 1);
    return mutated.size() + 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varelon;
    using namespace varelon::fuzz;
    if (size == 0) return 0;
    Setup& setup = TheSetup();
    const std::size_t slot = data[0] % (kTables.size() + kRecords.size());
    const std::string text(AsText(data + 1, size - 1));

    std::filesystem::remove_all(setup.data);
    std::filesystem::create_directories(setup.data);
    std::optional<std::string> original;
    std::filesystem::path table;
    if (slot < kTables.size()) {
        // The server does not start on a table that is not JSON, and says which; what matters is JSON of
        // another shape than the one the packer writes.
        if (!Json::TryParse(text)) return -1;
        table = setup.tables / (std::string(kTables[slot]) + ".json");
        if (std::filesystem::exists(table)) original = ReadTextFile(table);
        WriteFileAtomically(table, std::string_view(text));
    }
    {
        const auto service = GameService(setup.data, setup.tables, AddStoreWriter);
        DirectClient client(*service);
        const std::string player = client.BecomePlayer("fuzz-device-0001");
        if (!player.empty()) {
            if (slot >= kTables.size()) {
                client.Call("Fuzz-Store",
                            Json::Object{{"record", kRecords[slot - kTables.size()]}, {"text", text}});
            }
            PlayThrough(client, player);
        }
    }
    if (original) {
        WriteFileAtomically(table, std::string_view(*original));
    } else if (!table.empty()) {
        std::filesystem::remove(table);
    }
    return 0;
}
