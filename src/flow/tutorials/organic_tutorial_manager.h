#pragma once

#include "platform/engine/component.h"
#include "ui/map/map_services.h"

#include <memory>
#include <string>
#include <vector>

namespace varelon {

template <class T>
class AssetLoader;
class TutorialDisplay;
class TutorialEvent;
class TutorialMoments;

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

    OrganicTutorialManager(TutorialDisplay* tutorialDisplay, AssetLoader<TutorialMoments>* momentsLoader);

    /// The tutorial due at that moment, and its id; none and an empty id when none is. Shows nothing.
    std::shared_ptr<TutorialEvent> GetTutorialForMoment(TutorialTriggerType momentType,
                                                        std::string& tutorialID) const;
    std::string GetTutorialForMoment(TutorialTriggerType moment) override;

    /// The moments' table, in priority order.
    std::vector<TutorialTrigger> tutorialTriggers;
    /// The GUID of the `TutorialMoments` asset that fills the table as the scene starts; empty for none.
    std::string momentsID;

protected:
    void Start() override;
    void OnDestroy() override;
    /// Takes what the scene's table asset holds beyond the triggers.
    virtual void TakeMoments(const TutorialMoments& /*moments*/) {}

    TutorialDisplay* tutorialDisplay;

private:
    Sequence LoadMoments();

    AssetLoader<TutorialMoments>* momentsLoader;
};

} // namespace varelon
