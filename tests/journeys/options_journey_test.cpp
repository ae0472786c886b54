#include "backend/caches/record_handlers.h"
#include "battle/charms/charm_effect_loader.h"
#include "content/assets/asset_loader.h"
#include "content/items/charm_item.h"
#include "core/saves/save_manager.h"
#include "flow/levels/puzzle_grid_loader.h"
#include "flow/loading/scene_loader.h"
#include "platform/engine/scene_manager.h"
#include "platform/widgets/controls/slider.h"
#include "platform/widgets/controls/toggle.h"
#include "scenes/board/board_scene.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"
#include "ui/charms/charm_list_entry.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

bool InScene(std::string_view name) {
    return SceneManager::Current().Active().Name() == name;
}

struct OptionsJourney : Test {
    /// A player who has been here before comes back by the title; the first level was never won, so it
    /// opens first, and is left for the map.
    void ReturnToTheMap() {
        game.WaitFor("the returning view", [&] { return game.IsShown("Returning/Play"); });
        game.Tap("Returning/Play");
        game.WaitFor("the first level", [] { return InScene(kBoardScene); }, 20);
        game.WaitFor("the board", [&] { return !game.IsShown("LoadingPanel/Overlay/Cover"); });
        game.Service<SceneLoader>().LoadMenuScene();
        game.WaitFor("the map", [] { return InScene(SceneLoader::kMenuScene); }, 20);
        game.Wait(1.5);
    }

    void OpenOptions() {
        game.Tap("OptionsButton");
        game.WaitFor("the options", [&] { return game.IsShown("Options/Close"); });
    }

    /// The menu waits for the map's buttons to have faded.
    void Close(const std::string& panel) {
        game.Wait(1);
        game.Tap(panel + "/Close");
        game.WaitFor("the panel to close", [&] { return !game.IsShown(panel + "/Close"); });
    }

    bool IsOn(std::string_view control) {
        return game.Find(control).Require<Toggle>().IsOn();
    }

    GameDriver game;
};

TEST_F(OptionsJourney, TheOptionsAndTheLanguageSurviveARelaunch) {
    OpenTheMap(game);
    OpenOptions();
    ASSERT_TRUE(IsOn("Options/Music"));
    ASSERT_TRUE(IsOn("Options/Hints"));
    game.Tap("Options/Music");
    game.Tap("Options/Hints");
    game.Tap("Options/Haptics");
    game.Tap("Options/Language");
    game.Tap("Français");
    game.WaitFor("the French texts", [&] { return game.TextOf("Options/ToTitle") == "Écran titre"; });
    Close("Options");
    EXPECT_FALSE(SaveManager::Load<bool>(SaveManager::kSaveKeyMusicOn, SaveManager::kUserPrefsFile));

    game.Relaunch();
    ReturnToTheMap();
    OpenOptions();
    EXPECT_FALSE(IsOn("Options/Music"));
    EXPECT_FALSE(IsOn("Options/Hints"));
    EXPECT_TRUE(IsOn("Options/Haptics"));
    EXPECT_TRUE(IsOn("Options/Sound"));
    EXPECT_EQ(game.TextOf("Options/ToTitle"), "Écran titre");
}

TEST_F(OptionsJourney, ADeletedAccountLeavesTheDeviceOnTheTitleAsANewPlayer) {
    OpenTheMap(game);
    OpenOptions();
    game.Tap("Options/Delete");
    game.WaitFor("the question", [&] { return game.IsShown("Notification/Option1"); });
    game.Tap("Notification/Option1");
    game.WaitFor("the title", [&] { return game.IsShown("Welcome/Start"); }, 20);
    EXPECT_FALSE(SaveManager::HasData("account_pid", SaveManager::kUserPrefsFile));
}

TEST_F(OptionsJourney, TheTitleButtonLeadsBackToTheTitle) {
    OpenTheMap(game);
    OpenOptions();
    game.Tap("Options/ToTitle");
    game.WaitFor("the title", [&] { return game.IsShown("Returning/Play"); }, 20);
    EXPECT_TRUE(game.Service<PuzzleGridLoader>().NextPuzzle().empty());
}

TEST_F(OptionsJourney, TheInventoryAndItsCharmsAndItemsOpenAndCloseFromTheMap) {
    OpenTheMap(game);
    game.Tap("InventoryButton");
    // The menu answers once the map's buttons have faded.
    game.Wait(1);
    game.Tap("Inventory/CharmsButton");
    game.WaitFor("the charms", [&] { return game.IsShown("CharmInventory/Charm1"); });
    // The first slot holds the one charm a new player owns.
    game.Tap("CharmInventory/Charm1");
    game.WaitFor("the charm's page", [&] { return game.IsShown("CharmInformation/Close"); });
    EXPECT_EQ(game.TextOf("CharmInformation/Name"), "Spotwing");
    Close("CharmInformation");
    Close("CharmInventory");
    game.Wait(1);

    game.Tap("Inventory/ItemsButton");
    game.WaitFor("the items", [&] { return game.IsShown("ItemInventory/Close"); });
    Close("ItemInventory");
    Close("Inventory");
    game.Wait(1);
    game.Tap("OptionsButton");
    EXPECT_TRUE(game.IsShown("Options/Close")) << "the map's buttons answer again";
}

TEST_F(OptionsJourney, ACharmPickedInTheSelectionIsTheOneInTheNextLevel) {
    OpenTheMap(game);
    const auto chosen = game.Service<AssetLoader<CharmItem>>().FindAsset(
        [](const CharmItem& item) { return item.AffinityColor != TileColor::Red; });
    ASSERT_TRUE(chosen);
    game.Service<ITeamHandler>().AddCharm(std::vector{chosen->Charm});
    game.Wait(1);

    game.Tap("Level1");
    game.WaitFor("the level-start panel", [&] { return game.IsShown("StageSelect/Play"); });
    game.Wait(2);
    game.Tap("StageSelect/CharmButton");
    game.WaitFor("the charms", [&] { return game.IsShown("CharmSelection/Close"); });
    std::string slot;
    game.WaitUntil([&] {
        for (int i = 1; i <= 20 && slot.empty(); ++i) {
            const std::string name = "CharmSelection/Charm" + std::to_string(i);
            const auto* entry = game.Find(name).Get<CharmList_Entry>();
            if (entry && entry->charmDataID() == chosen->Charm && game.IsShown(name)) slot = name;
        }
        return !slot.empty();
    });
    ASSERT_FALSE(slot.empty()) << "the new charm has a slot";
    game.Tap(slot);
    game.WaitFor("the selection to close", [&] { return !game.IsShown("CharmSelection/Close"); });
    EXPECT_EQ(game.Service<PuzzleGridLoader>().GetSelectedCharmID(), chosen->Charm);

    game.Tap("StageSelect/Play");
    game.WaitFor("the level", [] { return InScene(kBoardScene); }, 20);
    game.WaitFor("its charm", [&] {
        return game.TryService<CharmEffectLoader>() && game.Service<CharmEffectLoader>().Effect();
    });
    EXPECT_EQ(game.Service<CharmEffectLoader>().AffinityColor(), chosen->AffinityColor);
}

} // namespace
} // namespace varelon
