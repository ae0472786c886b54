/*
 * Runs the various kinds of tutorials on a real map or board and checks when each one acts, when
 * it ends and whether it then counts as seen. TutorialRun loads a tutorial into the display, lets
 * it run briefly and hands back an Outcome to compare. The level tests start from a board at rest
 * and then supply the messages, hints or tiles that a tutorial waits for, so it matters whether
 * these come before or after the load. The last test looks at the triggers that the level scene
 * itself holds.
 */
#include "ads/ad_handler.h"
#include "backend/caches/record_handlers.h"
#include "board/grid/puzzle_grid.h"
#include "board/requests/tile_requests.h"
#include "board/tiles/tile_extensions.h"
#include "content/assets/asset_loader.h"
#include "content/bundles/data_bundle.h"
#include "content/entities/charm_data.h"
#include "content/items/bonus_item.h"
#include "core/messages/message_center.h"
#include "flow/levels/puzzle_grid_loader.h"
#include "flow/tutorials/gameplay_tutorial_manager.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/scene_manager.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"
#include "support/game/tutorial_stage.h"
#include "ui/dialogs/dialog_data.h"
#include "ui/dialogs/dialog_display.h"
#include "ui/hud/booster_widgets.h"
#include "ui/tutorials/board_tutorials.h"
#include "ui/tutorials/booster_tutorials.h"
#include "ui/tutorials/dialog_tutorials.h"
#include "ui/tutorials/tutorial_display.h"
#include "ui/tutorials/tutorial_grid_display.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

constexpr const char* kTutorial = "5a6b7c8d9e0f41a2b3c4d5e6f7a8b9c0";
/// "BonusItem/Mallet", which a new player owns, and "BonusItem/Mirrax", which a new player does not.
constexpr const char* kMallet = "486b6b33b1b34c08348c69cd7f2a7c81";
// Reads the id from the packed asset, so the test follows the content if that id changes.
std::string Mirrax() {
    return DataBundle::OpenPacked()
        ->Load<BonusItem>(DataBundle::AssetPath("BonusItem", "Mirrax"))
        ->ObjectID();
}

/// What one run of a tutorial left behind: whether it was seen, and the dialogs it asked for.
struct Outcome {
    bool seen = false;
    std::vector<std::string> dialogs;

    // Compares both fields, so an unexpected dialog fails a case even when the seen mark is right.
    friend bool operator==(const Outcome&, const Outcome&) = default;
    // GoogleTest finds this function through the type of its argument and uses it in failure
    // messages. It prints the number of dialogs and not their ids.
    friend void PrintTo(const Outcome& o, std::ostream* out) {
        *out << (o.seen ? "seen" : "unseen") << ", " << o.dialogs.size() << " dialogs";
    }
};

struct TutorialRun {
    // The listener captures this object, so a run has to stay where it was built: a copy would not
    // receive the dialogs. The driver is held by reference and must outlive the run.
    explicit TutorialRun(GameDriver& game) : game(game) {
        MessageCenter::AddListener<MessageID::ShowDialog>(
            listener, [this](const std::string& d) { dialogs.push_back(d); });
    }

    // A tutorial that still runs after the 0.3 s gives the same unseen outcome as one that ended
    // by force. Tests that need to tell the two apart also ask the display for an active tutorial.
    Outcome Of(const std::string& id, const std::shared_ptr<TutorialEvent>& tutorial) {
        dialogs.clear();
        TheTutorialDisplay().Load(id, tutorial);
        game.Wait(0.3);
        // The dialogs are none of the game's, and the dialog display says that it cannot find them.
        game.log.TakeErrors();
        return {TheTutorialDisplay().IsCompleted(id), dialogs};
    }

    GameDriver& game;
    Owner listener;
    std::vector<std::string> dialogs;
};

