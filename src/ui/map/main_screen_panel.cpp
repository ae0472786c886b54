/*
 * Runs the level map: it gives each node its state from the player's progress, keeps the pin on
 * the current level and opens the level-start panel. An update of the progress restarts
 * SetUpNodes, which chooses the pin's node, scrolls to it and, the first time through, plays the
 * map sequence and offers a tutorial, promotion or prompt. LateUpdate then places the pin from the
 * stored player location, held inside the visible part of the map. Long steps are sequences that
 * can be stopped at a wait, so the member flags record how far they got.
 */
#include "ui/map/main_screen_panel.h"

#include "backend/caches/record_handlers.h"
#include "backend/services/remote_game_config.h"
#include "core/messages/message_center.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/library/log.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/ui_group.h"
#include "platform/widgets/ui_rect.h"
#include "ui/map/map_loader.h"
#include "ui/map/map_node.h"
#include "ui/screens/panel_sounds.h"

#include <algorithm>
#include <exception>

namespace varelon {

// The map handler and the map sequence are required. The pointers may be null, and the code that
// uses them checks first.
MainScreenPanel::MainScreenPanel(IMapHandler& mapHandler, IMapIntroSequence& mapSequence,
                                 ILevelChoice* puzzleGridLoader, ILastLevelResult* puzzleCompletionLoader,
                                 ITutorialDisplay* tutorialDisplay, ITutorialMoments* organicTutorials,
                                 IRemoteConfig* configHandler, IPromoDisplay* promoDisplay,
                                 INotificationPrompt* notifications)
    : mapHandler(mapHandler),
      mapSequence(mapSequence),
      puzzleGridLoader(puzzleGridLoader),
      puzzleCompletionLoader(puzzleCompletionLoader),
      offers{.tutorialDisplay = tutorialDisplay,
             .organicTutorials = organicTutorials,
             .configHandler = configHandler,
             .promoDisplay = promoDisplay,
             .notifications = notifications} {}

varelon::PanelType MainScreenPanel::PanelType() const {
    return varelon::PanelType::MainScreen;
}

void MainScreenPanel::Present() {
    ReportPresented();
}

void MainScreenPanel::Dismiss() {
    ReportDismissed();
}

void MainScreenPanel::Start() {
    mapHandler.RegisterListener(*this);
    if (offers.tutorialDisplay) offers.tutorialDisplay->SetMainScreen(*this);

    // A level result of 15 gems changes the shown amount by -15. Only the display is asked to
    // change here, not the player's balance.
    if (const std::int64_t gems = mapSequence.LevelResultGemCount(); gems != 0)
        ModifyPremiumCurrencyDisplay(-gems);

    MessageCenter::AddListener<MessageID::DialogComplete>(*this, [this] { waitingForDialog = false; });
    MessageCenter::AddListener<MessageID::FadeUI>(*this, &MainScreenPanel::FadeUI);

    // The created sparkles are kept because FadeUI switches them off and on with the buttons.
    if (_headerTransform && _headerSparkleVFX)
        _activeHeaderSparkleVFX = _headerSparkleVFX.Instantiate(*_headerTransform);
    if (_footerTransform && _footerSparkleVFX)
        _activeFooterSparkleVFX = _footerSparkleVFX.Instantiate(*_footerTransform);
}

void MainScreenPanel::OnDestroy() {
    mapHandler.UnregisterListener(*this);
    MessageCenter::RemoveListener<MessageID::DialogComplete>(*this);
    MessageCenter::RemoveListener<MessageID::FadeUI>(*this);
}

void MainScreenPanel::DataUpdated(MapProgress progress) {
    RestartNodeSetUp(std::move(progress));
}

void MainScreenPanel::SetUnlockAll(bool unlock) {
    _unlockAll = unlock;
    RestartNodeSetUp(mapHandler.GetData());
}

void MainScreenPanel::RestartNodeSetUp(MapProgress progress) {
    // The sequence takes the progress by value, since it is still needed after the waits in
    // SetUpNodes.
    RestartSequence(coSetupButons, SetUpNodes(std::move(progress)));
}

const MapNodeIconSelection* MainScreenPanel::IconsFor(const std::string& themeID) const {
    // The first theme with that name wins; null makes SetUpNodes fall back to the map's default
    // icons.
    const auto found = std::ranges::find(_nodeThemes, themeID, &MapNodeIconSelection::_puzzleArtTheme);
    return found == _nodeThemes.end() ? nullptr : &*found;
}

Sequence MainScreenPanel::SetUpNodes(MapProgress progress) {
    // A set-up that replaces one still waiting finds the flag set and does not ask for the loading
    // panel again, so one dismissal at the end answers one request.
    if (!loadingScreen) {
        MessageCenter::QueueMessage<MessageID::PresentLoadingPanel>(1);
        loadingScreen = true;
    }

    if (!nodesCollected) {
        // The nodes that a map asset describes are built first.
        co_await Until([this] { return !mapLoader || mapLoader->IsDone(); });
        // Set after the wait, so a set-up stopped while waiting leaves the collecting to the next
        // one, and later set-ups do not add the same nodes twice.
        nodesCollected = true;
        for (MapNode* node : GetNode().GetAllInChildren<MapNode>())
            nodes.emplace_back(node);
    }

    const std::string nextPuzzle = puzzleGridLoader ? puzzleGridLoader->NextPuzzle() : std::string();

    // Ends as the last node that is completed or open. With nodes 0 to 2 completed, node 3 opens
    // because node 2 is done, node 4 is locked, and the candidate is 3. With everything unlocked
    // it is the last node that exists.
    std::optional<std::size_t> candidate;
    bool previousCompleted = false;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        MapNode* node = nodes[i].Get();
        // A node that is gone counts as not completed, so the one after it does not open on its
        // account.
        if (!node) {
            previousCompleted = false;
            continue;
        }
        const LevelStatus status = mapHandler.GetStatusForLevel(node->puzzleID());
        const bool completed = status.score != 0;

        const MapNodeIconSelection* themed = IconsFor(node->themeID());
        const SpriteRef& lockedIcon = themed ? themed->_lockedIcon : _nodeLockedIcon;
        const SpriteRef& unlockedIcon = themed ? themed->_unlockedIcon : _nodeUnlockedIcon;
        const SpriteRef& completedIcon = themed ? themed->_completedIcon : _nodeCompletedIcon;

        // The inventory button depends on the second node: it appears once that level has a score,
        // or when all is unlocked.
        if (i == 1) {
            if (Node* inventory = _inventoryButton.Get()) inventory->SetActive(_unlockAll || completed);
        }

        // Checked before the unlock rule, so a level with a score shows as completed even if the
        // one before it has none.
        if (completed) {
            node->SetState(completedIcon, false, true);
            candidate = i;
        } else if (_unlockAll || previousCompleted || i == 0) {
            node->SetState(unlockedIcon, false, false);
            candidate = i;
        } else {
            node->SetState(lockedIcon, true, false);
        }
        node->SetStarValue(status.stars);
        previousCompleted = completed;
    }

