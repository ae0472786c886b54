#pragma once

#include "content/audio/sound_group.h"
#include "platform/di/service.h"
#include "platform/library/handle.h"

namespace varelon {

class PuzzleGrid;

/// Multipliers grow: after every move in which none was broken, one plain tile beside a multiplier becomes
/// another, once the move's animations are over.
class MultiplierMultiplier final : public Service {
public:
    explicit MultiplierMultiplier(SoundGroup spawnSound);
    ~MultiplierMultiplier() override;

    /// Spreads once, when a multiplier has a plain neighbour.
    void Spread();

private:
    void Arm();
    void Disarm();

    Handle<PuzzleGrid> puzzleGrid;
    SoundGroup spawnSound;
    bool spreadMultiplier = false;
};

} // namespace varelon
