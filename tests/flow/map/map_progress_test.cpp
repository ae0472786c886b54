/*
 * Checks how the map screen shows the player's progress and how the sequence plays it after a
 * level: stars, gems, the pin and the focus. A test fills the map's record, sends level results
 * over the bus while no map is open, then builds the screen and steps through the animation. The
 * sequence lives on a node of its own and so remembers results from one visit to the next, while
 * LeaveMap() destroys the screen. The record and the result are separate here, so a win that the
 * map should show needs both Win() and Complete().
 */
#include "backend/caches/record_handlers.h"
#include "board/level/puzzle_board.h"
#include "core/bus_test.h"
#include "flow/map/map_intro_sequence.h"
#include "platform/engine/node.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/graphics/label.h"
#include "platform/widgets/ui_rect.h"
#include "ui/map/main_screen_panel.h"
#include "ui/map/map_fakes.h"
#include "ui/map/map_node.h"
#include "ui/menu/main_menu.h"
#include "ui/wallet/currency_displays.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace varelon {
namespace {

using testing::ElementsAre;

/// The player's map record, level by level.
struct FakeMap final : Owner, IMapHandler {
    MapProgress GetData() const override {
        return progress;
    }

    void RegisterListener(Handle<IDataListener<MapProgress>> added) override {
        listener = added;
        // A new listener gets the current progress at once. Complete() does not call it, so later
        // changes show on the next map that is built.
        if (auto* live = listener.Get()) live->DataUpdated(progress);
    }

    void UnregisterListener(Handle<IDataListener<MapProgress>>) override {
        listener = {};
    }

    // A level counts as completed by having an entry, and the list may be absent altogether, which
    // counts as 0.
    std::int32_t GetCompletedLevelCount() const override {
        return progress.levels ? static_cast<std::int32_t>(progress.levels->size()) : 0;
    }

    LevelStatus GetStatusForLevel(const std::string& levelID) const override {
        const LevelStatus* status = progress.levels ? progress.levels->Find(levelID) : nullptr;
        return status ? *status : LevelStatus{};
    }

    void SetExpectedLevelCount(std::int32_t) override {}

    void Complete(const std::string& levelID, std::uint16_t stars) {
        if (!progress.levels) progress.levels.emplace();
        (*progress.levels)[levelID] = {100u * stars, stars};
    }

    MapProgress progress;
    Handle<IDataListener<MapProgress>> listener;
};

/// A wallet that holds what the test gives it.
struct FakeWallet final : Owner, IWalletHandler {
    Wallet GetData() const override {
        return wallet;
    }
    void RegisterListener(Handle<IDataListener<Wallet>> listener) override {
        // The wallet is sent once, on registration, and the listener is not kept.
        if (auto* live = listener.Get()) live->DataUpdated(wallet);
    }
    void UnregisterListener(Handle<IDataListener<Wallet>>) override {}
    bool SpendCurrency(std::uint64_t) override {
        return false;
    }
    bool SpendTickets(std::uint64_t) override {
        return false;
    }
    bool IncreaseTickets(std::uint64_t) override {
        return true;
    }

    Wallet wallet{200, 0};
};

// Counts from 0 while the nodes' numbers start at 1: Level(0) is "Orchard0" and sits on the node
// numbered 1.
std::string Level(int i) {
    return "Orchard" + std::to_string(i);
}

/// Eight nodes up a road 400 units apart, on a content that scrolls, with the progress sequence at short
/// timings and the menu beside the screen.
struct MapFakes {
    // The fakes have a struct of their own so that it can be the first base of the fixture. Bases
    // are made in the order listed and destroyed in reverse, so these are there before the engine
    // and go after it.
    FakeMap map;
    FakeWallet wallet;
    FakeLevelChoice choice;
};

/// The fakes outlive the engine, whose scenes still speak to them as they close.
class MapProgressSequence : public MapFakes, public BusTest {
public:
    static constexpr int kNodes = 8;
    static constexpr float kGap = 400;

