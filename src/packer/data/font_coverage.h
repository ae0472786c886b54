#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace varelon {

/// Which characters the packed fonts can draw. A text is set in its own font, and what that lacks comes
/// from the font named "fallback".
class FontCoverage {
public:
    static constexpr std::string_view kFallbackName = "fallback";

    /// Font files by name. Throws when one is not a font.
    explicit FontCoverage(const std::map<std::string, std::filesystem::path>& fonts);
    ~FontCoverage();

    FontCoverage(const FontCoverage&) = delete;
    FontCoverage& operator=(const FontCoverage&) = delete;

    /// The fonts that would show the character as "?", since neither they nor the fallback have it. Empty
    /// when every font can draw it, or when there are no fonts to ask.
    std::vector<std::string> Lacking(char32_t code) const;

private:
    struct Fonts;
    std::unique_ptr<Fonts> fonts;
};

} // namespace varelon
