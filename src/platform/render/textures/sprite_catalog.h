#pragma once

#include "platform/library/geometry.h"
#include "platform/render/textures/texture.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

namespace varelon {

/// One image file of packed sprites.
class AtlasPage {
public:
    explicit AtlasPage(std::filesystem::path file) : file(std::move(file)) {}

    /// Has a worker read the file, unless that has been seen to.
    void ReadAhead();

    /// Waits for the worker, or reads the file itself if none has begun. A file that cannot be read is
    /// logged, and gives an empty picture.
    const PixelImage& Image();

    void Unload() {
        reading.reset();
    }

private:
    struct Reading;

    std::filesystem::path file;
    std::shared_ptr<Reading> reading;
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

    /// Finding a sprite then sets a worker to read its page, so that the pages of a new scene are decoded
    /// side by side while it is built. For when every frame is drawn.
    bool readsAhead = false;

private:
    void ReadIndex();

    bool indexWasRead = false;
    std::unordered_map<std::string, std::shared_ptr<const SpriteData>> sprites;
    std::unordered_map<std::string, std::shared_ptr<AtlasPage>> pages;
    std::set<std::string> reported;
};

} // namespace varelon
