#pragma once

namespace varelon {

class Node;

/// The orchard's heads-up display, which its art theme names as "board-hud": the goals (or, in a battle, the
/// enemy), the moves left, the score with its stars, the goal hint, the bar at the foot of the board with the
/// options menu and the countdown before the level is left.
///
/// Every widget's component sits on the layout's root, where the board's panel looks for it; their pictures
/// are below. The enemy's widgets go into "BattleGroup", the charm's into "CharmSlot" and the boosters' into
/// "BoosterSlot".
void BoardHud(Node& node);

/// The board scene's panel of the heads-up display: the anchor under which a theme's layout is put up, and
/// the cover that lifts as the level starts.
void GameHud(Node& node);

/// "board-hud", and the marker that the goal hint puts over a tile.
void RegisterBoardHudTemplates();

} // namespace varelon
