/*
 * These functions lead the game to its shops and offers, each ending in a wait until a named
 * element is shown. The shop samples form a chain from the map through the shop's frame to a store
 * and its question, while the board samples go through a level instead.
 */
#include "screenshots/store_samples.h"

#include "backend/caches/record_handlers.h"
#include "screenshots/map_samples.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"
#include "support/game/store_journeys.h"

namespace varelon {

void ShowGameShop(GameDriver& game) {
    ShowMap(game);
    game.Tap("Shop");
    game.WaitFor("the shop", [&] { return game.IsShown("GameShop/Boosters"); });
}

void ShowItemStore(GameDriver& game) {
    ShowGameShop(game);
    game.Tap("GameShop/Boosters");
    game.WaitFor("the booster store", [&] { return game.IsShown("ItemStore/mallet3"); });
}

void ShowItemStoreConfirm(GameDriver& game) {
    ShowItemStore(game);
    game.Tap("ItemStore/bomb6/Buy");
    game.WaitFor("the question", [&] { return game.IsShown("ItemStore/Confirm/Yes"); });
}

void ShowMoneyStore(GameDriver& game) {
    ShowGameShop(game);
    game.Tap("GameShop/Gems");
    game.WaitFor("the gem store", [&] { return game.IsShown("MoneyStore/gems_small"); });
}

void ShowBuyBooster(GameDriver& game) {
    // The first level whose bar is open.
    OpenLevel(game, "Orchard3");
    game.Wait(4);
    // The hint may or may not be up by now, and is closed before the booster is tapped.
    if (game.IsShown("CloseHint")) game.Tap("CloseHint");
    game.Tap("CrossBlast");
    game.WaitFor("the buy-booster panel", [&] { return game.IsShown("BuyBoosterPanel/crossblast3"); });
}

void ShowBoardMoneyStore(GameDriver& game) {
    ShowBuyBooster(game);
    auto& wallet = game.Service<IWalletHandler>();
    // Spending the whole balance leaves nothing to pay with, so the Buy below leads to the gem
    // store.
    wallet.SpendCurrency(wallet.GetData().basicCurrency);
    game.Wait(0.5);
    game.Tap("BuyBoosterPanel/crossblast3/Buy");
    game.WaitFor("the gem store", [&] { return game.IsShown("MoneyStore/gems_small"); });
}

void ShowPromotion(GameDriver& game) {
    // The promotion is turned on before the map is opened, so this sample doesn't begin with
    // ShowMap.
    TurnOnThePromotion(game);
    OpenTheMap(game);
    game.WaitFor("the promotion", [&] { return game.IsShown("PromoLook"); }, 20);
}

} // namespace varelon
