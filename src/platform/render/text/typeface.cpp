#include "platform/render/text/typeface.h"

#include "platform/engine/folders.h"
#include "platform/library/files.h"
#include "platform/library/log.h"
#include "platform/library/run_state.h"
#include "platform/library/text/utf8.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace varelon {
namespace {

using Font = std::unique_ptr<TTF_Font, decltype([](TTF_Font* font) { TTF_CloseFont(font); })>;
using Surface =
    std::unique_ptr<SDL_Surface, decltype([](SDL_Surface* surface) { SDL_FreeSurface(surface); })>;

/// So large that whole pixels are fine enough for measuring.
constexpr float kMeasuringSize = 1000;
constexpr std::string_view kFallbackName = "fallback";
constexpr Pixel kNoInk{255, 255, 255, 0};

/// SDL_ttf counts its users.
struct FontLibrary {
    FontLibrary() {
        if (TTF_Init() != 0)
            throw std::runtime_error(fmt::format("Fonts cannot be used: {}", TTF_GetError()));
    }

    ~FontLibrary() {
        TTF_Quit();
    }
};

Font OpenFont(const std::filesystem::path& file) {
    Font font(TTF_OpenFont(file.c_str(), static_cast<int>(kMeasuringSize)));
    if (!font) throw std::runtime_error(fmt::format("{}: {}", file.string(), TTF_GetError()));
    TTF_SetFontHinting(font.get(), TTF_HINTING_NONE);
    return font;
}

std::uint8_t InkAt(const SDL_Surface& surface, int x, int row) {
    if (x < 0 || row < 0 || x >= surface.w || row >= surface.h) return 0;
    return static_cast<const std::uint32_t*>(surface.pixels)[row * (surface.pitch / 4) + x] >> 24;
}

void StampDisc(PixelImage& image, int centerX, int centerRow, float reach) {
    const int span = static_cast<int>(reach);
    for (int down = -span; down <= span; ++down) {
        for (int across = -span; across <= span; ++across) {
            const float distance = std::sqrt(static_cast<float>(across * across + down * down));
            const auto ink = static_cast<std::uint8_t>(std::clamp(reach - distance, 0.0f, 1.0f) * 255);
            Pixel& pixel = image.At(centerX + across, centerRow + down);
            pixel.a = std::max(pixel.a, ink);
        }
    }
}

/// Rolls a disc along the edge of the shape, which gives round corners at any fraction of a pixel.
/// The shape must keep more than the radius and one pixel away from the sides.
PixelImage Embolden(const PixelImage& shape, float radius) {
    PixelImage bold = shape;
    for (int row = 1; row < shape.Height() - 1; ++row) {
        for (int x = 1; x < shape.Width() - 1; ++x) {
            const int ink = shape.At(x, row).a;
            const int leastAround = std::min({shape.At(x - 1, row).a, shape.At(x + 1, row).a,
                                              shape.At(x, row - 1).a, shape.At(x, row + 1).a});
            // The fuller an edge pixel is, the further out the true edge lies.
            if (ink > 0 && std::min(ink, leastAround) < 255) StampDisc(bold, x, row, radius + ink / 255.0f);
        }
    }
    return bold;
}

} // namespace

struct Typeface::Fonts {
    FontLibrary library;
    Font forMeasuring;
    /// Apart, since a change of size empties a font's own cache.
    Font forPainting;
};

Typeface::Typeface(const std::filesystem::path& file) : fonts(std::make_unique<Fonts>()) {
    fonts->forMeasuring = OpenFont(file);
    fonts->forPainting = OpenFont(file);
}

Typeface::~Typeface() = default;

float Typeface::Ascent() const {
    return TTF_FontAscent(fonts->forMeasuring.get()) / kMeasuringSize;
}

float Typeface::Descent() const {
    return -TTF_FontDescent(fonts->forMeasuring.get()) / kMeasuringSize;
}

float Typeface::LineHeight() const {
    return TTF_FontLineSkip(fonts->forMeasuring.get()) / kMeasuringSize;
}

