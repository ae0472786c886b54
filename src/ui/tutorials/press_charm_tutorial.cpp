/*
 * Finds the charm's entry in the current scene, pins the scroll view at a fixed offset if the
 * entry lies too low, lifts the entry, then lets the button tutorial take over. Dismiss reaches
 * the list again through the handles stored here, puts the content back to the top and enables
 * scrolling.
 */
#include "ui/tutorials/press_charm_tutorial.h"

#include "platform/engine/scene_manager.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/ui_rect.h"
#include "ui/charms/charm_list_entry.h"
#include "ui/charms/charm_panels.h"

namespace varelon {

void PressCharmTutorial::PrepareToTrigger(TutorialDisplay& display) {
    CharmSelectionPanel* panel = SceneManager::Current().Find<CharmSelectionPanel>();
    CharmList_Entry* entry = panel ? panel->GetEntry(CharmItemID) : nullptr;
    if (!entry) {
        TutorialEvent::PrepareToTrigger(display);
        return Dismiss(true);
    }
    charmSelectionPanel = *panel;
    scrollView = nullptr;

    if (ScrollView* view = panel->GetNode().GetInChildren<ScrollView>()) {
        scrollView = *view;
        const UiRect* place = entry->GetNode().Get<UiRect>();
        UiRect* content = view->content.Get();
        // An entry at y -1200 lies below -800, so the content moves up to y 800 and scrolling
        // stops; one at exactly -800 leaves the list as it is.
        if (place && content && place->AnchoredPosition().y < kLowestEntryInView) {
            view->SetEnabled(false);
            content->SetAnchoredPosition({0, -kLowestEntryInView});
        }
    }
    entry->AddTutorialFocus(display, SelectJewelTutorial);
    PressButtonTutorial::PrepareToTrigger(display);
}

void PressCharmTutorial::Dismiss(bool forceClose) {
    if (!IsRunning()) return;
    PressButtonTutorial::Dismiss(forceClose);
    if (ScrollView* view = scrollView.Get()) {
        if (UiRect* content = view->content.Get()) content->SetAnchoredPosition({0, 0});
        view->SetEnabled(true);
    }
    scrollView = nullptr;
    charmSelectionPanel = nullptr;
}

} // namespace varelon
