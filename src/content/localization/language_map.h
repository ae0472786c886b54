#pragma once

#include "platform/device/system_language.h"
#include "platform/engine/bundles/asset.h"

#include <boost/describe/class.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace varelon {

/// Which assets and files belong to each language. One without an active entry gets the defaults.
class LanguageMap final : public Asset {
public:
    struct MapElement {
        SystemLanguage language = SystemLanguage::English;
        /// Whether it is offered and used.
        bool active = false;
        /// The GUIDs of its LanguageData, LocalizedSprites and FontData.
        std::string data;
        std::string sprites;
        std::string defaultFont;
        /// Of its table on the server, without folder and extension.
        std::string fileName;
        std::string displayName;
    };

    std::string GetLanguageData(SystemLanguage language) const;
    std::string GetSpriteData(SystemLanguage language) const;
    std::string GetLanguageFileName(SystemLanguage language) const;
    /// The default is `defaultFileName`.
    std::string GetLanguageDisplayName(SystemLanguage language) const;
    /// The default is empty.
    std::string GetDefaultFontForLanguage(SystemLanguage language) const;
    /// Where its table lies in the server's file storage.
    std::string GetRemotePath(SystemLanguage language) const;

    /// The display names of the active languages.
    std::vector<std::string> GetAllLanguages() const;
    /// By display name, active or not; English for an unknown one.
    SystemLanguage GetLanguageByName(std::string_view name) const;

    std::string defaultLanguage;
    std::string defaultSprites;
    std::string defaultFileName;
    std::vector<MapElement> languageMap;

private:
    MapElement EntryOf(SystemLanguage language) const;
};
BOOST_DESCRIBE_STRUCT(LanguageMap::MapElement, (),
                      (language, active, data, sprites, defaultFont, fileName, displayName))
BOOST_DESCRIBE_STRUCT(LanguageMap, (), (defaultLanguage, defaultSprites, defaultFileName, languageMap))

} // namespace varelon
