/*
 * Binds a loader for each listed content type and, behind the `installedCaches` flags, the caches
 * that preload some of them. Two small templates do most of the binding, and `Install` calls them
 * type by type. A type's loader is bound whatever the flags say, so clearing a flag drops only the
 * cache.
 */
#include "flow/composition/asset_loader_installer.h"

#include "content/assets/asset_caches.h"
#include "content/items/item_cache.h"
#include "content/items/macaron_cache.h"
#include "platform/engine/scene.h"

namespace varelon {

// A loader needs only the name of its class.
class CharmData;
class DialogActorData;
class DialogData;
class EnemyBattle;
class EnemyData;
class FontData;
class FriendlyData;
class LanguageData;
class LocaleData;
class LocalizedSprites;
class Map;
class MusicData;
class PanelData;
class PromoPanelData;
class PuzzleArtTheme;
class SoundEffectData;
class StoryChapterData;
class TileGraphicDatabase;
class TutorialData;
class TutorialMoments;
class VideoData;
class ZuviExpressionData;

namespace {

// The fold over the comma operator binds the types one by one from left to right, so the first
// call in `Install`, with twenty types, makes twenty bindings.
template <class... Types>
void InstallAssetLoader(Container& services) {
    (services.Bind<AssetLoader<Types>>().Eager(), ...);
}

// The list goes to the cache's constructor even when it is empty, which for the effects means all
// of them and not none.
template <class Cache>
void InstallAssetCache(Container& services, std::vector<std::string> assets = {}) {
    services.Bind<Cache>(std::move(assets)).Eager();
}

} // namespace

void AssetLoaderInstaller::Install(Scene& scene) const {
    Container& services = scene.Services();
    // Tests one bit of the set: with MacaronData and VFX chosen the value is 65, so VFX (64) is
    // wanted and BonusItem (4) is not.
    const auto wanted = [this](InstalledCaches cache) { return HasAny(installedCaches, cache); };

    InstallAssetLoader<LanguageData, FontData, LocalizedSprites, PanelData, Map, TileGraphicDatabase,
                       EnemyBattle, EnemyData, FriendlyData, ItemData, CharmData, MusicData, SoundEffectData,
                       PuzzleArtTheme, RewardTierData, VideoData, TutorialData, TutorialMoments, LocaleData,
                       PromoPanelData>(services);

    InstallAssetLoader<PuzzleBoard>(services);
    InstallAssetCache<PuzzleBoardCache>(services);

    InstallAssetLoader<VFXAsset>(services);
    // `preloadedVFX` counts only while the VFX flag is set; without the flag the list is not read.
    if (wanted(InstalledCaches::VFX)) InstallAssetCache<VFXCache>(services, preloadedVFX);

    InstallAssetLoader<MacaronData>(services);
    if (wanted(InstalledCaches::MacaronData)) InstallAssetCache<MacaronCache>(services);

    InstallAssetLoader<MacaronBox>(services);
    if (wanted(InstalledCaches::MacaronBox)) InstallAssetCache<MacaronBoxCache>(services);

    InstallAssetLoader<BonusItem>(services);
    if (wanted(InstalledCaches::BonusItem)) InstallAssetCache<BonusCache>(services);

    InstallAssetLoader<CharmItem>(services);
    if (wanted(InstalledCaches::CharmItem)) InstallAssetCache<CharmCache>(services);

    InstallAssetLoader<CurrencyData>(services);
    if (wanted(InstalledCaches::CurrencyData)) InstallAssetCache<CurrencyDataCache>(services);

    InstallAssetLoader<PlayerBonusData>(services);
    if (wanted(InstalledCaches::PlayerBonus)) InstallAssetCache<PlayerBonusCache>(services);

    InstallAssetLoader<DialogActorData, DialogData, ZuviExpressionData>(services);
    InstallAssetLoader<StoryChapterData>(services);
    // Bound directly, under no flag, because it is given no asset list.
    services.Bind<ItemCache>().Eager();
}

} // namespace varelon
