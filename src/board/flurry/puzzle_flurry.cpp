/*
 * Runs the end-of-level bonus as a sequence that a message starts and that reports its end by
 * message. The listeners only set flags, which the sequence reads between its steps: one holds it
 * back while the board animates, the other makes it skip. Each batch picks plain tiles, makes them
 * special, lets the board resolve, breaks the specials and resolves again; specials still there
 * after the last batch are broken in further rounds. When skipping, the turns not yet spent go
 * through the same steps in one call without waits. Both ways end in `Complete`, which allows a
 * new run.
 */
#include "board/flurry/puzzle_flurry.h"

#include "board/grid/puzzle_grid.h"
#include "board/requests/tile_requests.h"
#include "board/scoring/tile_score_utils.h"
#include "core/messages/message_center.h"
#include "platform/library/log.h"
#include "platform/library/random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace varelon {

PuzzleFlurry::PuzzleFlurry(PuzzleGrid& grid, IFlurryEffects* effects, Settings settings)
    : puzzleGrid(grid), effects(effects), settings(std::move(settings)) {}

float PuzzleFlurry::AngleComparer::Angle(Vec3 center, Int2 cell) {
    const double dx = cell.x - center.x;
    const double dy = cell.y - center.y;
    if (std::sqrt(dx * dx + dy * dy) < 1e-15) return 0;
    // Degrees between -180 and 180: around centre (4, 4), cell (4, 6) gives 90 and cell (4, 2)
    // gives -90, so the second sorts first.
    return static_cast<float>(std::atan2(dy, dx) * 180 / std::numbers::pi);
}

bool PuzzleFlurry::AngleComparer::operator()(const IPuzzleTile* a, const IPuzzleTile* b) const {
    return Angle(center, a->Position()) < Angle(center, b->Position());
}

void PuzzleFlurry::OnEnable() {
    MessageCenter::AddListener<MessageID::StartPuzzleFlurry>(*this, &PuzzleFlurry::RunFlurry);
    MessageCenter::AddListener<MessageID::GridAnimationBegan>(*this, [this](bool skipped) {
        // A skipped animation doesn't raise the flag, so the bonus doesn't wait for it.
        if (!skipped) waitingForGridAnimation = true;
    });
    MessageCenter::AddListener<MessageID::GridAnimationComplete>(*this,
                                                                 [this] { waitingForGridAnimation = false; });
    MessageCenter::AddListener<MessageID::SkipAnimations>(*this, [this](bool skip) { skipSequence = skip; });
}

void PuzzleFlurry::OnDisable() {
    MessageCenter::RemoveListener<MessageID::StartPuzzleFlurry>(*this);
    MessageCenter::RemoveListener<MessageID::GridAnimationBegan>(*this);
    MessageCenter::RemoveListener<MessageID::GridAnimationComplete>(*this);
    MessageCenter::RemoveListener<MessageID::SkipAnimations>(*this);
    StopAllSequences();
    // A stopped sequence doesn't get to `Complete`, so the flag is cleared here; otherwise
    // `RunFlurry` would refuse to start after the next enable.
    inFlurry = false;
}

std::vector<IPuzzleTile*> PuzzleFlurry::GetSpecialTiles() const {
    return puzzleGrid.GetAllTilesOfType(TileType::SpecialTile);
}

void PuzzleFlurry::RunFlurry(std::uint32_t turnsLeft) {
    if (turnsLeft == 0) {
        // False tells listeners that no bonus was played; `Complete` sends true.
        MessageCenter::QueueMessage<MessageID::PuzzleFlurryComplete>(false);
        return;
    }
    if (inFlurry) return;

    TileScoreUtils::SetScoreOverride(TileScoreUtils::NO_OVERRIDE);
    MessageCenter::QueueMessage<MessageID::SetBGM>(settings.flurryMusic);
    // The cap is applied before the cast, so a huge count can't turn negative. 1000 turns make 200
    // batches.
    StartSequence(Flurry(static_cast<int>(std::min<std::uint32_t>(turnsLeft, 1000))));
}

Sequence PuzzleFlurry::Wait(float seconds) {
    // The flag is read once, at the start: a skip that arrives during the wait doesn't shorten it.
    if (!skipSequence) co_await Seconds(seconds);
}

Sequence PuzzleFlurry::WaitForBoard() {
    // A skip ends this wait even while the board still animates.
    co_await Until([this] { return skipSequence || !waitingForGridAnimation; });
}

std::vector<IPuzzleTile*> PuzzleFlurry::PickTargets(int count) const {
    std::vector<IPuzzleTile*> plain;
    for (IPuzzleTile* tile : puzzleGrid.GetAllTiles(false)) {
        if (tile->SpecialType() == TileType::Basic) plain.push_back(tile);
    }
    Random& random = SharedRandom();
    // Shuffles from the back, where each tile may also swap with itself, so the first `count`
    // entries are a random choice without repeats.
    for (auto index = static_cast<int>(plain.size()) - 1; index > 0; --index) {
        std::swap(plain[static_cast<std::size_t>(index)],
                  plain[static_cast<std::size_t>(random.Next(index + 1))]);
    }
    // With fewer plain tiles than asked for, all of them are taken.
    if (static_cast<int>(plain.size()) > count) plain.resize(static_cast<std::size_t>(count));
    return plain;
}

