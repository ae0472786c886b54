/*
 * Runs tutorials that wait for a certain board, limit input to certain cells and close when the
 * player acts. GuidedMoveTutorial owns the cycle: when the board comes to rest it asks
 * ConditionHolds, then SetUp, then presents, and the next animation dismisses it. Subclasses
 * supply the condition, the overlay, the hand and the open cells. TargetPos links a chain of
 * three: a match tutorial writes its swap target into a start tutorial, which looks for the
 * finished special and passes that tile's position to a use tutorial.
 */
#include "ui/tutorials/board_tutorials.h"

#include "board/grid/puzzle_grid.h"
#include "board/tiles/tile_extensions.h"
#include "core/messages/message_center.h"
#include "platform/library/log.h"
#include "ui/dialogs/dialog_display.h"
#include "ui/tutorials/tutorial_display.h"

#include <algorithm>
#include <cmath>

namespace varelon {
namespace {

// Does nothing without a display or a dialog display, so callers may pass the result of Display()
// unchecked.
void ShowDialogDimmer(TutorialDisplay* display, bool show) {
    if (DialogDisplay* dialogs = display ? display->GetDialogDisplay() : nullptr)
        dialogs->ShowDarkOverlay(show);
}

Vec3 PositionOf(Int2 cell) {
    return Vec3(static_cast<float>(cell.x), static_cast<float>(cell.y), 0);
}

/// A cell written as a point, cut toward zero.
Int2 CellOf(Vec2 point) {
    // The point (2.9, 3.2) is cell (2, 3), and -0.5 becomes 0.
    return {static_cast<int>(std::trunc(point.x)), static_cast<int>(std::trunc(point.y))};
}

std::vector<Int2> CellsOf(const std::vector<IPuzzleTile*>& tiles) {
    std::vector<Int2> cells;
    for (const IPuzzleTile* tile : tiles) {
        cells.push_back(tile->Position());
    }
    return cells;
}

bool UnderFog(const PuzzleGrid& grid, Int2 cell) {
    return HasAny(grid.GetGridDecoratorTypeAtPosition(cell), GridDecoratorType::Fog);
}

bool HoldsTransform(const PuzzleGrid& grid, Int2 cell) {
    const IPuzzleTile* tile = grid.GetTileAtPoint(cell);
    return TileExtensions::IsValid(tile) && TileExtensions::IsType(*tile, TileType::Transform);
}

/// A move that makes a special: neither of its cells moves a Mirrax, and no tile of it is fogged.
bool IsClearMove(const PuzzleGrid& grid, const MatchHint& hint) {
    // Both cells are tested, since a swap moves the tiles of both.
    if (HoldsTransform(grid, hint.swapTarget) || HoldsTransform(grid, hint.swapDestination)) return false;
    return std::ranges::none_of(hint.potentialMatch.Tiles,
                                [&](const IPuzzleTile* tile) { return UnderFog(grid, tile->Position()); });
}

// Tells five in a row from a bent five: x from 2 to 6 differs by 4, while an L of three by three
// differs by only 2 each way. The match must have tiles, because an empty range has no smallest or
// largest; MatchPoofTutorial tests the count before it calls this.
bool SpansFive(const TileMatch& match) {
    const auto [minX, maxX] =
        std::ranges::minmax(match.Tiles, {}, [](const IPuzzleTile* t) { return t->Position().x; });
    const auto [minY, maxY] =
        std::ranges::minmax(match.Tiles, {}, [](const IPuzzleTile* t) { return t->Position().y; });
    return maxX->Position().x - minX->Position().x == 4 || maxY->Position().y - minY->Position().y == 4;
}

// Leaves out obstacles, tiles that cannot be swapped and other specials, so the move being taught
// is always a special with a basic tile.
bool IsPlainPartner(const IPuzzleTile& partner) {
    return partner.CanSwap() && !TileExtensions::IsColor(partner, TileColor::Obstacle) &&
           partner.SpecialType() == TileType::Basic;
}

// A neighbour of the Mirrax's own colour is left out, which PoofPartners does not do. The result
// may be empty, and IsMirraxTarget then turns the tile down.
std::vector<IPuzzleTile*> MirraxPartners(const IPuzzleTile& mirrax, const PuzzleGrid& grid) {
    std::vector<IPuzzleTile*> partners;
    for (IPuzzleTile* tile : grid.GetAdjacentTiles(mirrax.Position())) {
        if (IsPlainPartner(*tile) && tile->Color() != mirrax.Color()) partners.push_back(tile);
    }
    return partners;
}

std::vector<IPuzzleTile*> PoofPartners(const IPuzzleTile& poof, const PuzzleGrid& grid) {
    std::vector<IPuzzleTile*> partners;
    for (IPuzzleTile* tile : grid.GetAdjacentTiles(poof.Position())) {
        if (IsPlainPartner(*tile)) partners.push_back(tile);
    }
    return partners;
}

// Requiring a partner keeps a tutorial from choosing a special that has no move to show. `origin`
// is the caller's TargetPos, so it must have been set before this is asked.
bool IsMirraxTarget(const IPuzzleTile& tile, const PuzzleGrid& grid, Int2 origin) {
    return TileExtensions::IsValid(&tile) && TileExtensions::IsType(tile, TileType::Transform) &&
           TutorialEvent::IsPossibleDropPosition(tile, origin) && !MirraxPartners(tile, grid).empty();
}

bool IsPoofTarget(const IPuzzleTile& tile, const PuzzleGrid& grid, Int2 origin) {
    return TutorialEvent::IsPossibleDropPosition(tile, origin) && TileExtensions::IsValid(&tile) &&
           TileExtensions::IsType(tile, TileType::ColorClear) && !PoofPartners(tile, grid).empty();
}

// The tile must carry no decorator of its own, and its cell no fog; the two are kept in different
// places, one on the tile and one on the grid.
bool IsUndecoratedSpecial(const PuzzleGrid& grid, const IPuzzleTile& tile) {
    return TileExtensions::IsValid(&tile) && TileExtensions::IsType(tile, TileType::SpecialTile) &&
           tile.DecoratorType() == TileDecoratorType::None && !UnderFog(grid, tile.Position());
}

// Null when there is no asset, when it holds no event or when the event is of another type, so
// callers need only one check.
template <class T>
T* EventOf(const std::shared_ptr<TutorialData>& asset) {
    return asset ? dynamic_cast<T*>(asset->Object().Get().get()) : nullptr;
}

} // namespace

// ---- The frame of a guided move

void GuidedMoveTutorial::PrepareToTrigger(TutorialDisplay& display) {
    TutorialEvent::PrepareToTrigger(display);
    Owner& owner = Listen(listening);
    MessageCenter::AddListener<MessageID::GridAnimationBegan>(owner, [this] { OnAnimationBegan(); });
    MessageCenter::AddListener<MessageID::GridAnimationComplete>(owner, [this] { OnAnimationEnded(); });
    // A moving board is left to the listener above. One already at rest may send no further
    // message, so it is asked here at once.
    if (display.IsGridAnimating()) return;
    OnAnimationEnded();
    // Behind a dialog the player cannot move, so no later rest of the board would ask again.
    if (State == TutorialState::WaitingForTrigger && IsRunning() && display.BlockGridInput()) Dismiss(true);
}

void GuidedMoveTutorial::OnAnimationBegan() {
    // The board moves only for the player's move, which the tutorial allowed.
    if (State == TutorialState::WaitingForDismiss) Dismiss(false);
}

void GuidedMoveTutorial::OnAnimationEnded() {
    TutorialDisplay* display = Display();
    if (!display) return;
    // Reached when the board rests while the tutorial is still up, without OnAnimationBegan having
    // closed it. The answer is negated because Dismiss takes whether to force the close.
    if (State == TutorialState::WaitingForDismiss) return Dismiss(!RestEndsWithSuccess());
    // An unmet condition leaves the tutorial waiting for the next rest. Once it is met, a board
    // that is not ready or cannot be set up ends the tutorial by force.
    if (!ConditionHolds(*display)) return;
    if (!display->IsReadyForGridTutorials() || !SetUp(*display)) return Dismiss(true);

    // SetUp has filled the overlay and the hand by now, so Present receives them complete. State
    // changes last, and until then OnAnimationBegan ignores any movement.
    display->Present(*this);
    // The board stays in full view under any dialog that explains the move.
    ShowDialogDimmer(display, false);
    PrepareToDismiss();
    State = TutorialState::WaitingForDismiss;
}

// The flag and the message go together, and Dismiss undoes both, sending nullopt in place of a
// list of cells.
void GuidedMoveTutorial::OpenCells(std::vector<Int2> cells) {
    RequiresGridInput = true;
    MessageCenter::QueueMessage<MessageID::RestrictGridInput>(std::move(cells));
}

void GuidedMoveTutorial::Dismiss(bool forceClose) {
    // Makes a second call harmless; without it, a late one would lift a restriction that another
    // tutorial has set since.
    if (!IsRunning()) return;
    RequiresGridInput = false;
    MessageCenter::QueueMessage<MessageID::RestrictGridInput>(std::nullopt);
    listening.reset();
    if (RestoresDialogDimmer()) ShowDialogDimmer(Display(), true);
    TutorialEvent::Dismiss(forceClose);
}

// ---- A laid-out match

bool MatchThreeTutorial::ConditionHolds(TutorialDisplay& display) {
    Log::Info("[Match3Tutorial] GridAnimationComplete. Current state {}", static_cast<int>(State));
    const PuzzleGrid* grid = display.GetPuzzleGrid();
    if (!grid) return false;
    // Each situation must hold, and an empty list holds at once. All for the colour, and Any for
    // the special and the tile decorator, skip their tests; the grid decorator is compared in each
    // case.
    return std::ranges::all_of(Situations, [grid](const TileSituation& situation) {
        const Int2 cell = CellOf(situation.Position);
        const IPuzzleTile* tile = grid->GetTileAtPoint(cell);
        if (!TileExtensions::IsValid(tile)) return false;
        if (situation.Color != TileColor::All && !TileExtensions::IsColor(*tile, situation.Color))
            return false;
        if (situation.SpecialTile != TileType::Any && !TileExtensions::IsType(*tile, situation.SpecialTile))
            return false;
        if (situation.TileDecorator != TileDecoratorType::Any &&
            !TileExtensions::IsDecoratorMatch(tile->DecoratorType(), situation.TileDecorator))
            return false;
        return TileExtensions::IsDecoratorMatch(grid->GetGridDecoratorTypeAtPosition(cell),
                                                situation.GridDecorator);
    });
}

// Opens just the cells listed in the data and leaves the overlay and the hand as they are.
bool MatchThreeTutorial::SetUp(TutorialDisplay& /*display*/) {
    std::vector<Int2> cells;
    for (const Vec2 input : AllowedInputs) {
        cells.push_back(CellOf(input));
    }
    OpenCells(std::move(cells));
    return true;
}

// ---- A move that the board offers

std::optional<MatchHint> OrganicLevelTutorial::GetTriggerHint(TutorialDisplay& /*display*/) {
    // Without a hint the condition does not hold, so a subclass has to override this to be
    // triggered.
    return std::nullopt;
}

bool OrganicLevelTutorial::CheckTrigger(TutorialDisplay& display) {
    return GetTriggerHint(display).has_value();
}

bool OrganicLevelTutorial::ConditionHolds(TutorialDisplay& display) {
    return CheckTrigger(display);
}

bool OrganicLevelTutorial::SetUp(TutorialDisplay& display) {
    // Searches again instead of keeping the hint that ConditionHolds found. In the Mirrax and Poof
    // matches the search also writes TargetPos, so the last search decides it.
    const std::optional<MatchHint> hint = GetTriggerHint(display);
    if (!hint) return false;
    GridOverlay.IsUsed = true;
    GridOverlay.Positions.clear();
    for (const IPuzzleTile* tile : hint->potentialMatch.Tiles) {
        GridOverlay.Positions.push_back(PositionOf(tile->Position()));
    }
    GridOverlay.Positions.push_back(PositionOf(hint->swapTarget));
    // Only the two cells of the swap take input, though the overlay covers the whole match.
    OpenCells({hint->swapTarget, hint->swapDestination});
    Hand.IsUsed = true;
    // The order matters: with swapDestination (3, 4) and swapTarget (3, 5), the hand is given (3,
    // 4) first and (3, 5) second.
    Hand.Positions = {PositionOf(hint->swapDestination), PositionOf(hint->swapTarget)};
    return true;
}

std::optional<MatchHint> MatchMirraxTutorial::GetTriggerHint(TutorialDisplay& display) {
    const PuzzleGrid* grid = display.GetPuzzleGrid();
    if (!grid) return std::nullopt;
    for (const MatchHint& hint : display.GetHints()) {
        // The first hint of six or more tiles that passes wins; the others are not compared with
        // it.
        if (hint.potentialMatch.Count() < 6 || !IsClearMove(*grid, hint)) continue;
        // Tells the start tutorial where to look for the special. If the asset is missing or of
        // another type, the hint is still returned and only this link is lost.
        if (auto* start = EventOf<SpecialStartTutorial>(UseMirraxStart)) start->TargetPos = hint.swapTarget;
        return hint;
    }
    return std::nullopt;
}

std::optional<MatchHint> MatchPoofTutorial::GetTriggerHint(TutorialDisplay& display) {
    const PuzzleGrid* grid = display.GetPuzzleGrid();
    if (!grid) return std::nullopt;
    for (const MatchHint& hint : display.GetHints()) {
        // Exactly five tiles, so a larger match is left to MatchMirraxTutorial, which asks for at
        // least six. The count stands before SpansFive, which needs tiles to measure.
        if (hint.potentialMatch.Count() != 5 || !IsClearMove(*grid, hint) || !SpansFive(hint.potentialMatch))
            continue;
        if (auto* start = EventOf<SpecialStartTutorial>(UsePoofStart)) start->TargetPos = hint.swapTarget;
        return hint;
    }
    return std::nullopt;
}

std::optional<MatchHint> UseDoubleSpecialTutorial::GetTriggerHint(TutorialDisplay& display) {
    const PuzzleGrid* grid = display.GetPuzzleGrid();
    if (!grid) return std::nullopt;
    // Builds its own hint from the first two adjacent specials, without asking the display for
    // any. The pair serves as both the match and the swap, so the inherited SetUp lights and opens
    // these two cells.
    for (IPuzzleTile* tile : grid->GetAllTilesOfType(TileType::SpecialTile)) {
        if (!IsUndecoratedSpecial(*grid, *tile)) continue;
        for (IPuzzleTile* neighbour : grid->GetAdjacentTiles(tile->Position())) {
            if (!IsUndecoratedSpecial(*grid, *neighbour)) continue;
            MatchHint hint;
            hint.potentialMatch = TileMatch({tile, neighbour}, -1, -1, TileType::Basic, 0);
            hint.swapTarget = neighbour->Position();
            hint.swapDestination = tile->Position();
            hint.IsSpecial = true;
            return hint;
        }
    }
    return std::nullopt;
}

// ---- Using a special

std::vector<IPuzzleTile*> UseSpecialTutorial::GetTutorialTiles(IPuzzleTile& tile,
                                                               const PuzzleGrid& /*grid*/) const {
    // Only the special itself; a subclass that teaches a swap adds the partners after it.
    return {&tile};
}

bool UseSpecialTutorial::SetUp(TutorialDisplay& display) {
    const PuzzleGrid* grid = display.GetPuzzleGrid();
    if (!grid) return false;
    // The query may pass a null tile, so that is tested before IsTargetTile takes a reference.
    std::vector<IPuzzleTile*> targets =
        grid->QueryGrid([&](IPuzzleTile* tile) { return tile && IsTargetTile(*tile, *grid); });
    if (targets.empty()) return false;
    // The newest is the one that the player has just made.
    std::ranges::stable_sort(targets, std::greater<>(), &IPuzzleTile::Generation);
    // The highest Generation is now in front; equal ones keep the order of the query, because the
    // sort is stable.
    IPuzzleTile& chosen = *targets.front();

    const std::vector<IPuzzleTile*> tiles = GetTutorialTiles(chosen, *grid);
    const std::vector<Int2> cells = CellsOf(tiles);
    GridOverlay.IsUsed = true;
    GridOverlay.Positions.clear();
    for (const Int2 cell : cells) {
        GridOverlay.Positions.push_back(PositionOf(cell));
    }
    OpenCells(cells);
    Hand.IsUsed = true;
    Hand.Positions.clear();
    // Each partner adds a pair that starts at the special: partners A and B give special, A,
    // special, B. The special is in `tiles` too and is skipped, as it would be paired with itself.
    for (const IPuzzleTile* partner : tiles) {
        if (partner == &chosen) continue;
        Hand.Positions.push_back(PositionOf(chosen.Position()));
        Hand.Positions.push_back(PositionOf(partner->Position()));
    }
    return true;
}

bool UseMirraxTutorial::IsTargetTile(const IPuzzleTile& tile, const PuzzleGrid& grid) const {
    return IsMirraxTarget(tile, grid, TargetPos);
}

std::vector<IPuzzleTile*> UseMirraxTutorial::GetTutorialTiles(IPuzzleTile& tile,
                                                              const PuzzleGrid& grid) const {
    // The special and all its partners are returned together, because SetUp lights and opens
    // exactly these cells.
    std::vector<IPuzzleTile*> tiles{&tile};
    std::ranges::copy(MirraxPartners(tile, grid), std::back_inserter(tiles));
    return tiles;
}

bool UsePoofTutorial::IsTargetTile(const IPuzzleTile& tile, const PuzzleGrid& grid) const {
    return IsPoofTarget(tile, grid, TargetPos);
}

std::vector<IPuzzleTile*> UsePoofTutorial::GetTutorialTiles(IPuzzleTile& tile, const PuzzleGrid& grid) const {
    std::vector<IPuzzleTile*> tiles{&tile};
    std::ranges::copy(PoofPartners(tile, grid), std::back_inserter(tiles));
    return tiles;
}

// ---- Between the match and the use

void SpecialStartTutorial::PrepareToTrigger(TutorialDisplay& display) {
    TutorialEvent::PrepareToTrigger(display);
    // This step presents nothing, so it goes straight to the state in which ContinueOrEnd will
    // act.
    State = TutorialState::WaitingForDismiss;
    Owner& owner = Listen(listening);
    // While a charm effect runs, a resting board is not yet the final one, so the check is put off
    // until CharmEffectCompleted.
    MessageCenter::AddListener<MessageID::GridAnimationComplete>(owner, [this] {
        if (!isWaitingForCharmEffect) ContinueOrEnd();
    });
    MessageCenter::AddListener<MessageID::TriggerCharmEffect>(owner,
                                                              [this] { isWaitingForCharmEffect = true; });
    MessageCenter::AddListener<MessageID::CharmEffectCompleted>(owner, [this] {
        isWaitingForCharmEffect = false;
        ContinueOrEnd();
    });
    isWaitingForCharmEffect = false;
    // Comes after the flag is cleared and the listeners are in place. It can dismiss the tutorial
    // at once, so nothing may follow it here.
    if (!display.IsGridAnimating()) ContinueOrEnd();
}

void SpecialStartTutorial::ContinueOrEnd() {
    TutorialDisplay* display = Display();
    if (State != TutorialState::WaitingForDismiss || !display) return;
    const PuzzleGrid* grid = display->GetPuzzleGrid();
    const std::vector<IPuzzleTile*> made =
        grid ? grid->QueryGrid([&](IPuzzleTile* tile) { return tile && IsTargetTile(*tile, *grid); })
             : std::vector<IPuzzleTile*>();
    UseSpecialTutorial* use = UseTutorial();
    // With no special found, or no use tutorial to hand it to, the chain ends here and no dialog
    // follows.
    if (made.empty() || !use) return Dismiss(false);

    // Stored before the dialog is queued, so the use tutorial already has its target when the
    // dialog shows. If several tiles fit, the first of the query is taken.
    use->TargetPos = made.front()->Position();
    Dismiss(false);
    MessageCenter::QueueMessage<MessageID::ShowDialog>(std::string(Dialog));
}

void SpecialStartTutorial::Dismiss(bool forceClose) {
    if (!IsRunning()) return;
    listening.reset();
    isWaitingForCharmEffect = false;
    TutorialEvent::Dismiss(forceClose);
}

bool UseMirraxStartTutorial::IsTargetTile(const IPuzzleTile& tile, const PuzzleGrid& grid) const {
    return IsMirraxTarget(tile, grid, TargetPos);
}

UseSpecialTutorial* UseMirraxStartTutorial::UseTutorial() const {
    return EventOf<UseSpecialTutorial>(UseMirrax);
}

bool UsePoofStartTutorial::IsTargetTile(const IPuzzleTile& tile, const PuzzleGrid& grid) const {
    return IsPoofTarget(tile, grid, TargetPos);
}

UseSpecialTutorial* UsePoofStartTutorial::UseTutorial() const {
    return EventOf<UseSpecialTutorial>(UsePoof);
}

// ---- A tap on any tile

void PokeAZuviTargetTutorial::PrepareToTrigger(TutorialDisplay& display) {
    TutorialEvent::PrepareToTrigger(display);
    // There is no board condition to wait for: it presents at once, and a click on a tile closes
    // it.
    display.Present(*this);
    ShowDialogDimmer(&display, false);
    MessageCenter::AddListener<MessageID::GridTileClicked>(Listen(listening), [this] {
        if (State == TutorialState::WaitingForDismiss) Dismiss(false);
    });
    // Without a grid no restriction is queued, but the state still changes below, so a click can
    // close the tutorial.
    if (const PuzzleGrid* grid = display.GetPuzzleGrid()) {
        MessageCenter::QueueMessage<MessageID::RestrictGridInput>(CellsOf(grid->GetAllTiles(false)));
        RequiresGridInput = true;
    }
    State = TutorialState::WaitingForDismiss;
}

void PokeAZuviTargetTutorial::Dismiss(bool forceClose) {
    if (!IsRunning()) return;
    RequiresGridInput = false;
    MessageCenter::QueueMessage<MessageID::RestrictGridInput>(std::nullopt);
    listening.reset();
    ShowDialogDimmer(Display(), true);
    TutorialEvent::Dismiss(forceClose);
}

} // namespace varelon
