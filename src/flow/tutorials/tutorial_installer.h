#pragma once

namespace varelon {

class Node;
class Scene;
class TutorialDisplay;

/// The tutorials and story dialogs of a game scene: one dialog display and one tutorial display on the
/// given node, and what board input and the booster bar ask of them. Install it before anything that is
/// given them, such as the board's input and the map screen; the scene then gives the display its pieces.
struct TutorialInstaller {
    Node& host;

    TutorialDisplay& Install(Scene& scene) const;
};

} // namespace varelon