    MapNode* player = nullptr;
    if (!candidate && !nodes.empty()) {
        player = nodes.front().Get();
    } else if (candidate) {
        // The node just before the candidate is the level that was won as the candidate opened; the pin
        // does not go back to it.
        for (std::size_t i = 0; i + 1 < *candidate; ++i) {
            // With candidate 5, nodes 0 to 3 are searched. If the next puzzle is node 2, the pin
            // stays on node 2; if it is node 4, nothing matches and the pin goes to node 5. An
            // empty next puzzle matches no node.
            if (MapNode* node = nodes[i].Get();
                node && !nextPuzzle.empty() && node->puzzleID() == nextPuzzle) {
                player = node;
                break;
            }
        }
        if (!player) player = nodes[*candidate].Get();
    }

    // The location is stored here and LateUpdate moves the pin to it. Without a node the location
    // is (0, 0) and the map is not scrolled.
    SetPlayerLocation(player, GetNodePosition(player));
    if (player) ScrollToNode(*player);

    MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1);
    loadingScreen = false;

    mapSequence.UpdateLastMapProgress(progress);
    // Later updates end here: they refresh the nodes and the pin but do not play the opening
    // sequence or the offers again.
    if (isInitialized) co_return;

    // Read before the sequence, which forgets the level it shows.
    const bool played = mapSequence.HasPlayedALevelThisSession();
    co_await mapSequence.ShowMapSequence(*this, mapHandler.GetData(), nodes, false);
    ShowMapIntro(played);
    // Set only at the very end, so a set-up cut short during the sequence leaves the sequence and
    // the offers to the one that replaces it.
    isInitialized = true;
}

