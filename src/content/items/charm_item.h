#pragma once

#include "content/items/item_data.h"
#include "content/tile_color.h"
#include "platform/library/color.h"
#include "platform/library/geometry.h"
#include "platform/library/handle.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace varelon {

class Image;

/// A charm in the inventory, and how it looks there.
class CharmItem final : public ItemData {
public:
    /// Levels count from 0.
    static constexpr std::uint16_t kMaxCharmLevel = 2;

    /// The first key for a level that has none of its own; empty when there are no keys.
    std::string GetDescKeyForCharmLevel(std::uint16_t level) const;

    /// Shows one pip for level 0 and one more for each further level, and hides the rest.
    void SetActiveForLevel(int level, std::span<const Handle<Image>> pips) const;

    /// The GUID of its CharmData.
    std::string Charm;
    TileColor AffinityColor = TileColor::None;
    int ZuviCount = 0;
    SpriteRef PipSprite;
    SpriteRef IconCollected;
    SpriteRef IconProgress;
    SpriteRef IconHidden;
    SpriteRef BackgroundCollected;
    SpriteRef BackgroundProgress;
    SpriteRef BackgroundHidden;
    SpriteRef LevelUpPortrait;
    Color DisplayColor = kWhite;
    Vec2 IconPivot{0.5f, 0.5f};
    std::vector<std::string> charmLevelDescriptionKeys;
};
BOOST_DESCRIBE_STRUCT(CharmItem, (ItemData),
                      (Charm, AffinityColor, ZuviCount, PipSprite, IconCollected, IconProgress, IconHidden,
                       BackgroundCollected, BackgroundProgress, BackgroundHidden, LevelUpPortrait,
                       DisplayColor, IconPivot, charmLevelDescriptionKeys))

} // namespace varelon
