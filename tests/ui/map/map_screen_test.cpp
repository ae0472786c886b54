/*
 * Tests the map screen: its panel and menu, the nodes, the paths of an event map and a list that
 * scrolls to a level. Two fixtures bind fakes as services before a panel is made. MapIntro makes a
 * bare panel for each table row and looks at what follows the progress sequence, while MapScreen
 * wires a full screen in its constructor and lets it start there, promotions included. A test then
 * queues a message or calls a component, steps the engine so that messages and sequences get on,
 * and reads the fakes, the recorded messages or the log.
 */
#include "ads/ad_fakes.h"
#include "backend/caches/record_handlers.h"
#include "backend/services/remote_game_config.h"
#include "core/bus_test.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/ui_group.h"
#include "platform/widgets/ui_rect.h"
#include "ui/map/local_level_scroll.h"
#include "ui/map/main_screen_panel.h"
#include "ui/map/map_fakes.h"
#include "ui/map/map_node.h"
#include "ui/menu/main_menu.h"
#include "ui/menu/title_screens.h"

#include <gmock/gmock.h>

#include <set>

namespace varelon {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct EmptyMap final : Owner, IMapHandler {
    MapProgress GetData() const override {
        return {};
    }
    void RegisterListener(Handle<IDataListener<MapProgress>> listener) override {
        // A listener hears the empty progress at once, during its registration, and nothing later.
        // Its handle is not kept, so UnregisterListener has nothing to undo.
        if (auto* live = listener.Get()) live->DataUpdated({});
    }
    void UnregisterListener(Handle<IDataListener<MapProgress>>) override {}
    std::int32_t GetCompletedLevelCount() const override {
        return 0;
    }
    LevelStatus GetStatusForLevel(const std::string&) const override {
        return {};
    }
    void SetExpectedLevelCount(std::int32_t) override {}
};

/// Ends at once, and tells the menu so, as the progress sequence does with nothing to show.
struct QuietSequence final : IMapIntroSequence {
    // A coroutine without parameters, so its frame holds none of the references that
    // ShowMapSequence is given.
    static Sequence Done() {
        MessageCenter::QueueMessage<MessageID::MapSequenceCompleted>(false);
        co_return;
    }
    Sequence ShowMapSequence(MainScreenPanel&, MapProgress, std::vector<Handle<MapNode>>, bool) override {
        return Done();
    }
    void UpdateLastMapProgress(const MapProgress&) override {}
    bool HasPlayedALevelThisSession() const override {
        return false;
    }
    bool IsPlaying() const override {
        return false;
    }
    std::int64_t LevelResultGemCount() const override {
        return 0;
    }
};

/// Shows the promotion whose asset is "summer"; writes down every one it is offered.
struct FakePromos final : IPromoDisplay {
    // Noted before the answer, so the list holds the refused promotions as well as the one that is
    // shown.
    bool ShowPromo(const PromoData& promo) override {
        offered.push_back(promo.assetPath);
        return promo.assetPath == "summer";
    }

    std::vector<std::string> offered;
};

/// The level-start panel as the map sees it: a level named "missing" cannot be prepared, and any other has
/// the start dialog that the test gives.
struct FakeStage final : Component, IStageSubPanel {
    Node& PanelNode() const override {
        return GetNode();
    }
    varelon::PanelType PanelType() const override {
        return varelon::PanelType::StageSelect;
    }
    void Present() override {
        ++presented;
    }
    void Dismiss() override {}
    // The task is settled by a value or a fault before it is returned, so nothing has to complete
    // it later. With an empty startDialog the panel opens without a dialog before it.
    Task<std::string> UpdateStageUI(std::string puzzleID, std::string) override {
        TaskSource<std::string> source;
        if (puzzleID == "missing") {
            source.SetFault(std::make_exception_ptr(std::runtime_error("no level missing")));
        } else {
            source.SetResult(startDialog);
        }
        return source.GetTask();
    }
    bool AllowPlayWithAd() const override {
        return false;
    }

