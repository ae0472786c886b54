#pragma once

#include "content/bundles/asset_provider.h"
#include "content/bundles/bundle.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace varelon {

/// Opens bundles from a folder, or downloads them from a web address. They stay open, and each is opened only
/// once however many ask for it. It must outlive the sequences that it gives out.
class RuntimeAssetProvider final : public IAssetProvider {
public:
    /// Whatever does not begin with "http" or "jar" is the path of a folder.
    explicit RuntimeAssetProvider(std::string location);

    /// A name that would lead out of the folder is refused.
    Sequence LoadBundle(std::string bundleName) override;
    void UnloadAsset(const Asset& asset) override;

private:
    std::shared_ptr<Asset> ReadAsset(std::string_view bundleName, std::string_view assetName) override;
    Sequence LoadBundleFile(std::string bundleName);
    Sequence DownloadBundle(std::string bundleName);

    std::string baseURL;
    std::map<std::string, Bundle, std::less<>> bundles;
    std::set<std::string> activeLoads;
};

} // namespace varelon
