#pragma once

#include "platform/device/system_language.h"
#include "platform/engine/bundles/asset.h"

#include <boost/describe/class.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace varelon {

/// Which font stands in for a base font in each language. Fonts are the GUIDs of FontData assets.
class FontMap final : public Asset {
public:
    struct MapElement {
        struct Mapped {
            SystemLanguage language = SystemLanguage::English;
            std::string font;
        };

        std::string font;
        std::vector<Mapped> fontMap;
    };

    /// The base font itself when nothing stands in for it.
    std::string RemapFontForLanguage(std::string_view fontID, SystemLanguage language) const;

    /// The language's stand-ins, or all base fonts when it has none.
    std::vector<std::string> GetAllFontsForLanguage(SystemLanguage language) const;

    std::vector<MapElement> map;
};
BOOST_DESCRIBE_STRUCT(FontMap::MapElement::Mapped, (), (language, font))
BOOST_DESCRIBE_STRUCT(FontMap::MapElement, (), (font, fontMap))
BOOST_DESCRIBE_STRUCT(FontMap, (), (map))

} // namespace varelon
