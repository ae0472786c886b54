#include "flow/loading/loading_scene.h"

#include "platform/engine/scene.h"
#include "platform/render/camera.h"

namespace varelon {

void BuildLoadingScene(Scene& scene) {
    scene.Root().AddChild("Camera").Add<Camera>();
}

} // namespace varelon
