#pragma once

#include "content/assets/asset_data.h"
#include "platform/engine/templates.h"

namespace varelon {

/// The template of a promotion's panel, which carries a PromoPanel.
class PromoPanelData final : public AssetData<TemplateRef> {};
BOOST_DESCRIBE_STRUCT(PromoPanelData, (AssetData<TemplateRef>), ())

} // namespace varelon
