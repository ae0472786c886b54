/*
 * Checks how a friendly hero's ability spends its single use on a board. The tap acts at once, the
 * moves after it act again until five activations are spent, and at each activation the entries
 * whose turn type fits place their specials. The first two tests bind the ability to the grid by
 * hand, while the last lets the loader do so, first loading the hero and then following the
 * board's start and end messages.
 */
#include "battle/friendly/friendly_ability.h"
#include "board/board_fixture.h"
#include "content/entities/friendly_data.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

// No three of a colour in a line, before or after a tile turns special.
const std::vector<std::string> kBoard = {"RKGPOY", "KGPOYR", "GPOYRK", "POYRKG", "OYRKGP", "YRKGPO"};

class Spotwing : public BoardTest {
public:
    // Counts by the special flag, so any kind of special is included.
    int Specials() const {
        int count = 0;
        for (int x = 0; x < grid->GridWidth(); ++x) {
            for (int y = 0; y < grid->GridHeight(); ++y) {
                if (HasAny(TypeAt({x, y}), TileType::SpecialTile)) ++count;
            }
        }
        return count;
    }

    void Tap() {
        MessageCenter::QueueMessage<MessageID::ActivatePlayerAbility>(true);
        Step(3);
    }

    // Reports a move without swapping tiles, so new specials on the board come from the ability.
    void Move() {
        MessageCenter::QueueMessage<MessageID::TileMoved>(1);
        Step(3);
    }

    SpotwingAbility spotwing;
};

TEST_F(Spotwing, OneUseActsOnTheTapAndAfterEachOfTheNextMovesWithTheTurnsEntries) {
    using Turn = FriendlyAbility::TurnType;
    using Pick = FriendlyAbility::PickType;
    // Every activation makes the StripedV; the third adds the Bomb and the fifth the Poof, which
    // gives 2 specials instead of 1.
    spotwing.targets = {{Turn::EveryTurn, Pick::RandomBasicTile, {SpotwingTargetType::StripedV}},
                        {Turn::Turn3Only, Pick::RandomBasicTile, {SpotwingTargetType::Bomb}},
                        {Turn::Turn5Only, Pick::RandomBasicTile, {SpotwingTargetType::Poof}}};
    Load(kBoard);
    // Recorded from before Initialize, which sends no count of its own: the first value is the 4
    // left after the tap.
    const auto& counter = Record<MessageID::PlayerAbilityCounterChanged>();
    spotwing.Initialize(*grid);

    std::vector<int> made;
    int before = 0;
    Tap();
    made.push_back(Specials() - before);
    for (int move = 0; move < 5; ++move) {
        // Specials stay on the board, so each move is measured against the count just before it.
        before = Specials();
        Move();
        made.push_back(Specials() - before);
    }
    // Activations 1, 2 and 4 make one special, 3 and 5 two; the move after the fifth does nothing.
    EXPECT_EQ(made, (std::vector<int>{1, 1, 2, 1, 2, 0}));
    EXPECT_EQ(counter, (std::vector<int>{4, 3, 2, 1, 0}));

    before = Specials();
    Tap();
    EXPECT_EQ(Specials(), before) << "a second tap in the level does nothing";

    spotwing.Cleanup();
    EXPECT_FALSE(spotwing.hasBeenUsed);
    EXPECT_EQ(spotwing.activationCount, 0);
}

TEST_F(Spotwing, EntriesThatPickNearTheTileBeforeThemTakeItsNeighbours) {
    using Turn = FriendlyAbility::TurnType;
    using Pick = FriendlyAbility::PickType;
    spotwing.targets = {{Turn::EveryTurn, Pick::RandomBasicTile, {SpotwingTargetType::StripedH}},
                        {Turn::EveryTurn, Pick::NearPreviousTile, {SpotwingTargetType::StripedH}},
                        {Turn::EveryTurn, Pick::NearPreviousTile, {SpotwingTargetType::StripedH}}};
    Load(kBoard);
    spotwing.Initialize(*grid);
    Tap();
    std::vector<Int2> specials;
    for (int x = 0; x < grid->GridWidth(); ++x) {
        for (int y = 0; y < grid->GridHeight(); ++y) {
            if (TypeAt({x, y}) == TileType::RowClear) specials.push_back({x, y});
        }
    }
    ASSERT_EQ(specials.size(), 3u);
    // One of the three touches the other two.
    const auto touches = [](Int2 a, Int2 b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1; };
    // In a chain such as (2, 2), (2, 3), (3, 3) the middle tile touches two and each end one. A
    // tile is no neighbour of itself, since the distance is 0.
    const bool grouped = std::ranges::any_of(specials, [&](Int2 centre) {
        return std::ranges::count_if(specials, [&](Int2 other) { return touches(centre, other); }) == 2;
    });
    EXPECT_TRUE(grouped);
    spotwing.Cleanup();
}

TEST_F(Spotwing, TheLoaderBindsTheHerosAbilityToEachBoardAndGivesItsColourTheBonus) {
    class Heroes final : public IBattleDataSource<FriendlyData> {
    public:
        std::shared_ptr<FriendlyData> FindById(std::string_view guid) const override {
            // Finds nothing until Load has run past its frame, so the loader has to wait for the
            // load to get the hero.
            return loaded && guid == hero->oid ? hero : nullptr;
        }
        Sequence Load(std::string /*guid*/) override {
            co_await NextFrame();
            loaded = true;
        }
        void Release(const std::vector<std::string>& /*guids*/) override {}
        std::shared_ptr<FriendlyData> hero = std::make_shared<FriendlyData>();
        bool loaded = false;
    } heroes;
    auto ability = std::make_shared<SpotwingAbility>();
    ability->targets = {{FriendlyAbility::TurnType::EveryTurn,
                         FriendlyAbility::PickType::RandomBasicTile,
                         {SpotwingTargetType::Mirrax}}};
    heroes.hero->oid = "0123456789abcdef0123456789abcdef";
    heroes.hero->AffinityColor = TileColor::Green;
    heroes.hero->data.abilityData = AssetLink<SpecialAbility>(ability);

    Load(kBoard);
    const auto& counter = Record<MessageID::PlayerAbilityCounterChanged>();
    const auto& bonus = Record<MessageID::SetBonusColors>();
    PlayerAbilityLoader loader(heroes, *grid);
    loader.LoadAssetsForFriendly(heroes.hero->oid);
    Step(3);
    ASSERT_EQ(loader.CachedAbility(), ability);
    EXPECT_FALSE(bonus.empty());
    // The start of the board binds the ability and announces all 5 activations.
    MessageCenter::QueueMessage<MessageID::BoardStarted>(level);
    Step(2);
    EXPECT_EQ(counter, std::vector<int>{5});
    Tap();
    EXPECT_EQ(Specials(), 1);
    MessageCenter::QueueMessage<MessageID::BoardComplete>(level);
    Step(2);
    // The end of the board cleaned the ability up, so its use is available again for another
    // level.
    EXPECT_FALSE(ability->hasBeenUsed);
}

} // namespace
} // namespace varelon
