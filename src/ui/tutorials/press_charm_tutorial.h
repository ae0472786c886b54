#pragma once

#include "ui/tutorials/tutorial_event.h"

#include <string>

namespace varelon {

class CharmSelectionPanel;
class ScrollView;

/// Points at one charm of the open charm list before a level and ends when the player taps it. A charm that
/// lies far down the list is brought into view first, and the list is held still until the tap.
class PressCharmTutorial final : public PressButtonTutorial {
public:
    void PrepareToTrigger(TutorialDisplay& display) override;
    void Dismiss(bool forceClose) override;

    /// The tutorial under whose id the charm's entry is lifted: this one's own asset.
    std::string SelectJewelTutorial = "5c0f2be1d7a94e3b8c61f0a2e4d7b913";
    /// The charm item pointed at.
    std::string CharmItemID = "4817134b9009b8a8595b120e2d84e651";

    /// Entries lower in the list than this are scrolled up to before the arrow points at them.
    static constexpr float kLowestEntryInView = -800;

private:
    Handle<CharmSelectionPanel> charmSelectionPanel;
    Handle<ScrollView> scrollView;

public:
    BOOST_DESCRIBE_CLASS(PressCharmTutorial, (PressButtonTutorial), (SelectJewelTutorial, CharmItemID), (),
                         ())
};

} // namespace varelon
