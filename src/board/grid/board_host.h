#pragma once

namespace varelon {

/// What the board needs of the game around it, which lies above it: the hearts that allow a restart, and the
/// way back to the map. The composition provides it.
class IBoardHost {
public:
    virtual ~IBoardHost() = default;

    virtual int CurrentHearts() const = 0;
    /// Leaves the board for the map, through the loading scene.
    virtual void LoadMenuScene() = 0;
};

} // namespace varelon
