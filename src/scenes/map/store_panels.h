#pragma once

namespace varelon {

class Kit;
class MainMenu;
class Node;
class PromoDisplay;
class Scene;

/// The shop over the map: its frame, the booster store and the gem store, each closed through the menu.
void BuildShopPanels(Kit& map, MainMenu& menu);

/// The host of the map's promotions, bound for the map screen, which must be made after it.
PromoDisplay& AddPromoDisplay(Scene& scene, Kit& map);

/// The buy-booster panel and the gem store over the board, on nodes of their own under the root.
void BuildBoardStorePanels(Node& root);

/// The rows of the stores and the promotions' panels.
void RegisterStoreTemplates();

} // namespace varelon