// Keeps the concrete type, so that the caller can go on to set the fields of that kind. It works
// for any tutorial type with a Dialog field that takes text.
template <class T>
std::shared_ptr<T> WithDialog(std::shared_ptr<T> tutorial) {
    tutorial->Dialog = "the-dialog";
    return tutorial;
}

TEST(MapTutorials, AConditionThatHoldsEndsWithSuccessAndItsDialogAndOneThatDoesNotLeavesItUnseen) {
    GameDriver game;
    OpenTheMap(game);
    // Chooses the level that the conditions on RequiredPuzzle are compared with. Orchard0 then
    // matches and Orchard4 does not.
    game.Tap("Level1");
    game.Wait(1.5);
    const std::string first = LevelGuid("Orchard0");
    const std::string fifth = LevelGuid("Orchard4");

    const auto booster = [&](std::string item) {
        auto tutorial = WithDialog(std::make_shared<BoosterTutorial>());
        tutorial->RequiredPuzzle = first;
        tutorial->RequiredBooster = std::move(item);
        return tutorial;
    };
    const auto bundle = [&](std::string level) {
        auto tutorial = WithDialog(std::make_shared<BundleTutorial>());
        tutorial->RequiredPuzzle = std::move(level);
        return tutorial;
    };
    const auto playWithAd = [&](std::string level) {
        auto tutorial = WithDialog(std::make_shared<PlayWithAdTutorial>());
        tutorial->RequiredPuzzle = std::move(level);
        return tutorial;
    };
    // The case with a video depends on one being loaded. Without this wait its result would hang
    // on how quickly the ad service answers.
    game.WaitFor("a video to load", [&] { return game.Service<IAdHandler>().AdReady(); }, 20);
    const Outcome met{true, {"the-dialog"}};
    const Outcome unmet{false, {}};
    // The first case spells out its outcome because it fits neither pattern: it ends with success,
    // yet its dialog is not asked for outside a level.
    const struct {
        const char* what;
        std::shared_ptr<TutorialEvent> tutorial;
        Outcome outcome;
    } cases[] = {
        {"no condition, outside a level", WithDialog(std::make_shared<StartDialogTutorial>()), {true, {}}},
        {"a booster that the player owns", booster(kMallet), met},
        {"a booster that the player lacks", booster(Mirrax()), unmet},
        {"the player's next level", bundle(first), met},
        {"another level", bundle(fifth), unmet},
        {"hearts to spare", WithDialog(std::make_shared<OutOfHeartsTutorial>()), unmet},
        {"a video to play the chosen level with", playWithAd(first), met},
        {"a video, but for another level", playWithAd(fifth), unmet},
    };
    TutorialRun run(game);
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives each case its own id, made of the first 30 characters of kTutorial and a two-digit
        // index, so that case 3 ends in "b903". With a shared id, the seen mark of one case would
        // carry over into the next.
        const std::string id = fmt::format("{}{:02d}", std::string(kTutorial).substr(0, 30), index++);
        EXPECT_EQ(run.Of(id, c.tutorial), c.outcome);
    }
    EXPECT_FALSE(TheTutorialDisplay().HasActiveTutorial()) << "a tutorial that had ended is still active";
}

TEST(MapTutorials, AChosenCharmTutorialChoosesTheCharmByTheCharmsOwnIdForTheLevel) {
    GameDriver game;
    OpenTheMap(game);
    // With a second charm in the team, the level-start panel recommends that one.
    const std::string fizzwick =
        DataBundle::OpenPacked()->Load<CharmData>(DataBundle::AssetPath("CharmData", "Fizzwick"))->ObjectID();
    const std::string spotwing = PuzzleGridLoader::kDefaultSelectedCharm;
    game.Service<ITeamHandler>().AddCharm(std::vector{fizzwick});
    game.Wait(0.5);
    game.Tap("Level1");
    game.Wait(2);
    auto& levels = game.Service<PuzzleGridLoader>();
    // The charm chosen now must differ from the one the tutorial is to choose, or the last check
    // would hold even if the tutorial did nothing.
    ASSERT_NE(levels.GetSelectedCharmID(), spotwing);

    auto tutorial = WithDialog(std::make_shared<SelectAbilityJewelTutorial>());
    tutorial->RequiredPuzzle = LevelGuid("Orchard0");
    tutorial->RequiredCharm = spotwing;
    tutorial->StartingCharm = spotwing;
    TutorialRun run(game);
    EXPECT_EQ(run.Of(kTutorial, tutorial), (Outcome{true, {"the-dialog"}}));
    EXPECT_EQ(levels.GetSelectedCharmID(), spotwing) << "the level-start panel did not take the charm";
}

