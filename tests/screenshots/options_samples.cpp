/*
 * Opens the options and inventory panels from the map for screenshots, tapping through them as a
 * player would. Each deeper view calls the one above it and then makes its own tap, with a wait
 * for the panel to come in. The inventory views fill the player's stock after the map is up and
 * before a panel opens, so the lists have something to show.
 */
#include "screenshots/options_samples.h"

#include "backend/caches/record_handlers.h"
#include "content/assets/asset_loader.h"
#include "content/items/bonus_item.h"
#include "content/items/charm_item.h"
#include "content/items/macaron_data.h"
#include "screenshots/map_samples.h"
#include "support/game/game_driver.h"
#include "ui/map/map_node.h"

#include <string>
#include <vector>

namespace varelon {

// Works from the assets loaded at the time of the call, so the game must be running; the callers
// here reach the map first.
void FillTheInventory(GameDriver& game) {
    std::vector<std::string> charms;
    int owned = 0;
    for (const auto& item : game.Service<AssetLoader<CharmItem>>().GetLoadedAssets()) {
        // Most are owned; the rest are on their way, so that every kind of slot shows.
        if (owned++ < 12) charms.push_back(item->Charm);
    }
    game.Service<ITeamHandler>().AddCharm(charms);

    auto& backpack = game.Service<IBackpackHandler>();
    // Amounts differ from item to item: macarons get 3, 7, 11 and so on, and boosters 2, 3, 4.
    std::uint64_t count = 3;
    for (const auto& macaron : game.Service<AssetLoader<MacaronData>>().GetLoadedAssets()) {
        backpack.AddItem(macaron->ObjectID(), count);
        count += 4;
    }
    count = 2;
    for (const auto& booster : game.Service<AssetLoader<BonusItem>>().GetLoadedAssets()) {
        backpack.AddItem(booster->ObjectID(), count++);
    }
    game.Wait(1);
}

void ShowOptions(GameDriver& game) {
    ShowMap(game);
    game.Tap("OptionsButton");
    game.Wait(1);
}

void ShowSupport(GameDriver& game) {
    ShowOptions(game);
    game.Tap("Options/Support");
    game.Wait(0.5);
    game.Tap("SupportForm/Email");
    game.Type("pibbo@example.com");
    // Typing carries no target of its own, so each field is tapped before its text is typed.
    game.Tap("SupportForm/Message");
    game.Type("The fog will not lift from the orchard's ninth level.");
    game.Wait(1);
}

void ShowCredits(GameDriver& game) {
    ShowOptions(game);
    game.Tap("Options/CreditsButton");
    game.Wait(1);
}

void ShowInventory(GameDriver& game) {
    ShowMap(game);
    FillTheInventory(game);
    game.Tap("InventoryButton");
    game.Wait(1);
}

void ShowCharmInventory(GameDriver& game) {
    ShowInventory(game);
    game.Tap("Inventory/CharmsButton");
    game.Wait(1);
}

void ShowItemInventory(GameDriver& game) {
    ShowInventory(game);
    game.Tap("Inventory/ItemsButton");
    game.Wait(1);
}

// Repeats the steps of ShowStageSelect instead of calling it, because that function goes to the
// map and opens the panel in one go, leaving no moment to fill the inventory in between.
void ShowCharmSelection(GameDriver& game) {
    ShowMap(game);
    FillTheInventory(game);
    game.Find("Level1").Get<MapNode>()->SelectNode();
    game.Wait(2.5);
    game.Tap("StageSelect/CharmButton");
    game.Wait(1);
}

void ShowCharmInformation(GameDriver& game) {
    ShowCharmInventory(game);
    game.Tap("CharmInventory/Charm1");
    game.Wait(1);
}

} // namespace varelon
