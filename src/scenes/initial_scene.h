#pragma once

namespace varelon {

class Scene;

constexpr const char* kInitialScene = "InitialScene";

/// The title: Pibbo greets the player under the logo while the content loads.
void BuildInitialScene(Scene& scene);

} // namespace varelon
