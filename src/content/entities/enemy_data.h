#pragma once

#include "content/entities/entity_data.h"
#include "platform/engine/templates.h"

namespace varelon {

/// An enemy, whichever battles it fights.
class EnemyData final : public EntityData {
public:
    TemplateRef Portrait;
};
BOOST_DESCRIBE_STRUCT(EnemyData, (EntityData), (Portrait))

} // namespace varelon
