/*
 * Keeps the table from class names to their AssetType, one for each run, with AssetBundleManifest
 * in it from the start.
 */
#include "platform/engine/bundles/asset_types.h"

#include "platform/engine/bundles/asset_bundle_manifest.h"
#include "platform/library/run_state.h"

#include <map>
#include <string>

namespace varelon {
namespace {

struct AssetTypes {
    std::map<std::string, AssetType, std::less<>> byName{
        {"AssetBundleManifest", AssetType::Of<AssetBundleManifest>()}};
};

} // namespace

void RegisterAssetType(std::string_view name, const AssetType& type) {
    // A name that is already present keeps its first entry, so pointers from FindAssetType stay
    // valid.
    RunState<AssetTypes>().byName.emplace(name, type);
}

const AssetType* FindAssetType(std::string_view name) {
    const auto& types = RunState<AssetTypes>().byName;
    const auto found = types.find(name);
    return found == types.end() ? nullptr : &found->second;
}

} // namespace varelon
