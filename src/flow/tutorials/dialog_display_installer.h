#pragma once

namespace varelon {

class DialogDisplay;
class Node;
class Scene;

/// The story dialogs of a game scene: one dialog display on the given node. Install it before the tutorial
/// display, which plays its dialogs through it.
struct DialogDisplayInstaller {
    Node& host;

    DialogDisplay& Install(Scene& scene) const;
};

} // namespace varelon
