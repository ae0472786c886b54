#pragma once

#include "content/assets/asset_data.h"
#include "platform/render/sprite.h"

namespace varelon {

/// A place that the stage behind the board can show as its backdrop.
class LocaleData final : public AssetData<SpriteRef> {};
BOOST_DESCRIBE_STRUCT(LocaleData, (AssetData<SpriteRef>), ())

} // namespace varelon
