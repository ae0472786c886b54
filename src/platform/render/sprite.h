#pragma once

#include "platform/library/geometry.h"

#include <memory>
#include <string>

namespace varelon {

class Texture;
struct SpriteData;

/// A picture to draw: a packed one by its name, such as "ui/heart", or a texture made at run time.
/// It is cheap to copy. A packed sprite is looked up when first measured or drawn, and its atlas page is
/// read by the time it is drawn. A name that was not packed is logged once as an error; it has no size and
/// draws nothing.
class SpriteRef {
public:
    using MappedByName = void;

    static constexpr float kDefaultPixelsPerUnit = 128;

    SpriteRef() = default;
    explicit SpriteRef(std::string name);

    /// The whole of the texture, which lives as long as any sprite of it. Empty for no texture.
    explicit SpriteRef(std::shared_ptr<const Texture> texture, Vec2 pivot = {0.5f, 0.5f},
                       float pixelsPerUnit = kDefaultPixelsPerUnit);

    /// Empty for a sprite made at run time.
    const std::string& Name() const {
        return name;
    }

    /// Whether it names or holds a picture at all.
    explicit operator bool() const {
        return !name.empty() || data;
    }

    /// Whether there is a picture behind it. Asking logs nothing.
    bool Exists() const;

    /// In canvas units, which are the pixels it was authored in.
    Vec2 Size() const;

    /// The margins that nine-slicing does not stretch, in canvas units.
    Insets Border() const;

    /// From (0, 0) at the lower left to (1, 1).
    Vec2 Pivot() const;

    float PixelsPerUnit() const;

    /// What it covers in the world, around its pivot.
    Rect Bounds() const;

    /// The texture that it was made from at run time; null for a packed sprite.
    std::shared_ptr<const Texture> GetTexture() const;

    /// For the renderer. Null when there is no picture.
    const std::shared_ptr<const SpriteData>& Data() const;

    friend bool operator==(const SpriteRef& a, const SpriteRef& b) {
        return a.name == b.name && (!a.name.empty() || a.data == b.data);
    }

private:
    std::string name;
    mutable std::shared_ptr<const SpriteData> data;
};

/// Frees the atlas pages that no sprite in use lies on. They are read again when needed.
void ReleaseUnusedTextures();

} // namespace varelon