    std::string startDialog;
    int presented = 0;
};

// A base of its own, named before BusTest among the bases of MapScreen. Bases are built in that
// order and torn down in reverse, so the fakes exist before the services are bound and outlive
// what BusTest holds.
struct Fakes {
    Fakes() {
        // "gone" is active but has no value, as a promotion that was taken down halfway.
        config.ready = true;
        // The list holds names, and each name is the key under which the promotion itself is
        // looked up. In order: gone is skipped with a log line, shy is offered and refused, summer
        // is offered and shown, and winter is not reached.
        config.values["adPromos"] = R"({"promos": ["gone", "shy", "summer", "winter"]})";
        config.values["shy"] = R"({"assetPath": "shy"})";
        config.values["summer"] = R"({"assetPath": "summer"})";
        config.values["winter"] = R"({"assetPath": "winter"})";
    }

    EmptyMap map;
    QuietSequence sequence;
    FakeRemoteConfig config;
    FakePromos promos;
    FakeLevelChoice choice;
};

/// One node on a content that has been scrolled down by 500, between a band from 200 to 1600.
class MapScreen : public Fakes, public BusTest {
public:
    MapScreen() {
        RunLong().Services().BindInstance<IMapHandler>(map);
        RunLong().Services().BindInstance<IMapIntroSequence>(sequence);
        RunLong().Services().BindInstance<IRemoteConfig>(config);
        RunLong().Services().BindInstance<IPromoDisplay>(promos);
        RunLong().Services().BindInstance<ILevelChoice>(choice);
        Node& screen = AddNode("Map");
        screen.Add<Canvas>();
        Node& view = screen.AddChild("View");
        UiRect::Of(view).SetSize({1080, 1920});
        Node& content = view.AddChild("Content");
        UiRect::Of(content).SetSize({1080, 4000});
        Node& road = content.AddChild("Road");
        UiRect::Of(road);
        Node& level = road.AddChild("Level");
        UiRect::Of(level).SetAnchoredPosition({100, 300});
        level.Add<MapNode>().SetPuzzleBoard("first", 1);
        pin = &content.AddChild("Pin");
        UiRect::Of(*pin).SetSize({100, 140});
        up = &pin->AddChild("Up");
        down = &pin->AddChild("Down");

        panel = &screen.Add<MainScreenPanel>();
        // The references are filled in between Add and the first Step, so that the panel's
        // start-up finds them.
        panel->_scrollView = view.Add<ScrollView>(Handle<UiRect>(UiRect::Of(content)));
        panel->_contentRect = UiRect::Of(content);
        panel->_nodeProgressPin = *pin;
        panel->_nodeProgressPinUpImage = *up;
        panel->_nodeProgressPinDownImage = *down;
        // The pin has its own canvas, whose sorting order is 3 while the node lies within the band
        // and 9 while it lies beyond.
        panel->_nodeProgressPinCanvas = pin->Add<Canvas>();
        panel->_nodeProgressPinOffset = {0, 10};
        panel->_pinSortingOrderNormal = 3;
        panel->_pinSortingOrderScrolling = 9;
        // Constant curves give the same band wherever they are evaluated, so the expected pin
        // positions can be worked out by hand.
        panel->_nodeTopBuffer = Curve::Constant(1600);
        panel->_nodeBottomBuffer = Curve::Constant(200);
        header = &screen.AddChild("Header");
        panel->_headerTransform = *header;
        // The builder is empty because the tests only need a node that turns up under the header
        // and is switched on and off.
        panel->_headerSparkleVFX = TemplateRef("Sparkle", [](Node&) {});
        buttons = &screen.AddChild("Buttons").Add<UiGroup>();
        panel->_buttonGroup = *buttons;
        menu = &screen.Add<MainMenu>(*panel);
        // The start-up runs in these steps. The quiet sequence and the offer of promotions are
        // over before a test body begins, so a test about them only reads the results.
        Step(3);
        // Content at -500 is scrolled by 500, so the band's lower edge of 200 lies at 700 in the
        // content's own coordinates.
        UiRect::Of(content).SetAnchoredPosition({0, -500});
    }

