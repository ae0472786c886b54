#include "board/goals/puzzle_goal_keeper.h"
#include "board/grid/puzzle_grid.h"
#include "board/input/grid_input.h"
#include "board/tiles/tile_extensions.h"
#include "board_view/animation/grid_animator.h"
#include "board_view/graphics/puzzle_tile_graphic.h"
#include "board_view/hints/tile_hint_display.h"
#include "core/messages/message_center.h"
#include "core/messages/panel_type.h"
#include "flow/levels/puzzle_loader.h"
#include "platform/engine/scene_manager.h"
#include "platform/library/random.h"
#include "platform/render/camera.h"
#include "support/game/board_player.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

using State = PuzzleGoalKeeper::PuzzleGoalState;

/// Every tile has its view, shown with its art where the tile is, and no other tile view is shown.
void ExpectViewFollowsModel(GameDriver& game) {
    const std::vector<IPuzzleTile*> tiles = game.Service<PuzzleGrid>().GetAllTiles(false);
    for (IPuzzleTile* tile : tiles) {
        const auto* view = PuzzleTileGraphic::Of(tile);
        ASSERT_NE(view, nullptr) << tile->ToString();
        EXPECT_TRUE(view->GetNode().IsActiveInScene()) << tile->ToString();
        EXPECT_TRUE(view->GraphicParent().IsActive()) << tile->ToString() << " is hidden";
        EXPECT_EQ(Int2(view->GetNode().Position()), tile->Position()) << tile->ToString();
        EXPECT_NE(view->BaseGraphic(), nullptr) << tile->ToString() << " has no art";
    }
    const auto shown = SceneManager::Current().FindAll<PuzzleTileGraphic>();
    EXPECT_EQ(shown.size(), tiles.size()) << "a tile view is shown that has no tile";
}

TEST(BoardJourney, AMoveDraggedByTheFingerIsPlayedAndShown) {
    GameDriver game;
    BoardPlayer player(game);
    OpenTheFirstLevel(game);
    player.WaitForTheTurn();
    ExpectViewFollowsModel(game);
    const std::uint32_t turns = game.Service<PuzzleGoalKeeper>().TurnsLeft();

    player.Play(player.Moves().front());
    EXPECT_EQ(player.MovesMade(), 1);
    player.WaitForTheTurn();

    ExpectViewFollowsModel(game);
    EXPECT_EQ(game.TextOf("MovesCount"), std::to_string(turns - 1));
    EXPECT_EQ(game.Service<GridInput>().LockCount(), 0);
}

TEST(BoardJourney, AWindowResizedDuringALevelStillShowsTheWholeBoard) {
    GameDriver game(Vec2{1920, 1080});
    BoardPlayer player(game);
    OpenTheFirstLevel(game);
    player.WaitForTheTurn();

    // From a wide screen, where the height decides the board's size, to a tall phone, where its width does.
    for (const Vec2 shape : {Vec2{648, 1440}, Vec2{768, 1024}, Vec2{1920, 1080}}) {
        game.Resize(shape);
        game.Wait(0.1);
        for (IPuzzleTile* tile : game.Service<PuzzleGrid>().GetAllTiles(false)) {
            for (const Vec2 corner : {Vec2(tile->Position()), Vec2(tile->Position()) + Vec2(1)}) {
                const Vec2 seen = Camera::Main().WorldToScreen(corner);
                EXPECT_TRUE(seen.x >= 0 && seen.x <= shape.x && seen.y >= 0 && seen.y <= shape.y)
                    << tile->ToString() << " is cut off in " << shape.x << "x" << shape.y;
            }
        }
    }
}

