/*
 * Gives a run its own enemy ability and lets it act on the board, and tallies what stands in the
 * way on a set of target cells. An enemy without a simulation has no ability, and its action does
 * nothing.
 */
#include "simulator/run/simulation_battle.h"

namespace varelon {

void SimulationEnemyBattle::InitializeBattle(int seed) {
    enemyAbility = battle.enemySimulation ? battle.enemySimulation->CreateSeededAbility(seed) : nullptr;
}

void SimulationEnemyBattle::ExecuteAction(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators) {
    if (enemyAbility) enemyAbility->ExecuteAction(grid, gridDecorators);
}

SimulationAbilityTarget::SimulationAbilityTarget(Int2 position, std::vector<SimulatedTile> tiles,
                                                 const SimulatedGrid& /*grid*/,
                                                 const SimulatedGridDecorators& gridDecorators)
    : Position(position), Tiles(std::move(tiles)) {
    // Reads the member, since the parameter has been moved from. One cell can count several times:
    // an obstacle of life 2, jailed with life 1, under fog of life 1, adds 3 blockers and 4
    // health.
    for (const SimulatedTile& tile : Tiles) {
        if (tile.IsEmpty() || tile.tileLife == 0) continue;
        if (Matches(tile.color(), TileColor::Obstacle) && tile.type() != TileType::Dropstacle) {
            ++BlockerCount;
            HealthCount += tile.tileLife;
        }
        if (tile.decoratorType() == TileDecoratorType::Jail) {
            ++BlockerCount;
            HealthCount += tile.decoratorLife;
        }
        const SimulatedGridDecorator decorator = gridDecorators.GetDecoratorAtPoint(tile.position);
        if (decorator.decoratorType != GridDecoratorType::None) {
            HealthCount += decorator.life;
            if (decorator.decoratorType == GridDecoratorType::Fog) ++BlockerCount;
        }
        if (HasAny(tile.type(), TileType::SpecialTile)) ++SpecialCount;
    }
}

} // namespace varelon