TEST(MapTutorials, ADialogTutorialHoldsTheBoardUntilItsDialogIsReadAndIsThenSeen) {
    GameDriver game;
    OpenTheMap(game);
    bool intercepted = false;
    Owner listener;
    // Keeps the latest value sent: true once the board is held, and false again when it is let go.
    MessageCenter::AddListener<MessageID::InterceptGridInput>(
        listener, [&](bool intercept) { intercepted = intercept; });
    const auto asset =
        DataBundle::OpenPacked()->Load<TutorialData>(DataBundle::AssetPath("TutorialData", "StoryTickets"));
    ASSERT_TRUE(asset);
    const std::string id = asset->ObjectID();
    // Clears any seen mark first, because a request for a seen tutorial is turned down.
    game.Service<ITutorialDataHandler>().SetTutorialState(id, 0);

    // Asks by message and id, so the display has to find and load the asset itself, unlike in the
    // tests that hand it a tutorial object.
    MessageCenter::QueueMessage<MessageID::ShowTutorial>(id);
    game.WaitFor("its dialog", [&] { return game.Service<DialogDisplay>().ShownDialogIndex() == 0; });
    EXPECT_EQ(TheTutorialDisplay().ActiveTutorialID(), id);
    EXPECT_TRUE(intercepted);
    EXPECT_FALSE(TheTutorialDisplay().IsCompleted(id)) << "seen before its words were read";

    // Each round taps forward once and waits half a second, so the test need not know how many
    // steps the dialog has.
    game.WaitFor("the dialog to end", [&] {
        game.Tap("DialogDisplay/Advance");
        game.Wait(0.5);
        return !game.Service<DialogDisplay>().IsActive();
    });
    game.Wait(0.3);
    EXPECT_TRUE(TheTutorialDisplay().IsCompleted(id));
    EXPECT_FALSE(TheTutorialDisplay().HasActiveTutorial());
    EXPECT_FALSE(intercepted) << "the board was left held";
}

// ---- In a level

struct LevelTutorials : Test {
    LevelTutorials() {
        OpenTheFirstLevel(game);
        // Both conditions are needed, since a board that is ready for tutorials may still be
        // moving its tiles.
        game.WaitFor("a board at rest", [&] {
            return TheTutorialDisplay().IsReadyForGridTutorials() && !TheTutorialDisplay().IsGridAnimating();
        });
        game.Wait(1);
    }

    GameDriver game;
    // Declared after the driver because members are built in this order and the run keeps a
    // reference to it. It is also destroyed first.
    TutorialRun run{game};
};

TEST_F(LevelTutorials, AMapTutorialInALevelEndsByForceAndLeavesTheBoardAlone) {
    auto tutorial = WithDialog(std::make_shared<BundleTutorial>());
    tutorial->RequiredPuzzle = LevelGuid("Orchard0");
    // On the map this same condition ends with success and a dialog, so here it is the level that
    // makes the difference.
    EXPECT_EQ(run.Of(kTutorial, tutorial), (Outcome{false, {}}));
    EXPECT_FALSE(TheTutorialDisplay().HasActiveTutorial());
}

