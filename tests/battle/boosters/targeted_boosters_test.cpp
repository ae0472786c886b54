/*
 * Runs boosters on a small live board and checks which tiles they take, when they refuse to start
 * and when they end. A test puts rows on the board with Start, builds an effect with Add and sends
 * it through Use, which activates it and may pick a tile. Animated then moves a running effect on,
 * one step at a time. End messages gather in one list for the whole test, and rows are written top
 * row first while cells count y from the bottom.
 */
#include "battle/boosters/booster_fixture.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

using Text = std::vector<std::string>;
using Pick = TargetedBonusEffect::PickType;
using Target = TargetedBonusEffect::TargetType;

// No three in a line, and one move to make them, so the board is not shuffled.
const Text kBoard = {"RKGP", "GPRK", "RRKR", "PGPG"};

class TargetedBoosters : public BoosterTest {
public:
    TargetedBoosters() {
        Start(kBoard);
    }

    /// Starts it on the board with one use, and picks the cell when one is given.
    bool Use(PlayerBonusEffect& effect, std::optional<Int2> cell = std::nullopt) {
        // Handed over on every call, so that a booster reused after a second Start works on the
        // board now in play.
        effect.SetPuzzleGrid(grid);
        std::uint16_t uses = 1;
        const bool activated = effect.Activate(uses);
        if (activated) EXPECT_EQ(uses, 0);
        // Without a cell, a player-selected booster is left active and waiting for its pick; one
        // test relies on that to try a second Activate.
        if (activated && cell) EXPECT_TRUE(effect.PickTile(grid->GetTileAtPoint(*cell)));
        Settle();
        return activated;
    }

    // The initialiser runs before the constructor body, so recording is already on when Start sets
    // up the first board.
    const std::vector<std::shared_ptr<IPlayerBonusEffect>>& ended = Record<MessageID::PlayerBonusEnded>();
};

// Two multipliers on top, where a break lets nothing fall.
const Text kBlockers = {"MRKM", "GPRK", "RRKR", "PGPG"};
const Legend kMultiplier = {{'M', Tile(TileColor::Obstacle, TileType::Multiplier)}};

TEST_F(TargetedBoosters, ARandomBoosterPicksOneTileForEachStep) {
    Start(kBlockers, kMultiplier);
    const auto effect = Add<PokeBreak>("Twice", Pick::Random, {Target::BlockerTile, Target::BlockerTile});
    ASSERT_TRUE(Use(*effect));
    // The first step breaks one multiplier at once, 16 - 1 = 15. The second goes during the first
    // Animated, and the effect stays active until another Animated has passed.
    EXPECT_EQ(TileCount(), 15);
    Animated();
    EXPECT_EQ(Rows()[0], ".RK.");
    EXPECT_TRUE(effect->EffectActive());
    Animated();
    EXPECT_FALSE(effect->EffectActive());
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_EQ(TileCount(), 14);
}

TEST_F(TargetedBoosters, ABoosterWithNothingToAimAtDoesNotStart) {
    const Legend jailed = {{'J', Tile(TileColor::Red, TileType::Basic, TileDecoratorType::Jail)},
                           {'L', Tile(TileColor::Green, TileType::Basic, TileDecoratorType::Lockbox)}};
    const std::vector<std::pair<std::string, std::vector<Target>>> refused = {
        {"no steps", {}},
        {"a step of no kind", {static_cast<Target>(3)}},
        {"plain tiles where every one is locked", {Target::ZuviTile}},
        {"items where there are none", {Target::ItemTile}},
    };
    // Three jails and three lockboxes fill the board, so no tile is left plain and none is an
    // item. The count of six further down shows that no refused booster touched a tile.
    Start({"JLJ", "LJL"}, jailed);
    for (const auto& [why, steps] : refused) {
        const auto effect = Add<PokeBreak>("None", Pick::Random, steps);
        EXPECT_FALSE(Use(*effect)) << why;
        EXPECT_FALSE(effect->EffectActive()) << why;
    }
    EXPECT_EQ(TileCount(), 6);

    // Nor without uses, without a board, or while it runs already.
    const auto effect = Add<PokeBreak>("Once", Pick::PlayerSelected, {Target::AnyTile});
    std::uint16_t none = 0;
    effect->SetPuzzleGrid(grid);
    EXPECT_FALSE(effect->Activate(none));
    effect->SetPuzzleGrid(nullptr);
    std::uint16_t one = 1;
    EXPECT_FALSE(effect->Activate(one));
    // Started without a pick, so the effect is still running when the next Activate is refused.
    // That refusal must also leave the use unspent.
    ASSERT_TRUE(Use(*effect));
    one = 1;
    EXPECT_FALSE(effect->Activate(one));
    EXPECT_EQ(one, 1);
}