void MainScreenPanel::ScrollToNode(const MapNode& node) {
    ScrollContentTo(GetNodePosition(&node).y);
}

void MainScreenPanel::ScrollContentTo(float y) {
    UiRect* content = _contentRect.Get();
    if (!content) return;
    const float scale = content->GetNode().Scale().y;
    // Brings height y to kMapCenter, with y scaled to the content's size: at a scale of 0.5, a y
    // of 2000 counts as 1000. The result is capped at 0, so for nodes low on the map the content
    // rests at 0 instead of moving up.
    content->SetAnchoredPosition({0, std::min(kMapCenter - y * scale, 0.0f)});
    // Movement left over from a drag would otherwise carry the content away from the place just
    // set.
    if (ScrollView* view = _scrollView.Get()) view->StopMovement();
}

void MainScreenPanel::PlacePinAt(Vec2 location) {
    Node* pin = _nodeProgressPin.Get();
    if (!pin) return;
    const Vec2 place = location + _nodeProgressPinOffset;
    if (auto* rect = pin->Get<UiRect>()) {
        rect->SetAnchoredPosition(place);
    } else {
        pin->SetPosition(place);
    }
}

void MainScreenPanel::SetPlayerLocation(const MapNode* node, Vec2 location) {
    // Callers may hold the node as const, while the handle needs a node it can give out for
    // changes.
    _playerLocationNode = const_cast<MapNode*>(node);
    _playerLocation = location;
}

MapNode* MainScreenPanel::PlayerLocationNode() const {
    return _playerLocationNode.Get();
}

// Adds the node's place to its parent's: a node at (40, 120) under a parent at (0, 1000) is at
// (40, 1120). This fits nodes whose parent lies directly in the content; deeper levels would not
// be counted. A missing part, or content no taller than 1, gives (0, 0).
Vec2 MainScreenPanel::GetNodePosition(const MapNode* node) const {
    const UiRect* content = _contentRect.Get();
    if (!node || !_scrollView || !content || content->Size().y <= 1) return {0, 0};
    const Node* parent = node->GetNode().Parent();
    const auto* rect = node->GetNode().Get<UiRect>();
    const auto* parentRect = parent ? parent->Get<UiRect>() : nullptr;
    if (!rect || !parentRect || !_scrollView->GetNode().Get<UiRect>()) return {0, 0};
    return rect->AnchoredPosition() + parentRect->AnchoredPosition();
}

// Shows at most one thing, in the order tutorial, promotion, notification prompt. After a played
// and won level the MapEnter tutorial is tried before the WonLastLevel one; if no level was
// played, only AppStart is tried. The prompt needs both a played level and a win.
void MainScreenPanel::ShowMapIntro(bool played) {
    const bool won = puzzleCompletionLoader && puzzleCompletionLoader->LastLevelVictory();
    bool shown = false;
    if (played) {
        shown = TriggerTutorialForMoment(TutorialTriggerType::MapEnter);
        if (!shown && won) shown = TriggerTutorialForMoment(TutorialTriggerType::WonLastLevel);
    } else {
        shown = TriggerTutorialForMoment(TutorialTriggerType::AppStart);
    }
    if (shown) return;

    if (OfferPromotion()) return;

    INotificationPrompt* notifications = offers.notifications;
    if (played && won && notifications && notifications->ShouldShowRequest())
        notifications->ShowRequestPrompt();
}

