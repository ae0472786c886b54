/*
 * Reads the data assets, gives them GUIDs and replaces the references in them and in the server
 * tables. The steps share the run's assets and catalogue. CollectDataAssets must come before
 * AssignGuids, which enters the "@guid:" and "@asset:" references that ResolveDataAssets and
 * PackServerTables look up.
 */
#include "packer/parallel.h"
#include "packer/steps.h"
#include "platform/library/encoding/digests.h"
#include "platform/library/encoding/hex.h"

namespace varelon {
namespace {

DataAsset ReadDataAsset(const SourceFile& file) {
    const std::filesystem::path name = file.name;
    const std::string type = name.parent_path();
    // "PuzzleBoard/first" has the parent "PuzzleBoard". A file directly in data has an empty
    // parent, and the parent of a deeper one still holds a '/'.
    if (type.empty() || type.find('/') != type.npos)
        throw PackError("a data asset lies at data/TYPE/NAME.json");
    if (type == kDatabaseType) throw PackError("the packer writes the databases; list the type in types.txt");

    return {type, name.filename(), Json::Parse(file.Text()).AsObject(), file};
}

std::string GuidOf(const DataAsset& asset) {
    // The hash of "TYPE/NAME" is the same on each run, but moving or renaming the asset changes it
    // unless "oid" pins the old one.
    if (!asset.fields.Contains("oid")) return ToHex(Md5(AsBytes(asset.Reference())));

    const JsonReader fields(asset.fields);
    const std::string& pinned = fields.Member("oid").AsString();
    if (pinned.size() != 32 || pinned.find_first_not_of("0123456789abcdef") != pinned.npos) {
        fields.Member("oid").FailExpecting("32 lower-case hexadecimal digits");
    }
    return pinned;
}

} // namespace

void ListTemplates(PackRun& run) {
    for (const std::string& name : run.sources.List("templates.txt")) {
        run.catalogue.AddName("template", name);
    }
}

void CollectDataAssets(PackRun& run) {
    const std::vector<SourceFile> files = run.sources.All("data", ".json");
    const std::size_t first = run.assets.size();
    // The slots exist before the files are read, so each call fills its own element and the order
    // follows the file list.
    run.assets.resize(first + files.size());
    ForEachSource(
        files, [&](const SourceFile& file, std::size_t i) { run.assets[first + i] = ReadDataAsset(file); });
}

void AssignGuids(PackRun& run) {
    // Points into run.assets, which must not grow during the loop. The first asset with a GUID
    // keeps it, and a later one is blamed.
    std::map<std::string, const DataAsset*> owners;
    for (DataAsset& asset : run.assets) {
        asset.source.Blame([&] {
            const std::string guid = GuidOf(asset);
            if (const auto [owner, isNew] = owners.emplace(guid, &asset); !isNew) {
                throw PackError("\"oid\": {} is also the GUID of {}; pin another, or none", guid,
                                owner->second->source.path.string());
            }

            asset.fields.Set("oid", guid);
            run.catalogue.Add("guid", asset.Reference(), guid);
            run.catalogue.Add("asset", asset.Reference(), asset.PathInBundle());
        });
    }
}

void ResolveDataAssets(PackRun& run) {
    // Each call changes its own asset and only reads the catalogue, so nothing may be added to
    // that meanwhile.
    InParallel(run.assets.size(), [&](std::size_t i) {
        DataAsset& asset = run.assets[i];
        asset.fields = asset.source.Blame(
            [&] { return run.catalogue.Resolve(asset.fields, Catalogue::Links::Allowed); });
    });
}

void PackServerTables(PackRun& run) {
    ForEachSource(run.sources.All("server", ".json"), [&](const SourceFile& file, std::size_t) {
        const Json table = run.catalogue.Resolve(Json::Parse(file.Text()), Catalogue::Links::Refused);
        run.output.Write("server/" + file.name + ".json", AsBytes(table.ToString()));
    });
}

} // namespace varelon
