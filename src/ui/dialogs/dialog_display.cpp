#include "ui/dialogs/dialog_display.h"

#include "backend/caches/record_handlers.h"
#include "content/assets/asset_loader.h"
#include "content/localization/components/localized_string.h"
#include "core/messages/message_center.h"
#include "core/tween/lerp_tool.h"
#include "platform/engine/async/waits.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/engine/scene_manager.h"
#include "platform/library/log.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/selectable.h"
#include "platform/widgets/graphics/graphic.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/ui_group.h"
#include "platform/widgets/ui_rect.h"
#include "ui/dialogs/dialog_actor_display.h"
#include "ui/dialogs/dialog_clearance.h"
#include "ui/tutorials/tutorial_event.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace varelon {
namespace {

void SetShown(const Handle<Node>& node, bool shown) {
    if (Node* live = node.Get()) live->SetActive(shown);
}

/// Fainter than this, a piece hides nothing.
constexpr float kUnseen = 0.02f;
/// How near the dialog's pieces may come to what they keep clear of, and the steps in which they look
/// for room, in the display's units.
constexpr float kClearance = 24;
constexpr float kSearchStep = 40;
/// How quickly the cast and the Skip button close in on their new places, a share of the way a second.
constexpr float kEasing = 10;
/// A control as large as this share of the view is a backdrop that catches taps, which nothing can avoid.
constexpr float kBackdropShare = 0.5f;
/// A piece as solid as this, and as large as this share of the view, is a panel that hides what it covers.
constexpr float kOpaque = 0.95f;
constexpr float kPanelShare = 0.02f;

Rect Union(const std::optional<Rect>& a, const Rect& b) {
    return a ? Rect{glm::min(a->min, b.min), glm::max(a->max, b.max)} : b;
}

Rect Moved(const Rect& rect, Vec2 by) {
    return {rect.min + by, rect.max + by};
}

bool IsSeen(const Node& node, const Color& color) {
    return color.a * DrawStateOf(node).alpha > kUnseen;
}

Vec2 EasedTowards(Vec2 now, Vec2 goal) {
    return now + (goal - now) * std::min(1.0f, Clock::UnscaledDelta() * kEasing);
}

} // namespace

DialogDisplay::DialogDisplay(AssetLoader<DialogActorData>& actorLoader, AssetLoader<DialogData>& dialogLoader,
                             const Localizer* localizer, AssetLoader<TutorialData>* tutorialLoader,
                             ITutorialDataHandler* tutorialDataHandler)
    : actorLoader(actorLoader),
      dialogLoader(dialogLoader),
      localizer(localizer),
      tutorialLoader(tutorialLoader),
      tutorialDataHandler(tutorialDataHandler) {}

void DialogDisplay::Start() {
    MessageCenter::AddListener<MessageID::BoardStarted>(*this, [this](const std::shared_ptr<PuzzleBoard>&) {
        isInLevel = true;
        isWaitingForGrid = false;
    });
    MessageCenter::AddListener<MessageID::BoardComplete>(*this, [this](const std::shared_ptr<PuzzleBoard>&) {
        isInLevel = false;
        isWaitingForGrid = false;
        CloseDialogImmediate();
    });
    MessageCenter::AddListener<MessageID::GridAnimationBegan>(*this,
                                                              [this](bool) { isWaitingForGrid = true; });
    MessageCenter::AddListener<MessageID::GridAnimationComplete>(*this,
                                                                 [this](bool) { isWaitingForGrid = false; });
    MessageCenter::AddListener<MessageID::PuzzleVictoryStart>(
        *this, [this](const PuzzleGoal&) { CloseDialogImmediate(); });
    MessageCenter::AddListener<MessageID::OutOfMoves>(*this, [this](bool) { CloseDialogImmediate(); });
    MessageCenter::AddListener<MessageID::ShowDialog>(*this, &DialogDisplay::ShowDialog);
    MessageCenter::AddListener<MessageID::TutorialComplete>(*this, &DialogDisplay::OnTutorialComplete);

    if (Button* advance = AdvanceButton.Get()) advance->clicked.Add(*this, [this] { AdvanceDialog(true); });
    Cleanup();
}

