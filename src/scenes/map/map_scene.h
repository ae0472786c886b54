#pragma once

namespace varelon {

class Scene;

/// The map scene: the orchard road with its levels, the pin, the counters and the menu.
void BuildMapScene(Scene& scene);

/// The effects that the map's progress sequence plays, by name.
void RegisterMapTemplates();

/// How the map's progress sequence looks and sounds.
void DressMapIntroSequence(Scene& runLong);

} // namespace varelon