TEST_F(LevelTutorials, TheBoosterTutorialLooksForItsBoosterOnlyFromItsThirdBoardRestAndOpensTheBar) {
    auto tutorial = std::make_shared<PokeAZuviTutorial>();
    tutorial->ItemID = kMallet;
    tutorial->DialogID = "the-dialog";
    auto& bar = *SceneManager::Current().Find<PremiumItemDisplay>();
    // Closed beforehand, so that finding the bar open later is the tutorial's doing.
    bar.SetAllowBoosters(false);
    TheTutorialDisplay().Load(kTutorial, tutorial);
    // Reports a finished board animation by hand, which stands for one board rest without a move
    // being played.
    const auto rest = [&] {
        MessageCenter::QueueMessage<MessageID::GridAnimationComplete>(true);
        game.Wait(0.1);
    };
    // Two rests are not yet enough with the default wait. The tutorial must go on running and
    // leave the bar closed until the third.
    rest();
    rest();
    EXPECT_TRUE(tutorial->IsRunning());
    EXPECT_FALSE(bar.AllowBoosters());
    rest();
    game.Wait(0.2);
    game.log.TakeErrors();
    EXPECT_FALSE(tutorial->IsRunning());
    EXPECT_TRUE(TheTutorialDisplay().IsCompleted(kTutorial));
    EXPECT_TRUE(bar.AllowBoosters());
    EXPECT_THAT(run.dialogs, ElementsAre("the-dialog"));

    // Without the booster it goes on waiting.
    auto lacking = std::make_shared<PokeAZuviTutorial>();
    lacking->ItemID = Mirrax();
    lacking->WaitTurns = 1;
    // Needs a fresh id, as kTutorial has been seen by now. With WaitTurns at 1, two rests are more
    // than enough, so only the missing booster can keep this one waiting.
    TheTutorialDisplay().Load("6b7c8d9e0f1a42b3c4d5e6f7a8b9c0d1", lacking);
    rest();
    rest();
    EXPECT_TRUE(lacking->IsRunning());
}

TEST_F(LevelTutorials, TheAttackTutorialPointsAtTheFirstStruckCellAndTellsOfTheTurnsOnceItsDialogCloses) {
    const auto dialog = [](std::string_view name) {
        return DataBundle::OpenPacked()
            ->Load<DialogData>(DataBundle::AssetPath("DialogData", name))
            ->ObjectID();
    };
    const std::string attack = dialog("TutorialBossAttack");
    const std::string turns = dialog("TutorialBossTurns");
    auto tutorial = std::make_shared<BossAttackTutorial>();
    tutorial->attackDialog = attack;
    tutorial->turnsDialog = turns;
    tutorial->Arrow.IsUsed = true;
    tutorial->GridOverlay.IsUsed = true;
    TheTutorialDisplay().Load(kTutorial, tutorial);
    MessageCenter::QueueMessage<MessageID::EnemyActionComplete>(std::vector<Int2>{});
    game.Wait(0.1);
    EXPECT_TRUE(run.dialogs.empty()) << "an action that struck nothing was taken for the attack";

    // Two cells are struck, and the first, {2, 3}, is the one to show. The later action on {7, 7}
    // must neither move the arrow nor ask for the dialog a second time.
    MessageCenter::QueueMessage<MessageID::EnemyActionComplete>(std::vector<Int2>{{2, 3}, {5, 5}});
    game.Wait(0.1);
    MessageCenter::QueueMessage<MessageID::EnemyActionComplete>(std::vector<Int2>{{7, 7}});
    game.Wait(0.2);
    EXPECT_THAT(run.dialogs, ElementsAre(attack));
    EXPECT_THAT(TheTutorialDisplay().GridOverlay->ClearPositions(), ElementsAre(Int2{2, 3}));
    EXPECT_TRUE(game.IsShown("Pointers/Arrow"));
    // The arrow points at the middle of the cell: {2, 3} has its centre at (2.5, 3.5).
    EXPECT_LT(glm::distance(Vec2(game.Find("Pointers/Arrow").WorldPosition()), Vec2(2.5f, 3.5f)), 0.01f);

    // Reports the first dialog as closed without tapping through it. The dialog about the turns
    // may follow only now.
    MessageCenter::QueueMessage<MessageID::DialogComplete>(attack);
    game.Wait(0.2);
    EXPECT_TRUE(TheTutorialDisplay().IsCompleted(kTutorial));
    EXPECT_THAT(run.dialogs, ElementsAre(attack, turns));
    EXPECT_FALSE(game.IsShown("Pointers/Arrow"));
}

