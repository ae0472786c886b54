/*
 * Packs the finished data assets into zip bundles and describes those in a JSON manifest.
 * DataBundle gathers the assets, a database per listed type and the dictionary that numbers the
 * types; PlatformBundle holds a single object that names the data bundle. Both go through
 * WriteBundle, whose answer becomes the bundle's manifest entry. The assets are copied as they
 * stand, so their ids and references must be settled before this runs.
 */
#include "packer/steps.h"
#include "platform/library/encoding/digests.h"
#include "platform/library/encoding/hex.h"
#include "platform/library/encoding/zip_archive.h"

#include <set>

namespace varelon {
namespace {

constexpr auto kDataBundle = "assetdata";
constexpr auto kPlatformBundle = "Linux";

/// A type's id is one byte, and both 0 and 255 mean that there is none.
constexpr std::size_t kMaxTypes = 254;

// An object that brings its own $type keeps it. The fields are taken by value, so adding one here
// does not change the caller's asset.
void AddObject(ZipEntries& bundle, std::string path, std::string_view usualClass, Json fields) {
    if (!fields.Contains("$type")) fields.Set("$type", usualClass);
    bundle.Set(std::move(path), ToBytes(fields.ToString()));
}

std::vector<std::string> LoaderTypes(const SourceFolder& sources) {
    std::vector<std::string> types = sources.List("types.txt");
    if (types.empty()) return types;

    sources.Find("types.txt")->Blame([&] {
        // Ids count from 1, so 254 types take 1 to 254 and stay clear of both reserved values.
        if (types.size() > kMaxTypes) throw PackError("at most {} types can be numbered", kMaxTypes);

        std::set<std::string> seen;
        for (const std::string& type : types) {
            CheckPlainName(type);
            if (!seen.insert(type).second) throw PackError("{} is listed twice; keep the first", type);
        }
    });
    return types;
}

// Pairs keep the order of the assets. A listed type without assets still gets a database, with an
// empty list.
Json DatabaseOf(const std::string& type, const std::vector<DataAsset>& assets) {
    Json::Array pairs;
    for (const DataAsset& asset : assets) {
        if (asset.type != type) continue;
        pairs.emplace_back(Json::Object{{"objectGUID", asset.fields["oid"]}, {"objectName", asset.name}});
    }
    return Json::Object{{"objectPairs", std::move(pairs)}};
}

ZipEntries DataBundle(const PackRun& run) {
    ZipEntries bundle;
    // All assets go in, even those whose type is not in types.txt; such an asset is merely absent
    // from the databases.
    for (const DataAsset& asset : run.assets) {
        AddObject(bundle, asset.PathInBundle(), asset.type, asset.fields);
        if (asset.rawBytes) bundle.Set(asset.PathInBundle(".bytes"), *asset.rawBytes);
    }

    Json::Array typePairs;
    for (const std::string& type : LoaderTypes(run.sources)) {
        // The id is the type's place in types.txt, counted before the pair is added: the third
        // line gets 3. Inserting a line in the middle therefore renumbers all types after it.
        typePairs.emplace_back(Json::Object{{"typeID", typePairs.size() + 1}, {"typeName", type}});
        AddObject(bundle, fmt::format("{}/{}/{}.asset", kAssetFolder, kDatabaseType, type), kDatabaseType,
                  DatabaseOf(type, run.assets));
    }
    AddObject(bundle, fmt::format("{}/TypeDictionary.asset", kAssetFolder), "TypeDictionary",
              Json::Object{{"typePairs", std::move(typePairs)}});
    return bundle;
}

ZipEntries PlatformBundle() {
    ZipEntries bundle;
    AddObject(bundle, "AssetBundleManifest", "AssetBundleManifest",
              Json::Object{{"bundles", Json::Array{kDataBundle}}});
    return bundle;
}

/// Answers its entry in the manifest.
Json WriteBundle(OutputFolder& output, const std::string& name, const ZipEntries& entries) {
    const Bytes packed = WriteZip(entries, ZipMethod::Deflate);
    output.Write("Bundles/" + name, packed);

    // The entries are zipped a second time without compression just to measure them: "dl" is the
    // size of the file as written, "disk" that of the same archive stored.
    const Json size =
        Json::Object{{"dl", packed.size()}, {"disk", WriteZip(entries, ZipMethod::Store).size()}};
    // The digest covers the compressed bytes, exactly those written above.
    return Json::Object{{"hash", ToHex(Md5(packed))}, {"size", size}};
}

} // namespace

void WriteBundles(PackRun& run) {
    Json bundles;
    bundles.Set(kDataBundle, WriteBundle(run.output, kDataBundle, DataBundle(run)));
    bundles.Set(kPlatformBundle, WriteBundle(run.output, kPlatformBundle, PlatformBundle()));

    const Json manifest = Json::Object{{"assets", std::move(bundles)}};
    run.output.Write("Bundles/manifest.json", AsBytes(manifest.ToString()));
}

} // namespace varelon
