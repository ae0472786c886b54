/*
 * Opens the bundles through a provider, keeps the runtime databases by type, and answers a load by
 * looking its GUID up there and reading the named asset from the data bundle. Configure runs the
 * start-up as one sequence, which ends by setting isReady. A load returns its shared state at
 * once, and a sequence fills that in after waiting for isReady. Loads asked for before Configure
 * therefore just wait, and the provider exists by the time one uses it.
 */
#include "content/assets/asset_manager.h"

#include "content/bundles/data_bundle.h"
#include "content/bundles/runtime_asset_provider.h"
#include "content/databases/runtime_database.h"
#include "content/databases/type_dictionary.h"
#include "core/messages/message_center.h"
#include "platform/engine/bundles/asset_types.h"
#include "platform/library/log.h"
#include "platform/library/text/enum_names.h"

namespace varelon {

AssetManager::AssetManager(const TypeDictionary& typeDictionary) : typeDictionary(typeDictionary) {}

void AssetManager::Configure(std::string baseURL, std::vector<std::string> preloadedBundles) {
    // The provider doubles as the mark of having been configured. A second call is dropped whole,
    // its bundle list included.
    if (provider) return Log::Warning("[AssetManager] Already configured. Ignoring.");

    provider = std::make_unique<RuntimeAssetProvider>(std::move(baseURL));
    StartSequence(InitializeAssetManager(std::move(preloadedBundles)));
}

const RuntimeDatabase* AssetManager::GetRuntimeDatabase(TypeId type) const {
    const RuntimeDatabase* database = GetDatabase(type);
    // The dictionary only decides which warning fits: an unlisted type, or a listed one without a
    // database.
    if (!typeDictionary.HasType(type)) {
        Log::Warning("Invalid runtime database type {}", type.Name());
    } else if (!database) {
        Log::Warning("No runtime database for type {}", type.Name());
    }
    return database;
}

const RuntimeDatabase* AssetManager::GetDatabase(TypeId type) const {
    const auto found = databases.find(typeDictionary.GetTypeID(type));
    return found == databases.end() ? nullptr : found->second.get();
}

std::vector<std::string> AssetManager::GetAllAssetGUIDS(TypeId type) const {
    std::vector<std::string> guids;
    if (const RuntimeDatabase* database = GetDatabase(type)) {
        for (const auto& pair : database->objectPairs) {
            guids.push_back(pair.objectGUID);
        }
    }
    return guids;
}

std::shared_ptr<const AssetLoadState> AssetManager::LoadAsset(TypeId type, std::string guid) {
    const auto request = std::make_shared<AssetLoadState>();
    // The sequence belongs to the manager, so the load goes on even if the caller is stopped or
    // drops the returned state.
    StartSequence(LoadOne(type, std::move(guid), request));
    return request;
}

std::shared_ptr<const AssetLoadState> AssetManager::LoadAllAssets(TypeId type) {
    const auto request = std::make_shared<AssetLoadState>();
    StartSequence(LoadAll(type, request));
    return request;
}

void AssetManager::ReleaseAsset(const Asset& asset) {
    // Before Configure there is no provider, and so nothing to unload.
    if (provider) provider->UnloadAsset(asset);
}

std::string AssetManager::GetBundleName(TypeId /*type*/) {
    return std::string(DataBundle::kName);
}

std::string AssetManager::GetPlatformID(Platform platform) {
    // TvOS gives "iOS", as IPhone does; another platform gives the name of its enum value.
    return platform == Platform::IPhone || platform == Platform::TvOS ? "iOS" : EnumName(platform);
}

std::string AssetManager::MissingDatabaseError(TypeId type) {
    return fmt::format("Database for {} does not exist.", type.Name());
}

// ---- Starting up

Sequence AssetManager::InitializeAssetManager(std::vector<std::string> preloadedBundles) {
    co_await DownloadManifest();
    co_await LoadRuntimeDatabases();
    co_await OpenAllBundles(std::move(preloadedBundles));

    // Set before the message goes out, so that its listeners find the manager ready.
    isReady = true;
    MessageCenter::QueueMessage<MessageID::AssetsReady>(*this);
}

Sequence AssetManager::DownloadManifest() {
    // The manifest in it lists the bundles, which Configure was told already, so it is not read.
    return LoadAssetBundle(GetPlatformID());
}

Sequence AssetManager::LoadRuntimeDatabases() {
    co_await LoadAssetBundle(std::string(DataBundle::kName));

    // A type whose database cannot be read gets no entry, and its loads then end with
    // MissingDatabaseError.
    for (const auto& [typeID, typeName] : typeDictionary.typePairs) {
        const std::string path = DataBundle::DatabasePath(typeName);
        if (auto database = provider->GetAsset<RuntimeDatabase>(DataBundle::kName, path)) {
            databases[typeID] = std::move(database);
        }
    }
}

Sequence AssetManager::OpenAllBundles(std::vector<std::string> bundleNames) {
    for (const std::string& name : bundleNames) {
        co_await LoadAssetBundle(name);
    }
}

Sequence AssetManager::LoadAssetBundle(std::string bundleName) {
    return provider->LoadBundle(std::move(bundleName));
}

// ---- Loading

Sequence AssetManager::LoadOne(TypeId type, std::string guid, std::shared_ptr<AssetLoadState> request) {
    co_await WaitForBundleOf(type);
    // Set before the result is filled in, so a read that throws still ends the request, with
    // neither asset nor error. Nothing below may wait: a waiter that ran in between would take an
    // empty result.
    request->isDone = true;

    const RuntimeDatabase* database = GetDatabase(type);
    if (!database) {
        Log::Warning("Database load error: {} not loaded!", type.Name());
        request->errorMessage = MissingDatabaseError(type);
    } else if (auto asset = ReadAsset(type, database->FindObject(guid).objectName)) {
        request->assets.push_back(std::move(asset));
    } else {
        Log::Warning("Asset load warning: {} {} not found!", type.Name(), guid);
        request->errorMessage = fmt::format("Asset {} {} does not exist in bundle.", type.Name(), guid);
    }
}

Sequence AssetManager::LoadAll(TypeId type, std::shared_ptr<AssetLoadState> request) {
    co_await WaitForBundleOf(type);
    request->isDone = true;

    const RuntimeDatabase* database = GetDatabase(type);
    if (!database) {
        request->errorMessage = MissingDatabaseError(type);
        co_return;
    }

    // An unreadable asset is skipped without an error: of 10 listed with 2 unreadable, the request
    // holds 8 and its errorMessage stays empty.
    for (const auto& pair : database->objectPairs) {
        if (auto asset = ReadAsset(type, pair.objectName)) request->assets.push_back(std::move(asset));
    }
    Log::Info("Loaded {} {} assets", request->assets.size(), type.Name());
}

Sequence AssetManager::WaitForBundleOf(TypeId type) {
    co_await Until([this] { return isReady; });
    co_await LoadAssetBundle(GetBundleName(type));
}

std::shared_ptr<Asset> AssetManager::ReadAsset(TypeId type, std::string_view objectName) {
    auto asset = provider->GetAsset(GetBundleName(type), DataBundle::AssetPath(type.Name(), objectName));

    // A data file may name any class as its "$type", even one that does not belong in its folder.
    const AssetType* expected = FindAssetType(type.Name());
    // An asset of the wrong class counts as missing, as when a file in the MusicData folder names
    // BinaryData. When no AssetType is found for the type, the check is skipped and the asset is
    // returned as read.
    return asset && expected && !expected->isInstance(*asset) ? nullptr : asset;
}

} // namespace varelon
