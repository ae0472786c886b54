#include "platform/engine/folders.h"
#include "platform/library/disk/files.h"
#include "server/functions/functions_test.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <set>

namespace varelon::server {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLevelsPerWorld = 16;
constexpr std::size_t kLevelsPerDay = 4;
/// What an episode costs when its price does not read as a number, as the story panel reads it.
constexpr std::uint64_t kDefaultEpisodePrice = 3;

/// The campaign in the order of play: the orchard, the harbour and the peak, sixteen levels each.
std::vector<std::string> Campaign() {
    std::vector<std::string> names;
    for (const char* world : {"Orchard", "Harbour", "Peak"}) {
        for (std::size_t level = 0; level < kLevelsPerWorld; ++level)
            names.push_back(fmt::format("{}{}", world, level));
    }
    return names;
}

const fs::path& SourceAssets() {
    static const fs::path assets = VARELON_SOURCE_ASSETS;
    return assets;
}

/// The data assets of one type, by name, as they are written.
std::map<std::string, Json> SourceAssetsOf(std::string_view type) {
    std::map<std::string, Json> assets;
    const fs::path folder = SourceAssets() / "data" / type;
    if (!fs::is_directory(folder)) return assets;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        assets[entry.path().stem().string()] = Json::Parse(ReadTextFile(entry.path()));
    }
    return assets;
}

/// "Mrcoovet" bears "Coovet".
bool Bears(std::string_view whole, std::string_view part) {
    const auto lower = [](std::string_view text) {
        std::string result(text);
        std::ranges::transform(result, result.begin(), [](unsigned char c) { return std::tolower(c); });
        return result;
    };
    return lower(whole).find(lower(part)) != std::string::npos;
}

std::uint64_t PriceOf(const Json& episode) {
    const std::string text = episode["Price"].IsString() ? episode["Price"].AsString() : std::string();
    std::uint64_t price = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), price);
    return error == std::errc() && end == text.data() + text.size() ? price : kDefaultEpisodePrice;
}

/// A player who pays nothing and watches no ad, on the game's own packed tables. Levels of the campaign that
/// are not written yet stand in with thresholds of their own, so that the tables are tried on all of it.
class FreePlayer : public FunctionsTest {
public:
    /// What the player holds after a level of the campaign.
    struct Snapshot {
        Json backpack;
        Json roster;
        /// The episodes bought so far, in the order of the story.
        std::size_t episodesBought = 0;
    };

    FreePlayer() {
        const fs::path packed = Folders::Standard().readOnly / "server";
        for (const auto& entry : fs::directory_iterator(packed)) {
            if (entry.path().extension() != ".json") continue;
            tables[entry.path().stem().string()] = Json::Parse(ReadTextFile(entry.path()));
        }
        Json& levels = tables["levels"];
        for (const auto& [id, level] : levels.AsObject()) {
            levelIds[level["name"].AsString()] = id;
        }
        const std::vector<std::string> campaign = Campaign();
        for (std::size_t index = 0; index < campaign.size(); ++index) {
            if (levelIds.contains(campaign[index])) continue;
            levels.Set(campaign[index], Json::Object{{"name", campaign[index]},
                                                     {"levelIndex", index + 1},
                                                     {"starThresholds", Json::Parse("[1000, 2000, 3000]")}});
            levelIds[campaign[index]] = campaign[index];
        }
        for (const auto& [name, table] : tables) {
            WriteTable(name, table.ToString());
        }
        for (const auto& [name, chapter] : SourceAssetsOf("StoryChapterData")) {
            chapters.push_back(chapter["data"]["Episodes"]);
        }
    }

    /// The GUID of the item of that name.
    std::string ItemNamed(std::string_view name) const {
        for (const auto& [id, item] : tables.at("items").AsObject()) {
            if (item["name"] == Json(name)) return id;
        }
        ADD_FAILURE() << "no item " << name;
        return {};
    }

    std::vector<std::string> ItemsOfType(std::string_view type) const {
        std::vector<std::string> ids;
        for (const auto& [id, item] : tables.at("items").AsObject()) {
            if (item["type"] == Json(type)) ids.push_back(id);
        }
        return ids;
    }

    /// The packages that the first win of a level brings, before its stars.
    Json FirstWinBox(std::string_view level) const {
        const Json& rewards = tables.at("level_rewards");
        Json box = rewards["firstWin"];
        if (const Json* own = rewards["levels"].Find(level)) {
            for (const Json& package : own->AsArray())
                box.Append(package);
        }
        return box;
    }

