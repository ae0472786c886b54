/*
 * Counts a cache as pending from Init until its assets have loaded, with one counter shared by all
 * caches. Two caches after Init make it 2, and the first to finish brings it to 1.
 */
#include "content/assets/asset_cache.h"

#include "core/messages/message_center.h"
#include "core/time/coroutine_helper.h"
#include "platform/library/run_state.h"

namespace varelon {
namespace {

struct CacheCount {
    int pending = 0;
};

} // namespace

int& AssetCache::PendingCaches() {
    return RunState<CacheCount>().pending;
}

AssetCache::AssetCache(std::string_view className, AssetLoaderBase& assetLoader,
                       CoroutineHelper& coroutineHelper, std::vector<std::string> assetsToLoad)
    : className(className),
      assetLoader(assetLoader),
      coroutineHelper(coroutineHelper),
      assetsToLoad(std::move(assetsToLoad)) {}

void AssetCache::Init() {
    ++PendingCaches();
    MessageCenter::AddListener<MessageID::AssetsReady>(*this, &AssetCache::OnAssetReady);
}

void AssetCache::OnAssetReady() {
    // Listening ends first, so a repeated message can't start a second load and lower the counter
    // twice.
    MessageCenter::RemoveListener<MessageID::AssetsReady>(*this);
    coroutineHelper.RunCoroutine(
        assetLoader.LoadAssets(assetsToLoad, {*this, &AssetCache::AssetLoadComplete}));
}

// An override must call this base version, or the cache stays pending and `CacheReady` is not
// sent.
void AssetCache::AssetLoadComplete() {
    cacheReady = true;
    --PendingCaches();
    MessageCenter::QueueMessage<MessageID::CacheReady>(*this);
}

} // namespace varelon