void DialogDisplay::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::BoardStarted>(*this);
    MessageCenter::RemoveListener<MessageID::BoardComplete>(*this);
    MessageCenter::RemoveListener<MessageID::GridAnimationBegan>(*this);
    MessageCenter::RemoveListener<MessageID::GridAnimationComplete>(*this);
    MessageCenter::RemoveListener<MessageID::PuzzleVictoryStart>(*this);
    MessageCenter::RemoveListener<MessageID::OutOfMoves>(*this);
    MessageCenter::RemoveListener<MessageID::ShowDialog>(*this);
    MessageCenter::RemoveListener<MessageID::TutorialComplete>(*this);
    // Whoever waits for the dialog goes on, and the board is not left locked by a display that is gone.
    if (IsActive()) MessageCenter::QueueMessage<MessageID::DialogComplete>(dialogID);
    ReleaseAllLocks();
    actorLoader.ReleaseAssets(loadedActors);
    if (tutorialLoader) tutorialLoader->ReleaseAssets(loadedTutorials);
    if (loadedDialog) dialogLoader.ReleaseAssets({dialogID});
}

// ---- Opening

void DialogDisplay::ShowDialog(const std::string& id) {
    // A dialog that is replaced reports nothing; its assets and its locks go with it.
    if (IsActive()) Cleanup();
    Reset();
    if (UiGroup* layer = dialogLayer.Get()) {
        layer->SetInteractable(true);
        layer->blocksInput = true;
    }
    // Taken before the load starts: a dialog that cannot load gives its locks back before that call returns.
    LockInput();
    RestartSequence(loading, LoadDialog(id));
}

Sequence DialogDisplay::LoadDialog(std::string id) {
    dialogID = id;
    if (LerpTool* show = ShowAnim.Get()) {
        show->mode = LerpTool::LerpMode::Forward;
        show->Begin();
    }
    if (!id.empty() && !dialogLoader.IsLoaded(id)) {
        loadedDialog = true;
        co_await dialogLoader.LoadAssetByGUID(id);
    }
    dialog = id.empty() ? nullptr : dialogLoader.FindById(id);
    if (!dialog) {
        Log::Error("Failed to load dialogID: {}", id);
        MessageCenter::QueueMessage<MessageID::DialogComplete>(id);
        Cleanup();
        co_return;
    }

    while (isWaitingForGrid)
        co_await NextFrame();

    const DialogData::DialogInfo& info = dialog->Object();
    SetShown(CloseButtonLayer, !info.PreventSkip);
    MessageCenter::QueueMessage<MessageID::ScreenView>(std::string("Dialog"));
    // In place before the title, whose end may advance at once.
    transcript = info.Transcript;

    if (HasTitle()) {
        if (LocalizedString* title = TitleTextA.Get()) {
            title->SetLocKey(std::string(episodeLocKey));
            title->SetLabelParameters(info.TitleLine1);
        }
        if (LocalizedString* title = TitleTextB.Get()) {
            title->SetLocKey(info.TitleLine2);
            title->UpdateString();
        }
        PlaySound(showDialogSound);
        if (LerpTool* title = TitleAnim.Get()) {
            title->mode = LerpTool::LerpMode::Forward;
            title->Begin({*this, &DialogDisplay::OnTitleShown});
        } else {
            OnTitleShown();
        }
    }

    if (transcript.empty()) {
        UnlockInput();
        // With nothing to show at all, nobody could ever tap it away.
        if (!HasTitle()) CloseDialog();
        co_return;
    }

    for (int index = 0; index < static_cast<int>(transcript.size()); ++index) {
        const DialogData::Dialog& line = transcript[static_cast<std::size_t>(index)];
        co_await LoadActor(line.LeftActor);
        co_await LoadActor(line.RightActor);
        co_await LoadTutorial(line.TutorialID);
        loadedDialogIndex = index;
        const bool ahead = loadedDialogIndex > shownDialogIndex;
        if (Button* advance = AdvanceButton.Get(); advance && ahead) advance->SetInteractable(true);
        if (ahead && !HasTitle() && shownDialogIndex < 0 && !showingDialog.IsRunning()) {
            PlaySound(showDialogSound);
            AdvanceDialog(false);
        }
    }
    loadedDialogIndex = static_cast<int>(transcript.size());
    UnlockInput();
}

