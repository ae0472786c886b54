#pragma once

namespace varelon {

class Scene;

/// The buffer that every scene change passes through: only a camera, under the run-long loading overlay.
void BuildLoadingScene(Scene& scene);

} // namespace varelon