std::optional<float> Typeface::Advance(char32_t code) {
    const auto [entry, isNew] = advances.try_emplace(code);
    TTF_Font* font = fonts->forMeasuring.get();
    if (isNew && TTF_GlyphIsProvided32(font, code)) {
        int advance = 0;
        TTF_GlyphMetrics32(font, code, nullptr, nullptr, nullptr, nullptr, &advance);
        entry->second = advance / kMeasuringSize;
    }
    return entry->second;
}

float Typeface::Kerning(char32_t left, char32_t right) {
    // SDL_ttf's own answer knows only the old kind of kerning table, but what it measures is fully shaped.
    const auto [entry, isNew] = kernings.try_emplace({left, right});
    if (isNew) {
        entry->second = MeasureBetweenBars(std::u32string{left, right}) - MeasureBetweenBars({&left, 1}) -
                        MeasureBetweenBars({&right, 1}) + MeasureBetweenBars({});
    }
    return entry->second;
}

/// The bars keep ink that overhangs either end out of the width.
float Typeface::MeasureBetweenBars(std::u32string_view text) const {
    int width = 0;
    TTF_SizeUTF8(fonts->forMeasuring.get(), fmt::format("|{}|", EncodeUtf8(text)).c_str(), &width, nullptr);
    return width / kMeasuringSize;
}

GlyphPicture Typeface::Rasterize(const GlyphKey& glyph) {
    TTF_Font* font = fonts->forPainting.get();
    TTF_SetFontSize(font, glyph.pixelsPerEm);

    int left = 0;
    int right = 0;
    int bottom = 0;
    int top = 0;
    TTF_GlyphMetrics32(font, glyph.code, &left, &right, &bottom, &top, nullptr);
    const Surface line(TTF_RenderGlyph32_Blended(font, glyph.code, {255, 255, 255, 255}));
    if (!line || right <= left || top <= bottom) return {};

    // The surface is a whole line of text, grown where the glyph overhangs it to the left or above.
    const int inkX = std::max(left, 0);
    const int inkRow = std::max(TTF_FontAscent(font) - top, 0);
    const float outline = glyph.outlineQuarterPixels / 4.0f;
    const int margin = static_cast<int>(outline) + 2;

    PixelImage image(right - left + 2 * margin, top - bottom + 2 * margin, kNoInk);
    for (int row = 0; row < top - bottom; ++row) {
        for (int x = 0; x < right - left; ++x) {
            image.At(margin + x, margin + row).a = InkAt(*line, inkX + x, inkRow + row);
        }
    }

    const auto em = static_cast<float>(glyph.pixelsPerEm);
    return {outline > 0 ? Embolden(image, outline) : std::move(image),
            {Vec2(left - margin, bottom - margin) / em, Vec2(right + margin, top + margin) / em}};
}

Typefaces& Typefaces::Current() {
    return RunState<Typefaces>();
}

Typeface& Typefaces::Find(const FontRef& font) {
    if (font) {
        const bool isFirstUse = !faces.contains(font.Name());
        if (Typeface* face = Open(font.Name())) return *face;
        if (isFirstUse) Log::Error("There is no font \"{}\": name it in assets/fonts.json.", font.Name());
    }

    if (Typeface* face = Open(FontRef::kDefaultName)) return *face;
    throw std::runtime_error(
        fmt::format("The default font is missing from {}: build the assets.", Folders::ReadOnly().string()));
}

Typeface* Typefaces::Fallback() {
    return Open(kFallbackName);
}

Typeface* Typefaces::Open(std::string_view name) {
    if (const auto known = faces.find(name); known != faces.end()) return known->second.get();

    auto& face = faces[std::string(name)];
    const auto file = PathInside(Folders::ReadOnly() / "media/fonts", fmt::format("{}.ttf", name));
    if (file && std::filesystem::exists(*file)) face = std::make_unique<Typeface>(*file);
    return face.get();
}

} // namespace varelon