Sequence DialogDisplay::LoadActor(std::string actorID) {
    if (actorID.empty()) co_return;
    if (!actorLoader.IsLoaded(actorID)) {
        loadedActors.push_back(actorID);
        co_await actorLoader.LoadAssetByGUID(actorID);
    }
    const auto actor = actorLoader.FindById(actorID);
    if (!actor || actorDisplayByActorType.contains(actorID)) co_return;
    Node* layer = ActorLayer.Get();
    if (!layer || !actor->Object()) co_return;

    Node& made = actor->Object().Instantiate(*layer);
    auto* display = made.Get<DialogActorDisplay>();
    if (!display) {
        Log::Error("The actor {} has no DialogActorDisplay on its template {}", actorID,
                   actor->Object().Name());
        made.Destroy();
        co_return;
    }
    display->Initialize(localizer);
    actorDisplayByActorType[actorID] = *display;
}

Sequence DialogDisplay::LoadTutorial(std::string id) {
    if (id.empty() || !tutorialLoader || tutorialLoader->IsLoaded(id)) co_return;
    loadedTutorials.push_back(id);
    co_await tutorialLoader->LoadAssetByGUID(id);
}

// ---- Advancing

void DialogDisplay::AdvanceDialog(bool playSound) {
    if (!tutorialID.empty()) return;
    UnlockInput();

    if (LerpTool* title = TitleAnim.Get(); title && title->isPlaying) {
        // Its end advances.
        title->End();
        return;
    }
    if (showingDialog.IsRunning()) {
        showingDialog.Stop();
        showingDialog = {};
        for (const auto& [id, display] : actorDisplayByActorType) {
            if (DialogActorDisplay* actor = display.Get()) actor->EndAllAnims();
        }
        return;
    }

    const int length = static_cast<int>(transcript.size());
    if (length > 0) {
        if (loadedDialogIndex < length - 1 && shownDialogIndex >= loadedDialogIndex) return;
        ++shownDialogIndex;
        if (shownDialogIndex < length) {
            RestartSequence(showingDialog, ShowLine(transcript[static_cast<std::size_t>(shownDialogIndex)]));
            if (playSound) PlaySound(advanceDialogSound);
            return;
        }
    }
    CloseDialog();
}

void DialogDisplay::OnTitleShown() {
    AdvanceDialog(true);
}

bool DialogDisplay::CanRunTutorial(const std::string& id) const {
    if (id.empty()) return false;
    if (tutorialDataHandler && tutorialDataHandler->GetTutorialSeen(id)) return false;
    if (tutorialLoader && !tutorialLoader->FindById(id)) {
        Log::Warning(
            "The dialog {} asks for the tutorial {}, which has no asset; the line goes on without it",
            dialogID, id);
        return false;
    }
    return true;
}

Sequence DialogDisplay::ShowLine(DialogData::Dialog line) {
    // A seen or missing tutorial would never complete, and the line would wait for ever.
    if (CanRunTutorial(line.TutorialID)) {
        tutorialID = line.TutorialID;
        // The tutorial's own controls, and the board, lie under the dialog: the player's taps go to them,
        // and the tutorial dims what it does not show, if it dims anything.
        SetLinesLetTapsThrough(true);
        ShowDarkOverlay(false);
        undimmedForLesson = true;
        MessageCenter::QueueMessage<MessageID::ShowTutorial>(tutorialID);
    } else {
        LockInput();
    }
    SetShown(backgroundContainer, false);
    if (Image* image = background.Get()) image->GetNode().SetActive(false);

    ShowSide(line.LeftActor, line.RightActor, false, line.LeftActorActive, line.Text, lastLeftActor);
    ShowSide(line.RightActor, line.LeftActor, true, line.RightActorActive, line.Text, lastRightActor);

    co_await Until([this] {
        for (const std::string* side : {&lastLeftActor, &lastRightActor}) {
            const DialogActorDisplay* actor = ActorDisplay(*side);
            if (actor && actor->IsPlayingActiveAnim()) return false;
        }
        return true;
    });
    showingDialog = {};
}

void DialogDisplay::ShowSide(const std::string& actorID, const std::string& otherActorID, bool isRight,
                             bool isSpeaking, const std::string& text, std::string& lastActor) {
    if (DialogActorDisplay* actor = ActorDisplay(actorID)) {
        actor->Show(isRight);
        actor->PlayActiveAnim(isSpeaking);
        if (isSpeaking) actor->SetDialogText(text);
    }
    if (!lastActor.empty() && lastActor != actorID && lastActor != otherActorID) {
        if (DialogActorDisplay* gone = ActorDisplay(lastActor)) {
            gone->Hide();
            gone->PlayActiveAnim(false);
        }
    }
    lastActor = actorID;
}

