#pragma once

#include "board/hints/match_hint.h"
#include "board/input/grid_input.h"
#include "platform/engine/component.h"
#include "platform/library/geometry.h"
#include "ui/dialogs/dialog_display.h"
#include "ui/map/map_services.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varelon {

template <class T>
class AssetLoader;
class Canvas;
class DialogDisplay;
class GiftPanel;
class IAdHandler;
class IBackpackHandler;
class IGridAnimator;
class IPlayerHeartHandler;
class ITeamHandler;
class ITutorialDataHandler;
class LerpTool;
class MainScreenPanel;
class PuzzleBoard;
class PuzzleGrid;
class TileHintDisplay;
class TutorialData;
class TutorialEvent;
class TutorialFocus;
class TutorialFocusRuntime;
class TutorialGridDisplay;
struct InventoryItem;
struct Roster;

/// The tutorial controller of a scene. It hears `ShowTutorial`, loads the tutorial's asset and hands control
/// to its event, and draws what the event asks for: a dark overlay, an arrow, a hand that strokes between
/// points of the screen or the board, a board overlay that leaves some cells open, and a full-screen button.
/// Registered focus elements of the running tutorial are lifted above the overlay. A tutorial that ends
/// with success is recorded as seen in the player's tutorial record, and never shown again; one that is
/// ended by force is not.
///
/// The rest of the game asks it whether a tutorial runs, whether one was seen, whether the board is ready
/// for a board tutorial and whether a dialog keeps the player's hands off the board.
class TutorialDisplay final : public Component,
                              public IGridInputGate,
                              public ITutorialDisplay,
                              public IDialogLessons {
public:
    static constexpr const char* kTutorialSortLayer = "UI";
    /// Above every panel that holds a control a tutorial lifts (the level-start panel and the charm lists),
    /// and below the story dialogs that explain it.
    static constexpr int kTutorialSortIndex = 80;

    TutorialDisplay(ITutorialDataHandler* tutorialDataHandler, IBackpackHandler* backpackHandler,
                    ITeamHandler* teamHandler, IPlayerHeartHandler* heartHandler, IAdHandler* adHandler,
                    AssetLoader<TutorialData>* tutorialLoader, DialogDisplay* dialogDisplay,
                    IGridAnimator* gridAnimator);

    // ---- Running tutorials

    /// Ignores an empty id, a seen one and the one that runs; ends any other by force first.
    void ShowTutorial(const std::string& tutorialID);
    /// Runs the loaded tutorial of that id; nothing when there is none.
    void Load(const std::string& tutorialID);
    /// Runs an event whose asset is already in hand, as `Load` does once it has found it.
    void Load(const std::string& tutorialID, const std::shared_ptr<TutorialEvent>& tutorialEvent);
    /// Draws what the event asks for; tutorial events call it.
    void Present(const TutorialEvent& tutorialEvent);
    /// A tutorial that the player has just finished is stored as seen at once, in the frame of the tap that
    /// ended it: its completion only arrives with a later flush, and a player who quits before that would
    /// meet it again. Tutorial events call it from a successful end.
    void RecordSuccess(const TutorialEvent& tutorialEvent);

    bool IsCompleted(const std::string& tutorialID) const override;
    bool HasActiveTutorial() const {
        return !activeTutorialID.empty();
    }
    const std::string& ActiveTutorialID() const {
        return activeTutorialID;
    }
    TutorialEvent* ActiveTutorial() const {
        return activeTutorial.get();
    }
    bool IsReadyForGridTutorials() const;
    bool IsGridAnimating() const;
    bool BlockGridInput() const override;

    /// What the running tutorial shows: the controls that it lifts, its hand and arrow, and the board cells
    /// that it opens or lets the player touch.
    std::vector<Rect> AreasInView() const override;
    /// Ends the running tutorial at once as seen, without what it would lead to.
    void SkipLesson() override;

    // ---- Focus elements

    void RegisterFocus(TutorialFocusRuntime& focus);
    void UnregisterFocus(TutorialFocusRuntime& focus);
    bool HasTargetSelectable() const;
    /// The full-screen button's press.
    void OnTutorialButtonClicked();

    // ---- What tutorial events read

    PuzzleGrid* GetPuzzleGrid() const;
    const std::vector<MatchHint>& GetHints() const {
        return matchHints;
    }
    IPlayerHeartHandler* GetHeartHandler() const {
        return heartHandler;
    }
    IAdHandler* GetAdHandler() const {
        return adHandler;
    }
    DialogDisplay* GetDialogDisplay() const {
        return dialogDisplay;
    }
    MainScreenPanel* GetMainScreenPanel() const;
    GiftPanel* GetGiftPanel() const;
    std::vector<InventoryItem> GetBackpack() const;
    std::vector<Roster> GetTeam() const;
    void SetMainScreenPanel(MainScreenPanel* panel);
    /// The map screen's hand-over as it starts.
    void SetMainScreen(MainScreenPanel& mainScreen) override;
    void SetGiftPanel(GiftPanel* panel);

    /// The points that the hand strokes between, in the world; for whoever watches it.
    const std::deque<Vec3>& HandAnimationPositions() const {
        return handAnimationPositions;
    }

    // ---- Its pieces, which the scene provides

    Handle<Canvas> RenderCanvas;
    Handle<TutorialGridDisplay> GridOverlay;
    Handle<Node> DarkOverlay;
    Handle<Node> ArrowAnchor;
    Handle<Node> HandAnchor;
    /// Its first item moves the hand from a start to an end position.
    Handle<LerpTool> HandAnimation;
    Handle<TutorialFocus> EmptyTutorialButton;
    /// Played as a tutorial shows its hand, arrow or overlay; a GUID, or empty.
    std::string presentSound;

private:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void OnTutorialComplete(bool success);
    void MarkSeen(const std::string& tutorialID);
    void Cleanup();
    void ForceDismissActive();
    void UpdateFocusObjects();
    void ShowArrow(const TutorialEvent& tutorialEvent);
    void ShowHand(const TutorialEvent& tutorialEvent);
    void SetHandPositions(std::vector<Vec3> positions);
    void StepHandAnimation();
    void HideAll();
    TutorialFocusRuntime* FirstFocusOfType(int focusType) const;
    Sequence LoadWhenReady(std::string tutorialID);

    ITutorialDataHandler* tutorialDataHandler;
    IBackpackHandler* backpackHandler;
    ITeamHandler* teamHandler;
    IPlayerHeartHandler* heartHandler;
    IAdHandler* adHandler;
    AssetLoader<TutorialData>* tutorialLoader;
    DialogDisplay* dialogDisplay;
    IGridAnimator* injectedGridAnimator;

    Handle<PuzzleGrid> puzzleGrid;
    IGridAnimator* gridAnimator = nullptr;
    std::shared_ptr<PuzzleBoard> puzzleBoard;
    std::vector<Handle<TutorialFocusRuntime>> tutorialFocusObjects;
    Handle<MainScreenPanel> mainScreenPanel;
    /// The gift panel sets it as it starts and clears it as it goes.
    GiftPanel* giftPanel = nullptr;
    std::vector<MatchHint> matchHints;
    std::deque<Vec3> handAnimationPositions;
    bool tileHintDisplayReady = false;
    std::string activeTutorialID;
    std::shared_ptr<TutorialEvent> activeTutorial;
    Handle<TutorialFocusRuntime> arrowFocus;
    bool canTriggerGridTutorial = false;
    /// The cells that the running tutorial lets the player touch; none while the board is free.
    std::optional<std::vector<Int2>> touchableCells;
    /// Tutorials that were replaced or ended by force and settled at once, oldest first, whose completions
    /// are still on their way. Completions carry no id, but arrive in the order they were sent.
    std::deque<std::string> settledTutorials;
    SequenceHandle loading;
};

} // namespace varelon
