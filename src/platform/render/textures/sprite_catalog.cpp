/*
 * Looks up packed sprites by name and decodes the atlas pages they lie on. The first Find reads
 * the index, which ties each sprite to a page shared with the others in the same file. A page
 * decodes its picture when Image asks for it, or earlier on a worker if readsAhead is set.
 * Unloading drops only the decoded picture, so a later Image call decodes it again.
 */
#include "platform/render/textures/sprite_catalog.h"

#include "platform/engine/async/workers.h"
#include "platform/engine/folders.h"
#include "platform/library/disk/files.h"
#include "platform/library/json/json.h"
#include "platform/library/log.h"
#include "platform/library/run_state.h"

#include <mutex>

namespace varelon {
namespace {

SpriteData ReadSprite(const Json& entry, std::shared_ptr<AtlasPage> page) {
    const Json::Array& border = entry["border"].AsArray();
    const Json::Array& pivot = entry["pivot"].AsArray();
    return {
        .page = std::move(page),
        .area = {entry["x"].AsInt(), entry["y"].AsInt(), entry["w"].AsInt(), entry["h"].AsInt()},
        .size = {entry["width"].AsFloat(), entry["height"].AsFloat()},
        .border = {border.at(0).AsFloat(), border.at(1).AsFloat(), border.at(2).AsFloat(),
                   border.at(3).AsFloat()},
        .pivot = {pivot.at(0).AsFloat(), pivot.at(1).AsFloat()},
        .pixelsPerUnit = entry["pixelsPerUnit"].AsFloat(),
    };
}

} // namespace

/// Shared with a worker. Whichever thread comes first does the work, and the other waits for it.
struct AtlasPage::Reading {
    void Finish(const std::filesystem::path& file) {
        std::call_once(
            once, [&] { Log::CatchAll(file.string(), [&] { image = PixelImage::Decode(ReadFile(file)); }); });
    }

    std::once_flag once;
    PixelImage image;
};

void AtlasPage::ReadAhead() {
    if (reading) return;
    reading = std::make_shared<Reading>();
    // The job holds its own share of the reading and a copy of the path, not the page, so the page
    // may be unloaded or destroyed while the worker is still decoding.
    RunOnWorker([reading = reading, file = file] { reading->Finish(file); });
}

const PixelImage& AtlasPage::Image() {
    if (!reading) reading = std::make_shared<Reading>();
    reading->Finish(file);
    return reading->image;
}

SpriteCatalog& SpriteCatalog::Current() {
    return RunState<SpriteCatalog>();
}

std::shared_ptr<const SpriteData> SpriteCatalog::Find(const std::string& name) {
    // The flag is set before the reading starts, so an index that fails is not tried again at
    // every lookup.
    if (!std::exchange(indexWasRead, true)) Log::CatchAll("media/sprites.json", [this] { ReadIndex(); });

    const auto found = sprites.find(name);
    if (found == sprites.end()) return nullptr;

    if (readsAhead) found->second->page->ReadAhead();
    return found->second;
}

void SpriteCatalog::ReportMissing(const std::string& name) {
    if (reported.insert(name).second) {
        Log::Error("There is no sprite \"{0}\": add assets/art/{0}.svg, or correct the name.", name);
    }
}

void SpriteCatalog::UnloadUnusedPages() {
    std::set<const AtlasPage*> inUse;
    for (const auto& [name, sprite] : sprites) {
        // A count of 1 is the catalog's own entry, and anything above it is a holder elsewhere.
        // The loop binds by reference, since a copy would raise every count.
        if (sprite.use_count() > 1) inUse.insert(sprite->page.get());
    }
    for (const auto& [name, page] : pages) {
        if (!inUse.contains(page.get())) page->Unload();
    }
}

void SpriteCatalog::ReadIndex() {
    const auto media = Folders::ReadOnly() / "media";
    const Json index = Json::Parse(ReadTextFile(media / "sprites.json"));

    for (const auto& [name, entry] : index.AsObject()) {
        const std::string& pageName = entry["page"].AsString();
        // A new page name gets a null entry here, which the next line fills in through the
        // reference.
        auto& page = pages[pageName];
        if (!page) page = std::make_shared<AtlasPage>(media / "atlases" / pageName);
        sprites[name] = std::make_shared<SpriteData>(ReadSprite(entry, page));
    }
}

} // namespace varelon
