#pragma once

namespace varelon {

class Scene;

constexpr const char* kBootScene = "BootScene";

/// The first scene of all: the orchard, while the backend's kit checks what it needs of the device, and the
/// pop-up that says what is wrong when it lacks something.
void BuildBootScene(Scene& scene);

} // namespace varelon
