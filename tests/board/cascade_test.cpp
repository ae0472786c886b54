/*
 * Checks the rules of the board by playing moves on small boards written as text: matches and
 * falls, the special tiles they leave, jails and obstacles, and the search for moves. Rows are
 * written from the top while cells count from the bottom left, so in the first board {2, 0} is the
 * R of the last row. A recording hears what is delivered after it is made, so tests on messages
 * sent during the load record before they load.
 */
#include "board/board_fixture.h"
#include "board/grid/board_host.h"
#include "board/workers/tile_matcher.h"
#include "core/notifications/notification_contents.h"
#include "platform/engine/node.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace varelon {
namespace {

using Text = std::vector<std::string>;

class Cascade : public BoardTest {};

TEST_F(Cascade, AMatchOfThreeBreaksAndTheTilesAboveFall) {
    Load({"GKP", "KGK", "RRK", "KPR"});
    const auto& chains = Record<MessageID::TileChain>();
    const auto& moves = Record<MessageID::TileMoved>();

    // The R of the bottom row goes up and completes RRR in row 1, while the K it displaces ends in
    // row 0. The two rows above then drop by one and leave holes at the top.
    EXPECT_TRUE(Swap({2, 0}, {2, 1}));

    EXPECT_EQ(Rows(), (Text{"...", "GKP", "KGK", "KPK"}));
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains[0].ChainCount, 1);
    EXPECT_EQ(scores->CurrentScore(), 90u);
    EXPECT_EQ(moves, std::vector<int>{1});
}

// Spawns here are holes ('.'), which fill nothing below a jail: only slides reach the cell under it.
TEST_F(Cascade, TilesSlideDiagonallyIntoTheCellsThatAJailedTileShields) {
    Load({"GPGKOK", "KjPGPY", "RRGRYO", "KPGPYK"},
         {{'j', Tile(TileColor::Purple, TileType::Basic, TileDecoratorType::Jail, 1)}});

    // Row 1 becomes RRRGYO and breaks at columns 0 to 2. Columns 0 and 2 refill from straight
    // above, but {1, 1} lies under the jail and has to take its tile from the side.
    EXPECT_TRUE(Swap({2, 1}, {3, 1}));

    // The green from the top of the first column slides under the jail, and the purple that stood on the
    // jail slides left into the cell that the green left.
    EXPECT_EQ(Rows(), (Text{"...KOK", "PjGGPY", "KGPGYO", "KPGPYK"}));
}

TEST_F(Cascade, ASwapThatMatchesNothingIsRefusedAndNotCounted) {
    Load({"GKP", "KGK", "RPK", "KPR"});
    const auto& moves = Record<MessageID::TileMoved>();

    // The swap lines up no three, so it has to leave no trace: no move message, no chain and no
    // remembered origin.
    EXPECT_FALSE(Swap({0, 0}, {1, 0}));

    EXPECT_EQ(Rows(), (Text{"GKP", "KGK", "RPK", "KPR"}));
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(grid->ChainCount(), 0);
    EXPECT_EQ(grid->Mover().SwapOrigin(), INVALID_TILE);
}

} // namespace
} // namespace varelon

