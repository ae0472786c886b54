/*
 * Plays one tile's motion, hits and breaks on screen, from the moment a tile is attached until the
 * view goes back to its pool. A hit lowers the view's own life at once, while a sequence brings
 * the art into line after the delay. Motion runs separately, through a mover stepped each frame.
 * Completions are queued with the parent handle, so they have to be sent before clean-up empties
 * it. Code that cuts a break or hit sequence short reports in its place, and clears its handle so
 * that it is not counted twice.
 */
#include "board_view/graphics/puzzle_tile_graphic.h"

#include "board/animation/grid_animator_interface.h"
#include "board_view/faces/expression.h"
#include "board_view/graphics/squash_and_stretch.h"
#include "board_view/graphics/tile_graphic_database.h"
#include "core/messages/message_center.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/library/random.h"

namespace varelon {
namespace {

// Breaking one of these with a score sends its clear message before the break delay; other scoring
// specials send theirs after it.
constexpr TileType kLineSpecials =
    TileType::ColumnClear | TileType::RowClear | TileType::CrossClear | TileType::BoxClear;
constexpr TileType kPlainOrLine = kLineSpecials | TileType::Basic;

bool Skipping() {
    return IGridAnimator::SkipAnimations();
}

bool SharesOrEquals(TileType a, TileType b) {
    return a == b || HasAny(a, b);
}

} // namespace

PuzzleTileGraphic::PuzzleTileGraphic(TileLoader& loader, TileGraphicPool& graphicPool, Node& graphicParent)
    : loader(loader), graphicPool(graphicPool), graphicParent(graphicParent) {}

PuzzleTileGraphic* PuzzleTileGraphic::Of(const IPuzzleTile* tile) {
    return tile ? Of(tile->TileGraphic()) : nullptr;
}

PuzzleTileGraphic* PuzzleTileGraphic::Of(ITileGraphic* graphic) {
    return dynamic_cast<PuzzleTileGraphic*>(graphic);
}

void PuzzleTileGraphic::SetParent(IPuzzleTile& tile) {
    // A speed factor kept for as long as the view shows this tile: at an inertia of 4 it moves at
    // 3.8 to 4.2 legs per second.
    variant = SharedRandom().Range(0.95f, 1.05f);
    parent = tile;
    pooled = false;
    GetNode().SetActive(true);
    SynchronizeGraphic();
    // The art is built but stays hidden until a spawn or a reset to the spawn position shows it.
    HideGraphic();
}

void PuzzleTileGraphic::SynchronizeGraphic() {
    IPuzzleTile* tile = parent.Get();
    if (!tile) return;
    UpdateGraphic(tile->Clone());
    // A decorated tile counts its decorator's life: that is what the hits take first.
    const ITileDecorator* decorator = tile->Decorator();
    currentLife = decorator ? decorator->Life() : tile->TileLife();
}

void PuzzleTileGraphic::UpdateGraphic(const TileData& data) {
    tileData = data;
    const std::uint32_t key = data.PackTileData();
    // An unchanged key leaves the art nodes and the face alone. Past this point the clean-up ends
    // the face as well, so a change of art also drops the expression.
    if (key == currentGraphicData) return;
    CleanupGraphic();
    const TileGraphicDatabase* database = loader.Database();
    if (database && data.specialType != TileType::Empty) {
        if (const TemplateRef* art = database->GetBaseGraphic(data))
            baseGraphic = CreateArt(*art, "TileGraphic");
    }
    if (database && data.decorator != TileDecoratorType::None) {
        if (const TemplateRef* art = database->GetDecoratorGraphic(data)) {
            decoratorGraphic = CreateArt(*art, "DecoratorGraphic");
        }
    }
    currentGraphicData = key;
}

Node* PuzzleTileGraphic::CreateArt(const TemplateRef& art, const char* name) {
    Node& made = art.Instantiate(graphicParent);
    made.SetName(name);
    return &made;
}

void PuzzleTileGraphic::UpdateGraphicLocal() {
    IPuzzleTile* tile = parent.Get();
    if (!tile) return;
    TileData data = tile->Clone();
    // The model may already be several hits ahead. If it fell from 3 to 1 and one hit has been
    // counted here, the art is chosen for life 2.
    data.tileLife = currentLife;
    UpdateGraphic(data);
}

void PuzzleTileGraphic::CleanupGraphic() {
    CleanupExpression();
    if (Node* base = baseGraphic.Get()) base->Destroy();
    if (Node* decorator = decoratorGraphic.Get()) decorator->Destroy();
    baseGraphic = nullptr;
    decoratorGraphic = nullptr;
    // Forgetting the key makes the next update build art again, even for the data shown before.
    currentGraphicData = 0;
}

void PuzzleTileGraphic::HideGraphic() {
    graphicParent.SetActive(false);
}

void PuzzleTileGraphic::ShowGraphic() {
    graphicParent.SetActive(true);
}

void PuzzleTileGraphic::HideGraphic(float seconds) {
    RestartSequence(delayedHide, HideAfter(seconds));
}

Sequence PuzzleTileGraphic::HideAfter(float seconds) {
    co_await Seconds(seconds);
    HideGraphic();
}

SpriteRenderer* PuzzleTileGraphic::GetBaseRenderer() const {
    Node* base = baseGraphic.Get();
    if (!base) return nullptr;
    // Inactive children are searched too, because the art can be hidden when the renderer is asked
    // for.
    auto* squash = base->GetInChildren<SquashAndStretch>(Search::IncludeInactive);
    return squash ? &squash->Renderer() : nullptr;
}

void PuzzleTileGraphic::Fall(Int2 destination) {
    // The target is the end of the newest leg, not where the node is now; a snap jumps straight to
    // it.
    targetPosition = destination;
    mover.AppendDestination(destination, tileSwapAnimation);
}

void PuzzleTileGraphic::Swap(Int2 newPosition) {
    targetPosition = newPosition;
    mover.AppendDestination(newPosition, tileSwapAnimation);
}

void PuzzleTileGraphic::Spawn(Int2 destination) {
    IPuzzleTile* tile = parent.Get();
    const Int2 cell = tile ? tile->Position() : destination;
    // The node is placed before the mover reads its start from it. A tile on cell (2, 3) starts at
    // (2, 12) and comes down from there; without a parent the destination column and row are used.
    GetNode().SetPosition(Vec3(Vec2(cell), 0) + Vec3(0, kSpawnHeight, 0));
    ShowGraphic();
    targetPosition = destination;
    const Int2 from(GetNode().Position());
    mover.Reset();
    mover.Initialize(from);
    mover.AppendDestination(destination, Curve(Ease::InOut));
}

void PuzzleTileGraphic::SpawnInPlace(Int2 position) {
    ShowGraphic();
    targetPosition = position;
    SnapPosition();
}

void PuzzleTileGraphic::SnapPosition() {
    GetNode().SetPosition(Vec3(Vec2(targetPosition), 0));
    mover.Initialize(targetPosition);
    AnimationComplete();
}

// Puts the tile back above its cell without adding a leg: the target position stays as it was and
// no completion is sent.
void PuzzleTileGraphic::ResetToSpawnPosition() {
    IPuzzleTile* tile = parent.Get();
    if (!tile) return;
    const Vec3 above = Vec3(Vec2(tile->Position()), 0) + Vec3(0, kSpawnHeight, 0);
    GetNode().SetPosition(above);
    mover.Initialize(Int2(above));
    ShowGraphic();
}

void PuzzleTileGraphic::SendBreakAnimation() {
    if (IPuzzleTile* tile = parent.Get()) {
        MessageCenter::QueueMessage<MessageID::TileBreakAnimation>(
            TileScore(*tile, GetNode().WorldPosition(), scoreValue));
    }
}

void PuzzleTileGraphic::Break(const TileBreakData& data, float breakDelay) {
    // Counted before the delay, so a second hit sees the right life: from 2, the first hit leaves
    // 1 and plays damage, the next leaves 0 and plays the break. The check keeps an unsigned 0
    // from wrapping to 255.
    if (currentLife > 0) --currentLife;
    SendBreakAnimation();
    if (currentLife > 0) {
        RestartSequence(coDamageTile, DamageTile(data, breakDelay));
    } else {
        RestartSequence(coBreakTile, BreakTile(data, breakDelay));
    }
}

// The data is taken by value because the sequence outlives the call that started it. When
// animations are skipped, neither the wait nor the damage message happens, but the art and the
// completion still follow.
Sequence PuzzleTileGraphic::DamageTile(TileBreakData data, float breakDelay) {
    if (!Skipping()) {
        co_await Seconds(breakDelay);
        MessageCenter::QueueMessage<MessageID::TileDamage>(data, Delivery::Immediate);
    }
    UpdateGraphicLocal();
    coDamageTile = {};
    AnimationComplete();
}

Sequence PuzzleTileGraphic::BreakTile(TileBreakData data, float breakDelay) {
    IPuzzleTile* tile = parent.Get();
    // The kind of break is settled before the wait, and the raw tile pointer is not used after it.
    // A scoring line special is announced at once, even when animations are skipped; another
    // scoring special is announced after the delay; a plain or unscored tile sends damage then.
    const bool scored = tile && tile->ScoreValue() != 0;
    const bool lineSpecial = scored && SharesOrEquals(data.TileType, kLineSpecials);
    const bool otherSpecial = scored && !SharesOrEquals(data.TileType, kPlainOrLine);

    // Damage is heard at once, while the tile is still on the board: its effect is played where it stands.
    if (lineSpecial)
        MessageCenter::QueueMessage<MessageID::SpecialClear>(TileHandle(tile), Delivery::Immediate);
    if (!Skipping()) {
        co_await Seconds(breakDelay);
        if (otherSpecial) {
            MessageCenter::QueueMessage<MessageID::SpecialClear>(parent, Delivery::Immediate);
        } else if (!lineSpecial) {
            MessageCenter::QueueMessage<MessageID::TileDamage>(data, Delivery::Immediate);
        }
    }
    // Reported first because the clean-up empties the parent that the message carries. The handle
    // is cleared next, or the clean-up would take this sequence for a running one and report it
    // again.
    AnimationComplete();
    coBreakTile = {};
    Cleanup();
}

void PuzzleTileGraphic::BreakDecorator(const TileDecoratorBreakData& data, float breakDelay) {
    if (currentLife > 0) --currentLife;
    // Without a tile there is no score to send and nothing to wait for, so the break is announced
    // and reported at once.
    if (!parent) {
        MessageCenter::QueueMessage<MessageID::TileDecoratorBroken>(data);
        UpdateGraphicLocal();
        AnimationComplete();
        return;
    }
    SendBreakAnimation();
    RestartSequence(coBreakDecorator, BreakTileDecorator(data, breakDelay));
}

Sequence PuzzleTileGraphic::BreakTileDecorator(TileDecoratorBreakData data, float breakDelay) {
    if (!Skipping()) {
        co_await Seconds(breakDelay);
        MessageCenter::QueueMessage<MessageID::TileDecoratorBroken>(data);
    }
    UpdateGraphicLocal();
    coBreakDecorator = {};
    AnimationComplete();
}

// For a break that has already been counted: it takes no further life, and recycles the view only
// at 0.
void PuzzleTileGraphic::SnapBreak() {
    FinishAllCoroutines();
    if (currentLife == 0) Cleanup();
}

void PuzzleTileGraphic::SnapUnplayedBreak() {
    // Sequences already under way are finished at the old life before this hit is counted. From
    // life 2 the view then shows 1; from 1 it is recycled.
    FinishAllCoroutines();
    if (currentLife > 0) --currentLife;
    if (currentLife == 0) {
        Cleanup();
    } else {
        UpdateGraphicLocal();
    }
}

void PuzzleTileGraphic::FinishAllCoroutines() {
    // A sequence cut short sends none of its own messages: the break's score went out when it began.
    if (coBreakDecorator.IsRunning()) {
        // The field is emptied as the sequence is stopped, so a later clean-up does not find it
        // and report it again.
        std::exchange(coBreakDecorator, {}).Stop();
        UpdateGraphicLocal();
        AnimationComplete();
    }
    if (coBreakTile.IsRunning()) {
        std::exchange(coBreakTile, {}).Stop();
        UpdateGraphicLocal();
        AnimationComplete();
    }
    if (coDamageTile.IsRunning()) {
        std::exchange(coDamageTile, {}).Stop();
        AnimationComplete();
    }
    StopOtherSequences();
}

// Sends no completions, so break, decorator and damage sequences have to be stopped and reported
// before this is called.
void PuzzleTileGraphic::StopOtherSequences() {
    delayedHide.Stop();
    StopAllSequences();
}

void PuzzleTileGraphic::HideForTransform() {
    HideGraphic();
    Cleanup();
}

void PuzzleTileGraphic::ProjectileContact() {
    UpdateGraphicLocal();
    AnimationComplete();
}

void PuzzleTileGraphic::TransformTile(const TileTransform& /*transform*/) {
    StartSequence(ShowTransform());
}

Sequence PuzzleTileGraphic::ShowTransform() {
    if (!Skipping()) co_await Seconds(0.15);
    // Takes kind and life from the model after the pause, replacing the life counted here.
    SynchronizeGraphic();
    AnimationComplete();
}

void PuzzleTileGraphic::SnapTransform() {
    // Stopped first, or a transform still in its pause would report a second time.
    StopAllSequences();
    SynchronizeGraphic();
    AnimationComplete();
}

void PuzzleTileGraphic::Cleanup() {
    // A later call on a pooled view ends here; going on would hand the same view to the pool
    // twice. Attaching a tile clears the flag.
    if (pooled) return;
    // Each sequence cut short is reported here, while the parent is still set.
    for (SequenceHandle* running : {&coBreakDecorator, &coBreakTile, &coDamageTile}) {
        if (!running->IsRunning()) continue;
        std::exchange(*running, {}).Stop();
        AnimationComplete();
    }
    StopOtherSequences();
    // Taken out first: the tile's own clean-up gives its graphic back through this view.
    if (IPuzzleTile* tile = std::exchange(parent, nullptr).Get()) tile->Cleanup();
    CleanupGraphic();
    GetNode().SetActive(false);
    pooled = true;
    graphicPool.ReturnObject(this);
    mover.Reset();
    currentLife = 0;
}

void PuzzleTileGraphic::AssignExpression(std::shared_ptr<ExpressionAnimation> face) {
    // The old face is ended before the new one takes its place, so two faces do not run on the
    // same art.
    CleanupExpression();
    expression = std::move(face);
}

void PuzzleTileGraphic::CleanupExpression() {
    if (!expression) return;
    if (!expression->IsDone()) expression->End(true);
    expression.reset();
}

bool PuzzleTileGraphic::HasActiveExpression() const {
    return expression && !expression->IsDone();
}

void PuzzleTileGraphic::Update() {
    // The share of a leg covered this frame: 0.02 s at inertia 4 and variant 1.05 gives 0.084.
    const float step = Clock::Delta() * inertia * variant;
    if (mover.MoveTile(GetNode(), step, Skipping())) AnimationComplete();
    if (expression) {
        expression->UpdateGraphic(Clock::Delta());
        // A face that has run out by itself is dropped without a call to end it.
        if (expression->IsDone()) expression.reset();
    }
}

void PuzzleTileGraphic::AnimationComplete() {
    MessageCenter::QueueMessage<MessageID::TileAnimationComplete>(parent);
}

} // namespace varelon
