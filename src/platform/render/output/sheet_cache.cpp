/*
 * Finds or makes the patches for sprites, glyphs and plain white, and keeps them by source and
 * held size. Small filtered pictures that do not change share sheets, which are filled one after
 * another; the others get a sheet of their own. BeginFrame has to run before a frame's lookups,
 * since it may empty the shared sheets and drop the entries that point into them.
 */
#include "platform/render/output/sheet_cache.h"

#include "platform/render/render_settings.h"
#include "platform/render/textures/sprite_catalog.h"

#include <algorithm>
#include <cmath>

namespace varelon {
namespace {

constexpr int kSharedSheetSide = 2048;
/// A larger picture gets a sheet of its own. A few of them, swelling through their sizes, would fill the
/// shared one and make it start over.
constexpr int kLargestSharedSide = 400;
// Leaves room for the margin, so that a sheet made for one picture stays within kMaxSide.
constexpr int kLargestSide = PixelImage::kMaxSide - 2 * Sheet::kMargin;
constexpr std::uint64_t kFramesToKeepOwnSheets = 240;

/// Pictures are held a little larger than they are shown, or filtering would blur them between two pixels.
constexpr float kOversampling = 1.15f;
constexpr float kMostHalvings = 5;
constexpr float kSmallestGlyphs = 8;
constexpr float kLargestGlyphs = 360;

/// The next of the sizes that are kept: there are two for each doubling.
float RoundUpToStep(float size) {
    // A size of 80 becomes about 90.5, and 100 becomes 128. The size must be above zero, which
    // both callers see to with a lower bound.
    return std::exp2(std::ceil(2 * std::log2(size)) / 2);
}

int HeldLength(int sourceLength, float screenLength) {
    const float largest =
        std::exp2(-std::clamp<float>(RenderSettings::Current().textureLimit, 0, kMostHalvings));
    // A side of 512 shown at 100 wants 115 / 512, about 0.22; the next step is 0.25, so 128 pixels
    // are held. The scale is never above 1, so art is not enlarged.
    const float wanted = screenLength * kOversampling / sourceLength;
    const float scale =
        wanted < largest ? RoundUpToStep(std::max(wanted, std::exp2(-kMostHalvings))) : largest;
    return std::clamp(static_cast<int>(std::ceil(sourceLength * scale)), 1, kLargestSide);
}

bool Holds(const PixelImage& image, const PixelRect& area) {
    return area.x >= 0 && area.y >= 0 && area.x + area.width <= image.Width() &&
           area.y + area.height <= image.Height();
}

} // namespace

// Yields 8 to 362, as the upper bound is itself rounded up to a step. A NaN comes out as the
// smallest size, because fmax and fmin pass over it.
int SheetCache::GlyphSizeFor(float pixelsPerEm) {
    const float wanted = std::fmin(std::fmax(pixelsPerEm * kOversampling, kSmallestGlyphs), kLargestGlyphs);
    return static_cast<int>(std::lround(RoundUpToStep(wanted)));
}

void SheetCache::BeginFrame() {
    ++frame;
    // The frame before this one began with empty sheets, so its count is what a single frame
    // needs. It has to be read before StartOver sets it back to zero.
    if (std::exchange(startedOver, false)) sheetsNeeded = std::max<std::size_t>(sheetsInUse, 1);

    const std::uint64_t generation = Typefaces::Current().GlyphGeneration();
    const bool glyphsWereCleared = std::exchange(glyphGeneration, generation) != generation;
    if (glyphsWereCleared || sheetsInUse > sheetsNeeded) StartOver();

    // Sweeping only every 240th frame means that an idle sheet goes 241 to 480 frames after its
    // last use.
    if (frame % kFramesToKeepOwnSheets != 0) return;
    std::erase_if(sprites, [this](const auto& item) {
        const SpriteEntry& entry = item.second;
        return entry.source.expired() || (entry.ownSheet && frame - entry.lastFrame > kFramesToKeepOwnSheets);
    });
}

Patch SheetCache::Solid() {
    if (!solid.sheet) solid = Store(PixelImage(1, 1, ToPixel(kWhite)));
    return solid;
}

Patch SheetCache::FindSprite(const std::shared_ptr<const SpriteData>& sprite, Vec2 screenSize) {
    const Texture* texture = sprite->texture.get();
    // Comes first, so that the size and revision read below take in whatever it changes.
    if (texture) texture->beforeDrawing();

    const PixelRect area = texture ? PixelRect{0, 0, texture->Width(), texture->Height()} : sprite->area;
    if (area.IsEmpty()) return {};

    const TextureFilter filter = texture ? texture->Filter() : TextureFilter::Smooth;
    const std::uint64_t revision = texture ? texture->Revision() : 0;
    // Shrinking would cost too much for every frame of a video, and would smear pixel art.
    const bool keepWhole = revision > 0 || filter == TextureFilter::Point;
    const int width = keepWhole ? std::min(area.width, kLargestSide) : HeldLength(area.width, screenSize.x);
    const int height =
        keepWhole ? std::min(area.height, kLargestSide) : HeldLength(area.height, screenSize.y);

    // Sprites with the same texture share an entry, as the texture is the key and not the sprite.
    const void* source = texture ? static_cast<const void*>(texture) : sprite.get();
    SpriteEntry& entry = sprites[{source, width, height}];
    entry.lastFrame = frame;
    // True for a fresh entry, and also when a new object has the address of one that died, whose
    // picture must not be shown for it.
    const bool isNew = entry.source.expired();
    if (!isNew && entry.revision == revision) return entry.patch;

    if (isNew) {
        entry = {.lastFrame = frame};
        entry.source = texture ? std::shared_ptr<const void>(sprite->texture) : sprite;
    }
    entry.revision = revision;

    const PixelImage& image = texture ? texture->Image() : sprite->page->Image();
    if (!Holds(image, area)) return {};

    // What is kept whole stays off the shared sheets. When its revision changes, its own sheet is
    // painted again in place, since the size is part of the key.
    if (!keepWhole && std::max(width, height) <= kLargestSharedSide) {
        entry.patch = ReserveShared(width, height);
    } else if (!entry.ownSheet) {
        entry.ownSheet =
            std::make_shared<Sheet>(width + 2 * Sheet::kMargin, height + 2 * Sheet::kMargin, filter);
        entry.patch = entry.ownSheet->Reserve(width, height).value();
    }
    entry.patch.sheet->Paint(entry.patch.area, image, area);
    return entry.patch;
}

const SheetCache::Glyph& SheetCache::FindGlyph(const GlyphKey& key) {
    // A glyph without ink keeps its empty entry, so it is not rasterized again at each lookup.
    const auto [entry, isNew] = glyphs.try_emplace(key);
    if (isNew) {
        const GlyphPicture picture = key.face->Rasterize(key);
        if (!picture.image.Pixels().empty()) entry->second = {Store(picture.image), picture.bounds};
    }
    return entry->second;
}

Patch SheetCache::ReserveShared(int width, int height) {
    if (sheetsInUse > 0) {
        // Only the newest sheet in use is tried; gaps in earlier ones stay empty until the next
        // fresh start.
        if (const auto patch = sharedSheets[sheetsInUse - 1]->Reserve(width, height)) return *patch;
    }

    if (sheetsInUse == sharedSheets.size()) {
        sharedSheets.push_back(
            std::make_shared<Sheet>(kSharedSheetSide, kSharedSheetSide, TextureFilter::Smooth));
    }
    // Takes a sheet that was cleared earlier or just added. Sprites sent here fit an empty one,
    // being at most kLargestSharedSide long.
    return sharedSheets[sheetsInUse++]->Reserve(width, height).value();
}

Patch SheetCache::Store(const PixelImage& image) {
    const Patch patch = ReserveShared(image.Width(), image.Height());
    patch.sheet->Paint(patch.area, image, {0, 0, image.Width(), image.Height()});
    return patch;
}

void SheetCache::StartOver() {
    for (const auto& sheet : sharedSheets) {
        sheet->Clear();
    }
    sheetsInUse = 0;
    startedOver = true;

    solid = {};
    glyphs.clear();
    // Entries on shared sheets must go, because their room is about to be given to other pictures.
    std::erase_if(sprites, [](const auto& item) { return !item.second.ownSheet; });
}

} // namespace varelon
