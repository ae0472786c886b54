#pragma once

#include "content/assets/asset_data.h"
#include "platform/render/sprite.h"

namespace varelon {

/// A single picture with a GUID.
class SpriteGraphic final : public AssetData<SpriteRef> {};
BOOST_DESCRIBE_STRUCT(SpriteGraphic, (AssetData<SpriteRef>), ())

} // namespace varelon
