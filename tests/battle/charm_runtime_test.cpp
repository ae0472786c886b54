/*
 * Drives a charm through whole turns on a small board and checks when it charges, fires and gives
 * the phase back. The tests queue messages, step the game, then read the vectors that Record
 * fills, so an expectation holds only after enough steps have delivered the messages. The usual
 * order is Start, Fill, BeginPhase, then StepUntil an effect completes. A second fixture replaces
 * the loader by one with charge projectiles, where the counted charge and the shown charge differ
 * while they fly.
 */
#include "battle/battle_fixture.h"
#include "board/scoring/tile_score_utils.h"
#include "board_view/vfx/vfx_path.h"
#include "content/entities/charm_data.h"
#include "platform/engine/node.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

using Text = std::vector<std::string>;

// The top row comes first, so y = 0 is KPR and the reds lie at (0, 1) and (2, 0). No three equal
// tiles line up, so the board rests until a charm changes it.
const Text kBoard = {"GKP", "KGK", "RPK", "KPR"};

// The second field tells a finished phase (true) from one that begins (false), so counting this
// exact value leaves the start of the phase out.
constexpr GridPhase kHandedBack{GridPhaseType::PlayerAbility, true};

// The recorders are member initialisers, so they listen before the constructor body runs and
// before a board starts.
class CharmRuntime : public CharmTest {
public:
    CharmRuntime() {
        // The red tile at (0, 1) is the single target, so one firing takes one tile from the
        // board.
        effect->cells = {{0, 1}};
    }

    // Breaks as many red tiles as the effect asks for, two with the fixture's effect, then steps
    // once so that the breaks are counted. Red is the charm's affinity colour.
    void Fill() {
        for (int i = 0; i < effect->RequiredFill; ++i) {
            Break(TileColor::Red);
        }
        Step();
    }

    int HandBacks() const {
        return static_cast<int>(std::ranges::count(*phases, kHandedBack));
    }

    const std::vector<GridPhase>* phases = &Record<MessageID::GridPhaseUpdated>();
    const std::vector<bool>& locks = Record<MessageID::LockGridInput>();
    const std::vector<bool>& completed = Record<MessageID::CharmEffectCompleted>();
    const std::vector<float>& charges = Record<MessageID::CharmChargeChanged>();
    const std::vector<int>& triggers = Record<MessageID::TriggerCharmEffect>();
};

TEST_F(CharmRuntime, TheChosenCharmIsSetAtThePlayersLevel) {
    const auto second = std::make_shared<PickEffect>();
    second->RequiredFill = 5;
    // The fixture's effect is at index 0 and this one at index 1. Level 1 picks index 1, while
    // level 2, past the end, gives the first effect again and not the last.
    charm->Effects.push_back(AssetLink<CharmEffect>(second));
    const auto& set = Record<MessageID::SetBoonspark, std::shared_ptr<CharmData>>();

    for (const auto& [playerLevel, expected] : {std::pair{1, second}, {2, effect}, {0, effect}}) {
        charmLevel = static_cast<std::uint16_t>(playerLevel);
        Start(kBoard);
        EXPECT_EQ(loader->Effect(), expected) << "level " << playerLevel;
        EXPECT_EQ(loader->ChargeRequired(), expected->RequiredFill);
        EXPECT_EQ(loader->AffinityColor(), TileColor::Red);
    }
    ASSERT_FALSE(set.empty());
    EXPECT_EQ(set.back(), charm);
    // Loaded once, and kept for the later levels.
    EXPECT_EQ(charms.loads, 1);
}

