/*
 * Writes small source trees, packs them and reads back what the game and the server would get:
 * assets and text tables from the bundle, and JSON or gzipped files from the server's folder. Each
 * test lays down its sources first, then calls Pack, and only then looks at the output. Many
 * expected values are spelled out in full, down to GUIDs and bytes, because other programs and
 * stored data depend on them. The last tests feed in bad sources and check that the error names
 * the file and the field.
 */
#include "packer/packer_test.h"
#include "platform/library/encoding/digests.h"
#include "platform/library/encoding/gzip.h"
#include "platform/library/encoding/hex.h"
#include "platform/library/encoding/zip_archive.h"

namespace varelon {
namespace {

using namespace std::string_literals;

// Adds readers for the asset bundle to the packer's fixture. Both open the bundle afresh on each
// call, so they see the result of the latest Pack.
class PackedData : public PackerTest {
public:
    // Takes the path below Assets/AssetData with its extension, as the language tables end in
    // .bytes and not .asset. The text is returned as a string of its own, since the unzipped
    // entries last only for this call.
    std::string Entry(const std::string& path) const {
        ZipEntries entries = ReadZip(ReadFile(Output("Bundles/assetdata")), 1 << 20);
        return std::string(AsText(entries["Assets/AssetData/" + path]));
    }

    // The path goes without its extension here, so "Item/Hammer" reads Item/Hammer.asset.
    Json Object(const std::string& path) const {
        return Json::Parse(Entry(path + ".asset"));
    }
};

// Hammer and Smash point at each other, so references must resolve whichever is packed first.
// Pinned brings its own oid while Hammer's is derived, and Hammer takes its $type from its folder
// while Smash states another. A doubled $ or @ stands for one plain character: "$$Name2" comes out
// as "$Name2" although no such text exists, and "@@home" as "@home".
TEST_F(PackedData, ReferencesResolveAndEveryListedTypeGetsADatabase) {
    Source("types.txt", "# loaders\nItem\n\nEmpty  # none yet\n");
    Source("templates.txt", "Poof\n");
    Source("art/ui/heart.svg", Svg(4, 4));
    Source("texts/texts.csv", "Key,English\n$Name,Hammer\n");
    Source("data/Item/Pinned.json", R"({"oid": "0123456789abcdef0123456789abcdef"})");
    Source("data/Effect/Smash.json", R"({"$type": "SmashEffect", "item": "@asset:Item/Hammer"})");
    Source("data/Item/Hammer.json",
           R"({"effect": "@asset:Effect/Smash", "counts": {"@guid:Item/Pinned": 2}, "none": [],
        "list": ["@sprite:ui/heart", "@template:Poof", "$Name", "$4.99", "$$Name2", "@@home"]})");
    Source("server/rewards.json", R"({"first": "@guid:Item/Hammer"})");
    Pack(options);

    // Saves hold GUIDs, so the way they are derived must never change.
    const Json hammer = Json::Parse(R"({"$type": "Item", "oid": "8ce308566d372575837996d3323c6f62",
        "effect": "Assets/AssetData/Effect/Smash.asset", "counts": {"0123456789abcdef0123456789abcdef": 2}, "none": [],
        "list": ["ui/heart", "Poof", "$Name", "$4.99", "$Name2", "@home"]})");
    EXPECT_EQ(Object("Item/Hammer"), hammer);
    EXPECT_EQ(Object("Effect/Smash")["$type"], "SmashEffect");
    EXPECT_EQ(OutputJson("server/rewards.json")["first"], hammer["oid"]);

    // IDs count the listed types from 1 in the order of types.txt; its comments and blank lines
    // take no number.
    EXPECT_EQ(Object("TypeDictionary")["typePairs"],
              Json::Parse(R"([{"typeID": 1, "typeName": "Item"}, {"typeID": 2, "typeName": "Empty"}])"));
    // The pairs come in order of name: Pinned was written first and has the lower GUID, yet Hammer
    // leads.
    EXPECT_EQ(Object("RuntimeDatabase/Item")["objectPairs"], Json::Parse(R"([
        {"objectGUID": "8ce308566d372575837996d3323c6f62", "objectName": "Hammer"},
        {"objectGUID": "0123456789abcdef0123456789abcdef", "objectName": "Pinned"}])"));
    EXPECT_EQ(Object("RuntimeDatabase/Empty")["objectPairs"], Json::Array());

