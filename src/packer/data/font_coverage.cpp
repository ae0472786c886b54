#include "packer/data/font_coverage.h"

#include "packer/pack_error.h"

#include <SDL_ttf.h>

#include <mutex>

namespace varelon {
namespace {

/// The font library counts its users without a lock, and keeps one list of the fonts open: two packers in one
/// program would leak it, or close it under the other.
std::mutex libraryMutex;

} // namespace

struct FontCoverage::Fonts {
    Fonts() {
        const std::scoped_lock lock(libraryMutex);
        if (TTF_Init() != 0) throw PackError("fonts cannot be read: {}", TTF_GetError());
    }

    ~Fonts() {
        const std::scoped_lock lock(libraryMutex);
        for (auto& [_, font] : byName) {
            TTF_CloseFont(font);
        }
        if (fallback) TTF_CloseFont(fallback);
        TTF_Quit();
    }

    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    void Open(const std::string& name, const std::filesystem::path& file) {
        const std::scoped_lock lock(libraryMutex);
        // The size does not matter for which glyphs it has.
        TTF_Font* font = TTF_OpenFont(file.c_str(), 16);
        if (!font) throw PackError("{} is no font: {}", file.string(), TTF_GetError());
        if (name == kFallbackName) {
            fallback = font;
        } else {
            byName.emplace(name, font);
        }
    }

    std::map<std::string, TTF_Font*> byName;
    TTF_Font* fallback = nullptr;
};

FontCoverage::FontCoverage(const std::map<std::string, std::filesystem::path>& files)
    : fonts(std::make_unique<Fonts>()) {
    for (const auto& [name, file] : files) {
        fonts->Open(name, file);
    }
}

FontCoverage::~FontCoverage() = default;

std::vector<std::string> FontCoverage::Lacking(char32_t code) const {
    std::vector<std::string> lacking;
    if (fonts->fallback && TTF_GlyphIsProvided32(fonts->fallback, code)) return lacking;

    for (const auto& [name, font] : fonts->byName) {
        if (!TTF_GlyphIsProvided32(font, code)) lacking.push_back(name);
    }
    if (fonts->byName.empty() && fonts->fallback) lacking.emplace_back(kFallbackName);
    return lacking;
}

} // namespace varelon
