#include "ui/ui_assets.h"

#include "platform/engine/bundles/asset_types.h"
#include "ui/dialogs/dialog_data.h"
#include "ui/screens/panel_data.h"
#include "ui/story/story_chapter_data.h"
#include "ui/tutorials/tutorial_event.h"

namespace varelon {

void RegisterUiAssets() {
    RegisterAsset<PanelData>();
    RegisterAsset<DialogActorData, DialogData, StoryChapterData>();
    RegisterAsset<TutorialData, TutorialEvent, PressButtonTutorial, OrganicLevelTutorial>();
}

} // namespace varelon
