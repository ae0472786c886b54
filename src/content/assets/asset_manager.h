#pragma once

#include "content/assets/asset_load_request.h"
#include "content/bundles/asset_provider.h"
#include "platform/device/system_info.h"
#include "platform/engine/component.h"
#include "platform/library/type_id.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {

class RuntimeDatabase;
class TypeDictionary;

/// Opens the bundles, reads the runtime databases, announces `AssetsReady`, and from then on loads data
/// assets by type and GUID. It counts no references: the game goes through an `AssetLoader`, which does. A
/// load never throws and always ends; one that is asked for early waits until the manager is ready.
class AssetManager final : public Component {
public:
    explicit AssetManager(const TypeDictionary& typeDictionary);

    /// Starts up, once in a run, from a folder or a web address. It gets ready even if bundles fail to open.
    void Configure(std::string baseURL, std::vector<std::string> preloadedBundles);

    bool IsReady() const {
        return isReady;
    }

    const TypeDictionary& GetTypeDictionary() const {
        return typeDictionary;
    }

    /// Null, and a warning, when the type has none.
    const RuntimeDatabase* GetRuntimeDatabase(TypeId type) const;
    /// The same without the warning.
    const RuntimeDatabase* GetDatabase(TypeId type) const;

    /// In the order of the type's database; none when it has no database.
    std::vector<std::string> GetAllAssetGUIDS(TypeId type) const;

    template <class T>
    AssetLoadRequest<T> LoadAsset(std::string guid) {
        return AssetLoadRequest<T>(LoadAsset(TypeId::Of<T>(), std::move(guid)));
    }

    /// Assets that the bundle lacks are left out.
    template <class T>
    AssetLoadRequest<T> LoadAllAssets() {
        return AssetLoadRequest<T>(LoadAllAssets(TypeId::Of<T>()));
    }

    std::shared_ptr<const AssetLoadState> LoadAsset(TypeId type, std::string guid);
    std::shared_ptr<const AssetLoadState> LoadAllAssets(TypeId type);

    /// Whoever still holds the asset keeps it; once nobody does, the next load reads it afresh.
    void ReleaseAsset(const Asset& asset);

    /// The bundle that holds the assets of a type.
    static std::string GetBundleName(TypeId type);
    /// The name of the platform bundle. iPhone and tvOS share theirs.
    static std::string GetPlatformID(Platform platform = kPlatform);

    /// The error of a load whose type has no database.
    static std::string MissingDatabaseError(TypeId type);

private:
    Sequence InitializeAssetManager(std::vector<std::string> preloadedBundles);
    Sequence DownloadManifest();
    Sequence LoadRuntimeDatabases();
    Sequence OpenAllBundles(std::vector<std::string> bundleNames);
    Sequence LoadAssetBundle(std::string bundleName);

    Sequence LoadOne(TypeId type, std::string guid, std::shared_ptr<AssetLoadState> request);
    Sequence LoadAll(TypeId type, std::shared_ptr<AssetLoadState> request);
    Sequence WaitForBundleOf(TypeId type);
    std::shared_ptr<Asset> ReadAsset(TypeId type, std::string_view objectName);

    const TypeDictionary& typeDictionary;
    std::unique_ptr<IAssetProvider> provider;
    std::map<std::uint8_t, std::shared_ptr<RuntimeDatabase>> databases;
    bool isReady = false;
};

} // namespace varelon