TEST_F(CharmRuntime, AFullCharmFiresInThePlayersPhase) {
    Start(kBoard);
    // Taken before the firing, since afterwards the cell holds the tile that fell into it.
    const IPuzzleTile* target = grid->GetTileAtPoint({0, 1});
    Fill();
    EXPECT_EQ(loader->Charge(), 2);
    EXPECT_EQ(loader->ShownCharge(), 2);
    // Two breaks of two make a full charge, sent as the fraction 1.0. Without projectiles the
    // shown charge keeps up at once.
    EXPECT_EQ(charges.back(), 1.0f);
    EXPECT_EQ(triggers.size(), 1u);
    EXPECT_TRUE(loader->IsActivating());

    // Nothing fires outside the phase.
    StepSeconds(1);
    EXPECT_TRUE(effect->applied.empty());
    EXPECT_TRUE(locks.empty());

    BeginPhase(GridPhaseType::PlayerAbility);
    ASSERT_TRUE(StepUntil([&] { return !completed.empty(); }));
    // Gives messages that follow the completion time to arrive before the counts are compared.
    Step(2);

    ASSERT_EQ(effect->applied.size(), 1u);
    ASSERT_EQ(effect->applied[0].size(), 1u);
    EXPECT_TRUE(effect->applied[0][0].Is(target));
    // Only the target is gone: column 0, from the top G, K, R, K, becomes a hole, G, K, K. The red
    // at (2, 0) is still there, so Break charges the charm without taking tiles from the grid.
    EXPECT_EQ(Rows(), (Text{".KP", "GGK", "KPK", "KPR"}));
    EXPECT_EQ(locks, (std::vector<bool>{true, false}));
    // Filled by the cascade, the charm lets the phase go on at once and reports it once more when done.
    EXPECT_EQ(HandBacks(), 2);
    EXPECT_EQ(loader->Charge(), 0);
    EXPECT_EQ(charges.back(), 0.0f);
    EXPECT_FALSE(loader->IsActivating());
    // The override is static state of TileScoreUtils, not of the loader, so a value left set would
    // outlast the firing.
    EXPECT_EQ(TileScoreUtils::TileScoreOverride(), TileScoreUtils::NO_OVERRIDE);
}

TEST_F(CharmRuntime, APhaseWithNothingToFireIsHandedBackAtOnce) {
    Start(kBoard);
    // Of the three breaks one counts: green is off colour and the red one given 0 adds nothing,
    // which leaves the charge at 1 of 2.
    Break(TileColor::Red);
    Break(TileColor::Green);
    Break(TileColor::Red, 0);
    Step();
    EXPECT_EQ(loader->Charge(), 1);

    BeginPhase(GridPhaseType::PlayerAbility);
    Step(2);
    EXPECT_EQ(HandBacks(), 1);
    EXPECT_TRUE(locks.empty());
}

TEST_F(CharmRuntime, UnderATutorialTheChargeStopsOneShort) {
    Start(kBoard);
    TileScoreUtils::SetTutorialMode(true);
    Fill();
    // A third red against a need of two still leaves 1: the mode holds the charge one below full,
    // so no trigger is sent either.
    Break(TileColor::Red);
    Step();
    EXPECT_EQ(loader->Charge(), 1);
    EXPECT_EQ(loader->ShownCharge(), 1);
    EXPECT_TRUE(triggers.empty());

    BeginPhase(GridPhaseType::PlayerAbility);
    Step(2);
    EXPECT_EQ(HandBacks(), 1);
    EXPECT_TRUE(effect->applied.empty());
    // The mode is static and outlives the fixture, so it is turned off again for the tests that
    // follow.
    TileScoreUtils::SetTutorialMode(false);
}

TEST_F(CharmRuntime, NoChargeIsTakenAfterTheMovesRunOutUntilTurnsAreAdded) {
    Start(kBoard);
    MessageCenter::QueueMessage<MessageID::OutOfMoves>(true);
    Step();
    Break(TileColor::Red);
    Step();
    EXPECT_EQ(loader->Charge(), 0);

    // Adding zero turns does not lift the stop; a positive count, such as the 5 below, does.
    MessageCenter::QueueMessage<MessageID::AddTurns>(0);
    Step();
    Break(TileColor::Red);
    Step();
    EXPECT_EQ(loader->Charge(), 0);

    MessageCenter::QueueMessage<MessageID::AddTurns>(5);
    Step();
    Break(TileColor::Red);
    Step();
    // One, not three: the two breaks made while out of moves are lost, not saved up.
    EXPECT_EQ(loader->Charge(), 1);
}

TEST_F(CharmRuntime, ACharmFilledOnTheWinningMoveNeverFiresAndHandsNothingBackOnceTheLevelHasEnded) {
    Start(kBoard);
    Fill();
    BeginPhase(GridPhaseType::PlayerAbility);
    // The win comes while the charm waits for the board to settle.
    MessageCenter::QueueMessage<MessageID::PuzzleVictoryStart>(PuzzleGoal());
    Step(5);
    BeginPhase(GridPhaseType::LevelEnded);
    Step();
    // Counted once the level has ended, so a hand-back sent before that is allowed and one sent
    // later breaks the comparison.
    const int handedBack = HandBacks();
    StepSeconds(2);
    BeginPhase(GridPhaseType::PlayerAbility);
    Step(2);

    EXPECT_TRUE(effect->applied.empty());
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(HandBacks(), handedBack);
}

