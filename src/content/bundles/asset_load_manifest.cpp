#include "content/bundles/asset_load_manifest.h"

#include "platform/library/text/strings.h"

namespace varelon {

std::vector<std::string> AssetLoadManifest::Difference(const AssetLoadManifest& a,
                                                       const AssetLoadManifest& b) {
    std::vector<std::string> changed;
    if (!b.assets) return changed;

    for (const auto& [name, info] : *b.assets) {
        const AssetInfo* known = a.assets ? a.assets->Find(name) : nullptr;
        if (!known || !EqualsIgnoreCase(known->hash, info.hash)) changed.push_back(name);
    }
    return changed;
}

std::vector<std::string> AssetLoadManifest::BundleNames() const {
    return Difference({}, *this);
}

} // namespace varelon
