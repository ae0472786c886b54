#pragma once

namespace varelon {

class Node;
class Scene;
class TutorialDisplay;

/// The tutorials of a game scene: one tutorial display on the given node, and what board input and the
/// booster bar ask of it. Install it after `DialogDisplayInstaller`, whose display it leads, and before
/// anything that is given it, such as the board's input and the map screen; the scene then gives the display
/// its pieces.
struct TutorialDisplayInstaller {
    Node& host;

    TutorialDisplay& Install(Scene& scene) const;
};

} // namespace varelon
