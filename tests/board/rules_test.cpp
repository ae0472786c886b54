/*
 * Checks the board's rules on small hand-drawn levels: matching, scoring, restarts, special tiles
 * and their pairs, grid decorators, the end bonus and the choice of hints. Most tests load a
 * picture, make one swap or queue one message, let the board run and then compare the messages or
 * the state left behind. A list returned by Record fills as messages arrive, so it is taken before
 * the action it watches. Rows are written top first, while cell (0, 0) is the bottom left.
 * Table-driven cases carry a sentence as their name, which is printed when they fail.
 */
#include "board/board_fixture.h"
#include "board/decorators/grid_decorators.h"
#include "board/flurry/puzzle_flurry.h"
#include "board/hints/puzzle_strategy.h"
#include "board/specials/multiplier_multiplier.h"
#include "board/workers/tile_matcher.h"
#include "platform/engine/node.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace varelon {
namespace {

// Sizes are listed in the order the matcher reports its matches; direction and origin describe the
// first match only.
struct MatchCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<int> sizes;
    TileMatch::Direction direction;
    Int2 origin;
};

class Matching : public BoardTest, public testing::WithParamInterface<MatchCase> {};

TEST_P(Matching, CrossingRunsAreOneMatch) {
    const MatchCase& c = GetParam();
    // Make prepares the level without running it; the tiles are then taken from the pool and
    // placed by hand below.
    Make(c.rows);
    // Written with its runs in place, the level is matched as it stands rather than filled.
    TileGrid tiles(static_cast<int>(c.rows[0].size()), static_cast<int>(c.rows.size()));
    for (int y = 0; y < tiles.Height(); ++y) {
        for (int x = 0; x < tiles.Width(); ++x) {
            // Turns the picture over. With two rows, y = 0 reads rows[1], the bottom line, and y =
            // 1 reads rows[0].
            const char symbol =
                c.rows[static_cast<std::size_t>(tiles.Height() - 1 - y)][static_cast<std::size_t>(x)];
            IPuzzleTile& tile = grid->Pool().GetTile(legend.at(symbol));
            // The tile's own position and its slot in the grid have to name the same cell.
            tile.SetPosition({x, y});
            tiles.At(x, y) = &tile;
        }
    }

    TileMatcher matcher;
    const std::vector<TileMatch>& matches = matcher.FindMatchesInGrid(tiles);
    std::vector<int> sizes;
    for (const TileMatch& match : matches) {
        sizes.push_back(match.Count());
    }
    EXPECT_EQ(sizes, c.sizes) << c.name;
    // Stops here when nothing was found, since the next lines read the first match.
    ASSERT_FALSE(matches.empty()) << c.name;
    EXPECT_EQ(matches[0].direction, c.direction) << c.name;
    EXPECT_EQ(matches[0].origin, c.origin) << c.name;
}

// A tile shared by two runs counts once within a match: the L is 3 + 3 - 1 = 5 and the plus 5 + 5
// - 1 = 9. The origin is the middle of the bounding box, even if the match has no tile there, as
// with the L at (1, 1). Halves round down: in the last case the column covers rows 0 to 3, whose
// middle of 1.5 becomes 1. There the column of four joins one run for 4 + 3 - 1 = 6, and the other
// run keeps all its three, so one crossing tile belongs to both matches.
INSTANTIATE_TEST_SUITE_P(Board, Matching,
                         testing::Values(MatchCase{"five in a row are one match of five",
                                                   {"KGKGK", "RRRRR"},
                                                   {5},
                                                   TileMatch::Direction::Horizontal,
                                                   {2, 0}},
                                         MatchCase{"an L is one match whose origin is its box's centre",
                                                   {"RKG", "RGK", "RRR"},
                                                   {5},
                                                   TileMatch::Direction::Multi,
                                                   {1, 1}},
                                         MatchCase{"a plus of five and five is one match of nine",
                                                   {"KGRKG", "GKRGK", "RRRRR", "KGRKG", "GKRGK"},
                                                   {9},
                                                   TileMatch::Direction::Multi,
                                                   {2, 2}},
                                         MatchCase{
                                             "two runs crossed by one: the first takes it, the second stays",
                                             {"RGR", "GRG", "RRR", "KRK", "RRR"},
                                             {6, 3},
                                             TileMatch::Direction::Multi,
                                             {1, 1}}));

