/*
 * Plays the board's animations one at a time, in the order in which they were queued. The Animate
 * methods wrap their records in an animation and append it; Update counts down the time limit and
 * moves the queue on, while tile reports arrive as messages and go to the current animation. An
 * animation is taken out of the current slot before it is resolved, so calls made meanwhile do not
 * reach it. Listeners learn from GridAnimationBegan that play starts from an empty slot, and from
 * GridAnimationComplete that the queue has run out.
 */
#include "board_view/animation/grid_animator.h"

#include "board/level/puzzle_board.h"
#include "board/specials/special_clears.h"
#include "board_view/animation/grid_animations.h"
#include "board_view/effects/tile_break_settings.h"
#include "content/entities/charm_data.h"
#include "core/messages/message_center.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"

namespace varelon {

GridAnimator::GridAnimator(TemplateRef specialSwapProjectile)
    : SpecialSwapProjectile(std::move(specialSwapProjectile)) {}

void GridAnimator::Start() {
    MessageCenter::AddListener<MessageID::SetBoonspark, std::shared_ptr<CharmData>>(*this,
                                                                                    &GridAnimator::OnCharm);
    MessageCenter::AddListener<MessageID::TileAnimationComplete>(*this, &GridAnimator::OnTileReport);
    MessageCenter::AddListener<MessageID::BoardComplete>(*this, [this] { OnBoardComplete(); });
}

void GridAnimator::OnDestroy() {
    // Mirrors Start: a listener added there needs its removal here.
    MessageCenter::RemoveListener<MessageID::SetBoonspark>(*this);
    MessageCenter::RemoveListener<MessageID::TileAnimationComplete>(*this);
    MessageCenter::RemoveListener<MessageID::BoardComplete>(*this);
}

void GridAnimator::OnCharm(const std::shared_ptr<CharmData>& charm) {
    // No charm means null settings, which GetBreakSettings passes on as they are.
    tileBreakSettings = charm ? charm->BreakSettings.Get() : nullptr;
}

BreakTiming GridAnimator::GetBreakSettings(TileType breakType) const {
    return TileBreakSettings::GetBreakSettings(tileBreakSettings.get(), breakType);
}

// ---- Queuing

void GridAnimator::AnimateFallingTiles(std::span<const TileMove> fallingTiles,
                                       const SoundGroup& soundEffect) {
    QueueAnimation(std::make_unique<TileFallAnimation>(fallingTiles, soundEffect));
}

void GridAnimator::AnimateTileMove(std::span<const TileMove> swappingTiles, const SoundGroup& soundEffect,
                                   bool reverse) {
    // The code below reads two records, so a shorter list is queued as a plain move and leaves
    // here.
    if (swappingTiles.size() < 2) {
        QueueAnimation(std::make_unique<TileMoveAnimation>(swappingTiles, soundEffect, reverse));
        return;
    }
    const IPuzzleTile* t0 = swappingTiles[0].tile.Get();
    const IPuzzleTile* t1 = swappingTiles[1].tile.Get();
    // The test sees only the union of both types, which is why bothSpecial checks each tile
    // separately further down.
    const bool combines =
        t0 && t1 && SpecialTileMessages::HasSpecialCombination(t0->SpecialType() | t1->SpecialType());
    // combines already implies that both tiles exist, so they are dereferenced without another
    // test.
    if (combines &&
        (HasAny(t0->SpecialType(), TileType::Transform) || HasAny(t1->SpecialType(), TileType::Transform)) &&
        t0->Color() != t1->Color()) {
        MessageCenter::QueueMessage<MessageID::SpecialInteraction>(TileHandle(swappingTiles[0].tile));
    }
    QueueAnimation(std::make_unique<TileMoveAnimation>(swappingTiles, soundEffect, reverse));

    // Only a pair that combines flies together: the pair of any other two specials must stay in view, and so
    // must a pair that is only going back.
    const bool bothSpecial = t0 && t1 && HasAny(t0->SpecialType(), TileType::SpecialTile) &&
                             HasAny(t1->SpecialType(), TileType::SpecialTile);
    // Queued behind the exchange, so the pair first trades places and then flies together.
    if (bothSpecial && combines && !reverse) {
        QueueAnimation(std::make_unique<SpecialSwapAnimation>(swappingTiles, soundEffect,
                                                              SpecialSwapProjectile, GetNode()));
    }
}

void GridAnimator::AnimateTileBreak(std::span<const TileBreakData> brokenTiles,
                                    std::span<const TileDecoratorBreakData> brokenDecorators,
                                    std::span<const GridDecoratorBreakData> gridDecorators,
                                    const SoundGroup& soundEffect) {
    QueueAnimation(
        std::make_unique<TileBreakAnimation>(brokenTiles, brokenDecorators, gridDecorators, soundEffect));
}

void GridAnimator::AnimateTilePoof(std::span<const TilePoof> brokenTiles, const SoundGroup& soundEffect) {
    QueueAnimation(std::make_unique<TilePoofAnimation>(brokenTiles, soundEffect));
}

void GridAnimator::AnimateTileCreation(std::span<const TileMove> newTiles, const SoundGroup& soundEffect) {
    QueueAnimation(std::make_unique<TileSpawnAnimation>(newTiles, soundEffect));
}

void GridAnimator::AnimateTileTransformation(std::span<const TileTransform> tileTransforms,
                                             const SoundGroup& soundEffect) {
    QueueAnimation(std::make_unique<TileTransformAnimation>(tileTransforms, soundEffect));
}

void GridAnimator::AnimateWait(float waitTime, const SoundGroup& soundEffect) {
    QueueAnimation(std::make_unique<WaitAnimation>(waitTime, soundEffect));
}

void GridAnimator::QueueAnimation(std::unique_ptr<IGridAnimation> animation) {
    // Queued even while animations are skipped: each is then resolved in the frame it starts, and its
    // breaks still report the scores, damage and charge that they carry.
    animationQueue.push_back(std::move(animation));
    RefreshNames();
}

// ---- Playing

void GridAnimator::Update() {
    if (currentAnimation && !currentAnimation->IsDone()) {
        // Time runs only while tiles are outstanding. With a limit of 0.45 and frames of 0.1
        // seconds, the fifth frame brings it to -0.05 and ends the animation.
        animTime -= Clock::Delta();
        if (animTime < 0 || SkipAnimations()) CompleteCurrentAnimation();
    }
    // Tested after the time-out above, so the next animation starts in the same frame in which the
    // last one ended.
    if (!animationQueue.empty() && (!currentAnimation || currentAnimation->IsDone())) {
        ProcessQueue();
    } else if (currentAnimation && currentAnimation->IsDone()) {
        // Reached when the queue is empty, so completing here also announces the end of play.
        CompleteCurrentAnimation();
    }
}

void GridAnimator::CompleteCurrentAnimation() {
    // With nothing current there is no message either, so repeated calls do not announce the end
    // twice.
    if (!currentAnimation) return;
    // Taken out first: resolving may report tiles, and those reports belong to whatever comes next.
    auto ended = std::move(currentAnimation);
    ended->Resolve();
    animTime = -1;
    RefreshNames();
    // Checked after Resolve, so an animation queued in the meantime holds the message back.
    if (animationQueue.empty())
        MessageCenter::QueueMessage<MessageID::GridAnimationComplete>(SkipAnimations());
}

void GridAnimator::ProcessQueue() {
    const bool wasCurrent = currentAnimation != nullptr;
    // A finished animation is resolved before its successor starts. With an empty queue this is
    // all that happens, and the slot stays empty.
    if (wasCurrent && currentAnimation->IsDone()) CompleteCurrentAnimation();
    if (!animationQueue.empty() && !currentAnimation) {
        currentAnimation = std::move(animationQueue.front());
        animationQueue.pop_front();
        currentAnimation->Start();
        // The limit is read after Start, and only if the slot still holds an animation by then.
        animTime = currentAnimation ? currentAnimation->MaximumTime() : -1;
    }
    // Going straight from a finished animation to the next sends nothing, because the slot was
    // filled on entry.
    if (!wasCurrent && currentAnimation)
        MessageCenter::QueueMessage<MessageID::GridAnimationBegan>(SkipAnimations());
    RefreshNames();
}

void GridAnimator::OnTileReport(const TileHandle& tile) {
    // A finished animation takes no reports, so the queue moves on until one that still waits gets
    // this report. Each round replaces the current animation or empties the slot, and with an
    // empty slot the report is dropped.
    while (currentAnimation) {
        if (!currentAnimation->IsDone()) {
            currentAnimation->AnimationComplete(tile);
            return;
        }
        ProcessQueue();
    }
}

void GridAnimator::OnBoardComplete() {
    // Resolved directly and not through CompleteCurrentAnimation, so no GridAnimationComplete goes
    // out from here.
    if (auto ended = std::move(currentAnimation)) ended->Resolve();
    // Waiting animations are resolved in order without being started. The queue is looked at
    // afresh each round, so one added by a Resolve is dealt with too.
    while (!animationQueue.empty()) {
        auto next = std::move(animationQueue.front());
        animationQueue.pop_front();
        next->Resolve();
    }
    Clear();
}

void GridAnimator::SetSkipAnimations(bool skip) {
    // Set first, because CompleteCurrentAnimation passes the flag on in its message.
    SetSkipAnimationsFlag(skip);
    animationQueue.clear();
    CompleteCurrentAnimation();
}

// Drops animations without resolving them and sends no message; OnBoardComplete has resolved them
// all before it calls this.
void GridAnimator::Clear() {
    animationQueue.clear();
    currentAnimation.reset();
    animTime = -1;
    RefreshNames();
}

// Both names are copies, so this has to follow each change of the current animation or the queue.
// A name is empty when there is no such animation.
void GridAnimator::RefreshNames() {
    currentAnimationName = currentAnimation ? std::string(currentAnimation->Name()) : std::string();
    nextAnimationName = animationQueue.empty() ? std::string() : std::string(animationQueue.front()->Name());
}

} // namespace varelon
