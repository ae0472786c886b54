/*
 * Lifts a piece of the screen onto the tutorial's sorting layer and later puts it back. The lift
 * saves the sorting and placement of each canvas, listens to the target control, and remembers
 * which controls it switched off; the restore works through those same records. `IsFocused` pairs
 * the two, so neither runs twice in a row. The targets should not change between them, because the
 * restore uses the target handles to detach its listeners.
 */
#include "ui/tutorials/tutorial_focus.h"

#include "core/messages/message_center.h"
#include "platform/engine/node.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/toggle.h"
#include "ui/tutorials/tutorial_display.h"

namespace varelon {

void TutorialFocusRuntime::SetFocus(std::string tutorialID, Button* button, TutorialFocusType focusType,
                                    int buttonIndex) {
    SetTargets(std::move(tutorialID), focusType, buttonIndex, button, nullptr);
}

void TutorialFocusRuntime::SetFocus(std::string tutorialID, Toggle* toggle, TutorialFocusType focusType,
                                    int toggleIndex) {
    SetTargets(std::move(tutorialID), focusType, toggleIndex, nullptr, toggle);
}

void TutorialFocusRuntime::SetTargets(std::string tutorialID, TutorialFocusType focusType, int index,
                                      Button* button, Toggle* toggle) {
    TutorialID = std::move(tutorialID);
    FocusType = focusType;
    TargetButtonIndex = index;
    TargetButton = button;
    TargetToggle = toggle;
}

void TutorialFocusRuntime::SetTutorialDisplay(TutorialDisplay* display) {
    tutorialDisplay = display;
}

TutorialDisplay* TutorialFocusRuntime::GetTutorialDisplay() const {
    return tutorialDisplay.Get();
}

void TutorialFocusRuntime::RegisterIfValid() {
    // The getter is virtual: a scene element answers with its injected display, any other with the
    // one from `SetTutorialDisplay`.
    TutorialDisplay* display = GetTutorialDisplay();
    if (display && !TutorialID.empty()) display->RegisterFocus(*this);
}

void TutorialFocusRuntime::UnregisterIfValid() {
    TutorialDisplay* display = GetTutorialDisplay();
    if (display && !TutorialID.empty()) display->UnregisterFocus(*this);
    // With the id gone, a second call finds nothing to unregister, as when the element is
    // destroyed after it was unregistered by hand.
    TutorialID.clear();
}

void TutorialFocusRuntime::OnDestroy() {
    Untutorialize();
    UnregisterIfValid();
}

void TutorialFocusRuntime::Lift(Canvas& canvas, bool temporary) {
    Node& node = canvas.GetNode();
    // The snapshot has to come before the two assignments below, which overwrite the sorting it
    // saves.
    cachedSorts.push_back({.IsTempCanvas = temporary,
                           .SortCanvas = canvas,
                           .SortTransform = node,
                           .IsSortOverride = canvas.overrideSorting,
                           .SortLayer = canvas.sorting.layer,
                           .SortIndex = canvas.sorting.order,
                           .SortPosition = node.Position(),
                           .SortScale = node.Scale()});
    canvas.overrideSorting = true;
    canvas.sorting = {SortingLayer::UI, TutorialDisplay::kTutorialSortIndex};
}

void TutorialFocusRuntime::DisableAll(bool buttons) {
    const auto disable = [this](Selectable& control) {
        // A control that was off already stays off afterwards.
        if (!control.IsSelfInteractable()) return;
        control.SetInteractable(false);
        // Only controls switched off here go on the list, so the restore can switch on everything
        // in it without asking for earlier states.
        disabledSelectables.emplace_back(control);
    };
    if (buttons) {
        for (Button* button : GetNode().GetAllInChildren<Button>(Search::IncludeInactive))
            disable(*button);
    } else {
        for (Toggle* toggle : GetNode().GetAllInChildren<Toggle>(Search::IncludeInactive))
            disable(*toggle);
    }
}

void TutorialFocusRuntime::ReportPress() {
    MessageCenter::QueueMessage<MessageID::TutorialButtonClicked>(Handle<TutorialFocusRuntime>(*this));
}

void TutorialFocusRuntime::Tutorialize() {
    if (IsFocused) return;
    IsFocused = true;

    Node& node = GetNode();
    if (Canvas* own = node.Get<Canvas>()) {
        Lift(*own, false);
    } else {
        // Sorting belongs to a canvas, so an element without one gets its own for the time of the
        // lift, marked to be removed afterwards.
        Lift(node.Add<Canvas>(), true);
    }
    // Canvases further down would otherwise keep their own places, under the overlay.
    for (Canvas* nested : node.GetAllInChildren<Canvas>(Search::IncludeInactive)) {
        // The element's own canvas is already lifted. A second entry would save the tutorial's
        // sorting as if it were the original, and the restore, which goes through the list in
        // order, would end on it.
        if (&nested->GetNode() != &node) Lift(*nested, false);
    }

    // Hits follow what is drawn, so the lifted canvas is all that a target needs to be pressed.
    if (Button* button = TargetButton.Get()) {
        button->clicked.Add(*this, [this] { ReportPress(); });
    } else {
        DisableAll(true);
    }
    if (Toggle* toggle = TargetToggle.Get()) {
        // The new value is ignored: switching the toggle on or off counts as a press alike.
        toggle->changed.Add(*this, [this](bool) { ReportPress(); });
    } else {
        DisableAll(false);
    }
}

void TutorialFocusRuntime::Untutorialize() {
    if (!IsFocused) return;
    IsFocused = false;

    for (const SortCache& entry : cachedSorts) {
        Canvas* canvas = entry.SortCanvas.Get();
        if (!canvas) continue;
        if (entry.IsTempCanvas) {
            canvas->Remove();
        } else {
            canvas->overrideSorting = entry.IsSortOverride;
            canvas->sorting = {entry.SortLayer, entry.SortIndex};
        }
    }
    // Moving the entries out leaves the cache empty at once, so a new lift in the same frame
    // starts its own list while the pending restore keeps the old one.
    auto entries = std::exchange(cachedSorts, {});
    // The delayed restore is a sequence of this component, so it is used only while the component
    // is alive and its node active. Otherwise the placements go back immediately.
    if (GetNode().IsActiveInScene() && IsAlive()) {
        StartSequence(RestorePlacementsAtEndOfFrame(std::move(entries)));
    } else {
        RestorePlacements(std::move(entries));
    }

    if (Button* button = TargetButton.Get()) button->clicked.Remove(*this);
    if (Toggle* toggle = TargetToggle.Get()) toggle->changed.Remove(*this);
    for (const auto& control : disabledSelectables) {
        // Controls destroyed during the lift give a null handle and are passed over.
        if (Selectable* live = control.Get()) live->SetInteractable(true);
    }
    disabledSelectables.clear();
}

void TutorialFocusRuntime::RestorePlacements(std::vector<SortCache> entries) {
    for (const SortCache& entry : entries) {
        // The node is held apart from its canvas, so a placement is restored even where the
        // temporary canvas has been removed.
        if (Node* node = entry.SortTransform.Get()) {
            node->SetPosition(entry.SortPosition);
            node->SetScale(entry.SortScale);
        }
    }
}

Sequence TutorialFocusRuntime::RestorePlacementsAtEndOfFrame(std::vector<SortCache> entries) {
    // What moved the element in this frame, such as a layout, has had its say by then.
    co_await EndOfFrame();
    RestorePlacements(std::move(entries));
}

TutorialFocus::TutorialFocus(TutorialDisplay* injectedTutorialDisplay)
    : injectedTutorialDisplay(injectedTutorialDisplay) {}

TutorialDisplay* TutorialFocus::GetTutorialDisplay() const {
    // The display set through `SetTutorialDisplay` is not consulted for a scene element.
    return injectedTutorialDisplay.Get();
}

void TutorialFocus::Start() {
    RegisterIfValid();
}

} // namespace varelon