/// A move of the live board through these cells, as the hint finder would suggest it.
MatchHint HintThrough(const PuzzleGrid& grid, std::vector<Int2> cells) {
    std::vector<IPuzzleTile*> tiles;
    for (const Int2 cell : cells) {
        tiles.push_back(grid.GetTileAtPoint(cell));
    }
    MatchHint hint;
    // The move goes between the first cell and the one above it, for example {1, 6} and {1, 7}.
    // The list must not be empty, and nothing here checks that the tiles would really match.
    hint.swapTarget = cells.front();
    hint.swapDestination = cells.front() + Int2{0, 1};
    hint.potentialMatch = TileMatch(tiles, -1, -1, TileType::Basic, 0);
    return hint;
}

TEST_F(LevelTutorials, ThePoofLessonTakesFiveInAStraightLineOnlyAndTellsItsStartWhereTheMoveIsMade) {
    const PuzzleGrid& grid = game.Service<PuzzleGrid>();
    const MatchHint bent = HintThrough(grid, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}});
    const MatchHint straight = HintThrough(grid, {{1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}});
    const MatchHint six = HintThrough(grid, {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}});
    // The order is part of the test. The bent five and the straight six come before the straight
    // five, so a Poof lesson that took the first large move would choose wrongly, and the Mirrax
    // lesson has to pass over the bent one.
    MessageCenter::QueueMessage<MessageID::MatchHintsAvailable>(std::vector{bent, six, straight});
    game.Wait(0.05);

    auto start = std::make_shared<TutorialData>();
    auto startEvent = std::make_shared<UsePoofStartTutorial>();
    // The link shares the event with the test, so what the lesson writes into it can be read back
    // through startEvent.
    start->data = AssetLink<TutorialEvent>(startEvent);
    MatchPoofTutorial poof;
    poof.UsePoofStart = start;
    const std::optional<MatchHint> found = poof.GetTriggerHint(TheTutorialDisplay());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->swapTarget, straight.swapTarget);
    // Looking for the hint has a side effect: it writes the target of the move, here {1, 6}, into
    // the start tutorial, which later needs to know where the move was made.
    EXPECT_EQ(startEvent->TargetPos, straight.swapTarget);

    MatchMirraxTutorial mirrax;
    const std::optional<MatchHint> large = mirrax.GetTriggerHint(TheTutorialDisplay());
    ASSERT_TRUE(large);
    EXPECT_EQ(large->swapTarget, six.swapTarget);
}

TEST_F(LevelTutorials, AStartTutorialDecidesOnlyOnceTheCharmHasFinished) {
    auto use = std::make_shared<TutorialData>();
    use->data = AssetLink<TutorialEvent>(std::make_shared<UsePoofTutorial>());
    auto start = std::make_shared<UsePoofStartTutorial>();
    start->UsePoof = use;
    start->Dialog = "use-it";
    // It comes in as the move that made the special plays out, and a charm fires after it.
    const MatchHint move = TheTutorialDisplay().GetHints().front();
    // Makes a move that the board itself suggests, so the swap is accepted and sets off a real
    // animation.
    ASSERT_TRUE(game.Service<PuzzleGrid>().TrySwapTiles(move.swapDestination, move.swapTarget, true));
    game.WaitFor("the move to play", [&] { return TheTutorialDisplay().IsGridAnimating(); });
    TheTutorialDisplay().Load(kTutorial, start);
    // Marks a charm as at work. From here on a resting board is not enough, and the tutorial also
    // has to wait for the charm to report its end.
    MessageCenter::QueueMessage<MessageID::TriggerCharmEffect>(1);
    game.WaitFor("the board to settle", [&] { return !TheTutorialDisplay().IsGridAnimating(); });
    // Extra time at rest gives a tutorial that watched only the board the chance to decide too
    // early.
    game.Wait(0.5);
    EXPECT_TRUE(start->IsRunning()) << "it decided while the charm was still at work";

    MessageCenter::QueueMessage<MessageID::CharmEffectCompleted>(true);
    game.Wait(0.2);
    EXPECT_FALSE(start->IsRunning());
    // The first board holds no Poof, so the start succeeds without a word.
    EXPECT_TRUE(TheTutorialDisplay().IsCompleted(kTutorial));
    EXPECT_TRUE(run.dialogs.empty());
}

