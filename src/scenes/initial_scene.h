#pragma once

namespace varelon {

class Scene;

constexpr const char* kInitialScene = "InitialScene";
/// The GUID of the title's music, which its sign-in panel plays as well.
constexpr const char* kTitleMusic = "7c1e5a90d3b24f68a4e0b6c2915f7d33";

/// The title: Pibbo greets the player under the logo while the content loads.
void BuildInitialScene(Scene& scene);

} // namespace varelon
