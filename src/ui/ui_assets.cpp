#include "ui/ui_assets.h"

#include "platform/engine/bundles/asset_types.h"
#include "ui/screens/panel_data.h"

namespace varelon {

void RegisterUiAssets() {
    RegisterAsset<PanelData>();
}

} // namespace varelon
