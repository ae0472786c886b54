#include "ui/ui_assets.h"

#include "platform/engine/bundles/asset_types.h"
#include "ui/screens/panel_data.h"
#include "ui/tutorials/tutorial_event.h"

namespace varelon {

void RegisterUiAssets() {
    RegisterAsset<PanelData>();
    RegisterAsset<TutorialData, TutorialEvent, PressButtonTutorial, OrganicLevelTutorial>();
}

} // namespace varelon
