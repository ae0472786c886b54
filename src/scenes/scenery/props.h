#pragma once

#include "platform/library/geometry.h"
#include "platform/widgets/graphics/image.h"
#include "scenes/kit/kit.h"

#include <functional>
#include <string>

namespace varelon {

/// One picture of a scenery: its sprite, where its pivot stands and how large it is drawn.
struct Prop {
    const char* sprite;
    Vec2 position;
    float scale;
};

/// The width after which the pictures of a scenery's ground repeat.
constexpr float kLandPeriod = 1920;

/// Puts a prop's picture in place, by the pivot that its art gives it.
Widget<Image> Place(Kit& kit, const Prop& prop);

/// A pattern along a level line, which lies at a fraction of the canvas's height, repeated every `period`
/// units as far as the canvas is wide. The drift is in units a second, to the right.
Widget<> Band(Kit& kit, std::string name, float level, float period, std::function<void(Kit&)> pattern,
              float drift = 0);

/// One picture of ground, its middle `height` above the level line, repeated all along it.
Widget<> Land(Kit& kit, const char* sprite, float level, float height, float drift = 0);

} // namespace varelon