TEST(BoardJourney, APlayerWhoWaitsIsShownAMoveThatAMoveTakesAway) {
    GameDriver game;
    BoardPlayer player(game);
    OpenTheFirstLevel(game);
    player.WaitForTheTurn();
    auto& hint = game.Service<TileHintDisplay>();
    EXPECT_FALSE(hint.IsShowingHint());
    game.WaitFor("the hint", [&hint] { return hint.IsShowingHint(); }, 8);
    EXPECT_FALSE(hint.HintTiles().empty());

    player.Play(player.Moves().front());
    player.WaitForTheTurn();
    EXPECT_FALSE(hint.IsShowingHint()) << "the next turn's hint waits again";
}

/// Two neighbouring plain tiles whose swap lines up no three of a colour, counting the specials of that
/// colour, if there are any.
std::optional<std::pair<Int2, Int2>> ARefusedSwap(PuzzleGrid& grid, Random& chance) {
    // Only a plain tile that may move is dragged; a special lines up with the tiles of its colour.
    const auto movable = [&](Int2 cell) {
        const IPuzzleTile* tile = grid.GetTileAtPoint(cell);
        return tile && TileExtensions::IsValid(tile) && tile->SpecialType() == TileType::Basic &&
               tile->CanSwap();
    };
    const auto makesARun = [&](Int2 a, Int2 b) {
        // Any tile of a colour lines up with the swapped ones, a special of that colour too.
        const auto colourAt = [&](Int2 cell) -> TileColor {
            const Int2 from = cell == a ? b : cell == b ? a : cell;
            const IPuzzleTile* tile = grid.GetTileAtPoint(from);
            return tile && TileExtensions::IsValid(tile) ? tile->Color() : TileColor::None;
        };
        const auto sameColour = [&](Int2 cell, Int2 at) { return HasAny(colourAt(cell), colourAt(at)); };
        for (const Int2 at : {a, b}) {
            for (const Int2 step : {Int2{1, 0}, Int2{0, 1}}) {
                int run = 1;
                for (Int2 cell = at + step; sameColour(cell, at); cell = cell + step)
                    ++run;
                for (Int2 cell = at - step; sameColour(cell, at); cell = cell - step)
                    ++run;
                if (run >= 3) return true;
            }
        }
        return false;
    };

    const int cells = grid.GridWidth() * grid.GridHeight();
    const int first = chance.Next(cells);
    for (int i = 0; i < cells; ++i) {
        const int index = (first + i) % cells;
        const Int2 cell{index % grid.GridWidth(), index / grid.GridWidth()};
        for (const Int2 step : {Int2{1, 0}, Int2{0, 1}}) {
            const Int2 next = cell + step;
            if (movable(cell) && movable(next) && !makesARun(cell, next)) return std::pair{cell, next};
        }
    }
    return std::nullopt;
}

TEST(BoardJourney, AMoveDraggedAsSoonAsARefusedSwapHasSwappedBackIsPlayed) {
    GameDriver game;
    BoardPlayer player(game);
    OpenTheFirstLevel(game);
    player.WaitForTheTurn();
    Random chance(5);
    const auto refused = ARefusedSwap(game.Service<PuzzleGrid>(), chance);
    ASSERT_TRUE(refused);
    const MatchHint move = player.Moves().front();

    player.Drag(refused->first, refused->second);
    const auto& animator = game.Service<GridAnimator>();
    game.WaitFor("the swap back", [&] { return !animator.InAnimation() && animator.QueuedCount() == 0; });
    // The turn has not yet come round again: the finger is quicker.
    player.Play(move);
    EXPECT_EQ(player.MovesMade(), 1);
    player.WaitForTheTurn();
    EXPECT_EQ(game.Service<GridInput>().LockCount(), 0);
}

