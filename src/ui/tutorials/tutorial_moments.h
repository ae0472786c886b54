#pragma once

#include "ui/map/map_services.h"
#include "ui/tutorials/tutorial_event.h"

#include <memory>
#include <string>
#include <vector>

namespace varelon {

/// One row of a scene's moment table: a tutorial that may start on its own at that moment.
struct TutorialMoment {
    TutorialTriggerType MomentType = TutorialTriggerType::MapEnter;
    std::shared_ptr<TutorialData> Tutorial;
};
BOOST_DESCRIBE_STRUCT(TutorialMoment, (), (MomentType, Tutorial))

struct TutorialMomentTable {
    /// In priority order.
    std::vector<TutorialMoment> Triggers;
    /// The levels, by GUID, in which no tutorial starts on its own during play.
    std::vector<std::string> NonTutorialLevels;
};
BOOST_DESCRIBE_STRUCT(TutorialMomentTable, (), (Triggers, NonTutorialLevels))

/// The moment table of one scene, as its author wrote it.
class TutorialMoments final : public AssetData<TutorialMomentTable> {};
BOOST_DESCRIBE_STRUCT(TutorialMoments, (AssetData<TutorialMomentTable>), ())

} // namespace varelon