bool MainScreenPanel::OfferPromotion() {
    if (!offers.configHandler || !offers.promoDisplay) return false;
    ActivePromos active;
    try {
        active = offers.configHandler->GetConfig<ActivePromos>(ActivePromos::kRemoteConfigId);
    } catch (const std::exception& fault) {
        Log::Warning("The active promotions could not be read: {}", fault.what());
        return false;
    }
    // A config without a list of promotions is treated as an empty list. The order of the list is
    // the order of preference, as the first one shown ends the search.
    for (const std::string& id : active.promos.value_or(std::vector<std::string>{})) {
        // One promotion that cannot be read is passed over; the map goes on to the next.
        PromoData promo;
        try {
            promo = offers.configHandler->GetConfig<PromoData>(id);
        } catch (const std::exception& fault) {
            Log::Warning("The promotion {} has no value that can be read: {}", id, fault.what());
            continue;
        }
        if (offers.promoDisplay->ShowPromo(promo)) return true;
    }
    return false;
}

// True means that a tutorial was found and its message queued, which tells ShowMapIntro to offer
// nothing else.
bool MainScreenPanel::TriggerTutorialForMoment(TutorialTriggerType moment) {
    if (!offers.organicTutorials) return false;
    std::string tutorial = offers.organicTutorials->GetTutorialForMoment(moment);
    if (tutorial.empty()) return false;
    MessageCenter::QueueMessage<MessageID::ShowTutorial>(std::move(tutorial));
    return true;
}

void MainScreenPanel::PresentStageSubPanel(std::string puzzleID, std::string themeID) {
    // While one level is being prepared or its dialog is open, a request for another is dropped.
    if (coPresentStagePanel.IsRunning()) return;
    if (!_stageSubPanel) {
        // Without the panel nothing would bring the map's buttons back.
        Log::Warning("The map has no level-start panel for {}.", puzzleID);
        return;
    }
    // Queued first: the presentation may end within its start, and then its own fade back in comes after.
    MessageCenter::QueueMessage<MessageID::FadeUI>(true);
    coPresentStagePanel = StartSequence(CoPresentStageSubPanel(std::move(puzzleID), std::move(themeID)));
}

// The names are taken by value because the sequence outlives the call that started it and reads
// them after its waits.
Sequence MainScreenPanel::CoPresentStageSubPanel(std::string puzzleID, std::string themeID) {
    IStageSubPanel* panel = _stageSubPanel.Get();
    if (!panel) co_return;

    std::string startDialog;
    const Task<std::string> prepared = panel->UpdateStageUI(puzzleID, themeID);
    co_await prepared.Finished();
    if (const std::exception_ptr fault = prepared.Fault()) {
        // A level that cannot be loaded leaves the map as it was, and playable.
        Log::Exception(fault, "the level " + puzzleID);
        // Brings back the buttons that PresentStageSubPanel had faded out.
        MessageCenter::QueueMessage<MessageID::FadeUI>(false);
        co_return;
    }
    // The result is read only from a task that succeeded. One that ended with neither a result nor
    // a fault leaves the dialog name empty, and the panel opens without a dialog.
    if (prepared.Succeeded()) startDialog = prepared.Result();

    if (!startDialog.empty()) {
        // Raised before the message is queued, so the DialogComplete listener cannot clear it too
        // early and leave the wait below without an end.
        waitingForDialog = true;
        MessageCenter::QueueMessage<MessageID::ShowDialog>(startDialog);
        co_await Until([this] { return !waitingForDialog; });
    }

    // Read from the handle again, as the panel may have gone during the waits.
    if (IStageSubPanel* shown = _stageSubPanel.Get()) {
        // A node tapped while this one was being prepared was dropped, but it may have been chosen already:
        // Play starts the level that the panel shows.
        SelectPuzzleBoard(puzzleID);
        shown->Present();
        IPanelExtensions::PlayPresentationSound(shown);
        TriggerTutorialForMoment(TutorialTriggerType::SelectLevel);
    }
}

