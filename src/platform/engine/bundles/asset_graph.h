#pragma once

#include "platform/engine/bundles/asset_types.h"
#include "platform/library/encoding/zip_archive.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {

/// The objects made from the entries of one bundle, and the links between them. Only `AssetBundle` uses it.
class AssetGraph {
public:
    /// A strict graph refuses keys that a class does not have.
    AssetGraph(std::shared_ptr<const ZipEntries> entries, bool strict);
    AssetGraph(const AssetGraph&) = delete;
    AssetGraph& operator=(const AssetGraph&) = delete;
    ~AssetGraph();

    const std::shared_ptr<const ZipEntries>& Entries() const {
        return entries;
    }

    /// Reads an asset with all that it links to, or throws and keeps none of them.
    std::shared_ptr<Asset> Load(std::string_view path);
    void Unload(const Asset& asset);

    class Reading;

private:
    /// An asset whose link closes a cycle, with what is needed to read it again without links.
    struct CycleCloser {
        std::weak_ptr<Asset> asset;
        AssetType type;
        Json fields;

        void CutLinks() const;
    };

    std::shared_ptr<const ZipEntries> entries;
    bool strict;
    std::map<std::string, std::weak_ptr<Asset>, std::less<>> living;
    std::map<const Asset*, std::shared_ptr<Asset>> loaded;
    std::vector<CycleCloser> cycleClosers;
};

/// The ending of an entry that holds the raw bytes of the asset with the same stem.
constexpr std::string_view kRawBytesExtension = ".bytes";

} // namespace varelon
