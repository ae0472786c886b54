/*
 * Opens the packed data bundle at the first look-up and keeps it in the run's state, so that later
 * look-ups share it.
 */
#include "content/databases/database_utilities.h"

#include "content/bundles/data_bundle.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/bundles/asset_types.h"
#include "platform/library/run_state.h"

namespace varelon::DatabaseUtilities {
namespace {

struct PackedContent {
    std::shared_ptr<AssetBundle> bundle;
};

AssetBundle& Packed() {
    auto& bundle = RunState<PackedContent>().bundle;
    if (!bundle) {
        // Registered before anything is loaded, and only the two classes read here. If opening
        // throws, `bundle` stays null and the next look-up tries again.
        RegisterAsset<RuntimeDatabase, TypeDictionary>();
        bundle = DataBundle::OpenPacked();
    }
    return *bundle;
}

} // namespace

std::shared_ptr<RuntimeDatabase> GetDatabaseForType(TypeId type) {
    return Packed().Load<RuntimeDatabase>(DataBundle::DatabasePath(type.Name()));
}

std::shared_ptr<TypeDictionary> GetTypeDictionary() {
    return Packed().Load<TypeDictionary>(DataBundle::kTypeDictionaryPath);
}

} // namespace varelon::DatabaseUtilities