void MainScreenPanel::DismissStageSubPanel() {
    if (IStageSubPanel* panel = _stageSubPanel.Get()) {
        panel->Dismiss();
        IPanelExtensions::PlayDismissSound(panel);
    }
    // Sent even when the panel is gone, so the buttons return in either case.
    MessageCenter::QueueMessage<MessageID::FadeUI>(false);
}

void MainScreenPanel::StartBoard() {
    if (Node* parent = _panelsParent.Get()) parent->SetActive(false);
    if (Node* parent = _subPanelsParent.Get()) parent->SetActive(false);
    // Starts the choice stored by SelectPuzzleBoard, which need not be the level the pin stands
    // on.
    if (puzzleGridLoader) puzzleGridLoader->LoadPuzzleImmediate(puzzleGridLoader->NextPuzzle(), true);
}

void MainScreenPanel::SelectPuzzleBoard(std::string puzzleID) {
    if (puzzleGridLoader) puzzleGridLoader->SetNextPuzzle(std::move(puzzleID));
}

std::string MainScreenPanel::GetSelectedPuzzleBoard() const {
    return puzzleGridLoader ? puzzleGridLoader->NextPuzzle() : std::string();
}

// The level under the pin, whereas GetSelectedPuzzleBoard gives the one chosen to be played next.
std::string MainScreenPanel::GetFocusedPuzzleBoard() const {
    const MapNode* node = _playerLocationNode.Get();
    return node ? node->puzzleID() : std::string();
}

std::int32_t MainScreenPanel::CurrentLevelIndex() const {
    const MapNode* node = _playerLocationNode.Get();
    return node ? node->index() : 1;
}

bool MainScreenPanel::IsPlayingMapSequence() const {
    return mapSequence.IsPlaying();
}

bool MainScreenPanel::CanPlaySelectedLevelWithAd() const {
    const IStageSubPanel* panel = _stageSubPanel.Get();
    return panel && panel->AllowPlayWithAd();
}

Vec2 MainScreenPanel::GetPremiumCurrencyPosition() const {
    const IPremiumCurrencyDisplay* display = premiumCurrencyDisplay.Get();
    return display ? display->GetGemDestination() : Vec2{};
}

void MainScreenPanel::ModifyPremiumCurrencyDisplay(std::int64_t value) {
    if (IPremiumCurrencyDisplay* display = premiumCurrencyDisplay.Get()) display->ModifyWalletText(value);
}

void MainScreenPanel::PlayMapSequence() {
    RestartSequence(coMapSequence, RunMapSequence());
}

Sequence MainScreenPanel::RunMapSequence() {
    // Plays the sequence alone, without the offers that follow it in SetUpNodes.
    co_await mapSequence.ShowMapSequence(*this, mapHandler.GetData(), nodes, false);
}

void MainScreenPanel::MoveToFocusedNode() {
    if (mapSequence.IsPlaying()) return;
    MapNode* node = _playerLocationNode.Get();
    if (!node) return;
    // With the pin's level out of view, the first call only scrolls to it; a call once it is in
    // view selects the node.
    if (nodeIsScrolling) {
        ScrollToNode(*node);
        return;
    }
    MessageCenter::QueueMessage<MessageID::MapNodeSelected>(*node);
}

void MainScreenPanel::PresentPanelAnimator(Animator* animator) {
    if (!animator) return;
    animator->SetTrigger("Present");
    // Clears a dismissal that was requested but not yet taken up, so it cannot follow the
    // presentation.
    animator->ResetTrigger("Dismiss");
}