// The legend adds symbols to those the fixture knows already, and is empty when the plain colours
// are enough. The score is the total after the whole cascade, not just the first match.
struct ScoreCase {
    const char* name;
    std::vector<std::string> rows;
    Legend legend;
    Int2 origin;
    Int2 destination;
    std::uint64_t score;
};

class Scoring : public BoardTest, public testing::WithParamInterface<ScoreCase> {};

TEST_P(Scoring, AMoveScoresItsTilesByTheSizeOfTheirMatchAndTheStepOfTheCascade) {
    const ScoreCase& c = GetParam();
    Load(c.rows, c.legend);
    ASSERT_TRUE(Swap(c.origin, c.destination)) << c.name;
    EXPECT_EQ(scores->CurrentScore(), c.score) << c.name;
}

// A tile's worth depends on the size of its match and on the cascade step. Three tiles give 3 * 30
// = 90 and four give 4 * 40 = 160. In the third case the special left in column 2 holds up the G
// above it, while the G tiles of columns 0 and 1 fall one row beside it; this run of three is a
// second step, worth 40 a tile instead of 30. In the last, the three by three box around (1, 1)
// covers nine cells, three already in the match, which leaves six at 10 each.
INSTANTIATE_TEST_SUITE_P(
    Board, Scoring,
    testing::Values(
        ScoreCase{"three tiles, thirty each", {"GKP", "KGK", "RRK", "KPR"}, {}, {2, 0}, {2, 1}, 90},
        ScoreCase{"four tiles, forty each; the special they leave is not scored",
                  {"KPGK", "PKPP", "GPKG"},
                  {},
                  {1, 1},
                  {1, 2},
                  160},
        ScoreCase{"four, forty each, then a run of three falls into place at forty each",
                  {"GGKP", "KPGK", "RRGR", "KPRK"},
                  {},
                  {2, 0},
                  {2, 1},
                  4 * 40 + 3 * 40},
        ScoreCase{"four with a box clear are worth its least value, and the box takes six more",
                  {"GKPG", "KGKP", "RbKR", "KPRP"},
                  {{'b', Tile(TileColor::Red, TileType::BoxClear)}},
                  {2, 0},
                  {2, 1},
                  4 * 50 + 6 * 10}));

class Restart : public BoardTest {};

TEST_F(Restart, ARestartedLevelStartsFromNothingAndScoresInFull) {
    const std::vector<std::string> rows = {"GKP", "KGK", "RRK", "KPR"};
    Load(rows);
    ASSERT_TRUE(Swap({2, 0}, {2, 1}));
    ASSERT_EQ(scores->CurrentScore(), 90u);

    // The same swap must work again afterwards and give 90 once more. That needs the first layout
    // back and both the score and the cascade step at their starting values; a total carried over
    // would show 180.
    MessageCenter::QueueMessage<MessageID::ResetPuzzle>(true);
    Step(5);
    EXPECT_EQ(scores->CurrentScore(), 0u);
    ASSERT_TRUE(Swap({2, 0}, {2, 1}));
    EXPECT_EQ(scores->CurrentScore(), 90u);
}

TEST_F(Restart, AGridDecoratorOfAnUnknownKindIsLeftOutAndSaidSo) {
    PuzzleBoard& board = Make({"GKP", "KGK", "PKG"});
    GridTileSlot slot;
    // A cast is the way to get a kind that has no name in the enum, as damaged or newer level data
    // could hold. The board still starts: the entry is skipped and logged once.
    slot.decorator = {static_cast<GridDecoratorType>(7), 1};
    board.data.initialSpawns.push_back(slot);
    Run();

    EXPECT_EQ(grid->Decorators().DecoratorCount(), 0);
    EXPECT_EQ(log.Count("left out"), 1);
}

class Flurry : public BoardTest {};

