/*
 * Plays the journeys that start from the map's menu buttons and level-start panel: options,
 * account, help form, inventory and choice of charm. The fixture's tests begin with OpenTheMap and
 * share its helpers for opening and closing panels, while the sign-out journey builds its own game
 * because it needs developer tools. Steps go through taps on named controls, with waits for scenes
 * and panels to change. Results are checked on the screen and, where the screen cannot tell, in
 * the save file, the services or the log.
 */
#include "backend/auth/player_account.h"
#include "backend/caches/record_handlers.h"
#include "battle/charms/charm_effect_loader.h"
#include "content/assets/asset_loader.h"
#include "content/items/charm_item.h"
#include "content/items/macaron_data.h"
#include "core/saves/save_manager.h"
#include "flow/levels/puzzle_grid_loader.h"
#include "flow/loading/scene_loader.h"
#include "platform/cloud/sign_in_plugins.h"
#include "platform/device/phone_services.h"
#include "platform/engine/scene_manager.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/slider.h"
#include "platform/widgets/controls/text_input.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/graphics/image.h"
#include "scenes/board/board_scene.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"
#include "ui/charms/charm_list_entry.h"

#include <gmock/gmock.h>

#include <set>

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
        // The board's scene becomes active while the cover is still up, so both are waited for
        // before the scene is changed again.
        game.WaitFor("the board", [&] { return !game.IsShown("LoadingPanel/Overlay/Cover"); });
        // Asks the loader for the map directly, without going through the board's own menus.
        game.Service<SceneLoader>().LoadMenuScene();
        game.WaitFor("the map", [] { return InScene(SceneLoader::kMenuScene); }, 20);
        // The map's buttons may not answer as soon as its scene is active, and callers tap one
        // straight after this.
        game.Wait(1.5);
    }

    void OpenOptions() {
        game.Tap("OptionsButton");
        game.WaitFor("the options", [&] { return game.IsShown("Options/Close"); });
    }

    /// The menu waits for the map's buttons to have faded.
    void Close(const std::string& panel) {
        game.Wait(1);
        // The panel's name is the first part of the path: "Options" taps "Options/Close", and the
        // wait below looks for that same button to go.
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
    // A tap flips a toggle, so finding these two off after the relaunch proves something only if
    // they were on before it.
    ASSERT_TRUE(IsOn("Options/Music"));
    ASSERT_TRUE(IsOn("Options/Hints"));
    game.Tap("Options/Music");
    game.Tap("Options/Hints");
    // Haptics goes the other way: it is tapped once like the others, yet is expected to be on
    // afterwards.
    game.Tap("Options/Haptics");
    game.Tap("Options/Language");
    game.Tap("Français");
    // The label of a button in the open panel shows that the new language reaches texts already on
    // the screen.
    game.WaitFor("the French texts", [&] { return game.TextOf("Options/ToTitle") == "Écran titre"; });
    Close("Options");
    // Read from the save before the relaunch, which tells a setting that was never written from
    // one that was not read back.
    EXPECT_FALSE(SaveManager::Load<bool>(SaveManager::kSaveKeyMusicOn, SaveManager::kUserPrefsFile));

    game.Relaunch();
    ReturnToTheMap();
    OpenOptions();
    EXPECT_FALSE(IsOn("Options/Music"));
    EXPECT_FALSE(IsOn("Options/Hints"));
    EXPECT_TRUE(IsOn("Options/Haptics"));
    // Sound was not tapped, so it shows that changing its neighbours left it alone.
    EXPECT_TRUE(IsOn("Options/Sound"));
    EXPECT_EQ(game.TextOf("Options/ToTitle"), "Écran titre");
}

TEST_F(OptionsJourney, ADeletedAccountLeavesTheDeviceOnTheTitleAsANewPlayer) {
    OpenTheMap(game);
    OpenOptions();
    game.Tap("Options/Delete");
    game.WaitFor("the question", [&] { return game.IsShown("Notification/Option1"); });
    game.Tap("Notification/Option1");
    // "Welcome/Start" belongs to the view for a new player; someone with an account would be met
    // by "Returning/Play".
    game.WaitFor("the title", [&] { return game.IsShown("Welcome/Start"); }, 20);
    // The title alone would not show whether the saved entry went with the account.
    EXPECT_FALSE(SaveManager::HasData("account_pid", SaveManager::kUserPrefsFile));
}

/// The platform account's sign-in answers for a test user while this lives.
struct TestPlatformAccount {
    // The test user is set on the plugin as a whole and not on one game, so it must be taken away
    // again when the test ends.
    explicit TestPlatformAccount(std::string name) {
        PlatformAccountPlugin::UseTestUser(std::move(name));
    }
    ~TestPlatformAccount() {
        // Runs even when a failed ASSERT leaves the test early, so the test user does not reach
        // the tests that follow.
        PlatformAccountPlugin::UseTestUser({});
    }
};