    MainScreenPanel* panel = nullptr;
    MainMenu* menu = nullptr;
    UiGroup* buttons = nullptr;
    Node* header = nullptr;
    Node* pin = nullptr;
    Node* up = nullptr;
    Node* down = nullptr;
};

/// Knows a tutorial, named after its moment, for each moment it is given; notes the moments it is asked
/// about.
struct FakeMoments final : ITutorialMoments {
    // The question is noted before the answer, so asked also holds the moments that have nothing
    // due. An empty name means no tutorial.
    std::string GetTutorialForMoment(TutorialTriggerType moment) override {
        asked.push_back(moment);
        if (!due.contains(moment)) return {};
        switch (moment) {
        case TutorialTriggerType::MapEnter:
            return "MapEnter";
        case TutorialTriggerType::AppStart:
            return "AppStart";
        case TutorialTriggerType::SelectLevel:
            return "SelectLevel";
        case TutorialTriggerType::WonLastLevel:
            return "WonLastLevel";
        case TutorialTriggerType::Gameplay:
            return "Gameplay";
        }
        return {};
    }

    std::set<TutorialTriggerType> due;
    std::vector<TutorialTriggerType> asked;
};

struct FakeLastLevel final : ILastLevelResult {
    bool LastLevelVictory() const override {
        return won;
    }

    bool won = false;
};

struct FakePrompt final : INotificationPrompt {
    // Always willing, so the count in shown depends only on whether the panel gets as far as the
    // prompt.
    bool ShouldShowRequest() const override {
        return true;
    }
    void ShowRequestPrompt() override {
        ++shown;
    }

    int shown = 0;
};

/// A progress sequence that has nothing to show, after a level played or not.
struct PlayedSequence final : IMapIntroSequence {
    // The co_return alone makes this a coroutine, which ends on its first run. Unlike
    // QuietSequence it queues no MapSequenceCompleted; the MapIntro screens have no MainMenu that
    // would hear it.
    Sequence ShowMapSequence(MainScreenPanel&, MapProgress, std::vector<Handle<MapNode>>, bool) override {
        co_return;
    }
    void UpdateLastMapProgress(const MapProgress&) override {}
    bool HasPlayedALevelThisSession() const override {
        return played;
    }
    bool IsPlaying() const override {
        return false;
    }
    std::int64_t LevelResultGemCount() const override {
        return 0;
    }

