/*
 * Registers the asset classes of panels, dialogs, story chapters and tutorials by type, in groups
 * that belong together.
 */
#include "ui/ui_assets.h"

#include "platform/engine/bundles/asset_types.h"
#include "ui/dialogs/dialog_data.h"
#include "ui/screens/panel_data.h"
#include "ui/story/story_chapter_data.h"
#include "ui/tutorials/board_tutorials.h"
#include "ui/tutorials/booster_tutorials.h"
#include "ui/tutorials/dialog_tutorials.h"
#include "ui/tutorials/tutorial_event.h"
#include "ui/tutorials/tutorial_moments.h"

namespace varelon {

void RegisterUiAssets() {
    RegisterAsset<PanelData>();
    RegisterAsset<DialogActorData, DialogData, StoryChapterData>();
    // A tutorial's data links to the base event type, so the concrete class behind the link needs
    // a registration of its own. A new kind of tutorial event therefore has to be added to one of
    // these lists before bundles can hold it.
    RegisterAsset<TutorialData, TutorialEvent, PressButtonTutorial, TutorialMoments>();
    RegisterAsset<StartDialogTutorial, BoosterTutorial, BundleTutorial, OutOfHeartsTutorial,
                  PlayWithAdTutorial, SelectAbilityJewelTutorial, DailyRewardTutorial, DialogTutorial,
                  BoonsparkTutorial, BossAttackTutorial>();
    RegisterAsset<PokeAZuviSelectTutorial, PokeAZuviTutorial, PokeAZuviTargetTutorial>();
    RegisterAsset<MatchThreeTutorial, OrganicLevelTutorial, MatchMirraxTutorial, MatchPoofTutorial,
                  UseDoubleSpecialTutorial, UseMirraxTutorial, UsePoofTutorial, UseMirraxStartTutorial,
                  UsePoofStartTutorial>();
}

} // namespace varelon
