#pragma once

namespace varelon {

class GameDriver;

/// The shop's frame, opened from the map's footer.
void ShowGameShop(GameDriver& game);

/// The booster store, every offer of the shop listed.
void ShowItemStore(GameDriver& game);

/// The booster store asking before a purchase.
void ShowItemStoreConfirm(GameDriver& game);

/// The gem store, every bundle of the shop listed.
void ShowMoneyStore(GameDriver& game);

/// The buy-booster panel over the first level, for the Cross Blast that a new player has none of.
void ShowBuyBooster(GameDriver& game);

/// The gem store over the board, opened by a booster that the wallet cannot pay for.
void ShowBoardMoneyStore(GameDriver& game);

/// The beginner bundle's promotion over the map, with promotions turned on.
void ShowPromotion(GameDriver& game);

} // namespace varelon
