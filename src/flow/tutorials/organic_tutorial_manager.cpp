/*
 * Fills the table of tutorial triggers from a moments asset when the component starts, and answers
 * from that table which tutorial is due at a given moment. Loading runs as a sequence, so a lookup
 * made before it ends finds none of the asset's entries. Both lookups share one search, which
 * changes neither the table nor the display.
 */
#include "flow/tutorials/organic_tutorial_manager.h"

#include "content/assets/asset_loader.h"
#include "platform/library/log.h"
#include "ui/tutorials/tutorial_display.h"
#include "ui/tutorials/tutorial_event.h"
#include "ui/tutorials/tutorial_moments.h"

namespace varelon {

OrganicTutorialManager::OrganicTutorialManager(TutorialDisplay* tutorialDisplay,
                                               AssetLoader<TutorialMoments>* momentsLoader)
    : tutorialDisplay(tutorialDisplay), momentsLoader(momentsLoader) {}

void OrganicTutorialManager::Start() {
    if (momentsLoader && !momentsID.empty()) StartSequence(LoadMoments());
}

// Tests the same condition as `Start`, so the release matches the load; `momentsID` must stay the
// same in between.
void OrganicTutorialManager::OnDestroy() {
    if (momentsLoader && !momentsID.empty()) momentsLoader->ReleaseAssets({momentsID});
}

Sequence OrganicTutorialManager::LoadMoments() {
    co_await momentsLoader->LoadAssetByGUID(momentsID);
    const std::shared_ptr<TutorialMoments> moments = momentsLoader->FindById(momentsID);
    if (!moments) co_return;
    for (const TutorialMoment& moment : moments->Object().Triggers) {
        const std::shared_ptr<TutorialData>& tutorial = moment.Tutorial;
        if (!tutorial || !tutorial->Object()) {
            Log::Warning("The tutorial moments {} name a moment without a tutorial; it is left out",
                         momentsID);
            continue;
        }
        tutorialTriggers.push_back({moment.MomentType, tutorial->ObjectID(), tutorial->Object().Get()});
    }
    // Runs after the triggers are in the table, so an override can already look tutorials up. It
    // is skipped when the asset is not found.
    TakeMoments(*moments);
}

std::shared_ptr<TutorialEvent> OrganicTutorialManager::GetTutorialForMoment(TutorialTriggerType momentType,
                                                                            std::string& tutorialID) const {
    // Cleared first, so that every path without a tutorial leaves an empty id.
    tutorialID.clear();
    if (!tutorialDisplay) return nullptr;
    for (const TutorialTrigger& trigger : tutorialTriggers) {
        if (trigger.MomentType != momentType || !trigger.TutorialObject) continue;
        // Table order is priority: if the first match is completed and the second one's condition
        // fails, the third is returned.
        if (tutorialDisplay->IsCompleted(trigger.TutorialID)) continue;
        if (!trigger.TutorialObject->CheckTrigger(*tutorialDisplay)) continue;
        tutorialID = trigger.TutorialID;
        return trigger.TutorialObject;
    }
    return nullptr;
}

std::string OrganicTutorialManager::GetTutorialForMoment(TutorialTriggerType moment) {
    std::string tutorialID;
    GetTutorialForMoment(moment, tutorialID);
    return tutorialID;
}

} // namespace varelon