    /// Plays the whole campaign once, each level won with two stars, a few levels a day. The player comes
    /// for the daily gift five days a week, and buys each episode of the story as soon as the tickets allow.
    std::vector<Snapshot> PlayCampaign() {
        const Device player = NewPlayer("device-free");
        std::vector<Snapshot> snapshots;
        std::size_t bought = 0;
        const std::vector<std::string> campaign = Campaign();
        for (std::size_t played = 0; played < campaign.size(); ++played) {
            if (played % kLevelsPerDay == 0) {
                const std::size_t day = played / kLevelsPerDay;
                now += kDay;
                if (day % 7 < 5) EXPECT_TRUE(Call(player, "Player-Login").Ok());
            }
            const std::string& id = levelIds.at(campaign[played]);
            const Json& thresholds = tables.at("levels")[id]["starThresholds"];
            const Answer won = Win(player, id, thresholds[1]);
            EXPECT_TRUE(won.Ok()) << campaign[played] << ": " << won.error;
            EXPECT_GE(won.value["stars"].TryInt64().value_or(0), 2) << campaign[played];

            // The story panel grants a ticket for each first win, and the player spends them at once.
            Json wallet = Record(player, "wallet");
            std::uint64_t tickets = wallet["ticketCurrency"].AsUInt64() + 1;
            for (std::uint64_t price = NextPrice(bought); price > 0 && price <= tickets;
                 price = NextPrice(bought)) {
                tickets -= price;
                ++bought;
            }
            wallet.Set("ticketCurrency", tickets);
            EXPECT_TRUE(Write(player, "wallet/" + player.playerId, wallet).Ok());

            snapshots.push_back({Record(player, "backpack"), Record(player, "team")["playerTeam"], bought});
        }
        return snapshots;
    }

    /// The price of the episode after the first `bought` ones, or 0 when the story is bought.
    std::uint64_t NextPrice(std::size_t bought) const {
        for (const Json& episodes : chapters) {
            if (bought < episodes.Size()) return PriceOf(episodes[bought]);
            bought -= episodes.Size();
        }
        return 0;
    }

    static std::uint64_t CountIn(const Json& backpack, std::string_view id) {
        for (const Json& entry : backpack["items"].AsArray()) {
            if (entry["id"] == Json(id)) return entry["count"].AsUInt64();
        }
        return 0;
    }

    static const Json* RosterEntry(const Json& roster, std::string_view charm) {
        for (const Json& entry : roster.AsArray()) {
            if (entry["id"] == Json(charm)) return &entry;
        }
        return nullptr;
    }

    std::map<std::string, Json> tables;
    /// Level names to the ids that the server knows them by.
    std::map<std::string, std::string> levelIds;
    /// Each chapter's episodes, in the order of the story.
    std::vector<Json> chapters;
};

TEST_F(FreePlayer, TriesEveryBoosterWithinTheOrchardAndFindsBoostersInEachFreeSource) {
    const std::vector<std::string> boosters = ItemsOfType("BonusItem");
    ASSERT_FALSE(boosters.empty());
    const auto bakes = [&](const Json& id) {
        const Json& item = tables.at("items")[id.AsString()];
        return item["type"] == Json("BonusItem") || item["macaron"] == Json("item");
    };
    const auto holdsBoosters = [&](const Json& packages) {
        return std::ranges::any_of(packages.AsArray(),
                                   [&](const Json& package) { return bakes(package["id"]); });
    };
    EXPECT_TRUE(holdsBoosters(tables.at("players")["items"]));
    EXPECT_TRUE(holdsBoosters(tables.at("level_rewards")["firstWin"]));
    // A player who misses a day starts the gifts again from the first.
    EXPECT_TRUE(holdsBoosters(tables.at("daily_gift")["boxes"][0]));
    EXPECT_TRUE(holdsBoosters(tables.at("ad_rewards")["adbonus"]));

    const std::vector<Snapshot> walk = PlayCampaign();
    for (const std::string& booster : boosters) {
        EXPECT_GE(CountIn(walk[kLevelsPerWorld - 1].backpack, booster), 1u)
            << tables.at("items")[booster]["name"].AsString() << " is not to be had in the orchard";
    }
}

