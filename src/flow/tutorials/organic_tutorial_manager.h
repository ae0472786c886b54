#pragma once

#include "platform/engine/component.h"
#include "ui/map/map_services.h"

#include <memory>
#include <string>
#include <vector>

namespace varelon {

class TutorialDisplay;
class TutorialEvent;

/// The tutorials that a scene offers on its own at fixed moments, in priority order. At a moment the first
/// one that the player has not seen and whose condition holds now is the one due.
class OrganicTutorialManager : public Component, public ITutorialMoments {
public:
    struct TutorialTrigger {
        TutorialTriggerType MomentType = TutorialTriggerType::MapEnter;
        /// The tutorial asset's GUID.
        std::string TutorialID;
        /// The tutorial asset itself, whose condition is asked.
        std::shared_ptr<TutorialEvent> TutorialObject;
    };

    explicit OrganicTutorialManager(TutorialDisplay* tutorialDisplay);

    /// The tutorial due at that moment, and its id; none and an empty id when none is. Shows nothing.
    std::shared_ptr<TutorialEvent> GetTutorialForMoment(TutorialTriggerType momentType,
                                                        std::string& tutorialID) const;
    std::string GetTutorialForMoment(TutorialTriggerType moment) override;

    /// The moments' table, in priority order.
    std::vector<TutorialTrigger> tutorialTriggers;

protected:
    TutorialDisplay* tutorialDisplay;
};

} // namespace varelon
