/*
 * Builds the tables of items and levels that the server and the game read. PackGameData turns the
 * run's assets into two tables keyed by GUID, checks the packages of the server tables against the
 * items, and then writes both tables and smaller gzipped copies. It relies on "oid", on resolved
 * references and on star thresholds in their final place, so AssignGuids, ResolveDataAssets and
 * ExpandLevels must have run before it.
 */
#include "packer/steps.h"
#include "platform/library/encoding/gzip.h"

#include <algorithm>

namespace varelon {
namespace {

// The kinds of item that the backend grants, by the class of their asset.
constexpr std::string_view kItemKinds[] = {"CurrencyData", "BonusItem", "CharmItem", "MacaronData",
                                           "MacaronBox"};

/// The class of an asset: the folder it lies in, unless it names a derived one.
std::string ClassOf(const DataAsset& asset) {
    const Json& named = asset.fields["$type"];
    return named.IsString() ? named.AsString() : asset.type;
}

bool IsItem(const DataAsset& asset) {
    // The class decides, not the folder: an asset in a folder of another name is an item if its
    // "$type" is one of these.
    return std::ranges::find(kItemKinds, ClassOf(asset)) != std::end(kItemKinds);
}

/// Flags may be written as their number, a name, "A, B" or a list of names.
bool HasFlag(const Json& flags, std::string_view name, std::uint64_t bit) {
    // A number is tested by its bit alone: 9 has both bit 1 and bit 8, so ServerItem would find
    // both of its macaron flags set.
    if (const auto number = flags.TryUInt64()) return (*number & bit) != 0;
    if (flags.IsString()) return flags.AsString().find(name) != std::string::npos;
    if (flags.IsArray()) return std::ranges::find(flags.AsArray(), Json(name)) != flags.AsArray().end();
    return false;
}

/// A macaron's last step, or the goal it has when it has no steps, as `MacaronData::MaxCount` reads it.
std::uint64_t MaxCountOf(const Json& macaron) {
    const Json& steps = macaron["levels"];
    // The steps 10, 25, 50 give 50, the last and not the largest. Without steps, a
    // "requiredForReward" of 30 gives 30, and with neither the count is 100.
    if (steps.Size() > 0) return steps.AsArray().back().AsUInt64();
    const Json& required = macaron["requiredForReward"];
    return required.IsNull() ? 100 : required.AsUInt64();
}

/// What the server needs to know of one item to grant it.
Json ServerItem(const DataAsset& asset) {
    const std::string kind = ClassOf(asset);
    // A MacaronBox gets no more than these two members, since no branch below handles it.
    Json item = Json::Object{{"type", kind}, {"name", asset.name}};
    const Json& fields = asset.fields;

    if (kind == "CurrencyData") {
        const Json& currency = fields["currencyType"];
        item.Set("currency", currency.IsNull() ? Json("Diamonds") : currency);
    } else if (kind == "BonusItem") {
        item.Set("bonus", fields["PlayerBonus"].IsNull() ? Json("") : fields["PlayerBonus"]);
    } else if (kind == "CharmItem") {
        const Json& charm = fields["Charm"];
        // Only the form is checked here: a string that is not empty passes, whether or not the
        // roster holds that charm.
        if (!charm.IsString() || charm.AsString().empty()) {
            throw PackError(
                "\"Charm\": a charm item names the GUID of its CharmData, which the roster holds");
        }
        item.Set("charm", charm);
    } else if (kind == "MacaronData") {
        // Without a kind, a macaron is only counted: it earns nothing.
        const Json& flags = fields["data"]["flags"];
        const bool forCharm = HasFlag(flags, "IsCharmMacaron", 1);
        const bool forItem = HasFlag(flags, "IsItemMacaron", 8);
        if (forCharm && forItem) {
            throw PackError("\"data.flags\": a macaron is IsCharmMacaron or IsItemMacaron, not both");
        }
        const Json& result = fields["RewardItem"];
        // The reward is required only of a macaron with one of the two flags. One with neither may
        // still name it: "macaron" is then empty, but "resultItem" is kept.
        const bool earns = result.IsString() && !result.AsString().empty();
        if ((forCharm || forItem) && !earns) {
            throw PackError("\"RewardItem\": a macaron names the item that it earns");
        }
        item.Set("macaron", forCharm ? "charm" : forItem ? "item" : "");
        item.Set("resultItem", earns ? result : Json(""));
        item.Set("steps", fields["levels"].IsArray() ? fields["levels"] : Json(Json::Array()));
        item.Set("maxCount", MaxCountOf(fields));
        // Anything but a literal true, such as an absent member or a number, is written as false.
        item.Set("consumable", fields["consumable"].IsBool() && fields["consumable"].AsBool());
    }
    return item;
}

/// Finds the first member of that name at any depth.
const Json* FindDeep(const Json& value, std::string_view key) {
    if (value.IsObject()) {
        // An object's own member wins over nested ones. After that the members are searched to
        // their full depth one by one, so a deep match under an early member comes before a
        // shallow one under a later member. The result points into `value`, which must outlive it.
        if (const Json* found = value.Find(key)) return found;
        for (const auto& [name, member] : value.AsObject()) {
            if (const Json* found = FindDeep(member, key)) return found;
        }
    } else if (value.IsArray()) {
        for (const Json& element : value.AsArray()) {
            if (const Json* found = FindDeep(element, key)) return found;
        }
    }
    return nullptr;
}

// Searches by name at any depth, because the thresholds lie inside "data" and "puzzleGoal" once
// ExpandLevels has written them. A level still in its "level" form has no "scoreThreshold" and is
// refused.
Json ServerLevel(const DataAsset& level) {
    const Json* thresholds = FindDeep(level.fields, "scoreThreshold");
    Json stars = Json::Array();
    for (const char* star : {"star1", "star2", "star3"}) {
        // The conditional makes a temporary Json, and the reference keeps it alive until the end
        // of the loop body.
        const Json& score = thresholds == nullptr ? Json() : (*thresholds)[star];
        // The test is whether there is an unsigned number, not whether it is above zero, so a
        // threshold of 0 passes.
        if (!score.TryUInt64()) {
            throw PackError("a level needs its star thresholds, \"scoreThreshold\": {{\"star1\", \"star2\", "
                            "\"star3\"}}, which the server scores wins by");
        }
        stars.Append(score);
    }
    const Json* index = FindDeep(level.fields, "levelIndex");
    return Json::Object{
        {"name", level.name}, {"levelIndex", index == nullptr ? Json(0) : *index}, {"starThresholds", stars}};
}

/// "1.0" of "1.0.3": the game asks for its data files by its major and minor version.
std::string ShortVersion(std::string_view version) {
    const std::size_t first = version.find('.');
    const std::size_t second = first == version.npos ? version.npos : version.find('.', first + 1);
    // With fewer than two dots `second` is npos, and the whole text is kept: "2.1" stays "2.1".
    return std::string(version.substr(0, second));
}

/// Every package {"id", "count"} of a server table must name an item, or the server could not grant it.
void CheckPackages(const JsonReader& place, const Json& items) {
    const Json& value = place.Value();
    if (value.IsObject()) {
        const Json& id = value["id"];
        // `items` is keyed by GUID, so the table must be resolved first, which turns
        // "@guid:TYPE/NAME" into such a key. An object with an "id" but no "count" is not taken
        // for a package.
        if (id.IsString() && value.Contains("count") && !items.Contains(id.AsString())) {
            place.Member("id").Fail("a package names an item asset, \"@guid:TYPE/NAME\" of an item type");
        }
        for (const auto& [key, member] : value.AsObject()) {
            CheckPackages(place.Member(key), items);
        }
    } else if (value.IsArray()) {
        for (std::size_t index = 0; index < value.Size(); ++index) {
            CheckPackages(place.Element(index), items);
        }
    }
}

void WriteGzippedJson(PackRun& run, const std::string& file, const Json& json) {
    // The temporary string lives until the end of the statement, so the bytes stay valid while
    // they are compressed and written.
    run.output.Write(file, Gzip(AsBytes(json.ToString())));
}

} // namespace

void PackGameData(PackRun& run) {
    Json items = Json::Object();
    Json levels = Json::Object();
    // This loop must finish before the tables below are checked, since a package may name any
    // item.
    for (const DataAsset& asset : run.assets) {
        asset.source.Blame([&] {
            const std::string& guid = asset.fields["oid"].AsString();
            if (IsItem(asset)) items.Set(guid, ServerItem(asset));
            if (ClassOf(asset) == "PuzzleBoard") levels.Set(guid, ServerLevel(asset));
        });
    }
    for (const SourceFile& table : run.sources.All("server", ".json")) {
        table.Blame([&] {
            const Json resolved = run.catalogue.Resolve(Json::Parse(table.Text()), Catalogue::Links::Refused);
            CheckPackages(JsonReader(resolved), items);
        });
    }
    // Written only after the checks above, so a fault in an asset or a package stops the step
    // before its first file.
    run.output.Write("server/items.json", AsBytes(items.ToString()));
    run.output.Write("server/levels.json", AsBytes(levels.ToString()));

    // The files that the game keeps a copy of; the server reads the two tables above.
    Json itemData = Json::Object{{"macaronData", Json::Object()},
                                 {"macaronBoxInfo", Json::Object()},
                                 {"charmInfo", Json::Object()},
                                 {"bonusInfo", Json::Object()},
                                 {"currencyInfo", Json::Object()}};
    // Sorts the items into one section per kind. There is no branch for MacaronBox, so
    // "macaronBoxInfo" is written empty.
    for (const auto& [id, item] : items.AsObject()) {
        const std::string& kind = item["type"].AsString();
        if (kind == "MacaronData") {
            itemData.FindOrAdd("macaronData")
                .Set(id, Json::Object{{"maxCount", item["maxCount"]},
                                      {"resultItem", item["resultItem"]},
                                      {"consumable", item["consumable"]}});
        } else if (kind == "CharmItem") {
            itemData.FindOrAdd("charmInfo").Set(id, item["charm"]);
        } else if (kind == "BonusItem") {
            itemData.FindOrAdd("bonusInfo").Set(id, item["bonus"]);
        } else if (kind == "CurrencyData") {
            itemData.FindOrAdd("currencyInfo").Set(id, Json::Object{{"type", item["currency"]}});
        }
    }
    Json levelData = Json::Object();
    // The copy keeps the thresholds alone; name and index stay in levels.json.
    for (const auto& [id, level] : levels.AsObject()) {
        levelData.Set(id, Json::Object{{"starThresholds", level["starThresholds"]}});
    }

    const std::string folder = "server/storage/gamedata/" + ShortVersion(VARELON_VERSION);
    WriteGzippedJson(run, folder + "/itm.gz", itemData);
    WriteGzippedJson(run, folder + "/lvl.gz", Json::Object{{"levelData", levelData}});
}

} // namespace varelon