    MapProgressSequence() {
        RunLong().Services().BindInstance<IMapHandler>(map);
        RunLong().Services().BindInstance<ILevelChoice>(choice);
        sequence = &AddNode("Sequence").Add<MapIntroSequence>();
        sequence->gemItemID = "gems";
        sequence->starPunchSound = "star";
        sequence->finalStarPunchSound = "final star";
        RunLong().Services().BindInstance<IMapIntroSequence>(*sequence);

        MessageCenter::AddListener<MessageID::MapSequenceCompleted>(owner, [this] { ++completions; });
        MessageCenter::AddListener<MessageID::CompletedLevelFirstTime>(owner, [this] { ++firstWins; });
        MessageCenter::AddListener<MessageID::PlaySFX>(
            owner, [this](const std::string& sound) { sounds.push_back(sound); });
        Step();
    }

    /// Builds the map screen, as a new visit to the map does.
    void OpenMap() {
        Node& screen = AddNode("Map");
        Node& view = screen.AddChild("View");
        UiRect::Of(view).SetSize({1080, 1920});
        Node& content = view.AddChild("Content");
        // Nine gaps of 400 make 3600. The nodes stand at 400 to 3200, which leaves one gap above
        // the last.
        UiRect::Of(content).SetSize({1080, kGap * (kNodes + 1)});
        Node& road = content.AddChild("Road");
        UiRect::Of(road);
        for (int i = 0; i < kNodes; ++i) {
            Node& node = road.AddChild("Node" + std::to_string(i));
            UiRect::Of(node).SetAnchoredPosition({i % 2 == 0 ? -200.0f : 200.0f, kGap * (i + 1)});
            MapNode& mapNode = node.Add<MapNode>();
            mapNode.SetPuzzleBoard(Level(i), i + 1);
            mapNode.focusedVfxPrefab = TemplateRef("Focus", [](Node&) {});
            for (int star = 0; star < 3; ++star) {
                Node& shown = node.AddChild("Star" + std::to_string(star));
                (star == 0 ? mapNode._star1 : star == 1 ? mapNode._star2 : mapNode._star3) = shown;
            }
        }
        Node& pin = content.AddChild("Pin");
        UiRect::Of(pin).SetSize({100, 140});

        // The panel's fields are filled after it is added and before the caller's first step.
        panel = &screen.Add<MainScreenPanel>();
        panel->_scrollView = view.Add<ScrollView>(Handle<UiRect>(UiRect::Of(content)));
        panel->_contentRect = UiRect::Of(content);
        panel->_nodeProgressPin = pin;
        panel->_nodeTopBuffer = Curve::Constant(1800);
        panel->_nodeBottomBuffer = Curve::Constant(100);
        menu = &screen.Add<MainMenu>(*panel);
        // GemsShown() finds this node by its name and reads the label that the currency display
        // writes to.
        Node& gems = screen.AddChild("Gems");
        gems.Add<Label>();
        panel->premiumCurrencyDisplay = gems.Add<PremiumCurrencyDisplay>(wallet);
    }

    std::string GemsShown() const {
        return panel->GetNode().Find("Gems")->Require<Label>().Text();
    }

    MapNode& NodeAt(int i) const {
        return *panel->Nodes().at(static_cast<std::size_t>(i));
    }

    Vec2 PinPlace() const {
        return UiRect::Of(*panel->_nodeProgressPin).AnchoredPosition();
    }

    float ContentY() const {
        return panel->_contentRect->AnchoredPosition().y;
    }

    // Counts active star nodes and so reads what is on screen, not what the record says.
    int StarsShown(int i) const {
        const MapNode& node = NodeAt(i);
        return int{node._star1->IsActive()} + int{node._star2->IsActive()} + int{node._star3->IsActive()};
    }

    /// The server's answer to a won level, heard while the board scene runs.
    void Win(int i, std::uint8_t stars, std::uint64_t gems = 0) {
        ScoreResultMessage result;
        result.scoreResult.id = Level(i);
        result.scoreResult.stars = stars;
        // With no gems the rewards stay empty, instead of holding an entry of 0.
        if (gems > 0) result.scoreResult.rewards.push_back({"Currency", "gems", gems});
        MessageCenter::QueueMessage<MessageID::PlayerReceivedReward>(result);
        Step();
    }

