#pragma once

#include "platform/render/output/sheet.h"
#include "platform/render/text/typeface.h"

#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace varelon {

struct SpriteData;

/// Holds every sprite and glyph in view at about the size it has on the screen, nearly all on one sheet.
/// That keeps art clean however far it is shrunk, and lets a whole frame go out in a few draw calls.
/// A patch is good until the next BeginFrame. Internal to drawing.
class SheetCache {
public:
    struct Glyph {
        /// Without a sheet when the glyph has no ink.
        Patch patch;
        /// In ems from the pen.
        Rect bounds;
    };

    /// The size in pixels at which to make the glyphs of text that is so large on the screen.
    /// There are few such sizes, so that text which grows or shrinks does not flood the cache.
    static int GlyphSizeFor(float pixelsPerEm);

    void BeginFrame();

    /// Plain white.
    Patch Solid();

    /// For a sprite that measures so many pixels on the screen. Without a sheet when it has no pixels.
    Patch FindSprite(const std::shared_ptr<const SpriteData>& sprite, Vec2 screenSize);

    const Glyph& FindGlyph(const GlyphKey& key);

private:
    /// The texture or packed sprite, and the width and height that it is held at.
    using SpriteKey = std::tuple<const void*, int, int>;

    struct SpriteEntry {
        std::weak_ptr<const void> source;
        Patch patch;
        /// For what is large, is not filtered, or keeps changing.
        std::shared_ptr<Sheet> ownSheet;
        std::uint64_t revision = 0;
        std::uint64_t lastFrame = 0;
    };

    Patch ReserveShared(int width, int height);
    Patch Store(const PixelImage& image);
    void StartOver();

    std::vector<std::shared_ptr<Sheet>> sharedSheets;
    std::size_t sheetsInUse = 0;
    /// How many one frame needed after the last fresh start; any more hold mostly what is no longer shown.
    std::size_t sheetsNeeded = 1;
    bool startedOver = false;

    Patch solid;
    std::map<SpriteKey, SpriteEntry> sprites;
    std::map<GlyphKey, Glyph> glyphs;
    std::uint64_t glyphGeneration = 0;
    std::uint64_t frame = 0;
};

} // namespace varelon
