#include "packer/packer_test.h"
#include "platform/library/encoding/digests.h"
#include "platform/library/encoding/gzip.h"
#include "platform/library/encoding/hex.h"
#include "platform/library/encoding/zip_archive.h"

namespace varelon {
namespace {

using namespace std::string_literals;

class PackedData : public PackerTest {
public:
    std::string Entry(const std::string& path) const {
        ZipEntries entries = ReadZip(ReadFile(Output("Bundles/assetdata")), 1 << 20);
        return std::string(AsText(entries["Assets/AssetData/" + path]));
    }

    Json Object(const std::string& path) const {
        return Json::Parse(Entry(path + ".asset"));
    }
};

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

    EXPECT_EQ(Object("TypeDictionary")["typePairs"],
              Json::Parse(R"([{"typeID": 1, "typeName": "Item"}, {"typeID": 2, "typeName": "Empty"}])"));
    EXPECT_EQ(Object("RuntimeDatabase/Item")["objectPairs"], Json::Parse(R"([
        {"objectGUID": "8ce308566d372575837996d3323c6f62", "objectName": "Hammer"},
        {"objectGUID": "0123456789abcdef0123456789abcdef", "objectName": "Pinned"}])"));
    EXPECT_EQ(Object("RuntimeDatabase/Empty")["objectPairs"], Json::Array());

    const Json manifest = OutputJson("Bundles/manifest.json");
    for (const std::string name : {"assetdata", "Linux"}) {
        const Bytes bundle = ReadFile(Output("Bundles/" + name));
        EXPECT_EQ(manifest["assets"][name]["hash"], ToHex(Md5(bundle)));
        EXPECT_EQ(manifest["assets"][name]["size"]["dl"], bundle.size());
    }
}

TEST_F(PackedData, EachColumnOfTextsBecomesATableForTheBundleAndTheServer) {
    const std::string longText(300, 'x');
    Source("texts/texts.csv",
           "\xEF\xBB\xBFKey,English,French\r\n$A,\"Hi, \"\"you\"\"\r\nthere\",é\\nè\r\n\r\n$B,b," + longText);
    Source("data/LanguageData/French.json", R"({"charMapTarget": 1})");
    Pack(options);

    const std::string french = "\2\0\0\0\2$A\5é\nè\2$B\xAC\2"s + longText;
    EXPECT_EQ(Entry("LanguageData/English.bytes"), "\2\0\0\0\2$A\17Hi, \"you\"\nthere\2$B\1b"s);
    EXPECT_EQ(Entry("LanguageData/French.bytes"), french);
    EXPECT_EQ(AsText(Gunzip(ReadFile(Output("server/storage/loc/French.gz")))), french);
    EXPECT_EQ(Object("LanguageData/English")["$type"], "LanguageData");
    EXPECT_EQ(Object("LanguageData/French")["charMapTarget"], 1);
}

} // namespace
} // namespace varelon
