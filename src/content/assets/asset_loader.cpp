/*
 * Turns requests for GUIDs into reference-counted entries, so that all who ask for the same asset
 * share one load from the asset manager. A load retains its entries first and then waits for each
 * one's request; the first waiter to see it done moves the result into the entry. Releasing counts
 * down, and at zero the entry leaves assetRefs and its asset goes back to the manager, even when
 * the load is still under way.
 */
#include "content/assets/asset_loader.h"

#include "content/assets/asset_manager.h"
#include "content/databases/runtime_database.h"
#include "platform/library/log.h"
#include "platform/library/text/strings.h"

#include <algorithm>

namespace varelon {

AssetLoaderBase::AssetLoaderBase(AssetManager& assetManager, TypeId type)
    : assetManager(assetManager), type(type) {}

Sequence AssetLoaderBase::WaitAndReady() {
    // The databases are read while the manager starts up, so an earlier look-up would find none.
    co_await Until([this] { return assetManager.IsReady(); });
    if (!database) database = assetManager.GetRuntimeDatabase(type);
}

Sequence AssetLoaderBase::LoadAssets(std::vector<std::string> guids, Callback<> onComplete) {
    co_await WaitAndReady();
    // Only a request for the whole type fails here. With GUIDs listed, each entry gets the
    // missing-database error from the manager instead.
    if (guids.empty() && !database) {
        errorMessage = AssetManager::MissingDatabaseError(type) + '\n';
        Log::Error("Error loading asset:\n{}", Trim(errorMessage));
        co_return onComplete();
    }

    if (guids.empty()) guids = assetManager.GetAllAssetGUIDS(type);
    co_await LoadAssetsByIDs(std::move(guids), std::move(onComplete));
}

Sequence AssetLoaderBase::LoadAssetByGUID(std::string guid, Callback<> onComplete) {
    // An empty GUID makes a list of one rather than an empty list, so it loads nothing instead of
    // the whole type.
    return LoadAssets({std::move(guid)}, std::move(onComplete));
}

Sequence AssetLoaderBase::LoadAssetsByIDs(std::vector<std::string> guids, Callback<> onComplete) {
    AssetRefs entries;
    // All entries are retained before the first wait, so their loads run side by side. The list
    // also keeps an entry alive if it is released meanwhile.
    for (const std::string& guid : guids) {
        if (!guid.empty()) entries.push_back(Retain(guid));
    }

    std::string errors;
    for (const auto& entry : entries) {
        // Whoever gets here first takes the result, so nobody depends on a requester that may be stopped.
        if (const auto request = entry->request) {
            // request is a copy, because another waiter may clear entry->request during these
            // waits; TakeResult then returns without effect.
            co_await NextFrame();
            co_await Until([&request] { return request->isDone; });
            TakeResult(*entry);
        }
        // The error stays in the entry, so a later request that finds the failed entry reports it
        // again without a new load.
        if (!entry->error.empty()) errors += entry->error + '\n';
    }

    errorMessage = std::move(errors);
    onComplete();
}

void AssetLoaderBase::ReleaseAssets(const std::vector<std::string>& guids) {
    // Filtering the entries, rather than walking the GUIDs, makes a list of "a" and "A" drop one
    // reference, not two.
    AssetRefs listed = assetRefs;
    std::erase_if(listed, [&](const auto& entry) {
        return std::ranges::none_of(guids,
                                    [&](const auto& guid) { return EqualsIgnoreCase(guid, entry->guid); });
    });
    Release(std::move(listed));
}

void AssetLoaderBase::ReleaseAssets() {
    Release(assetRefs);
}

bool AssetLoaderBase::IsLoaded(std::string_view guid) const {
    const auto entry = GetAssetRef(guid);
    return entry && entry->asset;
}

std::shared_ptr<AssetLoaderBase::AssetRef> AssetLoaderBase::GetAssetRef(std::string_view guid) const {
    for (const auto& entry : assetRefs) {
        if (EqualsIgnoreCase(entry->guid, guid)) return entry;
    }
    return nullptr;
}

std::shared_ptr<AssetLoaderBase::AssetRef> AssetLoaderBase::Retain(const std::string& guid) {
    auto entry = GetAssetRef(guid);
    if (!entry) return LoadAsset(guid);

    ++entry->refCount;
    return entry;
}

std::shared_ptr<AssetLoaderBase::AssetRef> AssetLoaderBase::LoadAsset(const std::string& guid) {
    // An unlisted GUID stays as it was given, so that its failed entry can be found and released.
    const std::string listed = database ? database->FindObject(guid).objectGUID : "";
    const AssetRef entry{.guid = listed.empty() ? guid : listed,
                         .request = assetManager.LoadAsset(type, guid)};
    return assetRefs.emplace_back(std::make_shared<AssetRef>(entry));
}

void AssetLoaderBase::TakeResult(AssetRef& entry) {
    const auto request = std::exchange(entry.request, nullptr);
    if (!request) return;

    if (!request->errorMessage.empty()) {
        entry.error = request->errorMessage;
        Log::Error("Error loading asset:\n{}", entry.error);
    } else if (request->assets.empty()) {
        Log::Error("Asset {} is null!", entry.guid);
    } else if (entry.refCount > 0) {
        entry.asset = request->assets.front();
    } else if (!GetAssetRef(entry.guid)) {
        // It was released while on its way, and nobody has asked for it again.
        assetManager.ReleaseAsset(*request->assets.front());
    }
}

void AssetLoaderBase::Release(AssetRefs entries) {
    // entries is a copy, so the erasing in UnloadAsset upsets neither this loop nor the reference
    // passed to it.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (--(*entry)->refCount == 0) UnloadAsset(*entry);
    }
}

void AssetLoaderBase::UnloadAsset(const std::shared_ptr<AssetRef>& entry) {
    if (const auto asset = std::exchange(entry->asset, nullptr)) assetManager.ReleaseAsset(*asset);
    std::erase(assetRefs, entry);

    // Its requesters may all have been stopped, and then nobody else would drop the result. The manager
    // waits for it, since the load is its own.
    if (entry->request) assetManager.StartSequence(TakeResultWhenDone(*this, entry));
}

// Static and given a handle, because the manager runs it and the loader may be gone when the load
// ends.
Sequence AssetLoaderBase::TakeResultWhenDone(Handle<AssetLoaderBase> loader,
                                             std::shared_ptr<AssetRef> entry) {
    const auto request = entry->request;
    co_await Until([&request] { return request->isDone; });
    if (loader) loader->TakeResult(*entry);
}

} // namespace varelon