    bool played = false;
};

// Also a base ahead of BusTest, so that these fakes outlive the engine's side of the fixture.
struct IntroFakes {
    EmptyMap map;
    PlayedSequence sequence;
    FakeMoments moments;
    FakeLastLevel lastLevel;
    FakePrompt prompt;
};

/// What the map offers once its progress sequence is over: a tutorial moment, or else the notification
/// prompt.
struct MapIntro : IntroFakes, BusTest {
    MapIntro() {
        RunLong().Services().BindInstance<IMapHandler>(map);
        RunLong().Services().BindInstance<IMapIntroSequence>(sequence);
        RunLong().Services().BindInstance<ITutorialMoments>(moments);
        RunLong().Services().BindInstance<ILastLevelResult>(lastLevel);
        RunLong().Services().BindInstance<INotificationPrompt>(prompt);
    }
};

TEST_F(MapIntro, ATutorialMomentComesFirstAndThePromptOnlyAfterAWonLevel) {
    using enum TutorialTriggerType;
    // Before a level has been played the panel asks for AppStart, afterwards for MapEnter. If
    // MapEnter brings nothing and the level was won, WonLastLevel follows, and the prompt appears
    // only if that brings nothing either. So the return to the map has WonLastLevel due but stops
    // at MapEnter, and the lost level has it due but does not ask for it.
    const struct {
        const char* story;
        bool played;
        bool won;
        std::set<TutorialTriggerType> due;
        std::vector<TutorialTriggerType> asked;
        std::vector<std::string> shown;
        int prompts;
    } cases[] = {
        {"a launch", false, false, {AppStart, MapEnter}, {AppStart}, {"AppStart"}, 0},
        {"a win with nothing to teach", true, true, {AppStart}, {MapEnter, WonLastLevel}, {}, 1},
        {"a win that teaches", true, true, {WonLastLevel}, {MapEnter, WonLastLevel}, {"WonLastLevel"}, 0},
        {"a return to the map", true, true, {MapEnter, WonLastLevel}, {MapEnter}, {"MapEnter"}, 0},
        {"a level lost", true, false, {WonLastLevel}, {MapEnter}, {}, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.story);
        sequence.played = row.played;
        lastLevel.won = row.won;
        moments.due = row.due;
        // The fakes live through all rows, so what the last panel left in them is cleared before
        // the next one is made.
        moments.asked.clear();
        prompt.shown = 0;
        // Recorded anew for each row, since row.shown names the tutorials of that row alone.
        const auto& tutorials = Record<MessageID::ShowTutorial>();
        Node& screen = AddNode("Map");
        screen.Add<MainScreenPanel>();
        Step(3);
        EXPECT_EQ(moments.asked, row.asked);
        EXPECT_EQ(tutorials, row.shown);
        EXPECT_EQ(prompt.shown, row.prompts);
        // The old panel goes before the next row changes the fakes, so that one map at a time asks
        // them.
        screen.Destroy();
        Step();
    }
}

TEST_F(MapScreen, ThePinKeepsToTheBandAndPointsToANodeBeyondIt) {
    // The band runs from 200 + 500 to 1600 + 500 - 140 in the content.
    const struct {
        float y;
        float pinY;
        bool scrolling;
        bool upShown;
    } cases[] = {{1000, 1010, false, false}, {3000, 1970, true, true}, {100, 710, true, false}};
    // The node's height is first held to the band, then the offset of 10 is added: 1000 stays and
    // gives 1010, 3000 is cut to 1960 and gives 1970, 100 is raised to 700 and gives 710. The 140
    // in the upper limit is the pin's height. One panel serves all rows, so the third also shows
    // that the up arrow goes out again.
    for (const auto& row : cases) {
        panel->SetPlayerLocation(panel->PlayerLocationNode(), {100, row.y});
        Step();
        EXPECT_EQ(UiRect::Of(*pin).AnchoredPosition(), Vec2(100, row.pinY)) << row.y;
        EXPECT_EQ(panel->NodeIsScrolling(), row.scrolling) << row.y;
        EXPECT_EQ(up->IsActive(), row.upShown) << row.y;
        EXPECT_EQ(down->IsActive(), !row.upShown) << row.y;
        EXPECT_EQ(pin->Require<Canvas>().sorting.order, row.scrolling ? 9 : 3) << row.y;
    }
}

TEST_F(MapScreen, TheButtonsFadeOverTheirTimeAndTheMenuWaitsForThem) {
    // The reference stays bound to a list that goes on filling, so it is taken before the first
    // message and read at the end.
    const auto& shown = Record<MessageID::PresentScreen>();
    // True fades the buttons out and false brings them back.
    MessageCenter::QueueMessage<MessageID::FadeUI>(true);
    Step(2);
    EXPECT_TRUE(panel->IsTransitioning());
    EXPECT_GT(buttons->alpha, 0);
    // This request comes in the middle of the fade and is dropped, not put off: only the later one
    // is in the list at the end.
    menu->PresentHeartsPanel();
    StepSeconds(0.6);
    EXPECT_FALSE(panel->IsTransitioning());
    EXPECT_EQ(buttons->alpha, 0);
    // An ASSERT, because the next line takes the first child. The sparkle follows the buttons, off
    // when they are faded out and on when they are back.
    ASSERT_EQ(header->Children().size(), 1u) << "the header's sparkle";
    EXPECT_FALSE(header->Children().front()->IsActive());

    // A fade too short to see is done at once.
    panel->_buttonFadeDuration = 0.05f;
    MessageCenter::QueueMessage<MessageID::FadeUI>(false);
    Step();
    EXPECT_EQ(buttons->alpha, 1);
    EXPECT_TRUE(header->Children().front()->IsActive());
    EXPECT_TRUE(menu->ButtonsEnabled());
    menu->PresentHeartsPanel();
    Step();
    EXPECT_THAT(shown, ElementsAre(PanelType::Hearts));
}

TEST_F(MapScreen, APromotionThatCannotBeReadIsPassedOverAndTheFirstThatShowsEndsTheOffer) {
    EXPECT_TRUE(panel->IsInitialized());
    EXPECT_THAT(promos.offered, ElementsAre("shy", "summer"));
    EXPECT_EQ(log.Count("The promotion gone has no value"), 1);
    EXPECT_TRUE(menu->ButtonsEnabled()) << "the map is not locked";
}

TEST_F(MapScreen, ALevelThatCannotBeFoundIsLoggedAndLeavesTheMapAnswering) {
    auto& stage = AddNode("Stage").Add<FakeStage>();
    panel->_stageSubPanel = Handle<IStageSubPanel>(stage);
    const auto& fades = Record<MessageID::FadeUI>();

    // The request fades the buttons out, and the failed preparation has to fade them in again,
    // hence true, then false.
    panel->PresentStageSubPanel("missing", {});
    Step(3);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("no level missing")));
    EXPECT_THAT(fades, ElementsAre(true, false)) << "the map's buttons come back";
    EXPECT_EQ(stage.presented, 0);

    // The failure must also free the panel, since a request is dropped while another is being
    // prepared. The fake's start dialog is empty here, so the stage opens without waiting for
    // DialogComplete.
    panel->PresentStageSubPanel("first", {});
    Step(3);
    EXPECT_EQ(stage.presented, 1) << "the next level still opens";
}

