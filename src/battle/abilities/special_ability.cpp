#include "battle/abilities/special_ability.h"

#include "board/grid/puzzle_grid.h"
#include "core/messages/message_center.h"

namespace varelon {

void SpecialAbility::Initialize(PuzzleGrid& grid) {
    puzzleGrid = grid;
}

void SpecialAbility::Activate(std::vector<Int2>& tilePositions) {
    tilePositions.clear();
    ActionActive = true;
}

void SpecialAbility::Cleanup() {
    puzzleGrid = {};
}

void SpecialAbility::ActionComplete() {
    ActionActive = false;
}

void SpecialAbility::Simulate(SimulatedGrid& /*grid*/, SimulatedGridDecorators& /*gridDecorators*/) {}

void SpecialAbility::Simulate(SimulationJewelTracker& /*jewelTracker*/,
                              std::optional<std::vector<SimulatedTile>>& tilesToBreak) {
    tilesToBreak.reset();
}

void EnemyAbility::Initialize(PuzzleGrid& grid) {
    SpecialAbility::Initialize(grid);
    MessageCenter::AddListener<MessageID::BoardComplete>(*this, &EnemyAbility::BoardComplete);
}

void EnemyAbility::Cleanup() {
    SpecialAbility::Cleanup();
    hits = std::make_unique<Owner>();
    MessageCenter::RemoveListener<MessageID::BoardComplete>(*this, &EnemyAbility::BoardComplete);
}

Vec3 EnemyAbility::ProjectileStart() const {
    if (const IEnemyTurnDisplay* display = turnDisplay.Get()) {
        if (const std::optional<Vec3> spawn = display->ProjectileSpawnPoint()) return *spawn;
    }
    return enemyPosition;
}

void EnemyAbility::BoardComplete(const std::shared_ptr<PuzzleBoard>& /*board*/) {
    Cleanup();
}

} // namespace varelon