    // panel and menu point into the destroyed screen after this, so nothing may read them until
    // OpenMap() has set them again.
    void LeaveMap() {
        panel->GetNode().Destroy();
        MessageCenter::QueueMessage<MessageID::SceneChanged>(std::string("VarelonGrid"));
        Step(2);
    }

    MapIntroSequence* sequence = nullptr;
    MainScreenPanel* panel = nullptr;
    MainMenu* menu = nullptr;
    int completions = 0;
    int firstWins = 0;
    std::vector<std::string> sounds;
};

TEST_F(MapProgressSequence, AFreshPlayerSeesTheFirstLevelOpenAndThePinOnIt) {
    OpenMap();
    Step(3);

    EXPECT_FALSE(NodeAt(0).locked());
    for (int i = 1; i < kNodes; ++i)
        EXPECT_TRUE(NodeAt(i).locked()) << i;
    EXPECT_EQ(panel->PlayerLocationNode(), &NodeAt(0));
    // The view is 1920 high, so its middle is at 960. Centring the first node, at 400, would need
    // the content at 560, but it may not rise above 0 and stays at its lower end.
    EXPECT_EQ(ContentY(), std::min(960.0f - kGap, 0.0f));
    // The sequence reports its end even when there was nothing to play, and the menu's buttons
    // depend on that.
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(menu->ButtonsEnabled());
    EXPECT_TRUE(NodeAt(0).IsFocused());
}

TEST_F(MapProgressSequence, AFirstWinFillsItsStarsFliesTheGemsAndMovesThePinToTheNextLevel) {
    OpenMap();
    Step(3);
    LeaveMap();

    // The player wins level 1 twice over, by retrying before the map shows again.
    Win(0, 2, 40);
    Win(0, 3, 40);
    // Two results for one level before the map is seen again count as one first win.
    EXPECT_EQ(firstWins, 1);

    // The record catches up before the new screen is built, which reads it as it opens.
    map.Complete(Level(0), 3);
    completions = 0;
    OpenMap();
    Step();
    EXPECT_FALSE(menu->ButtonsEnabled());
    // The wallet already holds 200, and 40 are held back. Two results came with 40 each, but both
    // together would show 120.
    EXPECT_EQ(GemsShown(), "160") << "the gems won are held back until they have flown in";
    StepSeconds(1.3);
    EXPECT_EQ(GemsShown(), "160") << "the stars' fill holds them back again, not twice over";
    StepSeconds(4.7);
    EXPECT_EQ(GemsShown(), "200");

    EXPECT_EQ(StarsShown(0), 3);
    // One sound for each of the three stars, with the last one's its own.
    EXPECT_THAT(sounds, ElementsAre("star", "star", "final star"));
    EXPECT_FALSE(NodeAt(1).locked());
    EXPECT_EQ(panel->PlayerLocationNode(), &NodeAt(1));
    EXPECT_EQ(PinPlace(), panel->GetNodePosition(&NodeAt(1)));
    EXPECT_TRUE(NodeAt(1).IsFocused());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(menu->ButtonsEnabled());
    EXPECT_FALSE(sequence->HasPlayedALevelThisSession());

    // Back at the title, another player may sign in, whose first win of the level is theirs to have.
    MessageCenter::QueueMessage<MessageID::QuittingToTitle>(true);
    LeaveMap();
    Win(0, 1);
    Step();
    // The record still holds the level as completed, so this second first win shows that quitting
    // to the title made the sequence forget what it knew.
    EXPECT_EQ(firstWins, 2);
}

TEST_F(MapProgressSequence, ComingBackWithoutAResultOnlyFocusesTheLevelPlayed) {
    map.Complete(Level(0), 2);
    map.Complete(Level(1), 2);
    OpenMap();
    Step(3);
    LeaveMap();

    auto level = std::make_shared<PuzzleBoard>();
    level->oid = Level(0);
    // A board starts but no result follows, as when the player quits a level.
    MessageCenter::QueueMessage<MessageID::BoardStarted>(level);
    Step();
    EXPECT_TRUE(sequence->HasPlayedALevelThisSession());

    completions = 0;
    OpenMap();
    Step(3);
    // The focus and the pin part ways here. The focus goes to the level just played, node 0, while
    // the pin stays on node 2, the first one not yet completed.
    EXPECT_TRUE(NodeAt(0).IsFocused());
    EXPECT_FALSE(NodeAt(2).IsFocused());
    EXPECT_EQ(panel->PlayerLocationNode(), &NodeAt(2));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(MapProgressSequence, ABetterReplayFillsOnlyTheNewStarsAndLeavesThePin) {
    map.Complete(Level(0), 1);
    map.Complete(Level(1), 1);
    OpenMap();
    Step(3);
    LeaveMap();

    // The level has 1 star in the record when the result arrives, so it is no first win and 2
    // stars are new.
    Win(0, 3);
    EXPECT_EQ(firstWins, 0);
    map.Complete(Level(0), 3);
    OpenMap();
    Step();
    EXPECT_TRUE(sequence->IsPlaying());
    StepSeconds(4);

    // Two sounds for the second and third star; the first was there before and is not filled
    // again.
    EXPECT_THAT(sounds, ElementsAre("star", "final star"));
    EXPECT_EQ(StarsShown(0), 3);
    EXPECT_EQ(panel->PlayerLocationNode(), &NodeAt(2));
    EXPECT_FALSE(sequence->IsPlaying());
}

TEST_F(MapProgressSequence, ThePinGoesBackToTheChosenLevelButNotToTheOneThatJustOpenedTheNext) {
    const struct {
        int chosen;
        // Levels 0 to 4 are completed, so node 5 is the newest open one. Choosing 2 puts the pin
        // on 2. Choosing 4, the level that has just opened node 5, leaves it on 5, as do choosing
        // 5 itself and choosing nothing, written as -1.
        int pin;
    } cases[] = {{2, 2}, {4, 5}, {5, 5}, {-1, 5}};
    for (const auto& row : cases) {
        for (int i = 0; i < 5; ++i)
            map.Complete(Level(i), 2);
        choice.next = row.chosen < 0 ? std::string() : Level(row.chosen);
        OpenMap();
        Step(3);
        EXPECT_EQ(panel->PlayerLocationNode(), &NodeAt(row.pin)) << row.chosen;
        EXPECT_TRUE(NodeAt(6).locked());
        LeaveMap();
    }
}

TEST_F(MapProgressSequence, AGapInTheProgressShowsTheLaterLevelCompletedAndOpensTheOneAfterIt) {
    map.Complete(Level(0), 3);
    map.Complete(Level(3), 1);
    OpenMap();
    Step(3);

    // A node is open when it is completed or the one before it is. With 0 and 3 completed, 1 and 4
    // open, while 2 stays locked behind the uncompleted 1.
    EXPECT_FALSE(NodeAt(1).locked());
    EXPECT_TRUE(NodeAt(2).locked());
    EXPECT_EQ(StarsShown(3), 1);
    EXPECT_FALSE(NodeAt(4).locked());
    EXPECT_TRUE(NodeAt(5).locked());
}

TEST_F(MapProgressSequence, TheMenuAnswersOnlyOnceTheSequenceHasEndedAndNeverForALockedLevel) {
    const auto& shown = Record<MessageID::PresentScreen>();
    OpenMap();
    // Called before the sequence has run. The request is dropped and not kept for later, as the
    // list is still empty after three steps.
    menu->PresentOptionsPanel();
    Step(3);
    EXPECT_TRUE(shown.empty());

    // Level 3 is still locked for a fresh player, so selecting it leaves the choice empty.
    NodeAt(3).SelectNode();
    Step();
    EXPECT_EQ(choice.next, "");

    NodeAt(0).SelectNode();
    Step();
    EXPECT_EQ(choice.next, Level(0));

    // The same node 3 that was refused above can now be chosen.
    panel->SetUnlockAll(true);
    Step(2);
    NodeAt(3).SelectNode();
    Step();
    EXPECT_EQ(choice.next, Level(3));

    menu->PresentOptionsPanel();
    Step();
    // One entry, so the early request has not come through late.
    EXPECT_THAT(shown, ElementsAre(PanelType::Options));
}

} // namespace
} // namespace varelon
