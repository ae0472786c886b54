/*
 * Builds the paths of assets inside the data bundle and opens its packed copy.
 */
#include "content/bundles/data_bundle.h"

#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/folders.h"

#include <fmt/format.h>

namespace varelon::DataBundle {

std::string AssetPath(std::string_view typeName, std::string_view objectName) {
    return fmt::format("Assets/AssetData/{}/{}.asset", typeName, objectName);
}

std::string DatabasePath(std::string_view typeName) {
    // A database is itself an asset, filed under its own type and named after the type it lists:
    // "MusicData" gives "Assets/AssetData/RuntimeDatabase/MusicData.asset".
    return AssetPath("RuntimeDatabase", typeName);
}

std::filesystem::path PackedFolder() {
    return Folders::ReadOnly() / "Bundles";
}

std::shared_ptr<AssetBundle> OpenPacked() {
    return AssetBundle::Open(PackedFolder() / kName);
}

} // namespace varelon::DataBundle