DialogActorDisplay* DialogDisplay::ActorDisplay(const std::string& actorID) const {
    if (actorID.empty()) return nullptr;
    const auto found = actorDisplayByActorType.find(actorID);
    return found == actorDisplayByActorType.end() ? nullptr : found->second.Get();
}

// ---- Tutorials

void DialogDisplay::OnTutorialComplete(bool) {
    if (tutorialID.empty()) return;
    tutorialDone = true;
    LateUpdate();
}

void DialogDisplay::LateUpdate() {
    KeepClear();
    if (!tutorialDone || tutorialID.empty()) return;
    if (isInLevel && isWaitingForGrid) return;
    tutorialDone = false;
    tutorialID.clear();
    SetLinesLetTapsThrough(false);
    ShowDarkOverlay(true);
    undimmedForLesson = false;
    AdvanceDialog(true);
}

void DialogDisplay::SetLinesLetTapsThrough(bool through) {
    // A scene without a layer of lines lets every tap through, its Skip button's too.
    UiGroup* layer = linesLayer ? linesLayer.Get() : dialogLayer.Get();
    if (layer) layer->blocksInput = !through;
}

// ---- Closing

void DialogDisplay::CloseDialog() {
    if (!IsActive()) return;
    MessageCenter::QueueMessage<MessageID::DialogComplete>(dialogID);
    // Nothing more comes in while it goes: no line that the title, the loading or a line's tutorial
    // finishing would still start.
    loading.Stop();
    tutorialID.clear();
    tutorialDone = false;
    if (LerpTool* title = TitleAnim.Get()) title->End(true);
    // The board is free as soon as the dialog starts to go, not when it has gone.
    ReleaseAllLocks();
    if (Button* advance = AdvanceButton.Get()) advance->SetInteractable(false);
    if (UiGroup* layer = dialogLayer.Get()) layer->SetInteractable(false);
    LerpTool* show = ShowAnim.Get();
    if (!show) return Cleanup();
    show->End(true);
    show->mode = LerpTool::LerpMode::Reverse;
    show->Begin({*this, &DialogDisplay::Cleanup});
}

void DialogDisplay::SkipDialog() {
    // The lesson would otherwise go on holding the screen for a dialog that has gone, or bring another.
    if (lessons) lessons->SkipLesson();
    CloseDialog();
}

void DialogDisplay::SetLessons(IDialogLessons* dialogLessons) {
    lessons = dialogLessons;
}

void DialogDisplay::CloseDialogImmediate() {
    if (!IsActive()) return;
    MessageCenter::QueueMessage<MessageID::DialogComplete>(dialogID);
    Cleanup();
}

void DialogDisplay::ShowDarkOverlay(bool show) {
    if (Image* dimmer = darkOverlay.Get()) dimmer->color.a = show ? kOverlayDarkness : 0;
}

// ---- Input locks

void DialogDisplay::LockInput() {
    MessageCenter::QueueMessage<MessageID::LockGridInput>(true);
    ++myInputLocks;
}

void DialogDisplay::UnlockInput() {
    if (myInputLocks <= 0) return;
    MessageCenter::QueueMessage<MessageID::LockGridInput>(false);
    --myInputLocks;
}

void DialogDisplay::ReleaseAllLocks() {
    while (myInputLocks > 0)
        UnlockInput();
}

// ---- Reset and clean-up

void DialogDisplay::Reset() {
    loading.Stop();
    showingDialog.Stop();
    showingDialog = {};
    ReleaseAllLocks();
    if (Button* advance = AdvanceButton.Get()) advance->SetInteractable(false);
    if (LerpTool* show = ShowAnim.Get()) {
        // Its end action would clean up whatever dialog comes next.
        show->End(true);
        show->mode = LerpTool::LerpMode::Forward;
        show->SetAnimLerp(0);
    }
    if (LerpTool* title = TitleAnim.Get()) {
        title->End(true);
        title->SetAnimLerp(0);
    }
    shownDialogIndex = -1;
    loadedDialogIndex = -1;
    lastLeftActor.clear();
    lastRightActor.clear();
    tutorialDone = false;
}

