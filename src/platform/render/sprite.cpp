/*
 * Resolves a sprite reference to its picture data, made at once from a texture or found in the
 * catalog by name on first need. Size, border, pivot and scale all go through Data(), which lets
 * Exists() do the lookup and reports a name that was not found. Without a picture they fall back
 * to neutral values.
 */
#include "platform/render/sprite.h"

#include "platform/render/textures/sprite_catalog.h"

namespace varelon {

SpriteRef::SpriteRef(std::string name) : name(std::move(name)) {}

SpriteRef::SpriteRef(std::shared_ptr<const Texture> texture, Vec2 pivot, float pixelsPerUnit) {
    if (!texture) return;
    data = std::make_shared<SpriteData>(
        SpriteData{.texture = std::move(texture), .pivot = pivot, .pixelsPerUnit = pixelsPerUnit});
}

bool SpriteRef::Exists() const {
    // Only a hit is kept; after a miss the catalog is asked again next time.
    if (!data && !name.empty()) data = SpriteCatalog::Current().Find(name);
    return data != nullptr;
}

const std::shared_ptr<const SpriteData>& SpriteRef::Data() const {
    if (!Exists() && !name.empty()) SpriteCatalog::Current().ReportMissing(name);
    return data;
}

Vec2 SpriteRef::Size() const {
    if (!Data()) return {};
    return data->texture ? Vec2(data->texture->Width(), data->texture->Height()) : data->size;
}

Insets SpriteRef::Border() const {
    return Data() ? data->border : Insets{};
}

Vec2 SpriteRef::Pivot() const {
    return Data() ? data->pivot : Vec2(0.5f);
}

float SpriteRef::PixelsPerUnit() const {
    return Data() ? data->pixelsPerUnit : kDefaultPixelsPerUnit;
}

Rect SpriteRef::Bounds() const {
    const Vec2 size = Size() / PixelsPerUnit();
    // 256 x 128 pixels at 128 per unit, with the pivot in the middle, cover (-1, -0.5) to (1,
    // 0.5).
    const Vec2 corner = -size * Pivot();
    return {corner, corner + size};
}

std::shared_ptr<const Texture> SpriteRef::GetTexture() const {
    return data ? data->texture : nullptr;
}

void ReleaseUnusedTextures() {
    SpriteCatalog::Current().UnloadUnusedPages();
}

} // namespace varelon