TEST_F(CharmRuntime, ACharmHeldByTheLastMoveFiresOnceTurnsAreAdded) {
    Start(kBoard);
    Fill();
    BeginPhase(GridPhaseType::PlayerAbility);
    MessageCenter::QueueMessage<MessageID::OutOfMoves>(true);
    StepSeconds(2);
    EXPECT_TRUE(effect->applied.empty());

    // The charge is full and the phase already open, so the added turns alone set off the firing;
    // no new phase is begun.
    MessageCenter::QueueMessage<MessageID::AddTurns>(5);
    ASSERT_TRUE(StepUntil([&] { return !completed.empty(); }));
    EXPECT_EQ(effect->applied.size(), 1u);
}

TEST_F(CharmRuntime, AnEnemyActionCutShortByTheEndOfABoardDoesNotHoldTheNextBoardsCharm) {
    Start(kBoard);
    MessageCenter::QueueMessage<MessageID::EnemyAction>(1);
    Step();
    // The board ends while the enemy acts, so its action never reports complete.
    MessageCenter::QueueMessage<MessageID::BoardComplete>(level);
    Step();

    // The same loader serves both boards, so a wait for the enemy carried over from the first
    // would keep this charm from completing.
    Start(kBoard);
    Fill();
    BeginPhase(GridPhaseType::PlayerAbility);
    ASSERT_TRUE(StepUntil([&] { return !completed.empty(); }));
    EXPECT_EQ(effect->applied.size(), 1u);
}

TEST_F(CharmRuntime, AnEffectThatWaitsForATouchLetsThePhasesGoOnAndOpensTheInputOnce) {
    effect->RequiresPlayerInput = true;
    Start(kBoard);
    Fill();
    BeginPhase(GridPhaseType::PlayerAbility);
    StepSeconds(2);

    // The player's own phase comes next, in which the board reads touches.
    EXPECT_EQ(HandBacks(), 1);
    EXPECT_EQ(locks, (std::vector<bool>{true, false}));
    EXPECT_TRUE(effect->applied.empty());

    // The touch releases the waiting firing without a new phase. It brings the second hand-back
    // but no lock message, since the input is already open.
    MessageCenter::QueueMessage<MessageID::AbilityJewelInput>(Int2{2, 0});
    ASSERT_TRUE(StepUntil([&] { return !completed.empty(); }));
    Step(2);

    EXPECT_EQ(loader->PlayerInput(), Int2(2, 0));
    EXPECT_EQ(effect->applied.size(), 1u);
    EXPECT_EQ(locks, (std::vector<bool>{true, false}));
    EXPECT_EQ(HandBacks(), 2);
}

TEST_F(CharmRuntime, AnEffectWithNoTargetsIsAnnouncedAndEndsTheFiring) {
    // With no cell to pick, the firing still announces an empty tile list and completes, so
    // whatever waits for the completion is not left hanging.
    effect->cells.clear();
    Start(kBoard);
    const auto& activations = Record<MessageID::CharmEffectActivated>();
    Fill();
    BeginPhase(GridPhaseType::PlayerAbility);
    ASSERT_TRUE(StepUntil([&] { return !completed.empty(); }));

    ASSERT_EQ(activations.size(), 1u);
    EXPECT_TRUE(activations[0].tiles.empty());
    EXPECT_EQ(activations[0].effect, effect);
    EXPECT_TRUE(effect->applied.empty());
    EXPECT_EQ(log.Count("no tiles possible"), 1);
    Step(2);
    EXPECT_EQ(HandBacks(), 2);
}

TEST_F(CharmRuntime, ASecondFiringChangesItsOwnTiles) {
    Start(kBoard);
    for (const Int2 cell : {Int2{0, 1}, Int2{2, 0}}) {
        effect->cells = {cell};
        // Looked up in each round, so the second firing is checked against the tile now at (2, 0).
        // A target list kept from the first round would fail the check.
        const IPuzzleTile* target = grid->GetTileAtPoint(cell);
        Fill();
        BeginPhase(GridPhaseType::PlayerAbility);
        // Waits on the loader and not on the completions, because in the second round that record
        // already holds the first one.
        ASSERT_TRUE(StepUntil([&] { return !loader->IsActivating(); }));
        ASSERT_FALSE(effect->applied.empty());
        ASSERT_EQ(effect->applied.back().size(), 1u);
        EXPECT_TRUE(effect->applied.back()[0].Is(target)) << cell.ToString();
    }
    Step();
    EXPECT_EQ(completed.size(), 2u);
}

