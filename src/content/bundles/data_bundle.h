#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace varelon {

class AssetBundle;

/// The one bundle that holds all data assets, and where things lie in it.
namespace DataBundle {

constexpr std::string_view kName = "assetdata";
constexpr std::string_view kTypeDictionaryPath = "Assets/AssetData/TypeDictionary.asset";

std::string AssetPath(std::string_view typeName, std::string_view objectName);
std::string DatabasePath(std::string_view typeName);

/// The read-only folder with the bundles and their manifest, as the packer wrote them.
std::filesystem::path PackedFolder();

/// Opens the copy in that folder at once, for what is needed before the asset manager is ready. Its assets
/// are other objects than those that the loaders give. Throws a BundleError.
std::shared_ptr<AssetBundle> OpenPacked();

} // namespace DataBundle
} // namespace varelon
