#pragma once

#include "content/assets/asset_data.h"
#include "platform/library/flags.h"
#include "platform/render/sprite.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>

namespace varelon {

enum class ItemFlags : std::uint8_t {
    None = 0,
    IsCharmMacaron = 1,
    IsBooster = 2,
    IsAssist = 4,
    IsItemMacaron = 8,
};
BOOST_DESCRIBE_ENUM(ItemFlags, None, IsCharmMacaron, IsBooster, IsAssist, IsItemMacaron)

template <>
inline constexpr bool kIsFlags<ItemFlags> = true;

struct ItemInfo {
    /// Whether it has any of these.
    bool HasFlag(ItemFlags flag) const {
        return HasAny(flags, flag);
    }

    ItemFlags flags = ItemFlags::None;
    SpriteRef _icon;
    SpriteRef _portrait;
    std::string locNameKey;
    std::string locDescriptionKey;
};
BOOST_DESCRIBE_STRUCT(ItemInfo, (), (flags, _icon, _portrait, locNameKey, locDescriptionKey))

/// Anything that the player can own. Its GUID is the item id that the player's records hold.
class ItemData : public AssetData<ItemInfo> {};
BOOST_DESCRIBE_STRUCT(ItemData, (AssetData<ItemInfo>), ())

} // namespace varelon
