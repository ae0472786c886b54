/*
 * Tests the stage behind the board as a state machine: specials and level events trigger states,
 * the end of a clip returns it to idle, and messages announce each reaction's beginning and end.
 * Stages are built from short descriptions of their states, with no real clips, so a test ends a
 * reaction itself by calling OnVideoComplete. Messages are collected as letters and read through
 * Heard, which steps first because they are queued. A last test covers the display that builds a
 * stage from an art theme and must report ready even when it cannot.
 */
#include "board/level/puzzle_board.h"
#include "board_view/stage/playfield.h"
#include "content/art/locale_data.h"
#include "content/art/puzzle_art_theme.h"
#include "content/assets/asset_manager.h"
#include "content/databases/database_utilities.h"
#include "core/messages/message_center.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/node.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace varelon {
namespace {

// One state of a test stage. A kind left Empty means that the state answers to no special, as with
// Idle or Victory.
struct Described {
    PlayfieldStateType state;
    TileType a = TileType::Empty;
    TileType b = TileType::Empty;
};

class PlayfieldTest : public EngineTest {
protected:
    // The message center is initialized before the listeners are added, so that they are
    // registered with a center that is ready for this test.
    PlayfieldTest() {
        MessageCenter::Initialize();
        MessageCenter::AddListener<MessageID::PlayfieldAnimationBegan>(owner, [this] { signals += "B"; });
        MessageCenter::AddListener<MessageID::PlayfieldAnimationComplete>(owner, [this] { signals += "C"; });
    }

    // Puts each state on a child node of its own and hands the stage handles to them. States and
    // stage are both set up before a test triggers anything.
    Playfield& Stage(std::vector<Described> described) {
        Node& node = AddNode("Stage");
        auto& animator = node.Add<Animator>();
        animator.AddState(Playfield::kIdleStateName);
        std::vector<Handle<PlayfieldState>> states;
        for (const auto& each : described) {
            auto info = std::make_shared<PlayfieldStateInfo>();
            info->State = each.state;
            info->TileTypeA = each.a;
            info->TileTypeB = each.b;
            states.emplace_back(node.AddChild("State").Add<PlayfieldState>(info, nullptr));
        }
        auto& stage = node.Add<Playfield>(animator, states, nullptr, nullptr, nullptr);
        // As a stage with clips would be: each state ends when its clip does.
        for (auto* state : stage.States())
            state->Setup(nullptr, nullptr, nullptr);
        Step();
        stage.Setup();
        return stage;
    }

    /// What the stage said since last asked, in any order: B for a reaction that began, C for one that ended.
    std::string Heard() {
        // The exchange empties the record, so each call reports only what is new. Sorting then
        // makes an end and a beginning heard together read "BC" whichever came first.
        Step();
        std::string heard = std::exchange(signals, "");
        std::sort(heard.begin(), heard.end());
        return heard;
    }

