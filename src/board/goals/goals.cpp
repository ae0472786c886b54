/*
 * Follows a level's goals by listening to board messages. `Init` takes the threshold, subscribes
 * and announces the goal; the handlers then update the numbers and send progress, and on success
 * `Complete` reports the goal and unsubscribes it. The score goal counts up to a target. The tile
 * and decorator goals instead recount the board, keep what is left in `required` with `current` at
 * 0, and finish when nothing is left. The factory chooses the goal for an objective, asking
 * registered makers before its built-in list.
 */
#include "board/goals/goals.h"

#include "board/breaking/tile_break_records.h"
#include "board/decorators/grid_decorators.h"
#include "board/grid/puzzle_grid.h"
#include "core/messages/message_center.h"
#include "platform/library/log.h"
#include "platform/library/text/enum_names.h"

#include <limits>

namespace varelon {
namespace {

// Stands in for a score target of 0, which the first score update would otherwise meet at once.
constexpr std::uint32_t kNeverReached = std::numeric_limits<std::uint32_t>::max();

// How many live tiles of the board pass the test.
std::uint32_t CountLiveTiles(const PuzzleGrid& grid, const std::function<bool(const IPuzzleTile&)>& test) {
    // Validity is tested first, because the test takes a reference and the cell may hold no usable
    // tile.
    const auto tiles = grid.QueryGrid(
        [&test](const IPuzzleTile* tile) { return TileExtensions::IsValid(tile) && test(*tile); });
    return static_cast<std::uint32_t>(tiles.size());
}

} // namespace

void GoalBase::Complete() {
    MessageCenter::QueueMessage<MessageID::GoalComplete>(Handle<GoalBase>(*this));
    // Unsubscribing here keeps later board messages from completing the goal a second time.
    Cleanup();
}

void GoalBase::SendReady() {
    MessageCenter::QueueMessage<MessageID::GoalReady>(Handle<IPuzzleGoal>(*this));
}

void GoalBase::SendProgress(std::uint32_t amount) {
    MessageCenter::QueueMessage<MessageID::GoalProgress>(static_cast<int>(amount));
}

void EmptyGoal::Init(const GoalThreshold& threshold) {
    required = threshold.goalValue;
    SendReady();
    required = 0;
    current = 0;
}

void ScoreGoal::Init(const GoalThreshold& threshold) {
    required = threshold.goalValue == 0 ? kNeverReached : threshold.goalValue;
    MessageCenter::AddListener<MessageID::DisplayedScoreChanged>(*this, &ScoreGoal::OnDisplayedScoreChanged);
    SendReady();
}

void ScoreGoal::OnDisplayedScoreChanged(std::uint64_t score) {
    // Clamps the 64-bit score instead of letting the cast wrap: 4294967296 would become 0.
    current = score >= kNeverReached ? kNeverReached : static_cast<std::uint32_t>(score);
    SendProgress(current);
    if (current >= required) Complete();
}

void ScoreGoal::Cleanup() {
    MessageCenter::RemoveListener<MessageID::DisplayedScoreChanged>(*this);
}

void GridDecoratorGoal::Init(const GoalThreshold& threshold) {
    required = threshold.goalValue;
    // The count on the board replaces the authored value, so the decorators must be in place
    // before the goal starts.
    required = static_cast<std::uint32_t>(decorators.CountDecoratorsOfType(DecoratorType()));
    MessageCenter::AddListener<MessageID::TileChain>(*this, [this] { OnTileChain(); });
    SendReady();
}

void GridDecoratorGoal::OnTileChain() {
    // The goal shrinks instead of progress growing: with 5 at the start and 2 broken, `required`
    // becomes 3 and `current` stays 0.
    required = static_cast<std::uint32_t>(decorators.CountDecoratorsOfType(DecoratorType()));
    current = 0;
    SendProgress(0);
    if (required == 0) Complete();
}

void GridDecoratorGoal::Cleanup() {
    MessageCenter::RemoveListener<MessageID::TileChain>(*this);
}

std::uint32_t TileDecoratorGoal::Count() const {
    const TileDecoratorType type = DecoratorType();
    return CountLiveTiles(puzzleGrid,
                          [type](const IPuzzleTile& tile) { return tile.DecoratorType() == type; });
}

void TileDecoratorGoal::Init(const GoalThreshold& threshold) {
    required = threshold.goalValue;
    required = Count();
    MessageCenter::AddListener<MessageID::TileBreakAnimation>(*this, [this] { OnTileBreakAnimation(); });
    SendReady();
}

void TileDecoratorGoal::OnTileBreakAnimation() {
    const std::uint32_t count = Count();
    // Many tile breaks leave these decorators untouched, and those send no progress.
    if (count == required) return;
    required = count;
    current = 0;
    SendProgress(0);
    if (count == 0) Complete();
}

void TileDecoratorGoal::Cleanup() {
    MessageCenter::RemoveListener<MessageID::TileBreakAnimation>(*this);
}

std::uint32_t SpecialTileGoal::Count() const {
    const TileType type = GoalTile();
    return CountLiveTiles(puzzleGrid, [type](const IPuzzleTile& tile) { return tile.SpecialType() == type; });
}

void SpecialTileGoal::Init(const GoalThreshold& threshold) {
    required = threshold.goalValue;
    MessageCenter::AddListener<MessageID::TileBreakAnimation>(*this, &SpecialTileGoal::TileBroken);
    SendReady();
    required = Count();
    SendProgress(required);
}

void SpecialTileGoal::TileBroken(const TileScore& score) {
    // A hit that leaves the tile unbroken fires no effect. The effect doesn't depend on the
    // recount below, which may find the total unchanged.
    if (score.Data.specialType == GoalTile() && score.Broken) {
        Log::Info("Type {0} matches goal, firing message", EnumName(score.Data.specialType));
        MessageCenter::QueueMessage<MessageID::GoalEffect>(GoalEffectMessage{
            .goal = Handle<IPuzzleGoal>(*this), .triggeringTile = score.Tile, .position = score.Position});
    }

    const std::uint32_t count = Count();
    if (count == required) return;
    // The total can also rise when new tiles of the type arrive, and the goal then grows with it.
    required = count;
    current = 0;
    // Sends the number left, where the decorator goals send 0.
    SendProgress(count);
    if (count == 0) {
        Log::Info("{0} Goal Complete.", EnumName(GoalTile()));
        Complete();
    }
}

void SpecialTileGoal::Cleanup() {
    MessageCenter::RemoveListener<MessageID::TileBreakAnimation>(*this);
}

void HomeworkGoal::Init(const GoalThreshold& threshold) {
    SpecialTileGoal::Init(threshold);
    // Breaks are already handled by the base goal; this adds the tiles that spawn during play.
    MessageCenter::AddListener<MessageID::MultiplierSpawned>(*this, &HomeworkGoal::OnMultiplierSpawned);
}

void HomeworkGoal::OnMultiplierSpawned(const TileData& tile) {
    if (!TileExtensions::IsTypeMatch(tile.specialType, TileType::Homework)) return;
    // A spawn raises the total without any break: with 3 on the board and one more spawned, 4 are
    // required.
    required = Count();
    SendProgress(required);
}

void HomeworkGoal::Cleanup() {
    // Both subscriptions must end, the base goal's and the one added here, or a finished goal
    // would go on recounting at each spawn.
    SpecialTileGoal::Cleanup();
    MessageCenter::RemoveListener<MessageID::MultiplierSpawned>(*this);
}

void GoalFactory::Register(PuzzleObjective objective, Maker maker) {
    // Registering an objective again replaces its earlier maker.
    makers[objective] = std::move(maker);
}

std::unique_ptr<IPuzzleGoal> GoalFactory::CreateGoalFromType(const GoalThreshold& threshold) const {
    if (const auto registered = makers.find(threshold.objective); registered != makers.end()) {
        // A maker that returns null falls through to the built-in goal for the objective.
        if (auto goal = registered->second()) return goal;
    }

    switch (threshold.objective) {
    case PuzzleObjective::None:
        return std::make_unique<EmptyGoal>(grid);
    case PuzzleObjective::Jailbreak:
        return std::make_unique<LockboxGoal>(grid);
    case PuzzleObjective::IceCream:
        return std::make_unique<IceCreamGoal>(grid);
    case PuzzleObjective::Glaze:
        // The goal counts in the decorator list of the same grid, so it sees glaze leave as it
        // breaks.
        return std::make_unique<GlazeGoal>(grid, grid.Decorators());
    case PuzzleObjective::Homework:
        return std::make_unique<HomeworkGoal>(grid);
    case PuzzleObjective::ItemDrop:
        return std::make_unique<ItemDropGoal>(grid);
    default:
        // An objective without a case of its own is played as a score goal.
        return std::make_unique<ScoreGoal>(grid);
    }
}

} // namespace varelon