TEST_F(MapScreen, WithoutAButtonGroupAFadeIsLoggedAndTheMenuStillAnswers) {
    // The fade must still come to an end: if IsTransitioning stayed true, the menu would drop the
    // request for the hearts below.
    panel->_buttonGroup = {};
    const auto& shown = Record<MessageID::PresentScreen>();
    MessageCenter::QueueMessage<MessageID::FadeUI>(true);
    Step(3);
    EXPECT_FALSE(panel->IsTransitioning());
    EXPECT_EQ(log.Count("no button group"), 1);
    menu->PresentHeartsPanel();
    Step();
    EXPECT_THAT(shown, ElementsAre(PanelType::Hearts));
}

TEST_F(MapScreen, ALevelWithAStartDialogOpensOnlyOnceTheDialogHasEnded) {
    auto& stage = AddNode("Stage").Add<FakeStage>();
    stage.startDialog = "hello";
    panel->_stageSubPanel = Handle<IStageSubPanel>(stage);
    const auto& dialogs = Record<MessageID::ShowDialog>();

    // The menu makes each tapped node's level the next one before it asks for the panel.
    panel->SelectPuzzleBoard("first");
    panel->PresentStageSubPanel("first", {});
    // This tap makes "second" the next level although its request is dropped. By the time the
    // panel opens, the next level has to be "first" again, or Play would start a level other than
    // the one shown.
    panel->SelectPuzzleBoard("second");
    panel->PresentStageSubPanel("second", {});
    // A whole second passes with the dialog unanswered, which shows that time alone does not open
    // the panel.
    StepSeconds(1);
    EXPECT_THAT(dialogs, ElementsAre("hello")) << "a second request while one is prepared is dropped";
    EXPECT_EQ(stage.presented, 0);

    MessageCenter::QueueMessage<MessageID::DialogComplete>(std::string("hello"));
    Step(3);
    EXPECT_EQ(stage.presented, 1);
    EXPECT_EQ(choice.next, "first") << "Play starts the level that the panel shows";
}