    const Json manifest = OutputJson("Bundles/manifest.json");
    for (const std::string name : {"assetdata", "Linux"}) {
        const Bytes bundle = ReadFile(Output("Bundles/" + name));
        // The hash and size are those of the bundle file as it lies on disk, so they must be taken
        // after its last byte is written.
        EXPECT_EQ(manifest["assets"][name]["hash"], ToHex(Md5(bundle)));
        EXPECT_EQ(manifest["assets"][name]["size"]["dl"], bundle.size());
    }
}

// The source packs the awkward cases of CSV into two rows: a byte order mark, CRLF line ends, a
// quoted field with a comma, doubled quotes and a line break, a blank line, and a \n written as
// two characters.
TEST_F(PackedData, EachColumnOfTextsBecomesATableForTheBundleAndTheServer) {
    const std::string longText(300, 'x');
    Source("texts/texts.csv",
           "\xEF\xBB\xBFKey,English,French\r\n$A,\"Hi, \"\"you\"\"\r\nthere\",é\\nè\r\n\r\n$B,b," + longText);
    Source("data/LanguageData/French.json", R"({"charMapTarget": 1})");
    Pack(options);

    // A table is a four-byte count, low byte first, then each key and text behind its length in
    // bytes. "é\nè" is 5 bytes, and 300 takes two length bytes, seven bits at a time from the
    // lowest: 300 = 2 * 128 + 44, giving 0x80 + 44 = 0xAC and then 2. The s suffix keeps the zero
    // bytes, at which a plain literal would end.
    const std::string french = "\2\0\0\0\2$A\5é\nè\2$B\xAC\2"s + longText;
    EXPECT_EQ(Entry("LanguageData/English.bytes"), "\2\0\0\0\2$A\17Hi, \"you\"\nthere\2$B\1b"s);
    EXPECT_EQ(Entry("LanguageData/French.bytes"), french);
    EXPECT_EQ(AsText(Gunzip(ReadFile(Output("server/storage/loc/French.gz")))), french);
    // English has no LanguageData source, so its asset is made for it; French keeps the field from
    // its own.
    EXPECT_EQ(Object("LanguageData/English")["$type"], "LanguageData");
    EXPECT_EQ(Object("LanguageData/French")["charMapTarget"], 1);
}

