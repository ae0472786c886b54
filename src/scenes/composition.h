#pragma once

namespace varelon {

class Scene;

/// Puts the whole game together, as `EngineOptions::buildRunLong`: the services that last the run, the asset
/// types and the scenes, of which the first opens at the end of the first frame.
/// A template that is registered from here belongs in `assets/templates.txt` too, so that data may name it.
void ComposeGame(Scene& runLong);

/// The same, with the developers' tools in the board scene and on the map, and the test ad's mock panel.
/// Their cheats write the player's real records, so only `--dev` asks for this.
void ComposeDeveloperGame(Scene& runLong);

} // namespace varelon
