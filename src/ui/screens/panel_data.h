#pragma once

#include "content/assets/asset_data.h"
#include "platform/engine/templates.h"

namespace varelon {

/// The record of a PanelData.
struct PanelInfo {
    /// Its top node carries a panel component.
    TemplateRef panelPrefab;
};
BOOST_DESCRIBE_STRUCT(PanelInfo, (), (panelPrefab))

/// The template of a panel that the screen controller makes on demand, afresh each time it is presented.
///
///     {"data": {"panelPrefab": "@template:LoaderPanel"}}
class PanelData final : public AssetData<PanelInfo> {
public:
    using PanelInfo = varelon::PanelInfo;
};
BOOST_DESCRIBE_STRUCT(PanelData, (AssetData<PanelInfo>), ())

} // namespace varelon