TEST_F(LevelTutorials, AMoveLessonThatADialogAsksForWhenTheBoardHasNoneEndsInsteadOfHoldingTheBoard) {
    const std::string dialog = DataBundle::OpenPacked()
                                   ->Load<DialogData>(DataBundle::AssetPath("DialogData", "TutorialCharm"))
                                   ->ObjectID();
    MessageCenter::QueueMessage<MessageID::ShowDialog>(dialog);
    // Waits until the dialog really holds the board, since the lesson has to be loaded while the
    // player cannot move.
    game.WaitFor("the dialog", [&] { return TheTutorialDisplay().BlockGridInput(); });
    // The first board has no pair of specials to swap.
    auto lesson = std::make_shared<UseDoubleSpecialTutorial>();
    TheTutorialDisplay().Load(kTutorial, lesson);
    // With input held, no move could bring a pair of specials about, so a waiting lesson would
    // never finish. It has to end by itself, and as nothing was taught it stays unseen.
    game.Wait(0.2);
    EXPECT_FALSE(lesson->IsRunning()) << "the lesson waits for a move that the dialog keeps the player from";
    EXPECT_FALSE(TheTutorialDisplay().IsCompleted(kTutorial));
}

TEST_F(LevelTutorials, ALaidOutMatchStartsOnlyOnTheTilesItNamesAndOnBareCells) {
    PuzzleGrid& grid = game.Service<PuzzleGrid>();
    const Int2 cell{3, 3};
    const IPuzzleTile& tile = *grid.GetTileAtPoint(cell);
    const auto lesson = [&](TileColor color) {
        auto tutorial = std::make_shared<MatchThreeTutorial>();
        // A point inside the cell stands for the cell.
        tutorial->Situations = {{.Position = {3.7f, 3.2f}, .Color = color}};
        // These points also stand for the cells they lie in: (3.5, 3.5) gives {3, 3} and (4.2,
        // 3.9) gives {4, 3}, the two cells expected to be opened below.
        tutorial->AllowedInputs = {{3.5f, 3.5f}, {4.2f, 3.9f}};
        return tutorial;
    };
    // Picks a colour that the tile surely does not have, whatever the board dealt.
    const TileColor other = tile.Color() == TileColor::Red ? TileColor::Green : TileColor::Red;

    const auto wrong = lesson(other);
    TheTutorialDisplay().Load(kTutorial, wrong);
    game.Wait(0.1);
    EXPECT_TRUE(wrong->IsRunning());
    // RequiresGridInput tells whether the lesson has found its place and opened cells. One that
    // has not stays loaded and runs on without asking for input.
    EXPECT_FALSE(wrong->RequiresGridInput) << "shown on a tile of another colour";

    const auto right = lesson(tile.Color());
    Owner listener;
    std::optional<std::vector<Int2>> opened;
    MessageCenter::AddListener<MessageID::RestrictGridInput>(
        listener, [&](const std::optional<std::vector<Int2>>& cells) { opened = cells; });
    TheTutorialDisplay().Load(kTutorial, right);
    game.Wait(0.1);
    EXPECT_TRUE(right->RequiresGridInput);
    // If no cells were sent, the empty list fails the comparison, where reading an empty optional
    // directly would be undefined or throw.
    EXPECT_THAT(opened.value_or(std::vector<Int2>{}), ElementsAre(Int2{3, 3}, Int2{4, 3}));

    // The lesson on this cell has just started with the same colour, so the fog is the only thing
    // that can keep the next one from starting.
    grid.Decorators().AddDecorator(cell, GridDecoratorType::Fog, 4);
    const auto fogged = lesson(tile.Color());
    TheTutorialDisplay().Load(kTutorial, fogged);
    game.Wait(0.1);
    EXPECT_FALSE(right->IsRunning()) << "the newer lesson ended the older one";
    EXPECT_TRUE(fogged->IsRunning());
    EXPECT_FALSE(fogged->RequiresGridInput) << "shown on a fogged cell";
}

