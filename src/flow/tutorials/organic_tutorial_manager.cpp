#include "flow/tutorials/organic_tutorial_manager.h"

#include "ui/tutorials/tutorial_display.h"
#include "ui/tutorials/tutorial_event.h"

namespace varelon {

OrganicTutorialManager::OrganicTutorialManager(TutorialDisplay* tutorialDisplay)
    : tutorialDisplay(tutorialDisplay) {}

std::shared_ptr<TutorialEvent> OrganicTutorialManager::GetTutorialForMoment(TutorialTriggerType momentType,
                                                                            std::string& tutorialID) const {
    tutorialID.clear();
    if (!tutorialDisplay) return nullptr;
    for (const TutorialTrigger& trigger : tutorialTriggers) {
        if (trigger.MomentType != momentType || !trigger.TutorialObject) continue;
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
