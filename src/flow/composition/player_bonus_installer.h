#pragma once

namespace varelon {

class Scene;

/// The boosters of the board scene: the runtime that starts them before the level and from the booster bar,
/// and routes the board's taps to the one that waits for a tile. The boosters taken into the level come from
/// the level hand-off. Install it after the board's rules.
struct PlayerBonusInstaller {
    void Install(Scene& scene) const;
};

} // namespace varelon