TEST_F(FreePlayer, RaisesTheFirstCharmToItsSecondLevelWithinTheOrchard) {
    const Json& charm = tables.at("players")["charm"];
    std::string macaron;
    for (const std::string& id : ItemsOfType("MacaronData")) {
        const Json& item = tables.at("items")[id];
        if (item["macaron"] == Json("charm") &&
            tables.at("items")[item["resultItem"].AsString()]["charm"] == charm)
            macaron = id;
    }
    ASSERT_FALSE(macaron.empty()) << "no macaron raises the first charm";

    const std::vector<Snapshot> walk = PlayCampaign();
    const Snapshot& orchard = walk[kLevelsPerWorld - 1];
    const Json* entry = RosterEntry(orchard.roster, charm.AsString());
    ASSERT_NE(entry, nullptr);
    EXPECT_GE((*entry)["level"].AsInt64(), 1) << CountIn(orchard.backpack, macaron) << " macarons";
    EXPECT_GE(CountIn(orchard.backpack, macaron), tables.at("items")[macaron]["steps"][1].AsUInt64());
}

TEST_F(FreePlayer, EarnsEveryCharmByPlaying) {
    const std::vector<std::string> charms = ItemsOfType("CharmItem");
    ASSERT_EQ(charms.size(), SourceAssetsOf("CharmItem").size());

    const std::vector<Snapshot> walk = PlayCampaign();
    for (const std::string& charm : charms) {
        EXPECT_NE(RosterEntry(walk.back().roster, tables.at("items")[charm]["charm"].AsString()), nullptr)
            << tables.at("items")[charm]["name"].AsString() << " is never earned";
    }
}

TEST_F(FreePlayer, AffordsEveryEpisodeAtThePaceOfTheChapters) {
    ASSERT_FALSE(chapters.empty());
    const std::vector<Snapshot> walk = PlayCampaign();
    std::size_t episodes = 0;
    for (std::size_t chapter = 0; chapter < chapters.size(); ++chapter) {
        episodes += chapters[chapter].Size();
        // Chapter c of n is bought by the c-th n-th of the campaign.
        const std::size_t by = walk.size() * (chapter + 1) / chapters.size();
        EXPECT_GE(walk[by - 1].episodesBought, episodes) << "chapter " << chapter + 1 << " by level " << by;
    }
}

TEST_F(FreePlayer, BeatingAnEnemyFirstGivesTheMacaronsOfTheCharmThatBearsItsName) {
    const std::map<std::string, Json> battles = SourceAssetsOf("EnemyBattle");
    const std::map<std::string, Json> charms = SourceAssetsOf("CharmItem");
    std::size_t fought = 0;
    for (const auto& [level, board] : SourceAssetsOf("PuzzleBoard")) {
        const Json& goals = board["level"]["goals"];
        if (!goals.IsArray()) continue;
        for (const Json& goal : goals.AsArray()) {
            if (goal["objective"] != Json("EnemyBattle")) continue;
            const std::string battle =
                goal["enemyBattle"].AsString().substr(std::string("@guid:EnemyBattle/").size());
            ASSERT_TRUE(battles.contains(battle)) << level;
            const std::string enemy = battles.at(battle)["data"]["EnemyData"].AsString().substr(
                std::string("@guid:EnemyData/").size());
            for (const auto& [charm, item] : charms) {
                if (!Bears(enemy, charm)) continue;
                ++fought;
                const std::string macaron = ItemNamed(charm + "Macaron");
                const Json box = FirstWinBox(level);
                EXPECT_TRUE(std::ranges::any_of(
                    box.AsArray(), [&](const Json& package) { return package["id"] == Json(macaron); }))
                    << "beating " << enemy << " in " << level << " gives no " << charm << " macarons";
            }
        }
    }
    EXPECT_GT(fought, 0u);
}

TEST_F(FreePlayer, EveryLevelBoxNamesALevelOfTheCampaignAndFitsTheRewardBox) {
    constexpr std::size_t kPlacesInABox = 6;
    const std::vector<std::string> campaign = Campaign();
    for (const auto& [level, box] : tables.at("level_rewards")["levels"].AsObject()) {
        EXPECT_NE(std::ranges::find(campaign, level), campaign.end()) << level;
    }
    for (const std::string& level : campaign) {
        std::set<std::string> shown{tables.at("level_rewards")["gems"].AsString()};
        const Json box = FirstWinBox(level);
        for (const Json& package : box.AsArray())
            shown.insert(package["id"].AsString());
        EXPECT_LE(shown.size(), kPlacesInABox) << level;
    }
}

} // namespace
} // namespace varelon::server
