/*
 * Both lookups scan the map from the front, so the first entry for a base font or a language wins.
 * A font that the map does not list passes through unchanged.
 */
#include "content/localization/font_map.h"

#include <algorithm>

namespace varelon {

std::string FontMap::RemapFontForLanguage(std::string_view fontID, SystemLanguage language) const {
    const auto element = std::ranges::find(map, fontID, &MapElement::font);
    if (element == map.end()) return std::string(fontID);

    const auto mapped = std::ranges::find(element->fontMap, language, &MapElement::Mapped::language);
    return mapped == element->fontMap.end() ? element->font : mapped->font;
}

std::vector<std::string> FontMap::GetAllFontsForLanguage(SystemLanguage language) const {
    std::vector<std::string> baseFonts;
    std::vector<std::string> standIns;
    for (const MapElement& element : map) {
        baseFonts.push_back(element.font);
        for (const MapElement::Mapped& mapped : element.fontMap) {
            if (mapped.language == language) standIns.push_back(mapped.font);
        }
    }
    return standIns.empty() ? baseFonts : standIns;
}

} // namespace varelon