// The flags of a macaron may be a name, a list of names or a number, and all three forms occur in
// these tests.
TEST_F(PackedData, TheBackendLearnsItsItemsAndLevelsFromTheirAssets) {
    Source("data/BonusItem/Bomb.json", R"({"data": {"flags": "IsBooster"}})");
    Source("data/CharmItem/Corvel.json", R"({"Charm": "c34cc293ef1245842bc67261cdf4669b"})");
    Source(
        "data/MacaronData/Bake.json",
        R"({"data": {"flags": ["IsItemMacaron"]}, "RewardItem": "@guid:BonusItem/Bomb", "requiredForReward": 8})");
    Source("data/MacaronData/Grow.json",
           R"({"data": {"flags": 1}, "RewardItem": "@guid:CharmItem/Corvel", "levels": [1, 20, 50]})");
    Source("data/CurrencyData/Gems.json", "{}");
    Source("data/PuzzleBoard/First.json", R"({"oid": "0123456789abcdef0123456789abcdef",
        "data": {"levelIndex": 1, "PuzzleData": {"puzzleGoal": {"scoreThreshold": {"star1": 100, "star2": 200, "star3": 300}}}}})");
    Pack(options);

    const Json items = OutputJson("server/items.json");
    const std::string bomb = Object("BonusItem/Bomb")["oid"].AsString();
    const std::string bake = Object("MacaronData/Bake")["oid"].AsString();
    const std::string grow = Object("MacaronData/Grow")["oid"].AsString();
    EXPECT_EQ(items[bomb]["type"], "BonusItem");
    EXPECT_EQ(items[Object("CharmItem/Corvel")["oid"].AsString()]["charm"],
              "c34cc293ef1245842bc67261cdf4669b");
    EXPECT_EQ(items[Object("CurrencyData/Gems")["oid"].AsString()]["currency"], "Diamonds");
    EXPECT_EQ(items[bake],
              Json::Parse(fmt::format(R"({{"type": "MacaronData", "name": "Bake", "macaron": "item",
        "resultItem": "{}", "steps": [], "maxCount": 8, "consumable": false}})",
                                      bomb)));
    EXPECT_EQ(items[grow]["macaron"], "charm");
    // Without requiredForReward the count comes from the levels, here the 50 that ends [1, 20,
    // 50].
    EXPECT_EQ(items[grow]["maxCount"], 50);

    const Json thresholds = Json::Parse("[100, 200, 300]");
    EXPECT_EQ(OutputJson("server/levels.json")["0123456789abcdef0123456789abcdef"]["starThresholds"],
              thresholds);

    // The game's own copies, which it fetches by its major and minor version.
    const auto gamedata = [&](const char* file) {
        // The version names the folder, so the test takes the first entry it finds instead of
        // spelling the version out; this relies on a single pack having filled it.
        const std::filesystem::path folder = Output("server/storage/gamedata");
        return Json::Parse(
            AsText(Gunzip(ReadFile(std::filesystem::directory_iterator(folder)->path() / file))));
    };
    EXPECT_EQ(gamedata("itm.gz")["macaronData"][bake]["maxCount"], 8);
    EXPECT_EQ(gamedata("lvl.gz")["levelData"]["0123456789abcdef0123456789abcdef"]["starThresholds"],
              thresholds);
}

// Tap exists and its reference resolves, so the refusal is for its type alone. The message gives
// the path to the value inside the JSON, with the index in the list.
TEST_F(PackedData, AServerTableGrantsOnlyItems) {
    Source("data/SoundEffectData/Tap.json", "{}");
    Source("server/rewards.json", R"({"box": [{"id": "@guid:SoundEffectData/Tap", "count": 1}]})");
    EXPECT_THAT([&] { Pack(options); },
                testing::ThrowsMessage<std::exception>(testing::HasSubstr("rewards.json: \"box[0].id\"")));
}

TEST_F(PackedData, ALevelWithoutStarThresholdsIsRefused) {
    Source("data/PuzzleBoard/Bare.json", R"({"data": {"levelIndex": 3}})");
    EXPECT_THAT([&] { Pack(options); }, testing::ThrowsMessage<std::exception>(
                                            testing::HasSubstr("PuzzleBoard/Bare.json: a level needs")));
}

// One file is rewritten for each case, so every Pack sees only the latest form of Odd. The first
// has a RewardItem, which leaves the two flags together as the fault; the second has one valid
// flag and lacks the item.
TEST_F(PackedData, AMacaronOfBothKindsOrOfAKindWithoutItsItemIsRefused) {
    Source("data/MacaronData/Odd.json",
           R"({"data": {"flags": "IsCharmMacaron, IsItemMacaron"}, "RewardItem": "x"})");
    EXPECT_THAT([&] { Pack(options); }, testing::ThrowsMessage<std::exception>(
                                            testing::HasSubstr("MacaronData/Odd.json: \"data.flags\"")));

    Source("data/MacaronData/Odd.json", R"({"data": {"flags": "IsItemMacaron"}})");
    EXPECT_THAT([&] { Pack(options); }, testing::ThrowsMessage<std::exception>(
                                            testing::HasSubstr("MacaronData/Odd.json: \"RewardItem\"")));

    // One of no kind is only counted.
    Source("data/MacaronData/Odd.json", "{}");
    Pack(options);
    // No flags is allowed, unlike two: the item is still listed, with an empty kind.
    EXPECT_EQ(OutputJson("server/items.json")[Object("MacaronData/Odd")["oid"].AsString()]["macaron"], "");
}

} // namespace
} // namespace varelon
