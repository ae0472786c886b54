/*
 * Renders the SVG files below art/ to PNGs, arranges those of each top folder on atlas pages, and
 * writes an index that tells where every sprite landed. Rendering and composing run in parallel
 * and go through the cache, while the layout between them and the index after them run on one
 * thread. Pages refer to sprites by position in one shared, name-sorted vector, so its order and
 * storage must not change once the layout is made.
 */
#include "packer/parallel.h"
#include "packer/pictures/atlas_layout.h"
#include "packer/pictures/bitmap.h"
#include "packer/pictures/svg_root.h"
#include "packer/steps.h"
#include "packer/tool.h"
#include "platform/library/disk/files.h"

#include <glm/common.hpp>

#include <algorithm>

namespace varelon {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxPictureSize = 4096;
constexpr double kDefaultPixelsPerUnit = 128;

// `size` is in the SVG's own units and `pixels` is what gets rendered. In `border`, elements 0 and
// 2 take from the width, 1 and 3 from the height.
struct Sprite {
    std::string name;
    glm::dvec2 size{};
    glm::ivec2 pixels{};
    std::vector<double> border;
    std::vector<double> pivot;
    double pixelsPerUnit = 0;
    fs::path rendered;
};

// Owns no sprites: the span looks into the vector in `PackSprites`, which must outlive the page.
struct Page {
    std::string fileName;
    PageLayout layout;
    /// All the sprites of its atlas; the layout's slots index them.
    std::span<const Sprite> sprites;
};

Sprite DescribeSprite(const std::string& name, const SvgRoot& root) {
    // The part before the first slash names the atlas, and `LayOutPages` counts on finding one.
    if (name.find('/') == std::string::npos) throw PackError("move it into the folder of an atlas");

    Sprite sprite{name, root.Size()};
    // Rounds up so that no part of a pixel is lost: 10.5 by 20 units at a resolution of 1.5 is
    // 15.75 by 30, and becomes 16 by 30.
    const glm::dvec2 pixels = glm::ceil(sprite.size * root.Positive("data-resolution", 1));
    // Checked while still floating point, since converting a number too large for an int is
    // undefined.
    if (std::max(pixels.x, pixels.y) > kMaxPictureSize) {
        throw PackError("it is more than {} pixels a side; lower its \"data-resolution\"", kMaxPictureSize);
    }
    sprite.pixels = pixels;
    sprite.pivot = root.Numbers("data-pivot", {0.5, 0.5});
    sprite.pixelsPerUnit = root.Positive("data-pixels-per-unit", kDefaultPixelsPerUnit);

    const auto& border = sprite.border = root.Numbers("data-border", {0, 0, 0, 0});
    if (std::ranges::min(border) < 0 || border[0] + border[2] > sprite.size.x ||
        border[1] + border[3] > sprite.size.y) {
        throw PackError("\"data-border\" does not fit in {} by {}", sprite.size.x, sprite.size.y);
    }
    return sprite;
}

// The sprite is described outside the cache's callback, so its attributes are read and checked on
// every run. The SVG text suffices as key because the pixel size follows from it alone; the
// arguments of the render command are not part of the key.
Sprite RenderSprite(const SourceFile& file, PackCache& cache) {
    const std::string svg = file.Text();
    Sprite sprite = DescribeSprite(file.name, SvgRoot(svg));
    sprite.rendered = cache.Get({"sprite 1", svg}, ".png", [&](const fs::path& png) {
        // A copy, so that what is cached is what was hashed even if the author saves meanwhile.
        const fs::path copy = png.parent_path() / file.path.filename();
        WriteFileAtomically(copy, svg);
        RunTool({"rsvg-convert", "-w", std::to_string(sprite.pixels.x), "-h", std::to_string(sprite.pixels.y),
                 "-o", png, copy});
    });
    return sprite;
}

/// The sprites are sorted by name, so those of an atlas stand together.
std::vector<Page> LayOutPages(std::span<const Sprite> sprites) {
    std::vector<Page> pages;
    // Each pass takes one atlas off the front. With ui/heart, ui/star and world/tree, the first
    // pass collects two sizes, lays them out and drops two sprites, leaving world/tree for the
    // next.
    while (!sprites.empty()) {
        const std::string atlas = sprites.front().name.substr(0, sprites.front().name.find('/'));
        std::vector<glm::ivec2> sizes;
        for (const Sprite& sprite : sprites) {
            // The slash keeps an atlas "ui" from claiming the sprites of "ui2".
            if (sprite.name.starts_with(atlas + '/')) sizes.push_back(sprite.pixels);
        }

        // Slots index `sizes`, whose order matches the first sprites of the span, so every page of
        // an atlas gets that same span. Pages are numbered from 0, as in ui-0.png.
        for (int number = 0; PageLayout & layout : LayOutAtlas(sizes)) {
            pages.push_back(
                {fmt::format("{}-{}.png", atlas, number++), std::move(layout), sprites.first(sizes.size())});
        }
        sprites = sprites.subspan(sizes.size());
    }
    return pages;
}

fs::path ComposePage(const Page& page, PackCache& cache) {
    std::vector<std::string> inputs{"atlas page 1"};
    // Both the rendered file's stem and the position go into the key, so moving a sprite makes a
    // new page.
    for (const auto& [picture, position] : page.layout.slots) {
        inputs.push_back(
            fmt::format("{} {} {}", page.sprites[picture].rendered.stem().string(), position.x, position.y));
    }

    return cache.Get(inputs, ".png", [&](const fs::path& png) {
        Bitmap sheet(page.layout.size);
        for (const auto& [picture, position] : page.layout.slots) {
            Bitmap bitmap = Bitmap::LoadPng(page.sprites[picture].rendered);
            // Must come before pasting, so that the repeated edge carries the corrected colours
            // too.
            bitmap.BleedColors();
            // A picture as large as its page leaves no room for a repeated edge.
            sheet.Paste(bitmap, position, bitmap.Size() == sheet.Size() ? 0 : kExtrusion);
        }
        sheet.SavePng(png);
    });
}

// `x`, `y`, `w` and `h` are pixels on the page, whereas `width` and `height` are in the SVG's
// units.
Json IndexEntry(const Sprite& sprite, const std::string& page, glm::ivec2 position) {
    return Json::Object{{"page", page},
                        {"x", position.x},
                        {"y", position.y},
                        {"w", sprite.pixels.x},
                        {"h", sprite.pixels.y},
                        {"width", sprite.size.x},
                        {"height", sprite.size.y},
                        {"border", Json::Array(sprite.border.begin(), sprite.border.end())},
                        {"pivot", Json::Array(sprite.pivot.begin(), sprite.pivot.end())},
                        {"pixelsPerUnit", sprite.pixelsPerUnit}};
}

} // namespace

void PackSprites(PackRun& run) {
    const std::vector<SourceFile> files = run.sources.All("art", ".svg");
    // Sized beforehand so that each worker writes only its own element, and the sprites keep the
    // name order of `files`.
    std::vector<Sprite> sprites(files.size());
    ForEachSource(files,
                  [&](const SourceFile& file, std::size_t i) { sprites[i] = RenderSprite(file, run.cache); });

    const std::vector<Page> pages = LayOutPages(sprites);
    InParallel(pages.size(), [&](std::size_t i) {
        run.output.Copy("media/atlases/" + pages[i].fileName, ComposePage(pages[i], run.cache));
    });

    // Filled by one thread after the parallel work, so the index and the catalogue need no locking
    // here.
    Json index = Json::Object();
    for (const Page& page : pages) {
        for (const auto& [picture, position] : page.layout.slots) {
            const Sprite& sprite = page.sprites[picture];
            index.Set(sprite.name, IndexEntry(sprite, page.fileName, position));
            run.catalogue.AddName("sprite", sprite.name);
        }
    }
    run.output.Write("media/sprites.json", AsBytes(index.ToString()));
}

} // namespace varelon