namespace varelon {
namespace {

using Text = std::vector<std::string>;

// One swap and the special tile it should leave. The cell is where that tile lies once the board
// has settled, which need not be where it formed.
struct SpecialCase {
    const char* name;
    std::vector<std::string> rows;
    Int2 origin;
    Int2 destination;
    Int2 cell;
    TileType special;
};

class SpecialCreation : public BoardTest, public testing::WithParamInterface<SpecialCase> {};

TEST_P(SpecialCreation, TheShapeOfAMatchDecidesWhatItLeavesAndWhere) {
    const SpecialCase& c = GetParam();
    Load(c.rows);
    ASSERT_TRUE(Swap(c.origin, c.destination));
    EXPECT_EQ(TypeAt(c.cell), c.special) << c.name;
    EXPECT_EQ(grid->GetTileAtPoint(c.cell)->TileLife(), 0) << c.name;
}

// First case: the K at {1, 1} trades places with the P above it, so row 1 becomes PPPP. Second:
// the R enters column 1 and completes four; the other three break, so the row clear comes to rest
// in row 0. Third: an R from below fills the gap between two pairs. Last: the R lifted into {0, 1}
// is the corner shared by three up and three across, five cells in all.
INSTANTIATE_TEST_SUITE_P(Board, SpecialCreation,
                         testing::Values(SpecialCase{"four across leave a column clear in the swap's origin",
                                                     {"KPGK", "PKPP", "GPKG"},
                                                     {1, 1},
                                                     {1, 2},
                                                     {1, 1},
                                                     TileType::ColumnClear},
                                         SpecialCase{"four up leave a row clear",
                                                     {"KRG", "RPK", "KRG", "GRK"},
                                                     {0, 2},
                                                     {1, 2},
                                                     {1, 0},
                                                     TileType::RowClear},
                                         SpecialCase{"five in a line leave a colour clear",
                                                     {"KGKGK", "RRPRR", "GKRKG"},
                                                     {2, 0},
                                                     {2, 1},
                                                     {2, 1},
                                                     TileType::ColorClear},
                                         SpecialCase{"an L of five leaves a box clear",
                                                     {"RKG", "RGK", "KRR", "RKG"},
                                                     {0, 1},
                                                     {0, 0},
                                                     {0, 1},
                                                     TileType::BoxClear}));

class Combinations : public BoardTest {};

TEST_F(Combinations, ARowClearSwappedOntoAColumnClearClearsACrossThroughTheDestination) {
    Load({"KGPK", "GPKG", "KrcK", "GKGP"}, {{'r', Tile(TileColor::Red, TileType::RowClear)},
                                            {'c', Tile(TileColor::Green, TileType::ColumnClear)}});
    const auto& chains = Record<MessageID::TileChain>();

    ASSERT_TRUE(Swap({1, 1}, {2, 1}));

    // Row 1 and column 2 go: seven cells, the pair scoring 20 each and the rest 10 as single breaks.
    std::size_t broken = 0;
    // The cells are summed over all chains, since the clear may be reported in more than one. Four
    // in the row and four in the column share one cell, hence 7.
    for (const TileChain& chain : chains) {
        broken += chain.UniqueTiles.size();
    }
    EXPECT_EQ(broken, 7u);
    EXPECT_EQ(scores->CurrentScore(), 20u + 20 + 5 * 10);
}

TEST_F(Combinations, ACrossClearAndARowClearDoNotCombine) {
    Load({"KGPK", "GPKG", "KxrK", "GKGP"}, {{'r', Tile(TileColor::Red, TileType::RowClear)},
                                            {'x', Tile(TileColor::Green, TileType::CrossClear)}});

    // Two specials side by side do not make a swap count by themselves: this pair has no
    // combination and lines up no three.
    EXPECT_FALSE(Swap({1, 1}, {2, 1}));
    EXPECT_EQ(scores->CurrentScore(), 0u);
}

class Decorators : public BoardTest {};

TEST_F(Decorators, AJailTakesTheHitsOfItsTileUntilItsLifeIsUsedUp) {
    Load({"GKP", "KGK", "RjK", "KPR"},
         {{'j', Tile(TileColor::Red, TileType::Basic, TileDecoratorType::Jail, 2)}});
    IPuzzleTile* jailed = grid->GetTileAtPoint({1, 1});
    const auto& chains = Record<MessageID::TileChain>();

    // Row 1 becomes R, jail, R. The jailed tile counts as one of the three in the chain, but the
    // jail takes the hit: its life falls from 2 to 1, and the tile stays in place and still cannot
    // be swapped.
    ASSERT_TRUE(Swap({2, 0}, {2, 1}));

    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains[0].UniqueTiles.size(), 3u);
    EXPECT_FALSE(jailed->IsBroken());
    EXPECT_EQ(jailed->Decorator()->Life(), 1);
    EXPECT_FALSE(jailed->CanSwap());
    EXPECT_EQ(grid->GetTileAtPoint({1, 1}), jailed);
}

TEST_F(Decorators, AnObstacleBesideAMatchTakesOneHitAndIsReported) {
    Load({"GPG", "KoY", "RRP", "YGR"},
         {{'o', Tile(TileColor::Obstacle, TileType::PlateObstacle, TileDecoratorType::None, 2)}});
    IPuzzleTile* plate = grid->GetTileAtPoint({1, 2});
    const auto& chains = Record<MessageID::TileChain>();

    // Row 1 becomes RRR right below the plate, which loses one of its two lives. It is the fourth
    // tile of the chain and adds 30 to the 90 of the match, 120 in all.
    ASSERT_TRUE(Swap({2, 0}, {2, 1}));

    EXPECT_EQ(plate->TileLife(), 1);
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains[0].UniqueTiles.size(), 4u);
    EXPECT_EQ(scores->CurrentScore(), 3u * 30 + 30);
}

