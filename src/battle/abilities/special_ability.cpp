/*
 * Ties powers to the board of the running level and shows enemy attacks as projectiles. Initialize
 * stores a grid handle, and EffectDuration and Launch look it up again on each call, so once
 * Cleanup has emptied it they fall back to a default or do nothing. The three Fire methods all
 * pass through Launch, which hands the board change to the flying path. The simulated twins draw
 * their random numbers from TwinRandom::Get.
 */
#include "battle/abilities/special_ability.h"

#include "board/grid/puzzle_grid.h"
#include "board_view/vfx/vfx_path.h"
#include "core/messages/message_center.h"
#include "platform/engine/node.h"
#include "platform/library/geometry.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace varelon {

void SpecialAbility::Initialize(PuzzleGrid& grid) {
    puzzleGrid = grid;
}

void SpecialAbility::Activate(std::vector<Int2>& tilePositions) {
    // Clearing lets a caller pass the same list again without cells left from an earlier use.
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
    // Bound again for each level: one listener is enough.
    MessageCenter::RemoveListener<MessageID::BoardComplete>(*this, &EnemyAbility::BoardComplete);
    MessageCenter::AddListener<MessageID::BoardComplete>(*this, &EnemyAbility::BoardComplete);
}

void EnemyAbility::Cleanup() {
    SpecialAbility::Cleanup();
    // A fresh owner rather than none, because Launch needs one for the hits of the next level.
    hits = std::make_unique<Owner>();
    MessageCenter::RemoveListener<MessageID::BoardComplete>(*this, &EnemyAbility::BoardComplete);
}

Vec3 EnemyAbility::ProjectileStart() const {
    if (const IEnemyTurnDisplay* display = turnDisplay.Get()) {
        if (const std::optional<Vec3> spawn = display->ProjectileSpawnPoint()) return *spawn;
    }
    return enemyPosition;
}

float EnemyAbility::EffectDuration() const {
    constexpr float kBaseDuration = 1;
    const TemplateRef* bullet = DurationBullet();
    PuzzleGrid* grid = puzzleGrid.Get();
    if (!bullet || !*bullet || !grid) return kBaseDuration;
    // A copy that never wakes: it is read and thrown away in this frame.
    Node& probe = bullet->Instantiate(grid->GetNode(), [](Node& node) { node.SetActive(false); });
    const auto* path = probe.Get<VFXPath>();
    const float time = path ? path->EffectTime() : kBaseDuration;
    // Destroyed only after the time is read, since path belongs to this node.
    probe.Destroy();
    return time;
}

void EnemyAbility::FireProjectile(const TemplateRef& bullet, Vec3 start, Int2 target,
                                  std::function<void()> onHit) {
    // Paths run between the centres of cells, which they find by adding half a cell.
    Launch(bullet, start - Vec3(0.5f, 0.5f, 0), Vec3(target), std::move(onHit));
}

void EnemyAbility::FireFacingProjectile(const TemplateRef& bullet, Vec3 start, Int2 target,
                                        std::function<void()> onHit) {
    // A start of (2.5, 6, 0) goes to Launch as (2, 5.5, 0), and the half cell that the path adds
    // brings it back.
    Launch(bullet, start - Vec3(0.5f, 0.5f, 0), Vec3(target), std::move(onHit), true);
}

void EnemyAbility::FirePath(const TemplateRef& bullet, Vec3 from, Vec3 to) {
    Launch(bullet, from, to, {});
}

void EnemyAbility::Launch(const TemplateRef& bullet, Vec3 from, Vec3 to, std::function<void()> onHit,
                          bool facing) {
    PuzzleGrid* grid = puzzleGrid.Get();
    // Leaving here, or below for a template without a VFXPath, discards onHit without running it.
    if (!grid || !bullet) return;
    Node& node = bullet.Instantiate(grid->GetNode());
    node.SetWorldPosition(from);
    auto* path = node.Get<VFXPath>();
    if (!path) {
        node.Destroy();
        return;
    }
    if (facing) {
        const Vec3 direction = to - from;
        const float length = glm::length(direction);
        // Flight along -x gives acos(1) = 0 degrees, along +y 90 and along +x 180. The clamp keeps
        // a rounding error past 1 from turning acos into NaN, and a near-zero length skips the
        // division.
        const float angle =
            length < 1e-15f ? 0.0f : ToDegrees(std::acos(glm::clamp(-direction.x / length, -1.0f, 1.0f)));
        node.SetRotation(angle);
    }
    Callback<> hit;
    if (onHit) hit = Callback<>(Hits(), std::move(onHit));
    path->Setup(from, to, std::move(hit), -1, false);
    path->Trigger();
}

void EnemyAbility::BoardComplete(const std::shared_ptr<PuzzleBoard>& /*board*/) {
    Cleanup();
}

Random& TwinRandom::Get() {
    if (Random* lent = ListUtils::LentGenerator()) return *lent;
    // Seeded once, at the thread's first draw without a lent generator; the reference must stay on
    // this thread.
    thread_local Random own(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return own;
}

} // namespace varelon
