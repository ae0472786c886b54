#pragma once

namespace varelon {

class Scene;

/// Binds the `AdHandler`, made at once so that it hears the first settings. It belongs in the run-long
/// context.
struct AdInstaller {
    void Install(Scene& scene) const;
};

} // namespace varelon
