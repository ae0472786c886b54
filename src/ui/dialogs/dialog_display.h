#pragma once

#include "platform/engine/async/sequence.h"
#include "platform/engine/component.h"
#include "platform/library/geometry.h"
#include "ui/dialogs/dialog_data.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {

template <class T>
class AssetLoader;
class Button;
class DialogActorDisplay;
class ITutorialDataHandler;
class Image;
class LerpTool;
class LocalizedString;
class Localizer;
class PuzzleBoard;
class TutorialData;
class UiGroup;
struct PuzzleGoal;

/// The lessons that a dialog's lines ask for, as the dialog sees them.
class IDialogLessons {
public:
    virtual ~IDialogLessons() = default;
    /// The places of the world where the running lesson shows the player what to press or move; none
    /// while no lesson runs.
    virtual std::vector<Rect> AreasInView() const = 0;
    /// The player skipped the dialog while a lesson ran, whether a line asked for it or it brought the
    /// dialog: the lesson ends, as learnt, and nothing that would have followed it starts.
    virtual void SkipLesson() = 0;
};

/// The story dialogs of a scene. It plays a dialog when anyone queues `ShowDialog` with the dialog's id, and
/// reports `DialogComplete` with that id when the dialog closes, however it closes: after its last line,
/// skipped, replaced by another, ended with the level, or because it could not be loaded.
///
/// A dialog shows its title first, if it has one, then its lines one by one, each spoken by an actor who
/// slides in on the left or the right. A line may ask for a tutorial: the dialog then waits for that
/// tutorial before it goes on. Inside a level it waits for the board to settle and keeps the board's input
/// locked while lines show; every lock it takes is given back by the time the dialog closes.
///
/// What it shows never hides what the player needs: while a line's lesson runs, the speakers make way for
/// whatever the lesson shows, and the Skip button keeps off every control beneath it, whatever the shape of
/// the window and the length of the words.
class DialogDisplay final : public Component {
public:
    static constexpr std::string_view episodeLocKey = "$dialog_ep_headline";
    static constexpr float kOverlayDarkness = 0.7f;

    DialogDisplay(AssetLoader<DialogActorData>& actorLoader, AssetLoader<DialogData>& dialogLoader,
                  const Localizer* localizer, AssetLoader<TutorialData>* tutorialLoader,
                  ITutorialDataHandler* tutorialDataHandler);

    /// Opens a dialog by id, replacing any that is open; what `ShowDialog` does.
    void ShowDialog(const std::string& id);

    /// A dialog is open.
    bool IsActive() const {
        return !dialogID.empty();
    }

    /// Dims the screen behind the dialog, or clears it, keeping the dimmer's colour.
    void ShowDarkOverlay(bool show);

    /// The next step: ends the title or the line being shown, or shows the next line, or closes after the
    /// last. The full-screen advance button calls it with sound. Does nothing while a line's tutorial runs.
    void AdvanceDialog(bool playSound);
    /// Reports completion at once and closes with the hide tween.
    void CloseDialog();
    /// Reports completion and closes at once, if a dialog is open.
    void CloseDialogImmediate();
    /// The Skip button's press: ends the lesson that runs, if any, and closes.
    void SkipDialog();

    /// Who runs the lessons that lines ask for; the scene's tutorial display.
    void SetLessons(IDialogLessons* lessons);

    // ---- What the scene and the tutorials read

    const std::string& DialogID() const {
        return dialogID;
    }
    /// The tutorial that the shown line asked for and that has not yet completed; empty when none.
    const std::string& PendingTutorialID() const {
        return tutorialID;
    }
    int ShownDialogIndex() const {
        return shownDialogIndex;
    }
    int LoadedDialogIndex() const {
        return loadedDialogIndex;
    }
    /// The board-input locks it holds now.
    int InputLocks() const {
        return myInputLocks;
    }
    /// The display of an actor of the open dialog; null for one whose asset is missing.
    DialogActorDisplay* ActorDisplay(const std::string& actorID) const;

    // ---- Its pieces, which the scene provides