TEST_F(LevelTutorials, AMirraxLessonShowsTheNewestMirraxInItsConeWithItsPartners) {
    PuzzleGrid& grid = game.Service<PuzzleGrid>();
    const Int2 older{2, 2};
    const Int2 newer{5, 2};
    for (const Int2 cell : {older, newer}) {
        const IPuzzleTile& tile = *grid.GetTileAtPoint(cell);
        // Turns the tile at this one position into a Transform tile and keeps its colour. The
        // position is captured by value, so the test does not depend on the loop variable.
        TileTransformMessage::SendImmediate(
            TileData::GetData(tile.Color(), TileType::Transform, TileDecoratorType::None, 1),
            [cell](const IPuzzleTile& candidate) { return candidate.Position() == cell; });
    }
    grid.ManualResolve();
    game.WaitFor("the board at rest", [&] { return !TheTutorialDisplay().IsGridAnimating(); });
    game.Wait(0.5);
    // Resolving may move or clear tiles, so the test makes sure that the special tile still stands
    // where it was put.
    ASSERT_TRUE(TileExtensions::IsType(*grid.GetTileAtPoint(newer), TileType::Transform));
    const auto lessonFor = [&](std::uint32_t olderGeneration, std::uint32_t newerGeneration) {
        grid.GetTileAtPoint(older)->SetGeneration(olderGeneration);
        grid.GetTileAtPoint(newer)->SetGeneration(newerGeneration);
        auto lesson = std::make_shared<UseMirraxTutorial>();
        lesson->TargetPos = {3, 8};
        TheTutorialDisplay().Load(kTutorial, lesson);
        game.Wait(0.1);
        return lesson;
    };

    // The generation decides which Mirrax is newest, not its place: with 5 against 9 the one at
    // {5, 2} is shown, and with 12 against 9 the one at {2, 2}.
    for (const auto& [olderGeneration, newerGeneration, shown] :
         {std::tuple{5u, 9u, newer}, std::tuple{12u, 9u, older}}) {
        const auto lesson = lessonFor(olderGeneration, newerGeneration);
        ASSERT_TRUE(lesson->RequiresGridInput);
        const std::vector<Vec3>& open = lesson->GridOverlay.Positions;
        ASSERT_GE(open.size(), 2u) << "the Mirrax and at least one partner";
        EXPECT_EQ(Vec2(open.front()), Vec2(shown));
        // Starts at 1 because the first open position is the Mirrax itself. Its partners have to
        // be basic tiles of another colour.
        for (std::size_t i = 1; i < open.size(); ++i) {
            const IPuzzleTile& partner = *grid.GetTileAtPoint(Int2(Vec2(open[i])));
            EXPECT_EQ(partner.SpecialType(), TileType::Basic);
            EXPECT_NE(partner.Color(), grid.GetTileAtPoint(shown)->Color());
        }
        // The hand strokes from the Mirrax to each partner in turn.
        ASSERT_EQ(lesson->Hand.Positions.size(), 2 * (open.size() - 1));
        EXPECT_EQ(Vec2(lesson->Hand.Positions[0]), Vec2(shown));
        EXPECT_EQ(Vec2(lesson->Hand.Positions[1]), Vec2(open[1]));
    }

    // Out of the cone below where the match was made, neither counts.
    const auto below = lessonFor(5, 9);
    // Both Mirrax tiles stand in row 2, above this point, so there is nothing to show and the
    // lesson ends unseen.
    below->TargetPos = {3, 1};
    TheTutorialDisplay().Load("6b7c8d9e0f1a42b3c4d5e6f7a8b9c0d1", below);
    game.Wait(0.1);
    EXPECT_FALSE(below->IsRunning());
    EXPECT_FALSE(TheTutorialDisplay().IsCompleted("6b7c8d9e0f1a42b3c4d5e6f7a8b9c0d1"));
}

