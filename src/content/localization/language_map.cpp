/*
 * Resolves a language to its entry and hands out copies of single fields. The getters by language
 * share EntryOf, so they agree on when the defaults apply.
 */
#include "content/localization/language_map.h"

#include <algorithm>

namespace varelon {

std::string LanguageMap::GetLanguageData(SystemLanguage language) const {
    return EntryOf(language).data;
}

std::string LanguageMap::GetSpriteData(SystemLanguage language) const {
    return EntryOf(language).sprites;
}

std::string LanguageMap::GetLanguageFileName(SystemLanguage language) const {
    return EntryOf(language).fileName;
}

std::string LanguageMap::GetLanguageDisplayName(SystemLanguage language) const {
    return EntryOf(language).displayName;
}

std::string LanguageMap::GetDefaultFontForLanguage(SystemLanguage language) const {
    return EntryOf(language).defaultFont;
}

// A file name of "french" gives "loc/french.gz".
std::string LanguageMap::GetRemotePath(SystemLanguage language) const {
    return "loc/" + GetLanguageFileName(language) + ".gz";
}

std::vector<std::string> LanguageMap::GetAllLanguages() const {
    std::vector<std::string> names;
    for (const MapElement& entry : languageMap) {
        if (entry.active) names.push_back(entry.displayName);
    }
    return names;
}

// An inactive language found here still gets the defaults from the getters, since EntryOf skips
// it.
SystemLanguage LanguageMap::GetLanguageByName(std::string_view name) const {
    const auto found = std::ranges::find(languageMap, name, &MapElement::displayName);
    return found == languageMap.end() ? SystemLanguage::English : found->language;
}

// Returns a copy, because the fallback is built on the spot. An empty field of an active entry
// stays empty and is not filled from the defaults.
LanguageMap::MapElement LanguageMap::EntryOf(SystemLanguage language) const {
    for (const MapElement& entry : languageMap) {
        if (entry.active && entry.language == language) return entry;
    }
    // The fields not named keep their initial values, so `language` reads English here, whatever
    // was asked for.
    return {.data = defaultLanguage,
            .sprites = defaultSprites,
            .fileName = defaultFileName,
            .displayName = defaultFileName};
}

} // namespace varelon