TEST_F(Flurry, LeftOverTurnsAreSpentFiveAtATime) {
    auto& flurry = AddNode("Flurry").Add<PuzzleFlurry>(*grid, nullptr, PuzzleFlurry::Settings{});
    const auto& batches = Record<MessageID::PuzzleFlurryTriggered>();
    const auto& turns = Record<MessageID::TurnsChanged>();
    const auto& complete = Record<MessageID::PuzzleFlurryComplete>();
    // The listeners are in place before the board runs, and the bonus is asked for only
    // afterwards, as it needs tiles to turn into specials.
    Load({"GKPGKPGKP", "KGKPGKPGK", "PKGKPGKPG", "GPKGKPGKP", "KGPKGKPGK", "PKGPKGKPG"});

    MessageCenter::QueueMessage<MessageID::StartPuzzleFlurry>(std::uint32_t{12});
    // Waits for completion instead of a fixed number of steps, with a limit so that a bonus that
    // never ends fails the test.
    ASSERT_TRUE(StepUntil([&] { return !complete.empty(); }, 30));

    // Twelve turns go as 5, 5 and 2, and the counter is reported after each batch: 12 - 5 = 7, 7 -
    // 5 = 2, 2 - 2 = 0. The last batch takes what is left and the count never wraps below zero.
    EXPECT_EQ(batches, (std::vector<int>{5, 5, 2}));
    EXPECT_EQ(turns, (std::vector<std::uint32_t>{7, 2, 0}));
    EXPECT_EQ(complete, std::vector<bool>{true});
    EXPECT_TRUE(flurry.GetSpecialTiles().empty());
    EXPECT_GT(scores->CurrentScore(), 0u);
}

TEST_F(Flurry, NoTurnsLeftMeansNoBonus) {
    AddNode("Flurry").Add<PuzzleFlurry>(*grid, nullptr, PuzzleFlurry::Settings{});
    const auto& complete = Record<MessageID::PuzzleFlurryComplete>();
    // Completion is still reported with no turns left, so whoever waits for it can go on; false
    // says that no bonus was played.
    MessageCenter::QueueMessage<MessageID::StartPuzzleFlurry>(std::uint32_t{0});
    Step(2);
    EXPECT_EQ(complete, std::vector<bool>{false});
}

} // namespace
} // namespace varelon

namespace varelon {
namespace {

class Specials : public BoardTest {};

TEST_F(Specials, AColourClearSwappedWithATileStrikesEveryTileOfThatColourButDropItems) {
    Load({"RKGK", "GcRP", "KRdG", "PGKR"}, {{'c', Tile(TileColor::None, TileType::ColorClear)},
                                            {'d', Tile(TileColor::None, TileType::Dropstacle)}});
    const auto& chains = Record<MessageID::TileChain>();

    // The colour clear trades places with the red tile at (2, 2), which makes red the struck
    // colour. The picture holds four reds, at (0, 3), (2, 2), (1, 1) and (3, 0), and the swapped
    // one counts too.
    ASSERT_TRUE(Swap({1, 2}, {2, 2}));

    std::size_t red = 0;
    for (const TileChain& chain : chains) {
        for (const TileBreakData& record : chain.UniqueTiles) {
            if (record.TileColor == TileColor::Red) ++red;
            // The drop item lies in the middle of the struck area but must not appear in any
            // chain, since it leaves the board by another way than breaking.
            EXPECT_NE(record.TileType, TileType::Dropstacle);
        }
    }
    EXPECT_EQ(red, 4u);
}

TEST_F(Specials, ATransformTileSwappedWithAPlainTileOfItsOwnColourDoesNothing) {
    Load({"GKPG", "KGKP", "PmRK", "KPKG"}, {{'m', Tile(TileColor::Red, TileType::Transform)}});
    // These two are the only red tiles on the board, so no run of three could come from the swap
    // either; a refusal here is about the pair itself.
    EXPECT_FALSE(Swap({1, 1}, {2, 1}));
}

TEST_F(Specials, AMultiplierGrowsOntoAPlainNeighbourAfterAMoveThatBrokeNone) {
    MultiplierMultiplier spreader{SoundGroup()};
    // The constructor is given only a sound group, so the grid has to reach the spreader by this
    // message, before the board is loaded and the move made.
    MessageCenter::QueueMessage<MessageID::PuzzleGridReady>(Handle<PuzzleGrid>(*grid));
    const auto& spawned = Record<MessageID::MultiplierSpawned>();
    Load({"GKPGY", "KGKPY", "PKRRO", "KPRKM"},
         {{'M', Tile(TileColor::Obstacle, TileType::Homework, TileDecoratorType::None, 1)}});

    // The K coming down completes K K K in row 2, columns 0 to 2. The M at (4, 0) is far from it
    // and stays whole, which is the condition for it to spread.
    ASSERT_TRUE(Swap({1, 3}, {1, 2}));
    // The end of the animation is announced by hand, and Settle then gives the spreader time to
    // act. One spawn beside the first tile makes two.
    MessageCenter::QueueMessage<MessageID::GridAnimationComplete>(false);
    Settle();

    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0].specialType, TileType::Homework);
    EXPECT_EQ(grid->GetAllTilesOfType(TileType::Multiplier).size(), 2u);
}

} // namespace
} // namespace varelon

