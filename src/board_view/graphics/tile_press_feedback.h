#pragma once

#include "core/math/int2.h"
#include "platform/engine/component.h"

namespace varelon {

class IPuzzleGrid;
class TileGraphicVFX;

/// Answers the press of a tile with a quick swell of its art, so that every touch is seen as well as heard,
/// and plays the effects that the art carries for being pressed.
class TilePressFeedback final : public Component {
public:
    explicit TilePressFeedback(IPuzzleGrid& grid);

    float swell = 0.16f;
    /// Seconds.
    float length = 0.22f;

private:
    void Start() override;
    void OnDestroy() override;
    void OnPress(Int2 cell);
    Sequence Swell(Handle<Node> art);
    Sequence EndEffects(Handle<TileGraphicVFX> effects, float seconds);

    IPuzzleGrid& grid;
};

} // namespace varelon
