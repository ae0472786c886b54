#pragma once

#include "platform/engine/component.h"
#include "platform/library/color.h"
#include "platform/library/geometry.h"

#include <map>
#include <memory>
#include <string>

namespace varelon {

/// The settings that a picture's drawing reads, by name.
struct Material {
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, float, std::less<>> floats;
};

/// Gives a picture a soft outline: it answers the picture's material with its own, set to these values.
class ImageOutline final : public Component {
public:
    /// Leaves the picture's own material aside.
    std::shared_ptr<Material> GetModifiedMaterial(const std::shared_ptr<Material>& baseMaterial);

    std::shared_ptr<Material> mat = std::make_shared<Material>();
    Color outlineColor = kWhite;
    /// From 0 to 0.05.
    float outlineWidth = 0.003f;
    /// From 0 to 8.
    float brightness = 3;
};

/// Gives a picture a drop shadow, away from the light, as ImageOutline does its outline.
class ImageShadow final : public Component {
public:
    std::shared_ptr<Material> GetModifiedMaterial(const std::shared_ptr<Material>& baseMaterial);

    std::shared_ptr<Material> mat = std::make_shared<Material>();
    Color shadowColor = kBlack;
    Vec2 lightDirection{-0.5f, 1};
    /// From 0 to 3.
    float intensity = 1;
    /// From 0 to 0.25.
    float distance = 0.05f;
};

} // namespace varelon
