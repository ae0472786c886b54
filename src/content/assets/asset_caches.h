/*
 * Gives each preloaded asset type a cache class of its own, with loading, counting and the ready
 * message inherited from the shared base. The constructors are inherited too, so each cache takes
 * a loader, a coroutine runner and a list of assets.
 */
#pragma once

#include "content/assets/asset_cache.h"

// The caches that do nothing but preload.

namespace varelon {

class BonusItem;
class CharmItem;
class CurrencyData;
class MacaronBox;
class PlayerBonusData;
class PuzzleBoard;
class RewardTierData;
class VFXAsset;

// The first argument must be the class itself, here and below: the base takes from it the name
// that ToString returns.
class BonusCache final : public AssetCacheOf<BonusCache, BonusItem> {
    using AssetCacheOf::AssetCacheOf;
};

class CharmCache final : public AssetCacheOf<CharmCache, CharmItem> {
    using AssetCacheOf::AssetCacheOf;
};

class CurrencyDataCache final : public AssetCacheOf<CurrencyDataCache, CurrencyData> {
    using AssetCacheOf::AssetCacheOf;
};

class MacaronBoxCache final : public AssetCacheOf<MacaronBoxCache, MacaronBox> {
    using AssetCacheOf::AssetCacheOf;
};

class PlayerBonusCache final : public AssetCacheOf<PlayerBonusCache, PlayerBonusData> {
    using AssetCacheOf::AssetCacheOf;
};

class PuzzleBoardCache final : public AssetCacheOf<PuzzleBoardCache, PuzzleBoard> {
    using AssetCacheOf::AssetCacheOf;
};

class RewardDataCache final : public AssetCacheOf<RewardDataCache, RewardTierData> {
    using AssetCacheOf::AssetCacheOf;
};

class VFXCache final : public AssetCacheOf<VFXCache, VFXAsset> {
    using AssetCacheOf::AssetCacheOf;
};

} // namespace varelon