void DialogDisplay::Cleanup() {
    Reset();
    for (const auto& [id, display] : actorDisplayByActorType) {
        if (DialogActorDisplay* actor = display.Get()) actor->GetNode().Destroy();
    }
    actorDisplayByActorType.clear();
    actorLoader.ReleaseAssets(loadedActors);
    loadedActors.clear();
    if (tutorialLoader) tutorialLoader->ReleaseAssets(loadedTutorials);
    loadedTutorials.clear();
    if (loadedDialog) dialogLoader.ReleaseAssets({dialogID});
    loadedDialog = false;
    dialog.reset();
    transcript.clear();
    if (UiGroup* layer = dialogLayer.Get()) {
        layer->SetInteractable(false);
        layer->blocksInput = false;
    }
    SetShown(CloseButtonLayer, false);
    SetLinesLetTapsThrough(false);
    if (std::exchange(undimmedForLesson, false)) ShowDarkOverlay(true);
    dialogID.clear();
    tutorialID.clear();
    portraits.reset();
    words.reset();
    castGoal = castMove = {};
    portraitsAside = false;
    portraitScale = 1;
    if (Node* cast = ActorLayer.Get(); cast && castHome) UiRect::Of(*cast).SetAnchoredPosition(*castHome);
}

// ---- Keeping clear

Rect DialogDisplay::ToOwnSpace(const Rect& world) const {
    const UiRect& own = UiRect::Of(const_cast<Node&>(GetNode()));
    const Vec2 a = own.WorldToLocal(world.min);
    const Vec2 b = own.WorldToLocal(world.max);
    return {glm::min(a, b), glm::max(a, b)};
}

void DialogDisplay::KeepClear() {
    Node* cast = ActorLayer.Get();
    Node* skip = SkipButton.Get();
    if (!IsActive() || !cast) return;
    if (!castHome) castHome = UiRect::Of(*cast).AnchoredPosition();
    if (skip && !skipHome) skipHome = UiRect::Of(*skip).AnchoredPosition();

    const Rect view = UiRect::Of(GetNode()).Bounds();
    // Whatever lesson runs, whether a line asked for it or it brought the dialog.
    std::vector<Rect> lesson;
    if (lessons) {
        for (const Rect& area : lessons->AreasInView()) {
            lesson.push_back(ToOwnSpace(area));
        }
    }
    MeasureTheCast();
    MakeWayForTheLesson(view, lesson);

    castMove = EasedTowards(castMove, castGoal);
    UiRect::Of(*cast).SetAnchoredPosition(*castHome + castMove);
    const float scaleGoal = portraitsAside ? 0.0f : 1.0f;
    portraitScale += (scaleGoal - portraitScale) * std::min(1.0f, Clock::UnscaledDelta() * kEasing);
    if (std::abs(portraitScale - scaleGoal) < 0.01f) portraitScale = scaleGoal;
    for (const auto& [id, display] : actorDisplayByActorType) {
        const DialogActorDisplay* actor = display.Get();
        if (Node* portrait = actor ? actor->ActorAnchor.Get() : nullptr) {
            portrait->SetScale(Vec3(portraitScale, portraitScale, 1));
        }
    }

    if (!skip || !CloseButtonLayer || !CloseButtonLayer->IsActiveInScene()) return;
    std::vector<Rect> obstacles = ControlsBeneath(view);
    obstacles.insert(obstacles.end(), lesson.begin(), lesson.end());
    if (words) obstacles.push_back(Moved(*words, castGoal));
    if (portraits && !portraitsAside) obstacles.push_back(Moved(*portraits, castGoal));
    MoveSkipClear(view, std::move(obstacles));
    skipMove = EasedTowards(skipMove, skipGoal);
    UiRect::Of(*skip).SetAnchoredPosition(*skipHome + skipMove);
}

void DialogDisplay::MeasureTheCast() {
    for (const auto& [id, display] : actorDisplayByActorType) {
        const DialogActorDisplay* actor = display.Get();
        const LerpTool* show = actor ? actor->ShowAnim.Get() : nullptr;
        // Half-way in from the edge, they stand nowhere yet.
        if (actor && (actor->IsPlayingActiveAnim() || (show && show->isPlaying))) return;
    }
    std::optional<Rect> seenPortraits;
    std::optional<Rect> seenWords;
    for (const auto& [id, display] : actorDisplayByActorType) {
        const DialogActorDisplay* actor = display.Get();
        if (!actor || !actor->GetNode().IsActiveInScene()) continue;
        const Node* portrait = actor->ActorAnchor.Get();
        for (const Graphic* graphic : actor->GetNode().GetAllInChildren<Graphic>()) {
            if (!graphic->IsRunning() || !IsSeen(graphic->GetNode(), graphic->color)) continue;
            const Rect area = Moved(ToOwnSpace(graphic->GetRect().WorldBounds()), -castMove);
            if (portrait && graphic->GetNode().IsWithin(*portrait)) {
                seenPortraits = Union(seenPortraits, area);
            } else {
                seenWords = Union(seenWords, area);
            }
        }
    }
    // A portrait that has stepped aside is measured as it was.
    if (seenPortraits && portraitScale >= 1) portraits = seenPortraits;
    if (seenWords) words = seenWords;
}