/// Hundreds of random moves, over launches of several seeds and over every level of the orchard. The level
/// is given more turns before they run out, so that it goes on until it is won or has had its share; a launch
/// goes round its levels again until it has played its share of moves. Now and then the player tries a swap
/// that matches nothing, which the board swaps back.
TEST(BoardJourney, AfterEachMoveOfALongSeededRandomPlayTheViewAgreesWithTheModelAndNoLockIsLeft) {
    constexpr int kMovesPerLevel = 40;
    constexpr int kMovesPerLaunch = 80;
    const struct {
        std::uint64_t seed;
        std::vector<std::string> levels;
    } runs[] = {
        {3, {"Orchard1", "Orchard2", "Orchard3"}},  {7, {"Orchard4", "Orchard5", "Orchard6"}},
        {11, {"Orchard6", "Orchard3", "Orchard1"}}, {19, {"Orchard2", "Orchard5", "Orchard7"}},
        {23, {"Orchard1", "Orchard6", "Orchard4"}},
    };
    int played = 0;
    int refusals = 0;
    for (const auto& [seed, levels] : runs) {
        GameDriver game({540, 960}, seed);
        BoardPlayer player(game);
        OpenTheFirstLevel(game);
        // A level changed before the first one's turn would lose its theme and stage.
        player.WaitForTheTurn();
        Random chance(seed);
        auto& keeper = game.Service<PuzzleGoalKeeper>();

        const int playedBefore = played;
        for (std::size_t round = 0; played - playedBefore < kMovesPerLaunch; ++round) {
            ASSERT_LT(round, 4 * levels.size()) << "the levels were won before the launch had its moves";
            const std::string& level = levels[round % levels.size()];
            SCOPED_TRACE(fmt::format("seed {}, {}", seed, level));
            const int boards = player.BoardsStarted();
            const std::string guid = LevelGuid(level);
            SceneManager::Current().Find<PuzzleLoader>()->PlayLevel(guid);
            game.WaitFor("the level", [&] {
                return player.BoardsStarted() > boards && player.IsPlayersTurn() &&
                       game.Service<PuzzleGrid>().BoardData()->ObjectID() == guid;
            });

            for (int move = 1; move <= kMovesPerLevel && !player.Won(); ++move) {
                SCOPED_TRACE(fmt::format("move {}", move));
                if (keeper.TurnsLeft() < 3) {
                    MessageCenter::QueueMessage<MessageID::AddTurns>(10);
                    game.Wait(0.1);
                }
                if (chance.Next(4) == 0) {
                    if (const auto refused = ARefusedSwap(game.Service<PuzzleGrid>(), chance)) {
                        const int before = player.MovesMade();
                        const int turns = player.TurnsOffered();
                        player.Drag(refused->first, refused->second);
                        // The tiles swap and swap back, and the turn starts over; the board does not change,
                        // nor do its moves.
                        game.WaitFor("the turn to start over", [&] { return player.TurnsOffered() > turns; });
                        player.WaitForTheTurn();
                        EXPECT_EQ(player.MovesMade(), before) << "a refused swap costs no move";
                        ExpectViewFollowsModel(game);
                        EXPECT_EQ(game.Service<GridInput>().LockCount(), 0) << "a refused swap left a lock";
                        ++refusals;
                    }
                }
                const auto& moves = player.Moves();
                player.Play(moves[static_cast<std::size_t>(chance.Next(static_cast<int>(moves.size())))]);
                ++played;
                if (!player.WaitForTheNextTurn()) break;
                ExpectViewFollowsModel(game);
                EXPECT_EQ(game.Service<GridInput>().LockCount(), 0) << "an input lock was left";
                EXPECT_EQ(keeper.LevelState(), State::WaitingForMove);
                if (testing::Test::HasFailure()) return;
            }

            // A won level's panel goes, as it would on the way to the next level.
            if (keeper.LevelState() != State::WaitingForMove) {
                // The bonus plays out every turn left, and the turns were topped up on the way.
                game.WaitFor("the victory panel", [&] { return game.IsShown("Next"); }, 180);
                MessageCenter::QueueMessage<MessageID::DismissScreen>(PanelType::Victory);
            }
        }
    }
    EXPECT_GE(played, 300);
    EXPECT_GE(refusals, 50);
}

} // namespace
} // namespace varelon
