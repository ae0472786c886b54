#pragma once

#include "content/assets/asset_data.h"
#include "content/assets/asset_load_request.h"
#include "platform/di/service.h"
#include "platform/engine/async/sequence.h"
#include "platform/library/callback.h"
#include "platform/library/handle.h"
#include "platform/library/type_id.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {

class AssetManager;
class RuntimeDatabase;

/// All that an `AssetLoader` does without knowing its class. GUIDs match whatever their letter case.
///
/// A load is a sequence: start it or await it. It always ends, and then calls `onComplete`, even when assets
/// failed. Each GUID that it asks for gains one reference, and each new one takes at least a frame.
class AssetLoaderBase : public Service {
public:
    /// One GUID that is loaded, being loaded or has failed.
    struct AssetRef {
        std::string guid;
        /// Null while the load is under way, and for good when it failed.
        std::shared_ptr<Asset> asset;
        int refCount = 1;
        /// The load, until one of those who wait for it has taken its result.
        std::shared_ptr<const AssetLoadState> request;
        std::string error;
    };
    using AssetRefs = std::vector<std::shared_ptr<AssetRef>>;

    /// Waits for the asset manager, then loads these assets; an empty list means all of the type.
    Sequence LoadAssets(std::vector<std::string> guids = {}, Callback<> onComplete = {});
    Sequence LoadAssetByGUID(std::string guid, Callback<> onComplete = {});
    /// Loads exactly these. Empty GUIDs are skipped.
    Sequence LoadAssetsByIDs(std::vector<std::string> guids, Callback<> onComplete = {});

    /// Ends when the asset manager is ready and the type's database was looked up.
    Sequence WaitAndReady();

    /// Drops one reference from each of these, however often it is listed, and unloads those that reach zero.
    void ReleaseAssets(const std::vector<std::string>& guids);
    /// The same for every entry.
    void ReleaseAssets();

    bool IsLoaded(std::string_view guid) const;

    /// Null when there is no such entry.
    std::shared_ptr<AssetRef> GetAssetRef(std::string_view guid) const;

    /// In the order of their first request.
    const AssetRefs& GetAssetRefs() const {
        return assetRefs;
    }

    /// What went wrong in the load that finished last, one error a line.
    std::string errorMessage;

protected:
    AssetLoaderBase(AssetManager& assetManager, TypeId type);

private:
    std::shared_ptr<AssetRef> Retain(const std::string& guid);
    std::shared_ptr<AssetRef> LoadAsset(const std::string& guid);
    void TakeResult(AssetRef& entry);
    void Release(AssetRefs entries);
    void UnloadAsset(const std::shared_ptr<AssetRef>& entry);
    static Sequence TakeResultWhenDone(Handle<AssetLoaderBase> loader, std::shared_ptr<AssetRef> entry);

    AssetManager& assetManager;
    TypeId type;
    const RuntimeDatabase* database = nullptr;
    AssetRefs assetRefs;
};

/// Loads the data assets of one class by GUID, holds each once, and unloads it when its last user releases
/// it. The look-ups see only what has loaded. `T` needs to be complete only where they are used.
///
///     co_await themes.LoadAssetByGUID(level.artTheme);
///     const auto theme = themes.FindById(level.artTheme);
template <class T>
class AssetLoader final : public AssetLoaderBase {
public:
    explicit AssetLoader(AssetManager& assetManager) : AssetLoaderBase(assetManager, TypeId::Of<T>()) {}

    /// Null unless it is loaded.
    std::shared_ptr<T> FindById(std::string_view guid) const {
        const auto entry = GetAssetRef(guid);
        return entry ? AssetOf(*entry) : nullptr;
    }

    /// The first loaded asset that `matches(const T&)`, or null.
    template <class Predicate>
    std::shared_ptr<T> FindAsset(Predicate matches) const {
        for (const auto& asset : GetLoadedAssets()) {
            if (matches(*asset)) return asset;
        }
        return nullptr;
    }

    template <class Predicate>
    std::vector<std::shared_ptr<T>> FindAll(Predicate matches) const {
        auto assets = GetLoadedAssets();
        std::erase_if(assets, [&](const auto& asset) { return !matches(*asset); });
        return assets;
    }

    /// In the order of their first request; none of them is null.
    std::vector<std::shared_ptr<T>> GetLoadedAssets() const {
        auto assets = GetAssetsFromRefs(GetAssetRefs());
        std::erase(assets, nullptr);
        return assets;
    }

    /// One slot for each entry, which is null when the entry has no asset.
    static std::vector<std::shared_ptr<T>> GetAssetsFromRefs(const AssetRefs& entries) {
        std::vector<std::shared_ptr<T>> assets;
        for (const auto& entry : entries) {
            assets.push_back(AssetOf(*entry));
        }
        return assets;
    }

private:
    static std::shared_ptr<T> AssetOf(const AssetRef& entry) {
        static_assert(AssetDataExtensions::IsExposedDataType<T>(), "A loader's class derives from AssetData");
        return std::dynamic_pointer_cast<T>(entry.asset);
    }
};

} // namespace varelon
