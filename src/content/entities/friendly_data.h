#pragma once

#include "content/entities/entity_data.h"
#include "content/tile_color.h"

namespace varelon {

/// The hero who helps on the board.
class FriendlyData final : public EntityData {
public:
    TileColor AffinityColor = TileColor::Red;
};
BOOST_DESCRIBE_STRUCT(FriendlyData, (EntityData), (AffinityColor))

} // namespace varelon
