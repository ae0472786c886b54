#pragma once

#include "platform/library/geometry.h"
#include "platform/render/textures/texture.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

namespace varelon {

/// One image file of packed sprites, read when its pixels are first needed.
class AtlasPage {
public:
    explicit AtlasPage(std::filesystem::path file) : file(std::move(file)) {}

    /// A file that cannot be read is logged, and gives an empty picture.
    const PixelImage& Image();

    void Unload() {
        image.reset();
    }

private:
    std::filesystem::path file;
    std::optional<PixelImage> image;
};

/// What stands behind a SpriteRef: the whole of a texture, or else an area of an atlas page.
struct SpriteData {
    std::shared_ptr<const Texture> texture;

    std::shared_ptr<AtlasPage> page;
    PixelRect area;
    Vec2 size{};
    Insets border;

    Vec2 pivot{};
    float pixelsPerUnit = 1;
};

/// The packed sprites of this run, by name. Internal to drawing.
class SpriteCatalog {
public:
    static SpriteCatalog& Current();

    /// Null for a name that was not packed.
    std::shared_ptr<const SpriteData> Find(const std::string& name);

    /// Logs an error, the first time for each name.
    void ReportMissing(const std::string& name);

    void UnloadUnusedPages();

private:
    void ReadIndex();

    bool indexWasRead = false;
    std::unordered_map<std::string, std::shared_ptr<const SpriteData>> sprites;
    std::unordered_map<std::string, std::shared_ptr<AtlasPage>> pages;
    std::set<std::string> reported;
};

} // namespace varelon