TEST_F(MapScreen, ANodeWithoutALevelAsksForNothing) {
    const auto& selected = Record<MessageID::MapNodeSelected>();
    Node& empty = AddNode("Empty");
    // SetPuzzleBoard was not called on this node, so it has no ID. Selecting it leaves a log line
    // and sends no MapNodeSelected.
    empty.Add<MapNode>().SelectNode();
    Step();
    EXPECT_TRUE(selected.empty());
    EXPECT_EQ(log.Count("Puzzle ID is missing."), 1);
}

TEST_F(MapScreen, AnEventMapJoinsNeighboursOnlyWhereBothNodesExist) {
    Node& event = AddNode("Event");
    UiRect::Of(event);
    // The return type is spelled out because a deduced one would drop the reference and return the
    // node by value.
    const auto place = [&](Vec2 at) -> MapNode& {
        Node& node = event.AddChild("Stop");
        UiRect::Of(node).SetAnchoredPosition(at);
        return node.Add<MapNode>();
    };
    MapNode& a = place({0, 0});
    MapNode& b = place({300, 400});
    MapNode& c = place({0, 800});
    auto& display = event.Add<EventMapDisplay>();
    // A piece is 100 wide before it is stretched. From a to b it is 300 across and 400 up, so 500
    // long: the piece is scaled by 500 / 100 = 5, lies at the midpoint (150, 200) and turns by
    // atan2(400, 300), which is 53.13 degrees.
    display._pathPrefab = TemplateRef("Path", [](Node& piece) { UiRect::Of(piece).SetSize({100, 40}); });
    display._mapNodes = {a, b, c};
    Step(2);

    ASSERT_EQ(display.paths().size(), 2u);
    const Node& first = display.paths()[0]->GetNode();
    EXPECT_EQ(display.paths()[0]->AnchoredPosition(), Vec2(150, 200));
    EXPECT_FLOAT_EQ(first.Scale().x, 5);
    // Up the map or down it, the turn is the same.
    EXPECT_NEAR(first.Rotation().z, 53.13f, 0.01f);
    // From b to c it is -300 across and 400 up, so the angle is 180 - 53.13 = 126.87 degrees.
    EXPECT_NEAR(display.paths()[1]->GetNode().Rotation().z, 126.87f, 0.01f);

    Node& gap = AddNode("Gap");
    auto& broken = gap.Add<EventMapDisplay>();
    broken._pathPrefab = display._pathPrefab;
    // Both pairs of neighbours lack a node, so neither is drawn, and a is not joined to c across
    // the gap.
    broken._mapNodes = {a, nullptr, c};
    Step(2);
    EXPECT_TRUE(broken.paths().empty());
}

TEST_F(MapScreen, ALocalScrollSnapsTenUnitsALevelUpOnceItsWaitIsOver) {
    Node& list = AddNode("List");
    UiRect::Of(list).SetSize({1080, 1920});
    Node& content = list.AddChild("Content");
    UiRect::Of(content).SetSize({1080, 4000});
    auto& scroll = list.Add<LocalLevelScroll>();
    scroll.scrollRect = list.Add<ScrollView>(Handle<UiRect>(UiRect::Of(content)));
    scroll.contentPanel = UiRect::Of(content);
    // Twelve levels at ten units each make the 120 that go() reports and that the content is moved
    // by.
    scroll.levelNum = 12;
    Step();
    const Vec2 before = UiRect::Of(content).AnchoredPosition();

    // The first wait ends half a second before the delay does and the second half a second after
    // it, so the jump falls between the two checks.
    StepSeconds(LocalLevelScroll::kDelaySeconds - 0.5);
    EXPECT_EQ(UiRect::Of(content).AnchoredPosition(), before);
    StepSeconds(1);
    EXPECT_EQ(scroll.go(), Vec2(0, 120));
    EXPECT_EQ(UiRect::Of(content).AnchoredPosition(), before - Vec2(0, 120));
}

} // namespace
} // namespace varelon
