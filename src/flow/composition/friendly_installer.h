#pragma once

namespace varelon {

class Scene;

/// The friendly hero of the board scene: the loader that, once a hero's data is asked for, lends the board
/// the hero's bonus colour and binds the hero's ability to each board that starts. Install it after the
/// board's rules.
struct FriendlyInstaller {
    void Install(Scene& scene) const;
};

} // namespace varelon