void DialogDisplay::MakeWayForTheLesson(const Rect& view, const std::vector<Rect>& lesson) {
    if (lesson.empty() || !words) {
        castGoal = {};
        portraitsAside = false;
        return;
    }
    // The speakers stay whole if they can, and else their words alone make way, the portraits aside.
    // Home first, and then where they are going while it is clear, so that they do not wander; and the
    // scene may let them reach past the edge where they stand at home, but nowhere further.
    // Once aside, the portraits stay aside until the lesson ends, rather than come and go as it moves.
    const Rect whole = Union(portraits, *words);
    const Rect room = Union(view, whole);
    std::vector<Vec2> moves = MovesAcross(whole, room, kSearchStep, kClearance);
    if (!portraitsAside) moves.insert(moves.begin() + 1, castGoal);
    if (const auto move =
            portraitsAside ? std::nullopt : FirstClearMove(whole, moves, room, lesson, kClearance)) {
        castGoal = *move;
        return;
    }
    moves = MovesAcross(*words, room, kSearchStep, kClearance);
    if (portraitsAside) moves.insert(moves.begin() + 1, castGoal);
    portraitsAside = true;
    const auto move = FirstClearMove(*words, moves, room, lesson, kClearance);
    castGoal = move ? *move : LeastHidingMove(*words, moves, room, lesson);
}

std::vector<Rect> DialogDisplay::ControlsBeneath(const Rect& view) const {
    const float viewArea = view.Size().x * view.Size().y;
    // A control under a panel that hides it whole is none that the player can see.
    std::vector<const Graphic*> covers;
    for (const Canvas* canvas : Canvas::Roots()) {
        for (const Graphic* graphic : canvas->GetNode().GetAllInChildren<Graphic>()) {
            const Node& node = graphic->GetNode();
            if (node.IsWithin(GetNode()) || !graphic->IsRunning()) continue;
            if (graphic->color.a * DrawStateOf(node).alpha < kOpaque) continue;
            const Vec2 size = ToOwnSpace(graphic->GetRect().WorldBounds()).Size();
            if (size.x * size.y >= viewArea * kPanelShare) covers.push_back(graphic);
        }
    }
    const auto hidden = [&](const Node& control, const Rect& world) {
        return std::ranges::any_of(covers, [&](const Graphic* cover) {
            const Rect over = cover->GetRect().WorldBounds();
            return !cover->GetNode().IsWithin(control) && over.Intersection(world) == world &&
                   DrawsBefore(control, cover->GetNode());
        });
    };

    std::vector<Rect> controls;
    for (Selectable* control : SceneManager::Current().FindAll<Selectable>()) {
        Node& node = control->GetNode();
        if (node.IsWithin(GetNode()) || DrawStateOf(node).alpha <= kUnseen) continue;
        const Rect world = UiRect::Of(node).WorldBounds();
        const Rect area = ToOwnSpace(world);
        if (area.IsEmpty() || area.Size().x * area.Size().y > viewArea * kBackdropShare) continue;
        if (!hidden(node, world)) controls.push_back(area);
    }
    return controls;
}

void DialogDisplay::MoveSkipClear(const Rect& view, std::vector<Rect> obstacles) {
    const Rect skip = Moved(ToOwnSpace(UiRect::Of(*SkipButton).WorldBounds()), -skipMove);
    std::vector<Vec2> moves = MovesAcross(skip, view, kSearchStep, kClearance);
    moves.insert(moves.begin() + 1, skipGoal);
    const auto move = FirstClearMove(skip, moves, view, obstacles, kClearance);
    skipGoal = move ? *move : LeastHidingMove(skip, moves, view, obstacles);
}

bool DialogDisplay::HasTitle() const {
    if (!dialog) return false;
    const DialogData::DialogInfo& info = dialog->Object();
    return !info.TitleLine1.empty() || !info.TitleLine2.empty();
}

void DialogDisplay::PlaySound(const std::string& sound) const {
    if (!sound.empty()) MessageCenter::QueueMessage<MessageID::PlaySFX>(sound);
}

} // namespace varelon
