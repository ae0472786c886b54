/*
 * Turns bundle entries into linked assets. Load starts a Reading, which follows links depth first:
 * a link in the JSON comes back through ReadLink to the Reading that was passed as context, so
 * assets are made recursively. The living map finds objects that still exist, and loaded keeps the
 * requested ones alive. Finish must run last, as a Reading destroyed without it takes back what it
 * added to the graph.
 */
#include "platform/engine/bundles/asset_graph.h"

#include "platform/engine/bundles/asset_bundle.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace varelon {
namespace {

// Following a link adds a level of recursion, so this bounds the stack: 200 assets may be under
// way at once, and filling one more fails.
constexpr std::size_t kMaxLinkDepth = 200;

/// Marks a reading in which every link is empty.
class NoLinks final : public IJsonContext {};

} // namespace

/// One load: an asset, and those it links to that were not alive yet. Unless it is finished, it leaves no
/// trace.
class AssetGraph::Reading final : public IJsonContext {
public:
    explicit Reading(AssetGraph& graph) : graph(graph) {}

    ~Reading() override {
        if (finished) return;

        // Links are cut first, since assets in a cycle would otherwise keep each other alive. The
        // paths go too, so that a later load cannot find an object that was only partly read.
        for (const CycleCloser& closer : closers) {
            closer.CutLinks();
        }
        for (const std::string& path : paths) {
            graph.living.erase(path);
        }
    }

    std::shared_ptr<Asset> AtPath(std::string_view path) {
        if (const auto known = graph.living.find(path); known != graph.living.end()) {
            // A dead asset leaves an expired pointer in the map; its entry is then read afresh
            // below.
            if (auto asset = known->second.lock()) return NoteCycleTo(std::move(asset));
        }

        const Bytes* content = graph.entries->Find(path);
        if (!content) throw BundleError(fmt::format("{} is not in the bundle", path));
        try {
            return ReadEntry(path, Json::Parse(AsText(*content)));
        } catch (const JsonError& error) {
            throw BundleError(fmt::format("{}: {}", path, error.what()));
        }
    }

    std::shared_ptr<Asset> InPlace(const JsonReader& reader, std::string_view usualClass) {
        const AssetType& type = TypeOf(reader, usualClass);
        std::shared_ptr<Asset> asset = type.make();
        // An object in place has no path to take a name from, so it gets that of the asset whose
        // link holds it.
        asset->SetName(underWay.back().asset.lock()->Name());
        Fill(asset, type, reader);
        return asset;
    }

    void Finish() {
        // Assets enter this list when their filling ends: if A links to B, B comes first. A throw
        // here leaves finished false, and the destructor undoes the load.
        for (const std::shared_ptr<Asset>& asset : made) {
            asset->OnLoad();
        }
        std::ranges::move(closers, std::back_inserter(graph.cycleClosers));
        finished = true;
    }

private:
    static const AssetType& TypeOf(const JsonReader& reader, std::string_view usualClass) {
        const JsonReader given = reader.Member("$type");
        const std::string_view name = given.Value().IsNull() ? usualClass : given.AsString();
        const AssetType* type = FindAssetType(name);
        if (!type) given.Fail(fmt::format("no class \"{}\" is registered; add it with RegisterAsset", name));
        return *type;
    }

    std::shared_ptr<Asset> ReadEntry(std::string_view path, const Json& document) {
        const JsonReader reader(document, {.strict = graph.strict, .context = this});
        const AssetType& type = TypeOf(reader, "");
        std::shared_ptr<Asset> asset = type.make();
        // Entered before it is filled, so that a link back to it finds this object instead of
        // reading the entry again without end.
        graph.living[paths.emplace_back(path)] = asset;

        std::filesystem::path file(path);
        asset->SetName(file.stem().string());
        Fill(asset, type, reader);
        // For "a/Title.asset" the name is "Title", and the raw bytes are looked for at
        // "a/Title.bytes".
        if (const Bytes* raw = graph.entries->Find(file.replace_extension(kRawBytesExtension).string())) {
            asset->TakeBytes(*raw);
        }
        return asset;
    }

    void Fill(const std::shared_ptr<Asset>& asset, const AssetType& type, const JsonReader& reader) {
        if (underWay.size() == kMaxLinkDepth) reader.Fail("the chain of links is too long");

        Json fields = reader.AsObject();
        // With no field for it, this key would make a strict reading fail.
        if (!type.hasGuid) fields.Remove("oid");

        asset->OnCreate();
        underWay.push_back({asset, type, fields});
        type.read(reader.WithValue(fields), *asset);
        underWay.pop_back();
        made.push_back(asset);
    }

    /// Links are followed depth first, so every cycle has a link to an asset that is still being filled.
    std::shared_ptr<Asset> NoteCycleTo(std::shared_ptr<Asset> target) {
        // If A links to B and B back to A, A is still under way when B's link is read, so B is
        // noted, and emptying B's links breaks the cycle. A target that is already filled needs no
        // note.
        if (std::ranges::any_of(underWay,
                                [&](const CycleCloser& open) { return open.asset.lock() == target; })) {
            closers.push_back(underWay.back());
        }
        return target;
    }

    AssetGraph& graph;
    /// The assets being filled, outermost first. Any of them may turn out to close a cycle.
    std::vector<CycleCloser> underWay;
    std::vector<CycleCloser> closers;
    std::vector<std::shared_ptr<Asset>> made;
    std::vector<std::string> paths;
    bool finished = false;
};

AssetGraph::AssetGraph(std::shared_ptr<const ZipEntries> entries, bool strict)
    : entries(std::move(entries)), strict(strict) {}

AssetGraph::~AssetGraph() {
    for (const CycleCloser& closer : cycleClosers) {
        closer.CutLinks();
    }
}

std::shared_ptr<Asset> AssetGraph::Load(std::string_view path) {
    Reading reading(*this);
    std::shared_ptr<Asset> asset = reading.AtPath(path);
    reading.Finish();

    // Only the asset asked for is held here; those it links to live through its links.
    loaded[asset.get()] = asset;
    return asset;
}

void AssetGraph::Unload(const Asset& asset) {
    // Taken out before it dies: its destructor may unload others.
    const auto released = loaded.extract(&asset);
}

void AssetGraph::CycleCloser::CutLinks() const {
    const std::shared_ptr<Asset> closer = asset.lock();
    if (!closer) return;

    NoLinks noLinks;
    try {
        // Reads the whole object again from the same fields, with NoLinks making its links null.
        type.read(JsonReader(fields, {.context = &noLinks}), *closer);
    } catch (const std::exception&) {
        // The load failed at this same field and said so; it had set no link beyond it.
    }
}

std::shared_ptr<Asset> detail::ReadLink(const JsonReader& reader, std::string_view usualClass) {
    if (reader.Context<NoLinks>()) return nullptr;

    auto* reading = reader.Context<AssetGraph::Reading>();
    if (!reading) reader.Fail("a link to an asset can only be read from a bundle");
    return reader.Value().IsObject() ? reading->InPlace(reader, usualClass)
                                     : reading->AtPath(reader.AsString());
}

void detail::RefuseLink(const JsonReader& reader, std::string_view wantedClass) {
    reader.FailExpecting(fmt::format("a link to a {}", wantedClass));
}

} // namespace varelon
