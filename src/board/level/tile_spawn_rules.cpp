/*
 * Answers no to every spawn query, whatever counts are passed.
 */
#include "board/level/tile_spawn_rules.h"

namespace varelon {

bool TileSpawnLimiter::ShouldSpawn(int, int) const {
    return false;
}

} // namespace varelon
