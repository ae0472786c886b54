/*
 * Pairs a booster's description with a link to its effect; a BonusItem in the inventory points to
 * this asset by GUID, which keeps the two apart.
 */
#pragma once

#include "content/assets/asset_data.h"
#include "content/assets/asset_link.h"

#include <string>

namespace varelon {

class PlayerBonusEffect;

struct PlayerBonusInfo {
    std::string BonusDesc;
    AssetLink<PlayerBonusEffect> effectData;
};
BOOST_DESCRIBE_STRUCT(PlayerBonusInfo, (), (BonusDesc, effectData))

/// What a booster does on the board.
class PlayerBonusData final : public AssetData<PlayerBonusInfo> {};
BOOST_DESCRIBE_STRUCT(PlayerBonusData, (AssetData<PlayerBonusInfo>), ())

} // namespace varelon