TEST_F(TargetedBoosters, ALaterStepWithNoCandidateEndsTheBooster) {
    Start(kBlockers, kMultiplier);
    const auto effect = Add<PokeBreak>("Then", Pick::Random, {Target::BlockerTile, Target::ItemTile});
    // The first step has a multiplier to break, so the booster starts and spends its use even
    // though its second step will find no item.
    ASSERT_TRUE(Use(*effect));
    Animated();
    EXPECT_FALSE(effect->EffectActive());
    EXPECT_EQ(TileCount(), 15);
}

TEST_F(TargetedBoosters, TheBombClearsTheBoxAroundItsTileOnTheBoard) {
    const auto bomb = Add<PokeBombBreak>("Bomb", Pick::PlayerSelected, {Target::AnyTile});
    ASSERT_TRUE(Use(*bomb, Int2{0, 0}));
    // The box around the corner holds only four cells on the board. Columns 0 and 1 lose their
    // lower two tiles and the upper two fall: R over G in the first, K over P in the second.
    EXPECT_EQ(Rows(), (Text{"..GP", "..RK", "RKKR", "GPPG"}));

    Start(kBoard);
    // The same bomb is used again, and a booster refuses to start while it runs, so its first use
    // gets time to end.
    Animated();
    ASSERT_TRUE(Use(*bomb, Int2{2, 2}));
    // Cell {2, 2} has all eight neighbours on the board: 16 - 9 = 7.
    EXPECT_EQ(TileCount(), 7);
}

TEST_F(TargetedBoosters, TheCrossClearsTheRowAndColumnOfItsTile) {
    const auto cross = Add<PokeCrossBreak>("Cross", Pick::PlayerSelected, {Target::AnyTile});
    ASSERT_TRUE(Use(*cross, Int2{1, 1}));
    // Four in the row and four in the column share the picked tile, so seven go: 16 - 7 = 9.
    EXPECT_EQ(TileCount(), 9);
    // What is left has fallen, and may have been shuffled for want of a move, so only the gaps are known.
    EXPECT_EQ(Rows()[0], "....");
    for (const std::string& row : Rows()) {
        EXPECT_EQ(row[1], '.');
    }
}

TEST_F(TargetedBoosters, EachBreakingBoosterIsHeardOnceAsItStrikes) {
    const std::vector<std::shared_ptr<TargetedBonusEffect>> boosters = {
        Add<PokeBreak>("Mallet", Pick::PlayerSelected, {Target::AnyTile}),
        Add<PokeBombBreak>("Bomb", Pick::PlayerSelected, {Target::AnyTile}),
        Add<PokeCrossBreak>("Cross", Pick::PlayerSelected, {Target::AnyTile}),
    };
    const std::vector<std::string>& sounds = Record<MessageID::PlaySFX>();
    for (const auto& booster : boosters) {
        // The sound carries the booster's own name, so one list kept over all three rounds can
        // still be counted for each booster.
        booster->activationSound = SoundGroup(booster->Name());
        Start(kBoard);
        Animated();
        ASSERT_TRUE(Use(*booster, Int2{1, 1}));
        EXPECT_EQ(std::ranges::count(sounds, booster->Name()), 1) << booster->Name();
    }
}

TEST_F(TargetedBoosters, ASpawningBoosterTurnsItsTileIntoItsSpecial) {
    const std::vector<std::pair<std::shared_ptr<TargetedBonusEffect>, TileType>> spawns = {
        {Add<PoofSpawn>("Poof", Pick::PlayerSelected, {Target::ZuviTile}), TileType::ColorClear},
        {Add<MirraxSpawn>("Mirrax", Pick::PlayerSelected, {Target::ZuviTile}), TileType::Transform},
    };
    for (const auto& [effect, type] : spawns) {
        Start(kBoard);
        ASSERT_TRUE(Use(*effect, Int2{3, 3}));
        EXPECT_EQ(TypeAt({3, 3}), type) << effect->Name();
        // The count stays at 16 because the picked tile is changed in its place, with nothing
        // broken and nothing falling.
        EXPECT_EQ(TileCount(), 16) << effect->Name();
        Animated();
        EXPECT_FALSE(effect->EffectActive()) << effect->Name();
    }
}

TEST_F(TargetedBoosters, TheBaseEndsOnATileThatIsNotValid) {
    const auto effect = Add<TargetedBonusEffect>("Base", Pick::PlayerSelected, {Target::AnyTile});
    effect->SetPuzzleGrid(grid);
    std::uint16_t uses = 1;
    ASSERT_TRUE(effect->Activate(uses));
    // A null tile is refused, and the refusal also ends the effect rather than leaving it waiting
    // for another pick.
    EXPECT_FALSE(effect->PickTile(nullptr));
    EXPECT_FALSE(effect->EffectActive());
    Step(2);
    EXPECT_EQ(ended.size(), 1u);
}

} // namespace
} // namespace varelon
