/*
 * Builds a map screen whose road nodes come from a map asset, and checks what the screen makes of
 * them. MapLoader creates the nodes under its parent from a template, and MainScreenPanel collects
 * them before it reports itself initialized, which OpenMap waits for. The fixture keeps a running
 * count of loading overlays, which has to return to 0 whether the map loads or not.
 */
#include "platform/engine/node.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/ui_rect.h"
#include "ui/map/main_screen_panel.h"
#include "ui/map/map_loader.h"
#include "ui/map/map_node.h"
#include "ui/screens_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

constexpr const char* kOrchardMap = "b904beff541ca8a444ae0357c6852d74";
constexpr const char* kOrchardTheme = "333762aa26e052712e9a2ffa5ec1297c";

/// A map screen over a road whose nodes a map asset describes, on the packed game data.
struct MapFromAsset : ScreensTest {
    // The listeners are added before a map is opened, so no overlay message is missed. Presents
    // add one and dismissals take one away, so anything but 0 means that one is still up or came
    // down too often.
    MapFromAsset() {
        MessageCenter::AddListener<MessageID::PresentLoadingPanel>(owner, [this] { ++overlays; });
        MessageCenter::AddListener<MessageID::DismissLoadingPanel>(owner, [this] { --overlays; });
    }

    MainScreenPanel& OpenMap(std::string mapID) {
        Node& screen = AddNode("Map");
        Node& view = screen.AddChild("View");
        UiRect::Of(view).SetSize({1080, 1920});
        Node& content = view.AddChild("Content");
        UiRect::Of(content).SetSize({1080, 4000});
        Node& levels = content.AddChild("Levels");
        UiRect::Of(levels);

        auto& loader = levels.Add<MapLoader>();
        loader.map = std::move(mapID);
        loader.nodeParent = levels;
        loader.nodePrefab = TemplateRef("TestNode", [](Node& node) {
            UiRect::Of(node).SetSize({100, 100});
            node.Add<MapNode>();
        });

        MainScreenPanel& panel = screen.Add<MainScreenPanel>();
        // The panel is given its loader before the first frame runs, so it can wait for the nodes
        // and not collect an empty road.
        panel.mapLoader = loader;
        panel._scrollView = view.Add<ScrollView>(Handle<UiRect>(UiRect::Of(content)));
        panel._contentRect = UiRect::Of(content);
        EXPECT_TRUE(StepUntil([&panel] { return panel.IsInitialized(); }));
        Step(2);
        return panel;
    }

    int overlays = 0;
};

TEST_F(MapFromAsset, TheNodesStandWithTheirPlacesLevelsAndThemeBeforeTheScreenLaysThemOut) {
    MainScreenPanel& panel = OpenMap(kOrchardMap);

    const std::vector<Handle<MapNode>>& nodes = panel.Nodes();
    // The list may be longer than this, so the length is only a lower limit and the theme is
    // checked on the first nine alone. The index and the puzzle are checked on all nodes.
    constexpr std::size_t kOrchardLevels = 9;
    ASSERT_GE(nodes.size(), kOrchardLevels) << "the screen collected them after they were built";
    EXPECT_EQ(panel.GetNodePosition(nodes[1].Get()), Vec2(240, 660));
    // Nodes 1 and 7 are six places apart and 2160 in height, which is 360 a place. Node 8, checked
    // below, continues the step: 2820 + 360 = 3180.
    EXPECT_EQ(panel.GetNodePosition(nodes[7].Get()), Vec2(240, 2820));
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // Level numbers start at 1, so the node at place 0 is level 1.
        EXPECT_EQ(nodes[i]->index(), static_cast<int>(i + 1));
        if (i < kOrchardLevels) EXPECT_EQ(nodes[i]->themeID(), kOrchardTheme);
        EXPECT_FALSE(nodes[i]->puzzleID().empty());
    }
    EXPECT_EQ(nodes[7]->puzzleID(), "39307678dfd14024a5067e87d7e180f4");
    EXPECT_EQ(panel.GetNodePosition(nodes[8].Get()), Vec2(-240, 3180));
    EXPECT_EQ(nodes[8]->puzzleID(), "d3ce489260bca1f7e5d47a48ac7277c9") << "the battle";
    // A new player: the first level is open, the rest locked, and the pin is on the first.
    EXPECT_FALSE(nodes[0]->locked());
    EXPECT_TRUE(nodes[1]->locked());
    EXPECT_EQ(panel.CurrentLevelIndex(), 1);
    EXPECT_TRUE(StepUntil([this] { return overlays == 0; })) << "every overlay that went up comes down";
}

TEST_F(MapFromAsset, AMapThatCannotBeLoadedIsReportedAndTheEmptyMapStillOpens) {
    // OpenMap expects the screen to finish initializing here too, so a loader that gave up without
    // letting the screen go on would already fail there.
    MainScreenPanel& panel = OpenMap("00000000000000000000000000000000");

    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("could not be loaded")));
    EXPECT_TRUE(panel.Nodes().empty());
    // Even with no nodes to stand on, the current level is 1, as for a new player.
    EXPECT_EQ(panel.CurrentLevelIndex(), 1);
    EXPECT_TRUE(StepUntil([this] { return overlays == 0; }));
}

} // namespace
} // namespace varelon