void PuzzleFlurry::MakeSpecials(const std::vector<IPuzzleTile*>& targets, int batch) {
    for (IPuzzleTile* target : targets) {
        TileType type = TileType::BoxClear;
        if (batch % 2 == 1) type = SharedRandom().Next(2) == 0 ? TileType::ColumnClear : TileType::RowClear;
        // The filter compares addresses, so only this one tile changes, whatever others share its
        // colour.
        TileTransformMessage::SendImmediate({target->Color(), type, TileDecoratorType::None, 1},
                                            [target](const IPuzzleTile& tile) { return &tile == target; });
        if (skipSequence) continue;

        const Vec3 centre{target->Position().x + 0.5f, target->Position().y + 0.5f, 0};
        if (effects) effects->PlayTransform(centre);
        SoundGroupExtensions::PlaySoundGroup(settings.flurryTransformSFX);
    }
}

void PuzzleFlurry::BreakSpecials() {
    std::vector<IPuzzleTile*> specials = GetSpecialTiles();
    puzzleGrid.BreakTiles(specials);
}

Sequence PuzzleFlurry::Flurry(int turnsLeft) {
    inFlurry = true;
    int batch = 0;
    // 12 turns make batches of 5, 5 and 2.
    for (int spent = 0; spent < turnsLeft; spent += kFlurryRate) {
        if (skipSequence) {
            // Only unspent turns are handed over: with 12 turns and one batch done, 7. A skip set
            // in the middle of a batch takes effect here only after that batch has run to its end.
            SkipFlurry(turnsLeft - spent, batch);
            co_return;
        }

        const Vec3 centre = puzzleGrid.GridCenterPoint();
        if (effects) effects->PlayStart(centre);
        SoundGroupExtensions::PlaySoundGroup(settings.flurryStartSFX);
        co_await Wait(settings.flurryDelay);

        const int count = std::min(turnsLeft - spent, kFlurryRate);
        MessageCenter::QueueMessage<MessageID::PuzzleFlurryTriggered>(count);
        std::vector<IPuzzleTile*> targets = PickTargets(count);

        if (effects && effects->HasTrail() && !targets.empty() && !skipSequence) {
            // Sorted by direction, the targets take the launch angles in rising order.
            std::ranges::sort(targets, AngleComparer{centre});
            // Five targets give a step of 72 degrees and an offset between -36 and 36, so the fan
            // is even but turned a little each time.
            const float step = 360.0f / static_cast<float>(targets.size());
            const float offset = SharedRandom().Range(-step / 2, step / 2);
            for (std::size_t k = 0; k < targets.size(); ++k) {
                const bool flipped = settings.randomizeFlurryPathY && SharedRandom().Value() > 0.5f;
                effects->LaunchTrail(centre - Vec3{0.5f, 0.5f, 0}, targets[k]->Position(),
                                     offset + step * static_cast<float>(k), flipped,
                                     settings.flurryTrailDuration);
            }
            co_await Wait(settings.flurryTrailDuration);
        }

        // The targets may have left the board while the trails flew.
        std::erase_if(targets, [this](const IPuzzleTile* tile) {
            // The tile is looked up at its present cell, so one that merely moved remains a
            // target.
            return !TileExtensions::IsValid(tile) || puzzleGrid.GetTileAtPoint(tile->Position()) != tile;
        });
        MakeSpecials(targets, batch);

        co_await Wait(0.25f);
        puzzleGrid.TryResolve();
        co_await WaitForBoard();

        // With 12 turns this reports 7, 2 and 0; the lower bound keeps the short last batch from
        // giving -3.
        MessageCenter::QueueMessage<MessageID::TurnsChanged>(
            static_cast<std::uint32_t>(std::max(0, turnsLeft - spent - kFlurryRate)));
        co_await Wait(settings.flurryDelay);

        BreakSpecials();
        puzzleGrid.TryResolve();
        ++batch;
        co_await WaitForBoard();
    }

    // Cascades can leave specials behind after the last batch, and breaking those can make more.
    while (!GetSpecialTiles().empty()) {
        if (skipSequence) {
            SkipFlurry(0, batch);
            co_return;
        }
        BreakSpecials();
        puzzleGrid.TryResolve();
        // At least one frame passes in each round, even when no animation holds the board.
        co_await NextFrame();
        co_await WaitForBoard();
    }
    Complete();
}

void PuzzleFlurry::SkipFlurry(int turnsLeft, int batch) {
    Log::Info("Skipping flurry sequence with {0} moves left.", turnsLeft);
    // Settles whatever the interrupted sequence left moving before targets are picked.
    puzzleGrid.ImmediateResolve();
    for (int spent = 0; spent < turnsLeft; spent += kFlurryRate) {
        MakeSpecials(PickTargets(std::min(turnsLeft - spent, kFlurryRate)), batch);
        puzzleGrid.ImmediateResolve();
        BreakSpecials();
        puzzleGrid.ImmediateResolve();
    }
    // Each round breaks at least a layer of every special, so a few rounds always do.
    for (int round = 0; round < kMaxRounds && !GetSpecialTiles().empty(); ++round) {
        // The limit on rounds lets the bonus complete even if some special refuses to break.
        BreakSpecials();
        puzzleGrid.ImmediateResolve();
    }
    Complete();
}

void PuzzleFlurry::Complete() {
    if (!skipSequence) {
        if (effects) effects->PlayComplete({});
        SoundGroupExtensions::PlaySoundGroup(settings.flurryCompleteSFX);
    }
    inFlurry = false;
    MessageCenter::QueueMessage<MessageID::PuzzleFlurryComplete>(true);
}

} // namespace varelon
