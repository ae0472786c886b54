/*
 * Each call writes the component's current values into its own material and returns that same
 * object, so changed fields take effect at the next call.
 */
#include "ui/components/image_materials.h"

namespace varelon {

std::shared_ptr<Material>
ImageOutline::GetModifiedMaterial(const std::shared_ptr<Material>& /*baseMaterial*/) {
    mat->colors["_OutlineColor"] = outlineColor;
    mat->floats["_Width"] = outlineWidth;
    mat->floats["_Brightness"] = brightness;
    return mat;
}

std::shared_ptr<Material>
ImageShadow::GetModifiedMaterial(const std::shared_ptr<Material>& /*baseMaterial*/) {
    // The light's x and y go in as they are, without being normalised.
    mat->colors["_ShadowColor"] = shadowColor;
    mat->floats["_Right"] = lightDirection.x;
    mat->floats["_Top"] = lightDirection.y;
    mat->floats["_Intensity"] = intensity;
    mat->floats["_Distance"] = distance;
    return mat;
}

} // namespace varelon