class Validation : public BoardTest {};

TEST_F(Validation, AMoveIsListedWithTheMovingTileFirstAndValuedByItsCascade) {
    const auto& hints = Record<MessageID::MatchHintsAvailable>();
    Load({"GKPG", "KGKP", "PKRR", "KPRK"});

    ASSERT_FALSE(hints.empty());
    const auto& list = hints.back();
    // The K at {1, 3} coming down to {1, 2} gives KKK in row 2, so swapDestination holds the cell
    // that the moving tile starts from. What falls afterwards makes no new match, which leaves the
    // value at three times 30.
    const auto hint =
        std::ranges::find_if(list, [](const MatchHint& h) { return h.swapDestination == Int2(1, 3); });
    ASSERT_NE(hint, list.end());
    EXPECT_EQ(hint->swapTarget, Int2(1, 2));
    EXPECT_EQ(hint->potentialMatch.Tiles.front()->Position(), Int2(1, 3));
    EXPECT_EQ(hint->potentialMatch.Count(), 3);
    EXPECT_EQ(hint->MatchValue, 90);
}

TEST_F(Validation, ABoardWithNoMoveAndNothingToShuffleAsksThePlayerOnce) {
    const auto& dialogs = Record<MessageID::PresentNotification>();
    const auto& hints = Record<MessageID::MatchHintsAvailable>();
    // No move is left here: the two specials do not combine, the two tiles below them are jailed,
    // and the board is too small for three in a line.
    Load({"xr", "jk"}, {{'r', Tile(TileColor::Red, TileType::RowClear)},
                        {'x', Tile(TileColor::Green, TileType::CrossClear)},
                        {'j', Tile(TileColor::Red, TileType::Basic, TileDecoratorType::Jail, 1)},
                        {'k', Tile(TileColor::Black, TileType::Basic, TileDecoratorType::Jail, 1)}});
    Step(5);

    ASSERT_FALSE(hints.empty());
    EXPECT_TRUE(hints.back().empty());
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].messageHeader, PuzzleGrid::kNoMovesHeaderKey);

    grid->ValidateBoardState();
    Step(5);
    EXPECT_EQ(dialogs.size(), 1u);
}

class NoHearts final : public Service, public IBoardHost {
public:
    int CurrentHearts() const override {
        return hearts;
    }
    void LoadMenuScene() override {
        ++menus;
    }
    int hearts = 0;
    int menus = 0;
};

