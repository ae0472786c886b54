#pragma once

namespace varelon {

class GameDriver;

/// Every charm owned, some macarons towards them, and a few of every booster, so that the lists are full.
void FillTheInventory(GameDriver& game);

void ShowOptions(GameDriver& game);
/// The support form over the options, with an address and a message typed in.
void ShowSupport(GameDriver& game);
void ShowCredits(GameDriver& game);
void ShowInventory(GameDriver& game);
void ShowCharmInventory(GameDriver& game);
void ShowItemInventory(GameDriver& game);
/// From the level-start panel's charm.
void ShowCharmSelection(GameDriver& game);
void ShowCharmInformation(GameDriver& game);

} // namespace varelon