namespace varelon {
namespace {

// One swap of two tiles and what it should ask for. The break types are compared in order, while
// poof requests are only counted.
struct PairCase {
    const char* name;
    TileData actor;
    TileData target;
    /// `Empty` when the pair does not combine.
    TileType actorBreak;
    std::vector<TileType> breakRequests;
    std::size_t poofRequests;
};

class CombinationTable : public BoardTest, public testing::WithParamInterface<PairCase> {};

TEST_P(CombinationTable, ASwappedPairOfSpecialsAsksForItsClear) {
    const PairCase& c = GetParam();
    // One message id carries two kinds of payload, so each kind is recorded in a list of its own.
    const auto& breaks = Record<MessageID::BreakTiles, TileBreakMessage>();
    const auto& poofs = Record<MessageID::BreakTiles, TilePoofMessage>();
    IPuzzleTile& actor = grid->Pool().GetTile(c.actor);
    IPuzzleTile& target = grid->Pool().GetTile(c.target);
    actor.SetPosition({2, 2});
    target.SetPosition({3, 2});

    // Called on the tile directly, with no step after it: the requests have to be in the lists by
    // the time Swap returns.
    actor.Swap(target);

    // A pair that does not combine must leave the actor's own break type as it was.
    EXPECT_EQ(actor.SpecialBreakType(), c.actorBreak == TileType::Empty ? c.actor.specialType : c.actorBreak)
        << c.name;
    std::vector<TileType> types;
    for (const TileBreakMessage& request : breaks) {
        types.push_back(request.breakType);
    }
    EXPECT_EQ(types, c.breakRequests) << c.name;
    EXPECT_EQ(poofs.size(), c.poofRequests) << c.name;
    // When a pair combines, the actor carries the joint clear and is worth 20, and the target is
    // used up, so it cannot set off a second clear of its own.
    if (c.actorBreak != TileType::Empty) {
        EXPECT_EQ(actor.ScoreValue(), 20u) << c.name;
        EXPECT_FALSE(target.IsTileValid()) << c.name;
    }
}

TileData Special(TileColor color, TileType type) {
    return {color, type, TileDecoratorType::None, 0};
}

constexpr auto kRed = TileColor::Red;
constexpr auto kGreen = TileColor::Green;
using enum TileType;

// Kinds are flags joined with |, and Double marks two of the same kind, which | alone could not
// tell from a single one. The actor's type and the request may differ: two rows give Double |
// RowClear on the actor but ask for CrossClear. A colour clear asks for Basic breaks, one request
// with a plain partner and three when paired with its like, with one poof in both cases.
INSTANTIATE_TEST_SUITE_P(Board, CombinationTable,
                         testing::Values(PairCase{"a row and a column clear a cross",
                                                  Special(kRed, RowClear),
                                                  Special(kGreen, ColumnClear),
                                                  ColumnClear | RowClear,
                                                  {CrossClear},
                                                  0},
                                         PairCase{"two rows clear a cross as a double",
                                                  Special(kRed, RowClear),
                                                  Special(kGreen, RowClear),
                                                  Double | RowClear,
                                                  {CrossClear},
                                                  0},
                                         PairCase{"two boxes clear five by five",
                                                  Special(kRed, BoxClear),
                                                  Special(kGreen, BoxClear),
                                                  Double | BoxClear,
                                                  {Double | BoxClear},
                                                  0},
                                         PairCase{"a box and a line clear three rows and three columns",
                                                  Special(kRed, BoxClear),
                                                  Special(kGreen, ColumnClear),
                                                  BoxClear | ColumnClear,
                                                  {CrossClear | BoxClear},
                                                  0},
                                         PairCase{"two colour clears strike every colour",
                                                  Special(TileColor::None, ColorClear),
                                                  Special(TileColor::None, ColorClear),
                                                  Double | ColorClear,
                                                  {Basic, Basic, Basic},
                                                  1},
                                         PairCase{"a colour clear and a plain tile strike its colour",
                                                  Special(TileColor::None, ColorClear),
                                                  Special(kGreen, Basic),
                                                  ColorClear,
                                                  {Basic},
                                                  1},
                                         PairCase{"a cross and a row do not combine",
                                                  Special(kRed, CrossClear),
                                                  Special(kGreen, RowClear),
                                                  Empty,
                                                  {},
                                                  0},
                                         PairCase{"a mirror tile and a plain tile of its colour do nothing",
                                                  Special(kRed, Transform),
                                                  Special(kRed, Basic),
                                                  Empty,
                                                  {},
                                                  0}));

} // namespace
} // namespace varelon

