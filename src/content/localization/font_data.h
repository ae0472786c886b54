#pragma once

#include "content/assets/asset_data.h"
#include "platform/render/font.h"

#include <string_view>

namespace varelon {

struct FontInfo {
    FontRef fontAsset;
};
BOOST_DESCRIBE_STRUCT(FontInfo, (), (fontAsset))

/// A font with a GUID, by which the font map swaps it for another.
class FontData final : public AssetData<FontInfo> {
public:
    /// The base font of a label that names no other.
    static constexpr std::string_view kDefaultLabelFont = "88703d757bc9f4200822aba56dcae3a5";
};
BOOST_DESCRIBE_STRUCT(FontData, (AssetData<FontInfo>), ())

} // namespace varelon
