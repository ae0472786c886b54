#include "platform/render/text/typeface.h"

#include "platform/engine/folders.h"
#include "platform/library/disk/files.h"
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

/// How deep each pixel of a square lies in a disc at its centre, row by row: from -255 (a pixel outside) to
/// 255.
std::vector<std::int16_t> DiscOf(float radius, int reach) {
    std::vector<std::int16_t> disc;
    for (int down = -reach; down <= reach; ++down) {
        for (int across = -reach; across <= reach; ++across) {
            const float depth = radius - glm::length(Vec2(across, down));
            disc.push_back(static_cast<std::int16_t>(std::clamp(depth, -1.0f, 1.0f) * 255));
        }
    }
    return disc;
}

bool IsOnEdge(const PixelImage& shape, int x, int row) {
    const int least = std::min({shape.At(x, row).a, shape.At(x - 1, row).a, shape.At(x + 1, row).a,
                                shape.At(x, row - 1).a, shape.At(x, row + 1).a});
    return shape.At(x, row).a > 0 && least < 255;
}

/// Rolls a disc along the edge of the shape, which gives round corners at any fraction of a pixel.
/// The shape must keep more than the radius and one pixel away from the sides.
void Embolden(PixelImage& shape, float radius) {
    const int reach = static_cast<int>(radius) + 1;
    const int side = 2 * reach + 1;
    const auto disc = DiscOf(radius, reach);

    std::vector<std::int16_t> outline(shape.Pixels().size());
    const auto stamp = [&](int x, int row) {
        // The fuller an edge pixel is, the further out the true edge lies.
        const std::int16_t extra = shape.At(x, row).a;
        for (int line = 0; line < side; ++line) {
            std::int16_t* target = &outline[(row - reach + line) * shape.Width() + x - reach];
            std::transform(target, target + side, &disc[line * side], target,
                           [extra](std::int16_t old, std::int16_t ink) {
                               return std::max<std::int16_t>(old, ink + extra);
                           });
        }
    };
    for (int row = reach; row < shape.Height() - reach; ++row) {
        for (int x = reach; x < shape.Width() - reach; ++x) {
            if (IsOnEdge(shape, x, row)) stamp(x, row);
        }
    }

    for (std::size_t i = 0; i < outline.size(); ++i) {
        Pixel& pixel = shape.Pixels()[i];
        pixel.a = static_cast<std::uint8_t>(std::clamp<int>(outline[i], pixel.a, 255));
    }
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

    if (outline > 0) Embolden(image, outline);

    const auto em = static_cast<float>(glyph.pixelsPerEm);
    return {std::move(image),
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
