/*
 * Land makes one picture, set by Place, into a pattern for Band, which lays a line of no height
 * across the canvas and leaves the repeating to Frieze.
 */
#include "scenes/scenery/props.h"

#include "scenes/scenery/frieze.h"

namespace varelon {

Widget<Image> Place(Kit& kit, const Prop& prop) {
    const auto picture = kit.Picture(prop.sprite);
    picture->GetRect().SetPivot(picture->sprite.Pivot()).SetAnchoredPosition(prop.position);
    picture.GetNode().SetScale(prop.scale);
    return picture;
}

Widget<> Band(Kit& kit, std::string name, float level, float period, std::function<void(Kit&)> pattern,
              float drift) {
    const auto band = kit.Box(std::move(name));
    band->SetAnchors({0, level}, {1, level}).SetSizeDelta({0, 0});
    return band.With<Frieze>(Kit::Builder(std::move(pattern)), period, drift);
}

Widget<> Land(Kit& kit, const char* sprite, float level, float height, float drift) {
    // Only the pointer is captured, so the sprite's name must outlive the band, as a literal does.
    return Band(
        kit, "Land", level, kLandPeriod, [=](Kit& copy) { Place(copy, {sprite, {0, height}, 1}); }, drift);
}

} // namespace varelon
