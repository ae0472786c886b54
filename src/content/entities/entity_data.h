#pragma once

#include "content/assets/asset_data.h"
#include "content/assets/asset_link.h"

namespace varelon {

class ISpecialAbility;
class SpecialAbility;

struct EntityInfo {
    AssetLink<SpecialAbility> abilityData;
};
BOOST_DESCRIBE_STRUCT(EntityInfo, (), (abilityData))

/// Someone with a power over the board: an enemy, a hero or a charm.
class EntityData : public AssetData<EntityInfo> {
public:
    /// Only charms have levels.
    virtual AssetLink<ISpecialAbility> GetSpecialAbility(int /*level*/) const {
        return data.abilityData.As<ISpecialAbility>();
    }
};
BOOST_DESCRIBE_STRUCT(EntityData, (AssetData<EntityInfo>), ())

} // namespace varelon