    /// Interactive and blocking taps exactly while a dialog is open.
    Handle<UiGroup> dialogLayer;
    /// Under it, everything but the Skip button; it lets taps through while a line's lesson runs.
    Handle<UiGroup> linesLayer;
    /// The dimmer behind the dialogs.
    Handle<Image> darkOverlay;
    /// The full-screen tap that advances.
    Handle<Button> AdvanceButton;
    /// Holds the skip control; shown unless the dialog prevents skipping.
    Handle<Node> CloseButtonLayer;
    /// The skip control itself, which the display moves off the controls beneath it.
    Handle<Node> SkipButton;
    /// Hidden by every line that shows.
    Handle<Node> backgroundContainer;
    Handle<Image> background;
    /// Where the actors' displays are made.
    Handle<Node> ActorLayer;
    /// The dialog's show tween (played backwards to hide) and the title's tween.
    Handle<LerpTool> ShowAnim;
    Handle<LerpTool> TitleAnim;
    Handle<LocalizedString> TitleTextA;
    Handle<LocalizedString> TitleTextB;
    /// GUIDs of sound effects; empty for silence.
    std::string showDialogSound;
    std::string advanceDialogSound;

private:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    Sequence LoadDialog(std::string id);
    Sequence LoadActor(std::string actorID);
    Sequence LoadTutorial(std::string id);
    /// A line's tutorial that can run: not seen yet, and with an asset.
    bool CanRunTutorial(const std::string& id) const;
    Sequence ShowLine(DialogData::Dialog line);
    void ShowSide(const std::string& actorID, const std::string& otherActorID, bool isRight, bool isSpeaking,
                  const std::string& text, std::string& lastActor);
    void OnTutorialComplete(bool success);
    void OnTitleShown();
    void LockInput();
    void UnlockInput();
    void ReleaseAllLocks();
    void Reset();
    void Cleanup();
    void PlaySound(const std::string& sound) const;
    bool HasTitle() const;
    void SetLinesLetTapsThrough(bool through);

    // ---- Keeping clear
    void KeepClear();
    void MakeWayForTheLesson(const Rect& view, const std::vector<Rect>& lesson);
    void MoveSkipClear(const Rect& view, std::vector<Rect> obstacles);
    /// Where the speakers stand and speak now, in the display's own space, as if nothing had moved them.
    void MeasureTheCast();
    /// The controls beneath the dialog, in its own space.
    std::vector<Rect> ControlsBeneath(const Rect& view) const;
    Rect ToOwnSpace(const Rect& world) const;

    AssetLoader<DialogActorData>& actorLoader;
    AssetLoader<DialogData>& dialogLoader;
    const Localizer* localizer;
    AssetLoader<TutorialData>* tutorialLoader;
    ITutorialDataHandler* tutorialDataHandler;

    std::string dialogID;
    std::string tutorialID;
    std::shared_ptr<const DialogData> dialog;
    std::vector<DialogData::Dialog> transcript;
    std::map<std::string, Handle<DialogActorDisplay>> actorDisplayByActorType;
    /// What this dialog loaded, to be released at its clean-up.
    std::vector<std::string> loadedActors;
    std::vector<std::string> loadedTutorials;
    bool loadedDialog = false;
    bool isInLevel = false;
    bool isWaitingForGrid = false;
    /// A line's tutorial finished inside a level; the dialog goes on once the board is still.
    bool tutorialDone = false;
    std::string lastLeftActor;
    std::string lastRightActor;
    int shownDialogIndex = -1;
    int loadedDialogIndex = -1;
    int myInputLocks = 0;
    IDialogLessons* lessons = nullptr;
    /// Where the scene put the cast and the Skip button, and how far they are moved from there now and are
    /// on their way to.
    std::optional<Vec2> castHome;
    Vec2 castMove{};
    Vec2 castGoal{};
    std::optional<Vec2> skipHome;
    Vec2 skipMove{};
    Vec2 skipGoal{};
    /// The speakers' portraits, and their words, where they stand when at rest and unmoved; measured while
    /// they are in full view.
    std::optional<Rect> portraits;
    std::optional<Rect> words;
    /// The portraits step aside when the words alone can make way for a lesson.
    bool portraitsAside = false;
    float portraitScale = 1;
    /// A line's lesson took the dimmer away, and it comes back when the lesson ends.
    bool undimmedForLesson = false;
    SequenceHandle loading;
    SequenceHandle showingDialog;
};

} // namespace varelon
