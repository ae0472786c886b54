#pragma once

namespace varelon {

class Scene;

/// Gives the house ad network its look: a card over everything, the loading overlay and dialogs too, with
/// art of the orchard, a countdown and a close button, and a banner strip. Call it after the ads are
/// installed in the run-long scene.
void DressAdNetwork(Scene& runLong);

} // namespace varelon
