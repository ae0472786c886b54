#pragma once

namespace varelon {

class Scene;

/// The board scene with the developers' layer over it: Quibbot, the level tester's board settings and tile
/// tools, the level picker, the cheats, the log upload and the user view. They sit in the strip between the
/// heads-up display and the board, one fly-out at a time, so the board stays in view; Tab or the "DEV"
/// switch shows and hides them.
void BuildDeveloperBoardScene(Scene& scene);

/// The map with one more button, which opens the board scene with no level: the empty level tester.
void BuildDeveloperMapScene(Scene& scene);

/// The mock ad of the developers' test ad source, in the scene that lasts the run.
void AddTestAdvertisement(Scene& runLong);

} // namespace varelon
