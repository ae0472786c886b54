#pragma once

#include "content/assets/asset_data.h"
#include "platform/render/sprite.h"

#include <string>
#include <string_view>
#include <vector>

namespace varelon {

struct LocSprite {
    std::string tag;
    SpriteRef sprite;
};
BOOST_DESCRIBE_STRUCT(LocSprite, (), (tag, sprite))

/// The pictures of one language: those with words in them.
class LocalizedSprites final : public AssetData<std::vector<LocSprite>> {
public:
    /// Empty for an unknown tag.
    SpriteRef GetSprite(std::string_view tag) const {
        for (const LocSprite& entry : data) {
            if (entry.tag == tag) return entry.sprite;
        }
        return {};
    }
};
BOOST_DESCRIBE_STRUCT(LocalizedSprites, (AssetData<std::vector<LocSprite>>), ())

} // namespace varelon
