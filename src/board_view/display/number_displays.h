#pragma once

#include "core/collections/object_pool.h"
#include "platform/engine/animation/curve.h"
#include "platform/engine/component.h"
#include "platform/library/color.h"
#include "platform/library/geometry.h"

#include <array>
#include <cstdint>
#include <limits>

namespace varelon {

class Label;
class PuzzleArtTheme;
class TileScoreDisplay;

/// The moves left, in the board's heads-up display. A level without a limit shows "∞".
class TurnsLeftDisplay final : public Component {
public:
    static constexpr std::uint32_t kUnlimited = std::numeric_limits<std::uint32_t>::max();

    explicit TurnsLeftDisplay(Label* textDisplay);

    void TurnsChanged(std::uint32_t turnsLeft);
    void ArtChanged(const std::shared_ptr<PuzzleArtTheme>&) {}

private:
    Label* textDisplay;
    std::array<char, 3> buffer{};
};

using TileScoreDisplayPool = ObjectPool<TileScoreDisplay*>;

/// The points of a break, rising and fading where the tiles scored. Pooled: it goes back when it has faded.
class TileScoreDisplay final : public Component {
public:
    TileScoreDisplay(TileScoreDisplayPool& displayPool, Label& text);

    void SetPosition(Vec3 position);
    void SetScoreDisplay(std::uint32_t scoreAmount);

    float riseSpeed = 2;
    /// Units risen over time × riseSpeed.
    Curve riseCurve = Curve::Smooth({{0, 0}, {1, 0.8f}});
    float fadeSpeed = 1;
    /// The text's opacity over time × fadeSpeed; it is given back once this drops below 0.
    Curve fadeCurve = Curve::Lines({{0, 1}, {0.6f, 1}, {1, -0.1f}});

private:
    void OnCreate() override;
    void OnEnable() override;
    void Update() override;
    /// Moved in just far enough for the whole number to stay in the camera's view as it rises.
    Vec3 KeptInView(Vec3 position) const;

    TileScoreDisplayPool& displayPool;
    Label& text;
    std::array<char, 6> buffer{};
    float t = 0;
    Vec3 startPos{};
    Color textColor = kWhite;
};

} // namespace varelon