TEST_F(CharmRuntime, ABoosterFillsTheCharmButStartsNoSecondFiring) {
    Start(kBoard);
    Fill();
    // The charge is already full, so the booster leaves the fraction at 1.0 and sends no second
    // trigger.
    loader->StartBoonsurge();
    Step();
    EXPECT_EQ(triggers.size(), 1u);
    EXPECT_EQ(charges.back(), 1.0f);

    BeginPhase(GridPhaseType::PlayerAbility);
    ASSERT_TRUE(StepUntil([&] { return !completed.empty(); }));
    // The extra second leaves room for a second completion, which would show that the booster had
    // started a firing of its own.
    StepSeconds(1);
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(CharmRuntime, ABoosterFiresAnEmptyCharmInThePlayersPhase) {
    Start(kBoard);
    loader->StartBoonsurge();
    MessageCenter::QueueMessage<MessageID::PlayfieldReady>(true);
    Step();
    EXPECT_EQ(loader->Charge(), 2);

    BeginPhase(GridPhaseType::PlayerAbility);
    ASSERT_TRUE(StepUntil([&] { return !completed.empty(); }));
    EXPECT_EQ(effect->applied.size(), 1u);
    EXPECT_EQ(loader->Charge(), 0);
}

TEST_F(CharmRuntime, WithoutACharmNothingCharges) {
    charms.assets.clear();
    Load(kBoard);
    Step(3);
    EXPECT_EQ(loader->Effect(), nullptr);
    // With no effect the need reads as 65535, the highest 16-bit value, so the single red break
    // below comes nowhere near a full charge.
    EXPECT_EQ(loader->ChargeRequired(), 65535);
    Break(TileColor::Red);
    Step();
    BeginPhase(GridPhaseType::PlayerAbility);
    Step(2);
    EXPECT_EQ(HandBacks(), 1);
    EXPECT_TRUE(triggers.empty());

    // A booster still fills it, and its firing ends at once.
    loader->StartBoonsurge();
    MessageCenter::QueueMessage<MessageID::PlayfieldReady>(true);
    BeginPhase(GridPhaseType::PlayerAbility);
    ASSERT_TRUE(StepUntil([&] { return !completed.empty(); }));
    EXPECT_EQ(loader->Charge(), 0);
}

} // namespace
} // namespace varelon

namespace varelon {
namespace {

class ChargeProjectiles : public CharmTest {
public:
    ChargeProjectiles() {
        // Half a second of flight lets a test look at the charm while its charges are still on the
        // way.
        const TemplateRef path("charge-path", [](Node& node) { node.Add<VFXPath>().Duration = 0.5f; });
        // The runtime takes its projectiles from its template, so it is made again with one.
        loader->GetNode().Destroy();
        // The fixture's own pointer is redirected, so code that goes through it reaches the new
        // loader. Only red gets a projectile, the colour that charges this charm.
        loader = &AddNode("Charged").Add<CharmEffectLoader>(
            *grid, this, this, &charms,
            CharmEffectLoader::Settings{.projectileByTileColor = {{TileColor::Red, path}}});
        Step();
        effect->cells = {{0, 1}};
        Start({"GKP", "KGK", "RPK", "KPR"});
    }
};

TEST_F(ChargeProjectiles, TheCharmFiresOnlyOnceEveryChargeHasArrived) {
    Break(TileColor::Red);
    Break(TileColor::Red);
    Step();
    // The charge is booked at the break; the shown charge follows when the projectiles land.
    EXPECT_EQ(loader->Charge(), 2);
    EXPECT_EQ(loader->ShownCharge(), 0);

    BeginPhase(GridPhaseType::PlayerAbility);
    // 0.4 s is short of the 0.5 s flight, so a full charge and an open phase must not be enough
    // yet.
    StepSeconds(0.4);
    EXPECT_TRUE(effect->applied.empty());

    ASSERT_TRUE(StepUntil([&] { return !effect->applied.empty(); }));
    EXPECT_EQ(loader->ShownCharge(), 2);
}

TEST_F(ChargeProjectiles, ATutorialThatCapsTheShownChargeDoesNotHoldAFullCharm) {
    Break(TileColor::Red);
    Break(TileColor::Red);
    Step();
    // Switched on with both projectiles in flight: the charge is already 2, while the shown one
    // will stop at 1. Waiting for the shown charge to reach 2 would never end.
    TileScoreUtils::SetTutorialMode(true);
    BeginPhase(GridPhaseType::PlayerAbility);

    ASSERT_TRUE(StepUntil([&] { return !effect->applied.empty(); }));
    EXPECT_EQ(loader->ShownCharge(), 1);
    TileScoreUtils::SetTutorialMode(false);
}

} // namespace
} // namespace varelon