TEST_F(Validation, TheDeadBoardsRestartNeedsAHeartAndQuitLeavesForTheMap) {
    NoHearts host;
    auto& board = AddNode("HostedBoard").Add<PuzzleGrid>(nullptr, &host, nullptr, PuzzleGrid::Settings{});
    // Load and the other helpers work through grid, so it has to point at the hosted board before
    // they are called.
    grid = &board;
    const auto& dialogs = Record<MessageID::PresentNotification>();
    const auto& quits = Record<MessageID::BoardQuit>();
    Load({"xr", "jk"}, {{'r', Tile(TileColor::Red, TileType::RowClear)},
                        {'x', Tile(TileColor::Green, TileType::CrossClear)},
                        {'j', Tile(TileColor::Red, TileType::Basic, TileDecoratorType::Jail, 1)},
                        {'k', Tile(TileColor::Black, TileType::Basic, TileDecoratorType::Jail, 1)}});
    Step(3);

    ASSERT_EQ(dialogs.size(), 1u);
    const auto& options = dialogs[0].options;
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0].label, PuzzleGrid::kNoMovesRestartKey);
    // The condition is asked anew on each call, so the same option turns valid once the host has a
    // heart.
    EXPECT_FALSE(options[0].ConditionValid());
    host.hearts = 1;
    EXPECT_TRUE(options[0].ConditionValid());

    options[1].Invoke();
    Step(2);
    EXPECT_EQ(quits, std::vector<bool>{true});
    EXPECT_EQ(host.menus, 1);
}

TEST_F(Validation, AFillThatCannotAvoidARunIsKeptAfterItsTries) {
    // The top row is given as RRR, so no draw can avoid the run. One error is logged and the board
    // is still left full.
    Load({"RRR", "GKP"});
    const auto errors = log.TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("could not be filled without a match"));
    EXPECT_TRUE(grid->GetEmptyGridSpaces().empty());
}

// Jailed cells keep their place when the first fill is reshuffled, so three of them that come up in one
// colour cannot be mixed away: the fill is drawn again. Left standing, such a run let any swap count.
TEST_F(Validation, AFirstFillLeavesNoRunAmongTheTilesThatTheReshuffleKeepsInPlace) {
    const TileData red = Tile(TileColor::Red, TileType::Basic, TileDecoratorType::Jail, 1);
    const TileData black = Tile(TileColor::Black, TileType::Basic, TileDecoratorType::Jail, 1);
    // The draw is random, hence the repeats. With both colours equally likely, a jailed trio comes
    // up in one colour in 1 of 4 draws, and at least one of the two trios in 7 of 16. Twelve first
    // draws would all miss that about once in a thousand runs.
    for (int fill = 0; fill < 12; ++fill) {
        SCOPED_TRACE(fill);
        PuzzleBoard& made = Make({"RRRRR", "jjjRR", "RRRRR", "RRjjj"}, {{'j', red}});
        made.data.tileSpawnWeights.clear();
        for (const TileColor colour :
             {TileColor::Red, TileColor::Black, TileColor::Green, TileColor::Purple, TileColor::Orange})
            made.data.tileSpawnWeights.emplace_back(Tile(colour), 1);
        // Keeps just the jailed slots, which are told apart by their red entry. This has to come
        // before the loop below, which gives each slot it touches a red first entry.
        std::erase_if(made.data.initialSpawns, [&](const GridTileSlot& slot) {
            return slot.tileSpawnWeights.front().tileData != red;
        });
        for (GridTileSlot& slot : made.data.initialSpawns)
            slot.tileSpawnWeights = {WeightedTileData(red, 1), WeightedTileData(black, 1)};
        Run();

        // A separate matcher judges the finished board, and the count of six shows that no run was
        // avoided by dropping a jail.
        TileMatcher matcher;
        matcher.FindMatchesInGrid(grid->Grid());
        EXPECT_FALSE(matcher.AnyMatches()) << testing::PrintToString(Rows());
        EXPECT_EQ(grid->QueryGrid([](const IPuzzleTile* tile) {
                          return tile && tile->DecoratorType() == TileDecoratorType::Jail;
                      })
                      .size(),
                  6u);
        EXPECT_TRUE(log.TakeErrors().empty());
        grid->ExitBoard(false);
        Step();
    }
}

} // namespace
} // namespace varelon
