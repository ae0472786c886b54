#pragma once

#include "content/entities/entity_data.h"
#include "content/tile_color.h"
#include "platform/render/sprite.h"

#include <vector>

namespace varelon {

class CharmEffect;
class PlayfieldStateInfo;
class TileBreakSettings;
class TileBreakVFX;

/// What a charm does during a level.
class CharmData final : public EntityData {
public:
    const SpriteRef& Icon() const {
        return _icon;
    }

    /// The first effect for a level that has none of its own; empty when there are no effects.
    AssetLink<CharmEffect> GetCharmEffectForLevel(int level) const;
    AssetLink<ISpecialAbility> GetSpecialAbility(int level) const override;

    SpriteRef _icon;
    /// Tiles of this colour charge it.
    TileColor AffinityColor = TileColor::None;
    AssetLink<TileBreakVFX> BreakVFX;
    AssetLink<TileBreakSettings> BreakSettings;
    /// By charm level.
    std::vector<AssetLink<CharmEffect>> Effects;
    std::vector<AssetLink<PlayfieldStateInfo>> PlayfieldOverrides;
};
BOOST_DESCRIBE_STRUCT(CharmData, (EntityData),
                      (_icon, AffinityColor, BreakVFX, BreakSettings, Effects, PlayfieldOverrides))

} // namespace varelon