TEST_F(LevelTutorials, TheTapTutorialOpensEveryTileAndEndsAtTheFirstTap) {
    TheTutorialDisplay().Load(kTutorial, std::make_shared<PokeAZuviTargetTutorial>());
    game.Wait(0.1);
    EXPECT_TRUE(TheTutorialDisplay().ActiveTutorial()->RequiresGridInput);
    const PuzzleGrid& grid = game.Service<PuzzleGrid>();
    // Sends the click as a message for one tile in place of a real tap.
    MessageCenter::QueueMessage<MessageID::GridTileClicked>(TileHandle(*grid.GetTileAtPoint({4, 4})));
    game.Wait(0.2);
    EXPECT_TRUE(TheTutorialDisplay().IsCompleted(kTutorial));
}

TEST(SceneTutorials, EachGameSceneReadsItsMomentsFromItsOwnTable) {
    GameDriver game;
    OpenTheFirstLevel(game);
    game.Wait(1);
    const auto& board = game.Find("Tutorials").Require<GameplayTutorialManager>();
    EXPECT_THAT(board.NonTutorialLevels, Contains(LevelGuid("Orchard0")));
    EXPECT_THAT(board.tutorialTriggers, Each(Field(&OrganicTutorialManager::TutorialTrigger::MomentType,
                                                   TutorialTriggerType::Gameplay)));
    EXPECT_THAT(board.tutorialTriggers, SizeIs(3));
    // A trigger of another kind would still run, but GameplayTutorialManager would not lead it in
    // with a dialog.
    for (const auto& trigger : board.tutorialTriggers) {
        EXPECT_NE(dynamic_cast<OrganicLevelTutorial*>(trigger.TutorialObject.get()), nullptr)
            << "a tutorial during play that no dialog can lead in";
    }

    // The Poof lesson tells its start tutorial where the move is made: the very one that the display runs.
    const auto* poof = dynamic_cast<MatchPoofTutorial*>(board.tutorialTriggers.front().TutorialObject.get());
    ASSERT_NE(poof, nullptr);
    ASSERT_TRUE(poof->UsePoofStart);
    auto& tutorials = game.Service<AssetLoader<TutorialData>>();
    const std::string start = poof->UsePoofStart->ObjectID();
    bool loaded = false;
    // The coroutine receives what it needs as parameters, because these are kept in its frame
    // while captures would go with the temporary lambda. The id is copied, but the loader and the
    // flag are references and must last until it is done, which the wait below sees to.
    game.Service<PuzzleGrid>().StartSequence(
        [](AssetLoader<TutorialData>& loader, std::string id, bool& done) -> Sequence {
            co_await loader.LoadAssetByGUID(id);
            done = true;
        }(tutorials, start, loaded));
    game.WaitFor("the start tutorial", [&] { return loaded; });
    // Compares the objects themselves and not their ids. The lesson writes the place of the move
    // into this object, and a second copy loaded by the display would not have it.
    EXPECT_EQ(tutorials.FindById(start)->Object().Get(), poof->UsePoofStart->Object().Get());
}

} // namespace
} // namespace varelon
