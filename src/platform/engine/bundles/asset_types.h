#pragma once

#include "platform/engine/bundles/asset.h"
#include "platform/library/json/json_mapper.h"

#include <concepts>
#include <memory>
#include <string_view>

namespace varelon {

/// How the assets of one class are made and filled.
struct AssetType {
    std::shared_ptr<Asset> (*make)() = nullptr;
    void (*read)(const JsonReader&, Asset&) = nullptr;
    /// Whether an asset is of this class, or of one derived from it.
    bool (*isInstance)(const Asset&) = nullptr;
    /// The packer gives every asset a GUID, which classes that are only linked to have no field for.
    bool hasGuid = false;

    template <std::derived_from<Asset> T>
    static AssetType Of() {
        AssetType type;
        type.make = []() -> std::shared_ptr<Asset> { return std::make_shared<T>(); };
        type.read = [](const JsonReader& reader, Asset& asset) { ReadInto(reader, static_cast<T&>(asset)); };
        type.isInstance = [](const Asset& asset) { return dynamic_cast<const T*>(&asset) != nullptr; };
        detail::ForEachField<T>([&](std::string_view key, auto) { type.hasGuid |= key == "oid"; });
        return type;
    }
};

void RegisterAssetType(std::string_view name, const AssetType& type);

/// Null for a name that was not registered in this run.
const AssetType* FindAssetType(std::string_view name);

/// Lets bundles read these described classes, under their own names, for the rest of the run. Each folder
/// lists its classes in one `Register...Assets()` function. Registering a class again does no harm.
template <std::derived_from<Asset>... Classes>
void RegisterAsset() {
    (RegisterAssetType(TypeName<Classes>(), AssetType::Of<Classes>()), ...);
}

} // namespace varelon