void MainScreenPanel::DismissPanelAnimator(Animator* animator) {
    if (!animator) return;
    animator->SetTrigger("Dismiss");
    animator->ResetTrigger("Present");
}

void MainScreenPanel::AllowVerticalScrolling(bool allow) {
    if (ScrollView* view = _scrollView.Get()) view->SetEnabled(allow);
}

void MainScreenPanel::FadeUI(bool fade) {
    // The old fade is stopped first, otherwise two sequences would write the same alpha. The new
    // one starts from the alpha reached so far, so turning round halfway does not jump.
    coFadeButtons.Stop();
    for (const Handle<Node>* sparkle : {&_activeHeaderSparkleVFX, &_activeFooterSparkleVFX})
        if (Node* node = sparkle->Get()) node->SetActive(!fade);
    coFadeButtons = StartSequence(FadeButtons(fade ? 0.0f : 1.0f));
}

Sequence MainScreenPanel::FadeButtons(float target) {
    if (!_buttonGroup) {
        // The group gets one frame to appear before the fade is given up.
        co_await NextFrame();
        if (!_buttonGroup) {
            // Without buttons there is nothing to fade, and nothing may wait on it.
            Log::Warning("The map has no button group to fade.");
            co_return;
        }
    }
    UiGroup& group = *_buttonGroup;
    const float start = group.alpha;
    float elapsed = 0;
    // Going from 1 to 0 over 0.4 seconds, the alpha is 0.75 after 0.1 seconds. A duration of 0.05
    // or less skips the loop and sets the target at once.
    while (elapsed < _buttonFadeDuration && _buttonFadeDuration > 0.05f) {
        group.alpha = start + std::clamp(elapsed / _buttonFadeDuration, 0.0f, 1.0f) * (target - start);
        elapsed += Clock::Delta();
        co_await EndOfFrame();
        // The group may have been destroyed during the frame, and the reference to it must not be
        // used after that.
        if (!_buttonGroup) co_return;
    }
    // The loop stops short of the exact end, so the target is set here.
    group.alpha = target;
}

void MainScreenPanel::LateUpdate() {
    Node* pin = _nodeProgressPin.Get();
    const UiRect* content = _contentRect.Get();
    if (!pin || !content) return;

    const Vec3 scale = content->GetNode().Scale();
    // The floor of 0.1 keeps the divisions below away from zero.
    const float sx = std::max(scale.x, 0.1f);
    const float sy = std::max(scale.y, 0.1f);
    const Vec2 location = _playerLocation;
    const auto* pinRect = pin->Get<UiRect>();
    const float pinHeight = pinRect ? pinRect->Size().y : 0;
    const float contentY = content->AnchoredPosition().y;

    // Turns the limits of the visible area into the content's own units. With the content at -600,
    // a scale of 1, limits of 200 and 1500 and a pin 100 high, bottom is 800 and top is 2000. A
    // location at 2300 puts the pin at 2000 with the up image shown.
    const float bottom = (_nodeBottomBuffer.Evaluate(sx * location.x) - contentY) / sy;
    const float top = (_nodeTopBuffer.Evaluate(sx * location.x) - contentY) / sy - pinHeight;
    nodeIsScrolling = location.y > top || location.y < bottom;

    if (Canvas* canvas = _nodeProgressPinCanvas.Get())
        canvas->sorting.order = nodeIsScrolling ? _pinSortingOrderScrolling : _pinSortingOrderNormal;
    if (Node* up = _nodeProgressPinUpImage.Get()) up->SetActive(location.y > top);
    // The down image is also the one shown while the level is in view, so exactly one of the two
    // states applies.
    if (Node* down = _nodeProgressPinDownImage.Get()) down->SetActive(!(location.y > top));

    // While the map sequence plays, the pin's place is left alone; its images and sorting order
    // are still updated above.
    if (mapSequence.IsPlaying()) return;
    const float clamped = location.y < bottom ? bottom : (location.y > top ? top : location.y);
    PlacePinAt({location.x, clamped});
}

} // namespace varelon
