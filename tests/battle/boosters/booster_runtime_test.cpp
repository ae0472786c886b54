/*
 * Checks how boosters start, wait for a tile, spend their items and end, on a small board with
 * three boosters registered. A test sends a message or calls the runtime, steps the engine, and
 * then compares the effects' state, the backpack and the recorded messages. The recordings are
 * kept for the whole test, so their counts add up over several rounds.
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

const std::string kActivated = PlayerBonusLoader::kItemActivatedSFX;
const std::string kDeactivated = PlayerBonusLoader::kItemDeactivatedSFX;
// The phase that is expected once the wait for a tapped booster is over, whether the booster was
// used or cancelled.
constexpr GridPhase kRestart{GridPhaseType::EnemyAbility, false};

class BoosterRuntime : public BoosterTest {
public:
    // The member initializers below run before this body, so the boosters are registered and the
    // recordings are listening before the level and the runtime start.
    BoosterRuntime() {
        Start(kBoard);
        StartRuntime();
    }

    std::uint64_t Owned(const std::string& bonus) const {
        return backpack.GetQuantity(bonus + "Item");
    }

    // Counts over the whole test, so a test with several rounds has to expect a growing number.
    int Restarts() const {
        return static_cast<int>(std::ranges::count(phases, kRestart));
    }

    std::shared_ptr<PokeBreak> mallet = Add<PokeBreak>("Mallet", Pick::PlayerSelected, {Target::ZuviTile});
    std::shared_ptr<PokeBombBreak> bomb = Add<PokeBombBreak>("Bomb", Pick::PlayerSelected, {Target::AnyTile});
    std::shared_ptr<PoofSpawn> poof = Add<PoofSpawn>("Poof", Pick::Random, {Target::ZuviTile});
    const std::vector<std::string>& sounds = Record<MessageID::PlaySFX>();
    const std::vector<bool>& intercepts = Record<MessageID::InterceptGridInput>();
    const std::vector<GridPhase>& phases = Record<MessageID::GridPhaseUpdated>();
    const std::vector<std::shared_ptr<IPlayerBonusEffect>>& started = Record<MessageID::PlayerBonusStarted>();
    const std::vector<std::shared_ptr<IPlayerBonusEffect>>& ended = Record<MessageID::PlayerBonusEnded>();
};

TEST_F(BoosterRuntime, ATappedBoosterTakesItsItemWhenItsTileIsTapped) {
    Tap("Mallet");
    Step();
    EXPECT_EQ(runtime->WaitingForInput(), "Mallet");
    EXPECT_EQ(intercepts, std::vector<bool>{true});
    EXPECT_EQ(sounds, std::vector<std::string>{kActivated});
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]->BonusID(), "Mallet");
    // The start is recorded with its one use spent, and the item is still there until the tap.
    ASSERT_EQ(bonusRecord.pushed.size(), 1u);
    EXPECT_EQ(bonusRecord.pushed[0].bonusID, "Mallet");
    EXPECT_EQ(bonusRecord.pushed[0].useCount, 0);
    EXPECT_EQ(bonusRecord.pushed[0].end - bonusRecord.pushed[0].start, 9999 * 1000);
    EXPECT_EQ(Owned("Mallet"), 1u);

    // Rows count from the bottom, so {0, 3} is the R at the top left. Nothing lies above it to
    // drop, and the 16 tiles become 15 with a gap in the first row.
    TapCell({0, 3});
    EXPECT_EQ(Owned("Mallet"), 0u);
    Animated();
    EXPECT_EQ(TileCount(), 15);
    EXPECT_EQ(Rows()[0], ".KGP");
    EXPECT_FALSE(mallet->EffectActive());
    EXPECT_EQ(intercepts, (std::vector<bool>{true, false}));
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_TRUE(runtime->WaitingForInput().empty());
    EXPECT_EQ(Restarts(), 1);
    // The booster is still known to the scene, until the bonus record lets it go.
    EXPECT_TRUE(runtime->ActiveEffectByBonusID().Contains("Mallet"));
}

// The refusal has to come before anything is announced or recorded: a start that was pushed to the
// record without an item would be a free use.
TEST_F(BoosterRuntime, WithoutTheItemNothingStarts) {
    backpack.items["MalletItem"] = 0;
    Tap("Mallet");
    Step();
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(bonusRecord.pushed.empty());
    EXPECT_TRUE(runtime->WaitingForInput().empty());
    EXPECT_TRUE(runtime->ActiveEffectByBonusID().empty());
    EXPECT_EQ(log.Count("Not enough of premium item to Activate: "), 1);
}

// Only the first case is refused: a dialog, no tutorial, and a phase other than the player's
// input. Each of the other cases changes just one of these three, and that is enough to let the
// booster start.
TEST_F(BoosterRuntime, TheBarIsHeldBackWhileAStoryIsToldOutsideTheTurn) {
    struct Case {
        const char* when;
        bool locked;
        GridPhase phase;
        bool dialog;
        bool tutorial;
        bool starts;
    };
    constexpr GridPhase kTurn{GridPhaseType::PlayerInput, false};
    constexpr GridPhase kEnemy{GridPhaseType::EnemyAbility, false};
    const std::vector<Case> cases = {
        {"a dialog shows outside the turn", false, kEnemy, true, false, false},
        {"a dialog shows in the turn", false, kTurn, true, false, true},
        {"a tutorial shows with its dialog", false, kEnemy, true, true, true},
        {"nothing holds it", false, kEnemy, false, false, true},
    };
    for (const Case& test : cases) {
        MessageCenter::QueueMessage<MessageID::LockGridInput>(test.locked);
        dialogShowing = test.dialog;
        tutorialShowing = test.tutorial;
        // The board's turn moves on by itself, so the tap comes as soon as the phase is heard.
        Step();
        MessageCenter::QueueMessage<MessageID::GridPhaseUpdated>(test.phase, Delivery::Immediate);
        // Tap would queue its message and step, which gives the board time to leave the phase just
        // sent.
        runtime->ActivateItemBonus("MalletItem");
        Step(2);
        EXPECT_EQ(mallet->EffectActive(), test.starts) << test.when;
        // Ends the effect by hand and without a tile, so that the next case finds the mallet idle
        // and its item is still owned after the last one.
        mallet->EffectComplete();
        Step(3);
    }
    EXPECT_EQ(Owned("Mallet"), 1u);
}

TEST_F(BoosterRuntime, ALockedBoardTakesNoBoosterAndHandsNoTapOn) {
    MessageCenter::QueueMessage<MessageID::LockGridInput>(true);
    Step();
    Tap("Mallet");
    EXPECT_FALSE(mallet->EffectActive());
    MessageCenter::QueueMessage<MessageID::LockGridInput>(false);
    Step();
    Tap("Mallet");
    // The lock returns only after the mallet has started, so this half covers the tap on a tile,
    // where the first half covered the button. The mallet keeps waiting with its item unspent.
    MessageCenter::QueueMessage<MessageID::LockGridInput>(true);
    Step();
    TapCell({1, 3});
    EXPECT_EQ(TileCount(), 16);
    EXPECT_EQ(Owned("Mallet"), 1u);
    EXPECT_TRUE(mallet->EffectActive());
}

// A dialog and the charm lock the board at once; the board stays locked until both have let go.
TEST_F(BoosterRuntime, OverlappingLocksHoldTheBoardUntilTheLastIsLifted) {
    // Locks are counted, not kept as a flag: the count goes 1, 2, and back to 1. A flag holding
    // the last value would already be open here.
    for (const bool locked : {true, true, false}) {
        MessageCenter::QueueMessage<MessageID::LockGridInput>(locked);
    }
    Step();
    Tap("Mallet");
    EXPECT_FALSE(mallet->EffectActive());

    MessageCenter::QueueMessage<MessageID::LockGridInput>(false);
    Step();
    Tap("Mallet");
    EXPECT_TRUE(mallet->EffectActive());
}

// A win that came while the turns ran out leaves two locks; the level played again lifts one as it starts.
TEST_F(BoosterRuntime, ALevelPlayedAgainStartsWithNoneOfTheLocksOfItsLastPlay) {
    for (const bool locked : {true, true}) {
        MessageCenter::QueueMessage<MessageID::LockGridInput>(locked);
    }
    Step();
    // The count stands at 2, and the single lift below would leave it at 1 if it carried over. The
    // completed board has to clear it, and the immediate delivery makes sure that this happens
    // before the lift is queued.
    MessageCenter::QueueMessage<MessageID::BoardComplete>(std::shared_ptr<PuzzleBoard>(),
                                                          Delivery::Immediate);
    MessageCenter::QueueMessage<MessageID::LockGridInput>(false);
    Step();
    Tap("Mallet");
    EXPECT_TRUE(mallet->EffectActive());
}

TEST_F(BoosterRuntime, AWaitingBoosterIsCancelledWithoutTakingItsItem) {
    const std::map<std::string, std::function<void()>> cancels = {
        {"its button again", [this] { Tap("Mallet"); }},
        {"a tap on an empty cell", [this] { TapCell({9, 9}); }},
        {"a tap on no tile", [] { MessageCenter::QueueMessage<MessageID::GridTileClicked>(TileHandle()); }},
    };
    // Each cancel must add exactly one restart, so the expected totals are 1, 2 and 3.
    int rounds = 0;
    for (const auto& [how, cancel] : cancels) {
        Tap("Mallet");
        Step();
        ASSERT_EQ(runtime->WaitingForInput(), "Mallet") << how;
        cancel();
        Step(3);
        ++rounds;
        EXPECT_FALSE(mallet->EffectActive()) << how;
        EXPECT_EQ(sounds.back(), kDeactivated) << how;
        EXPECT_EQ(Owned("Mallet"), 1u) << how;
        EXPECT_EQ(intercepts.back(), false) << how;
        EXPECT_TRUE(runtime->WaitingForInput().empty()) << how;
        EXPECT_EQ(Restarts(), rounds) << how;
    }
    EXPECT_EQ(TileCount(), 16);
}

// The bomb also needs a tile from the player, and only one booster can wait for a tap at a time.
// Its button must neither take its item nor move the wait away from the mallet.
TEST_F(BoosterRuntime, ASecondTappedBoosterWaitsItsTurn) {
    Tap("Mallet");
    Step();
    Tap("Bomb");
    Step();
    EXPECT_FALSE(bomb->EffectActive());
    EXPECT_EQ(Owned("Bomb"), 1u);
    EXPECT_EQ(runtime->WaitingForInput(), "Mallet");
    EXPECT_TRUE(mallet->EffectActive());
}

TEST_F(BoosterRuntime, AnotherBoostersEndLeavesTheWaitForATap) {
    Tap("Mallet");
    Step();
    // A booster that picks its own tile starts and ends while the tapped one waits.
    backpack.items["PoofItem"] = 1;
    Tap("Poof");
    Step();
    // Poof picks its tile at random, so its item goes without any tap on the board.
    EXPECT_EQ(Owned("Poof"), 0u);
    Animated();
    EXPECT_FALSE(poof->EffectActive());
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0]->BonusID(), "Poof");

    EXPECT_EQ(runtime->WaitingForInput(), "Mallet");
    // Poof's end must not be taken for the end of the wait. A restart or a second intercept
    // message here would mean that the mallet had lost its hold on the board's input.
    EXPECT_EQ(Restarts(), 0);
    EXPECT_EQ(intercepts, std::vector<bool>{true});

    // The wait ends when the waiting booster does.
    TapCell({3, 0});
    Animated();
    EXPECT_EQ(Owned("Mallet"), 0u);
    EXPECT_TRUE(runtime->WaitingForInput().empty());
    EXPECT_EQ(Restarts(), 1);
}

TEST_F(BoosterRuntime, ATapOnATileThatIsNoCandidateKeepsTheBoosterWaiting) {
    mallet->targets = {Target::BlockerTile};
    Legend extra = {{'M', Tile(TileColor::Red, TileType::Multiplier)}};
    // This replaces the level of the constructor. M is the only tile here that the mallet accepts
    // as its blocker target.
    Start({"RKRP", "GRKM"}, extra);
    Tap("Mallet");
    Step();
    ASSERT_TRUE(mallet->EffectActive());
    // In a level of two rows, {0, 1} is the R at the top left, which is no blocker, so all 8 tiles
    // stay.
    TapCell({0, 1});
    // The item is taken on the first tap that the booster accepts, even on a tile that is no candidate.
    EXPECT_EQ(Owned("Mallet"), 0u);
    EXPECT_TRUE(mallet->EffectActive());
    EXPECT_EQ(TileCount(), 8);
    TapCell({3, 0});
    Animated();
    EXPECT_FALSE(mallet->EffectActive());
    // M sat at the bottom right. The P above it drops into its place, so the gap shows at the end
    // of the top row.
    EXPECT_EQ(Rows(), (Text{"RKR.", "GRKP"}));
}

TEST_F(BoosterRuntime, TheBoostersTakenIntoTheLevelStartWhenTheBoardIsShown) {
    auto surge = std::make_shared<Boonsurge>();
    Register("Boonsurge", surge);
    selected = {"BoonsurgeItem", "PoofItem"};
    free = {"MalletItem"};
    // StartRuntime has already shown the board once, with both lists empty, so the board is shown
    // again now that they are filled.
    ShowBoard();
    EXPECT_EQ(Owned("Boonsurge"), 0u);
    EXPECT_EQ(Owned("Poof"), 0u);
    // A free booster never takes an item, not even on its tap.
    EXPECT_EQ(runtime->WaitingForInput(), "Mallet");
    TapCell({3, 0});
    EXPECT_EQ(Owned("Mallet"), 1u);
    EXPECT_TRUE(selected.empty());
    EXPECT_TRUE(free.empty());
    // The surge, the poof and the free mallet have all started, though only the mallet needed a
    // tap.
    ASSERT_EQ(started.size(), 3u);
    // The charm is filled by the surge and fires.
    EXPECT_EQ(loader->Charge(), loader->ChargeRequired());
    EXPECT_TRUE(loader->IsActivating());
}

TEST_F(BoosterRuntime, ABoonsurgeWithoutUsesDoesNotStart) {
    Boonsurge surge;
    std::uint16_t uses = 0;
    EXPECT_FALSE(surge.Activate(uses));
    uses = 2;
    auto shared = std::make_shared<Boonsurge>();
    // The count is passed by reference and goes down by one when the effect starts, here from 2 to
    // 1. The refused call above had none to spend.
    EXPECT_TRUE(shared->Activate(uses));
    EXPECT_EQ(uses, 1);
}

// Boonsurge comes back with its 2 uses left, while Mallet with 0 stays off although the record
// still lists it.
TEST_F(BoosterRuntime, TheRecordRestartsABoosterWithUsesLeft) {
    auto surge = std::make_shared<Boonsurge>();
    surge->Uses = 3;
    Register("Boonsurge", surge);
    PlayerBonus left;
    left.bonusID = "Boonsurge";
    left.useCount = 2;
    PlayerBonus spent;
    spent.bonusID = "Mallet";
    spent.useCount = 0;
    bonusRecord.record.bonuses = std::vector{left, spent};
    // The fake record tells a listener its data only on registration, so a later change has to be
    // passed on by hand.
    runtime->DataUpdated(bonusRecord.record);
    Step();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]->BonusID(), "Boonsurge");
    ASSERT_EQ(bonusRecord.pushed.size(), 1u);
    EXPECT_EQ(bonusRecord.pushed[0].useCount, 2);
    // The item stays in the backpack, because a restart from the record goes on with a use that
    // was begun before.
    EXPECT_EQ(Owned("Boonsurge"), 1u);
    EXPECT_EQ(runtime->GetActiveEffectByID("Boonsurge"), surge);

    // Heard again, the running booster is kept, and not started twice.
    runtime->DataUpdated(bonusRecord.record);
    Step();
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(BoosterRuntime, ABoosterThatTheRecordNoLongerHoldsEnds) {
    Tap("Mallet");
    Step();
    // This is an empty list and not an unset optional, so the record plainly holds no bonus any
    // more.
    bonusRecord.record.bonuses = std::vector<PlayerBonus>{};
    runtime->DataUpdated(bonusRecord.record);
    Step(3);
    EXPECT_FALSE(mallet->EffectActive());
    EXPECT_EQ(intercepts.back(), false);
    EXPECT_TRUE(runtime->WaitingForInput().empty());
    EXPECT_EQ(runtime->GetActiveEffectByID("Mallet"), nullptr);
}

TEST_F(BoosterRuntime, TheRecordEndsTheBoostersItDropsInTheOrderTheyStarted) {
    // Started against the order of their names, so that a table sorted by name would end them the other way.
    Tap("Poof");
    Tap("Mallet");
    Step();
    // Without a call to Animated the poof is still under way, so both boosters are active when the
    // record drops them.
    ASSERT_TRUE(poof->EffectActive());
    ASSERT_TRUE(mallet->EffectActive());
    bonusRecord.record.bonuses = std::vector<PlayerBonus>{};
    runtime->DataUpdated(bonusRecord.record);
    Step();
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[0], poof);
    EXPECT_EQ(ended[1], mallet);
}

// The end of the level works like a cancel by the player: the input is handed back and the unused
// item is kept.
TEST_F(BoosterRuntime, TheLevelsEndCancelsAWaitingBooster) {
    Tap("Mallet");
    Step();
    MessageCenter::QueueMessage<MessageID::BoardComplete>(level);
    Step(3);
    EXPECT_FALSE(mallet->EffectActive());
    EXPECT_EQ(intercepts.back(), false);
    EXPECT_EQ(Owned("Mallet"), 1u);
}

} // namespace
} // namespace varelon
