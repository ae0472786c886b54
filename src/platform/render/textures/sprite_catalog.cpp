#include "platform/render/textures/sprite_catalog.h"

#include "platform/engine/folders.h"
#include "platform/library/files.h"
#include "platform/library/json/json.h"
#include "platform/library/log.h"
#include "platform/library/run_state.h"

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

const PixelImage& AtlasPage::Image() {
    if (!image) {
        image.emplace();
        Log::CatchAll(file.string(), [this] { image = PixelImage::Decode(ReadFile(file)); });
    }
    return *image;
}

SpriteCatalog& SpriteCatalog::Current() {
    return RunState<SpriteCatalog>();
}

std::shared_ptr<const SpriteData> SpriteCatalog::Find(const std::string& name) {
    if (!std::exchange(indexWasRead, true)) Log::CatchAll("media/sprites.json", [this] { ReadIndex(); });

    const auto found = sprites.find(name);
    return found == sprites.end() ? nullptr : found->second;
}

void SpriteCatalog::ReportMissing(const std::string& name) {
    if (reported.insert(name).second) {
        Log::Error("There is no sprite \"{0}\": add assets/art/{0}.svg, or correct the name.", name);
    }
}

void SpriteCatalog::UnloadUnusedPages() {
    std::set<const AtlasPage*> inUse;
    for (const auto& [name, sprite] : sprites) {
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
        auto& page = pages[pageName];
        if (!page) page = std::make_shared<AtlasPage>(media / "atlases" / pageName);
        sprites[name] = std::make_shared<SpriteData>(ReadSprite(entry, page));
    }
}

} // namespace varelon
