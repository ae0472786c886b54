#pragma once

#include "platform/engine/component.h"
#include "platform/library/geometry.h"
#include "platform/render/drawing/draw_state.h"

#include <string>
#include <vector>

namespace varelon {

class Button;
class Canvas;
class Selectable;
class Toggle;
class TutorialDisplay;

/// What points at a focused element: the hand, the arrow, or nothing.
enum class TutorialFocusType : std::uint8_t { None = 0, Hand = 1, Arrow = 2, TextBox = 3 };

/// A piece of the screen that a tutorial lifts above its dark overlay while it runs. Lifted, its canvases
/// draw on the tutorial's layer, and every button and toggle inside it is disabled but its target, whose
/// press is reported as `TutorialButtonClicked`. Restored, everything is as it was before.
class TutorialFocusRuntime : public Component {
public:
    /// What one canvas was before the lift, to be put back after it.
    struct SortCache {
        /// The lift added the canvas, and takes it away again.
        bool IsTempCanvas = false;
        Handle<Canvas> SortCanvas;
        Handle<Node> SortTransform;
        bool IsSortOverride = false;
        SortingLayer SortLayer = SortingLayer::Default;
        int SortIndex = 0;
        Vec3 SortPosition{};
        Vec3 SortScale{1};
    };

    /// Aims it at a button of the tutorial; it forgets any toggle.
    void SetFocus(std::string tutorialID, Button* button, TutorialFocusType focusType, int buttonIndex);
    /// Aims it at a toggle of the tutorial; it forgets any button.
    void SetFocus(std::string tutorialID, Toggle* toggle, TutorialFocusType focusType, int toggleIndex);

    void SetTutorialDisplay(TutorialDisplay* display);
    /// Registers with the display when there is one and the element names a tutorial.
    void RegisterIfValid();
    /// Unregisters under the same condition, and forgets the tutorial in any case.
    void UnregisterIfValid();

    /// Lifts it above the overlay; nothing while it is lifted.
    void Tutorialize();
    /// Puts it back; nothing unless it is lifted. Positions and scales return at the end of the frame.
    void Untutorialize();

    bool HasTargetSelectable() const {
        return TargetButton || TargetToggle;
    }

    std::string TutorialID;
    TutorialFocusType FocusType = TutorialFocusType::None;
    Handle<Button> TargetButton;
    Handle<Toggle> TargetToggle;
    int TargetButtonIndex = 0;
    bool IsFocused = false;

    const std::vector<SortCache>& CachedSorts() const {
        return cachedSorts;
    }

protected:
    virtual TutorialDisplay* GetTutorialDisplay() const;

    void OnDestroy() override;

private:
    /// Whom the element is lifted for, and the one target it is meant to press; the other is cleared.
    void SetTargets(std::string tutorialID, TutorialFocusType focusType, int index, Button* button,
                    Toggle* toggle);
    void Lift(Canvas& canvas, bool temporary);
    void DisableAll(bool buttons);
    void ReportPress();
    void RestorePlacements(std::vector<SortCache> entries);
    Sequence RestorePlacementsAtEndOfFrame(std::vector<SortCache> entries);

    std::vector<SortCache> cachedSorts;
    std::vector<Handle<Selectable>> disabledSelectables;
    Handle<TutorialDisplay> tutorialDisplay;
};

/// A focus element placed in a scene, with the scene's tutorial display; it registers as it starts.
class TutorialFocus : public TutorialFocusRuntime {
public:
    explicit TutorialFocus(TutorialDisplay* injectedTutorialDisplay);

protected:
    TutorialDisplay* GetTutorialDisplay() const override;

private:
    void Start() override;

    Handle<TutorialDisplay> injectedTutorialDisplay;
};

} // namespace varelon