TEST(SignOutJourney, AnAccountOfTheTestProviderSignsOutOnTheTitleAndTheNextStartIsANewPlayers) {
    // Declared before the game and so destroyed after it: the test user is there for as long as
    // the game runs.
    const TestPlatformAccount pia("pia");
    // Only a backend in developer mode takes the test provider's word.
    GameDriver game(GameDriver::WithDeveloperTools{});
    AnswerTheWelcome(game);
    game.Tap("Returning/Google");
    // The first level opens after the sign-in, so the account is checked before the wait for the
    // board.
    game.WaitFor("the sign-in", [&] { return game.Service<PlayerAccount>().IsFederatedAccount(); }, 20);
    game.WaitFor("the first level", [] { return InScene(kBoardScene); }, 20);
    game.WaitFor("the board", [&] { return !game.IsShown("LoadingPanel/Overlay/Cover"); });
    game.Service<SceneLoader>().LoadMenuScene();
    game.WaitFor("the map", [] { return InScene(SceneLoader::kMenuScene); }, 20);
    game.Wait(1.5);

    game.Tap("OptionsButton");
    game.WaitFor("the options", [&] { return game.IsShown("Options/ToTitle"); });
    game.Tap("Options/ToTitle");
    // Going to the title does not sign the player out by itself. The returning view still comes
    // up, and it holds the button that does.
    game.WaitFor("the sign-out", [&] { return game.IsShown("Returning/SignOut"); }, 20);
    game.Tap("Returning/SignOut");
    game.WaitFor("the welcome of a new player", [&] { return game.IsShown("Welcome/Start"); }, 20);
    // The welcome shows only what the screen makes of it. These three checks make sure that
    // neither the account nor the entries saved for the last player are left for the next one.
    EXPECT_FALSE(game.Service<PlayerAccount>().HasExistingAccount());
    EXPECT_FALSE(SaveManager::HasData("account_pid", SaveManager::kUserPrefsFile));
    EXPECT_FALSE(SaveManager::HasData("kUserAge", SaveManager::kUserPrefsFile));
}

TEST_F(OptionsJourney, TheTitleButtonLeadsBackToTheTitle) {
    OpenTheMap(game);
    OpenOptions();
    game.Tap("Options/ToTitle");
    game.WaitFor("the title", [&] { return game.IsShown("Returning/Play"); }, 20);
    // No level may stay lined up from before, or the title would be left with a puzzle already
    // chosen.
    EXPECT_TRUE(game.Service<PuzzleGridLoader>().NextPuzzle().empty());
}