    std::string signals;
};

TEST_F(PlayfieldTest, ASpecialPicksItsOwnStateOrTheLargestThatSharesABit) {
    const std::vector<Described> described = {{PlayfieldStateType::Idle},
                                              {PlayfieldStateType::MatchA, TileType::RowClear},
                                              {PlayfieldStateType::MatchB, TileType::ColumnClear},
                                              {PlayfieldStateType::MatchC, TileType::ColorClear}};
    struct Case {
        const char* name;
        TileType special;
        bool reacts;
        PlayfieldStateType state;
    };
    // RowClear | Multiplier shares a bit with the RowClear state but still finds nothing, because
    // a combination is not matched against states for single specials.
    const Case cases[] = {
        {"its own state", TileType::RowClear, true, PlayfieldStateType::MatchA},
        {"a combination is looked up among combinations, and there are none",
         TileType::RowClear | TileType::Multiplier, false, PlayfieldStateType::Idle},
        {"a kind that no state describes", TileType::Transform, false, PlayfieldStateType::Idle},
    };
    for (const auto& c : cases) {
        Playfield& stage = Stage(described);
        EXPECT_EQ(stage.TriggerStateForSpecial(c.special), c.reacts) << c.name;
        EXPECT_EQ(stage.State(), c.state) << c.name;
        EXPECT_EQ(Heard(), c.reacts ? "B" : "") << c.name;
        // Each case needs a fresh stage, since one that is still reacting refuses the next
        // special.
        stage.GetNode().Destroy();
        Step();
    }
}

TEST_F(PlayfieldTest, TheCharmInterruptsAReactionAndTheEndOfTheLevelHolds) {
    Playfield& stage = Stage({{PlayfieldStateType::Idle},
                              {PlayfieldStateType::MatchA, TileType::RowClear},
                              {PlayfieldStateType::Charm},
                              {PlayfieldStateType::Victory},
                              {PlayfieldStateType::OutOfMoves},
                              {PlayfieldStateType::Defeat}});
    stage.TriggerStateForSpecial(TileType::RowClear);
    EXPECT_EQ(Heard(), "B");
    EXPECT_FALSE(stage.TriggerStateForSpecial(TileType::RowClear))
        << "a special waits for the reaction to end";

    // Unlike a special, the charm does not wait: the running reaction ends with a C and the charm
    // begins with a B.
    EXPECT_TRUE(stage.TriggerState(PlayfieldStateType::Charm));
    EXPECT_EQ(Heard(), "BC");
    stage.OnVideoComplete();
    EXPECT_EQ(stage.State(), PlayfieldStateType::Idle);
    EXPECT_EQ(Heard(), "C");

    EXPECT_TRUE(stage.TriggerOutOfMovesState());
    EXPECT_EQ(Heard(), "B");
    // Leaving the out-of-moves state this way is silent. No C is heard, unlike when a clip runs to
    // its end.
    EXPECT_TRUE(stage.ResetToIdleFromOutOfMoves()) << "turns were added";
    EXPECT_EQ(Heard(), "");
    EXPECT_EQ(stage.State(), PlayfieldStateType::Idle);

    EXPECT_TRUE(stage.TriggerVictory());
    // The same call that returned the charm to idle leaves Victory in place, and from there
    // neither defeat nor running out of moves is accepted.
    stage.OnVideoComplete();
    EXPECT_EQ(stage.State(), PlayfieldStateType::Victory) << "a final state stays";
    EXPECT_FALSE(stage.TriggerDefeatState());
    EXPECT_FALSE(stage.TriggerOutOfMovesState());
}

TEST_F(PlayfieldTest, AStageThatCannotBeBuiltStillLetsTheLevelStart) {
    auto& assets = AddNode("Assets").Add<AssetManager>(*DatabaseUtilities::GetTypeDictionary());
    AssetLoader<VideoData> videos(assets);
    AssetLoader<LocaleData> locales(assets);
    AddNode("Display").Add<PlayfieldBackgroundDisplay>(videos, locales, AddNode("Anchor"));
    std::vector<bool> ready;
    MessageCenter::AddListener<MessageID::PlayfieldReady>(owner, [&](bool now) { ready.push_back(now); });
    Step();

    struct Case {
        const char* name;
        std::shared_ptr<PuzzleArtTheme> theme;
        const char* error;
    };
    const Case cases[] = {
        {"no theme", nullptr, "no art theme"},
        {"a theme without a stage", std::make_shared<PuzzleArtTheme>(), "Did not create a playfield"},
    };
    for (const auto& c : cases) {
        ready.clear();
        MessageCenter::QueueMessage<MessageID::ArtThemeChanged>(c.theme);
        Step(3);
        // The display first says that it is not ready and then that it is, even though no stage
        // was made. A level waiting for the second message can therefore start.
        EXPECT_EQ(ready, (std::vector{false, true})) << c.name;
        // Taking the errors removes them from the log, so each case counts just its own.
        const auto errors = log.TakeErrors();
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_THAT(errors.front(), testing::HasSubstr(c.error)) << c.name;
    }
}

} // namespace
} // namespace varelon