namespace varelon {
namespace {

class EditorAid : public BoardTest {};

TEST_F(EditorAid, EveryTileIsMarkedAtItsCellCentreInItsColour) {
    Load({"RK", "oG"},
         {{'o', Tile(TileColor::Obstacle, TileType::PlateObstacle, TileDecoratorType::None, 1)}});

    const std::vector<PuzzleGrid::EditorMarker> markers = grid->EditorMarkers();

    // Column by column from the bottom: the plate, the red, the green and the black.
    ASSERT_EQ(markers.size(), 4u);
    // Cells are one unit wide, so the centre of (0, 0) is (0.5, 0.5) and a radius of 0.5 just
    // reaches the edges. The order matters to whoever indexes the list: with two rows, cell (x, y)
    // is marker 2x + y. An obstacle has no colour of its own and is shown grey.
    EXPECT_EQ(markers[0].centre, Vec3(0.5f, 0.5f, 0));
    EXPECT_EQ(markers[3].centre, Vec3(1.5f, 1.5f, 0));
    EXPECT_EQ(markers[0].radius, 0.5f);
    EXPECT_EQ(markers[0].color, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(markers[1].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(markers[2].color, (Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(markers[3].color, (Color{0, 0, 0, 0.5f}));
}

} // namespace
} // namespace varelon

namespace varelon {
namespace {

class GridDecoratorRules : public BoardTest {};

TEST_F(GridDecoratorRules, AFogCoversThreeCellsOfItsRowAndAGlazeTakesAHitForEachLife) {
    Load({"RKGP", "KGPR", "GPRK"});
    GridDecorators& decorators = grid->Decorators();
    // The fog is asked for with four lives but keeps one, and from its centre at (1, 1) it covers
    // columns 0 to 2. The barrier at (2, 1) therefore shares a cell with it.
    grid->AddGridDecoratorAtPosition({1, 1}, GridDecoratorType::Fog, 4);
    grid->AddGridDecoratorAtPosition({2, 1}, GridDecoratorType::Barrier, 2);
    grid->AddGridDecoratorAtPosition({9, 9}, GridDecoratorType::Barrier, 1);

    ASSERT_EQ(decorators.DecoratorCount(), 2) << "a cell outside the board takes nothing";
    IGridDecorator* fog = decorators.GetGridDecorator({1, 1});
    ASSERT_NE(fog, nullptr);
    EXPECT_EQ(fog->Life(), 1);
    EXPECT_EQ(decorators.GetGridDecorator({0, 1}), fog);
    EXPECT_EQ(decorators.GetGridDecorator({2, 1}), fog) << "the earlier of two on one cell";
    EXPECT_EQ(decorators.GetGridDecorator({3, 1}), nullptr);
    EXPECT_EQ(decorators.GetGridDecorator({1, 2}), nullptr);

    // One hit of kind Any reaches both decorators on the cell. The barrier goes from 2 lives to 1
    // and stays, while the fog loses its only life and is gone from its whole row. Lookup gives
    // the earlier decorator first but breaking starts with the later one.
    const std::vector<IGridDecorator*> hit =
        decorators.BreakDecoratorAtPosition({2, 1}, GridDecoratorType::Any);
    ASSERT_EQ(hit.size(), 2u);
    EXPECT_EQ(hit[0]->DecoratorType(), GridDecoratorType::Barrier) << "the later one first";
    EXPECT_EQ(hit[1], fog);
    EXPECT_EQ(decorators.CountDecoratorsOfType(GridDecoratorType::Barrier), 1);
    EXPECT_EQ(decorators.CountDecoratorsOfType(GridDecoratorType::Fog), 0);

    // Asking for a kind that is no longer there hits nothing and leaves the barrier's last life
    // alone; the next hit takes it.
    EXPECT_TRUE(decorators.BreakDecoratorAtPosition({2, 1}, GridDecoratorType::Fog).empty());
    EXPECT_EQ(decorators.BreakDecoratorAtPosition({2, 1}, GridDecoratorType::Any).size(), 1u);
    EXPECT_EQ(decorators.DecoratorCount(), 0);
}

TEST(GridDecoratorData, AKindAndALifeOfUpToSevenShareOneByte) {
    // The life fills the low three bits and the kind sits above them: 1 * 8 + 3 = 11 for a barrier
    // with three lives. Reading 18 back gives 18 / 8 = 2, the fog, and a remainder of 2 lives. A
    // life of 8 would run into the kind.
    EXPECT_EQ(GridDecoratorExtensions::PackDecoratorData(GridDecoratorType::Barrier, 3), 11);

    GridDecoratorType type = GridDecoratorType::None;
    std::uint8_t life = 0;
    GridDecoratorExtensions::UnpackDecoratorData(18, type, life);
    EXPECT_EQ(type, GridDecoratorType::Fog);
    EXPECT_EQ(life, 2);
}

class Strategies : public BoardTest {
protected:
    // A move over the first tiles of the bottom row.
    MatchHint Hint(int tiles, int value = 0, bool special = false) const {
        std::vector<IPuzzleTile*> matched;
        for (int x = 0; x < tiles; ++x) {
            matched.push_back(grid->GetTileAtPoint({x, 0}));
        }
        return {.swapTarget = {0, 0},
                .swapDestination = {0, 1},
                .potentialMatch = TileMatch(std::move(matched), -1, -1, TileType::Basic, 0),
                .MatchValue = value,
                .IsSpecial = special};
    }
};

TEST_F(Strategies, TheOverrideIsThePairOfSpecialsOfMostValueAndTheLastOfEquals) {
    Load({"RKGPRK", "KGPRKG"});
    // The plain move is worth 500, more than any pair, and must still be passed over because it is
    // not special.
    std::vector<MatchHint> hints = {Hint(3, 500), Hint(2, 64, true), Hint(2, 96, true), Hint(2, 64, true)};

    EXPECT_EQ(PuzzleStrategy::GetOverrideHint(hints), &hints[2]);
    // Without the 96 the list is 500, 64, 64, and of the two equal pairs the later one wins, now
    // at index 2. The result points into the caller's list, so it has to be asked for again after
    // each change.
    hints.erase(hints.begin() + 2);
    EXPECT_EQ(PuzzleStrategy::GetOverrideHint(hints), &hints[2]);
    hints.resize(1);
    EXPECT_EQ(PuzzleStrategy::GetOverrideHint(hints), nullptr);
}

TEST_F(Strategies, TheStrategicMatchIsOneOfTheMovesOfMostTiles) {
    Load({"RKGPRK", "KGPRKG"});
    PuzzleStrategy strategy;
    strategy.InitializeStrategies(PuzzleObjective::Score, PuzzleObjective::None);
    const std::vector<MatchHint> hints = {Hint(3), Hint(5), Hint(4), Hint(5)};

    std::set<const MatchHint*> picked;
    // The choice between equals is random. If both moves of five tiles are equally likely, the
    // chance that 40 picks miss one of them is about two in a million million.
    for (int pick = 0; pick < 40; ++pick) {
        picked.insert(strategy.GetStrategicMatch(hints));
    }
    EXPECT_EQ(picked, (std::set<const MatchHint*>{&hints[1], &hints[3]}));
    // An empty list gives null, so a caller has to check before using the hint.
    EXPECT_EQ(strategy.GetStrategicMatch({}), nullptr);
}

TEST_F(Strategies, AStrategyThatFindsNothingLeavesTheChoiceToTheNext) {
    Load({"RKGPRK", "KGPRKG"});
    // This factory replaces the usual choice of strategies: the first objective gets one that
    // looks for lockboxes, and None gets the obstacle strategy, which is given the grid before it
    // is handed over.
    PuzzleStrategy strategy([this](PuzzleObjective objective) -> std::unique_ptr<IMatchStrategy> {
        if (objective == PuzzleObjective::Jailbreak)
            return std::make_unique<TileDecoratorStrategy>(TileDecoratorType::Lockbox);
        auto obstacles = std::make_unique<ObstacleStrategy>();
        obstacles->Init(*grid);
        return obstacles;
    });
    strategy.InitializeStrategies(PuzzleObjective::Jailbreak, PuzzleObjective::None);
    // The second move has more tiles, so getting the first shows that the obstacle strategy
    // answered and not a rule that prefers size.
    const std::vector<MatchHint> hints = {Hint(3), Hint(5)};

    // No lockbox in any move, and no obstacle beside one: the obstacle strategy takes the first.
    EXPECT_EQ(strategy.GetStrategicMatch(hints), &hints[0]);
}

} // namespace
} // namespace varelon
