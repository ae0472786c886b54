#pragma once

#include "board/tiles/tile_type.h"
#include "platform/engine/component.h"
#include "platform/library/geometry.h"
#include "platform/library/handle.h"

namespace varelon {

class PuzzleGrid;
class SpriteRenderer;
class TileHandle;
struct TileBreakData;

/// How hard a special's clear hits, from 0 for a lone line or box to 1 for a colour clear set off with
/// another special.
float ImpactOfClear(TileType breakType);

/// Whether a tile broken at this step of a cascade makes it hit: the fourth step and every second one
/// after it. `lastHit` is the step that hit last; it falls back to zero with the next move's steps.
bool CascadeStepHits(int chainCount, int& lastHit);

/// Makes a big move feel big: a colour clear, two specials set off together or a long cascade shakes the
/// board it sits on, flashes where it started and throws a burst of sparks. Each is over in well under a
/// second and never covers the board.
class BoardImpact final : public Component {
public:
    /// Shakes, flashes and bursts at `point`, in cells, as hard as `strength` (0 to 1) says. The shake always
    /// brings the board back to where it was before.
    void Hit(float strength, Vec3 point);

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SpecialClear(const TileHandle& tile);
    void TileDamage(const TileBreakData& record);
    void Burst(float strength, Vec3 point);

    Handle<PuzzleGrid> grid;
    Handle<SpriteRenderer> flash;
    Vec3 rest{};
    float shakeStrength = 0;
    float shakeTime = 0;
    float shakeLength = 0;
    float flashTime = 1;
    float flashPeak = 0;
    int lastCascadeHit = 0;
};

} // namespace varelon