TEST_F(OptionsJourney, HelpIsSentOnceAndTheFormStartsAfreshWithTheAddressRemembered) {
    OpenTheMap(game);
    OpenOptions();
    game.Tap("Options/Support");
    game.WaitFor("the form", [&] { return game.IsShown("SupportForm/Continue"); });
    // An empty form cannot be sent.
    EXPECT_FALSE(game.Find("SupportForm/Continue").Require<Button>().IsInteractable());
    // The tap puts the focus in the field, and the typing that follows goes there.
    game.Tap("SupportForm/Email");
    game.Type("ann@example.com");
    game.Tap("SupportForm/Message");
    game.Type("The fog stays.");
    game.Tap("SupportForm/Continue");
    game.WaitFor("the thanks", [&] { return game.IsShown("Notification/Option1"); });
    EXPECT_THAT(game.TextOf("Notification/Message"), HasSubstr("Thank you"));
    game.Tap("Notification/Option1");
    game.Wait(1);

    game.Tap("Options/Support");
    game.WaitFor("the form", [&] { return game.IsShown("SupportForm/Continue"); });
    // The two fields are treated differently: the address is kept for the next request, while the
    // message is cleared once it has been sent.
    EXPECT_EQ(game.Find("SupportForm/Email").Require<TextInput>().Text(), "ann@example.com");
    EXPECT_TRUE(game.Find("SupportForm/Message").Require<TextInput>().Text().empty());
    // The remembered address is not enough to send the form again; without a message the button
    // stays off.
    EXPECT_FALSE(game.Find("SupportForm/Continue").Require<Button>().IsInteractable());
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
    // It charges from red tiles, and the page shows one beside the charge.
    const SpriteRef& charge = game.Find("CharmInformation/ChargeIcon").Require<Image>().sprite;
    EXPECT_EQ(charge.Name(), "board/tiles/red/idle");
    // The name says which picture is meant, and this says that there is such a picture to draw.
    EXPECT_TRUE(charge.Exists());
    // The panels close in the reverse of the order they opened in, as the charm's page lies over
    // the list.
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
    // A new player's own charm charges from red tiles. A charm of another colour lets the last
    // check tell the picked one from the one that was there already.
    const auto chosen = game.Service<AssetLoader<CharmItem>>().FindAsset(
        [](const CharmItem& item) { return item.AffinityColor != TileColor::Red; });
    ASSERT_TRUE(chosen);
    // Hands the charm over through the team's handler, since a new player owns one charm and there
    // would be nothing to choose between.
    game.Service<ITeamHandler>().AddCharm(std::vector{chosen->Charm});
    game.Wait(1);

    game.Tap("Level1");
    game.WaitFor("the level-start panel", [&] { return game.IsShown("StageSelect/Play"); });
    game.Wait(2);
    game.Tap("StageSelect/CharmButton");
    game.WaitFor("the charms", [&] { return game.IsShown("CharmSelection/Close"); });
    std::string slot;
    // Searches again until the new charm turns up, as the list may not show it at once. The check
    // after the wait reports the failure if it never does.
    game.WaitUntil([&] {
        for (int i = 1; i <= 20 && slot.empty(); ++i) {
            const std::string name = "CharmSelection/Charm" + std::to_string(i);
            // A number past the end of the list may give no entry, so a null is passed over and
            // the search goes on.
            const auto* entry = game.Find(name).Get<CharmList_Entry>();
            // The slot must also be on the screen, because the next step taps it. The first match
            // ends the loop.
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
        // The loader may not be there yet just after the scene changes, so it is asked for with
        // TryService before its effect is read.
        return game.TryService<CharmEffectLoader>() && game.Service<CharmEffectLoader>().Effect();
    });
    // Follows the choice through to the board: the selection stored the ID, and the effect loaded
    // from it must have that charm's colour.
    EXPECT_EQ(game.Service<CharmEffectLoader>().AffinityColor(), chosen->AffinityColor);
}

TEST_F(OptionsJourney, APlayerWhoLeavesIsRemindedOnlyWhileAway) {
    OpenTheMap(game);
    EXPECT_EQ(game.log.Count("[LocalNotifications] Retrieved notification config: 1"), 1);
    game.StayAway(std::chrono::minutes(5));
    // The reminder is scheduled on leaving, and the log still tells of it after the return. The
    // space at the end of the text keeps a longer name with the same beginning from being counted.
    EXPECT_EQ(game.log.Count("[LocalNotifications] Scheduling notification $Reminder_Title "), 1);
    game.Wait(0.5);
    EXPECT_TRUE(NotificationScheduler::Pending().empty()) << "coming back takes the reminders back";
}

TEST_F(OptionsJourney, FromTheSelectionEveryCharmCanBeReadAndAnOwnedOneTaken) {
    OpenTheMap(game);
    game.Tap("Level1");
    game.WaitFor("the level-start panel", [&] { return game.IsShown("StageSelect/Play"); });
    game.Wait(2);
    game.Tap("StageSelect/CharmButton");
    game.WaitFor("the charms", [&] { return game.IsShown("CharmSelection/AllCharms"); });
    game.Wait(1);
    game.Tap("CharmSelection/AllCharms");
    game.WaitFor("every charm", [&] { return game.IsShown("CharmInventory/Charm1"); });
    game.Wait(1);
    // Read while the list is open, since selecting the charm closes both the page and the list.
    const std::string first = game.Find("CharmInventory/Charm1").Require<CharmList_Entry>().charmDataID();
    game.Tap("CharmInventory/Charm1");
    game.WaitFor("the charm's page", [&] { return game.IsShown("CharmInformation/Select"); });
    game.Tap("CharmInformation/Select");
    // The page was opened from the list, and choosing there must close the two together.
    game.WaitFor("the pages to close", [&] {
        return !game.IsShown("CharmInformation/Close") && !game.IsShown("CharmInventory/Close");
    });
    EXPECT_EQ(game.Service<PuzzleGridLoader>().GetSelectedCharmID(), first);
}

TEST_F(OptionsJourney, EachMacaronHasARewardPictureOfItsOwn) {
    OpenTheMap(game);
    const auto macarons = game.Service<AssetLoader<MacaronData>>().GetLoadedAssets();
    // Keeps the loop below from passing on an empty or half-loaded set.
    ASSERT_GE(macarons.size(), 20u);
    std::set<std::string> pictures;
    for (const auto& macaron : macarons) {
        const std::string& picture = macaron->MacaronImage.Name();
        EXPECT_TRUE(picture.starts_with("ui/reward/macaron-")) << macaron->ObjectID() << ": " << picture;
        EXPECT_TRUE(macaron->MacaronImage.Exists()) << picture;
        // insert() gives false in its second value when the name is already in the set, so the
        // second macaron with the same picture fails here and is named.
        EXPECT_TRUE(pictures.insert(picture).second) << picture << " is shown for two macarons";
    }
}

} // namespace
} // namespace varelon
