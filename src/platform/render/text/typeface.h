#pragma once

#include "platform/library/geometry.h"
#include "platform/library/pictures/pixel_image.h"
#include "platform/render/font.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

namespace varelon {

class Typeface;

/// One picture of a character.
struct GlyphKey {
    Typeface* face = nullptr;
    char32_t code = 0;
    int pixelsPerEm = 0;
    /// How much bolder it is all round.
    int outlineQuarterPixels = 0;

    friend auto operator<=>(const GlyphKey&, const GlyphKey&) = default;
};

struct GlyphPicture {
    /// White, with the shape in its alpha.
    PixelImage image;
    /// In ems from the pen.
    Rect bounds;
};

/// An open font file. Lengths are in ems and free of hinting, so text is laid out alike at every size.
/// Internal to drawing.
class Typeface {
public:
    /// Throws when the file is not a font.
    explicit Typeface(const std::filesystem::path& file);
    ~Typeface();

    /// How far a line reaches above and below its baseline, and the distance between baselines.
    float Ascent() const;
    float Descent() const;
    float LineHeight() const;

    /// Nothing for a character that it lacks.
    std::optional<float> Advance(char32_t code);
    float Kerning(char32_t left, char32_t right);

    GlyphPicture Rasterize(const GlyphKey& glyph);

private:
    struct Fonts;

    float MeasureBetweenBars(std::u32string_view text) const;

    std::unique_ptr<Fonts> fonts;
    std::unordered_map<char32_t, std::optional<float>> advances;
    std::map<std::pair<char32_t, char32_t>, float> kernings;
};

/// The typefaces of this run. Each stays open until the run ends.
class Typefaces {
public:
    static Typefaces& Current();

    /// Throws when not even the default font was packed.
    Typeface& Find(const FontRef& font);

    /// Null when none was packed.
    Typeface* Fallback();

    /// Whoever keeps glyph pictures drops them when the generation changes.
    void ClearGlyphs() {
        ++glyphGeneration;
    }

    std::uint64_t GlyphGeneration() const {
        return glyphGeneration;
    }

private:
    /// Null for a name that was not packed.
    Typeface* Open(std::string_view name);

    std::map<std::string, std::unique_ptr<Typeface>, std::less<>> faces;
    std::uint64_t glyphGeneration = 0;
};

} // namespace varelon
