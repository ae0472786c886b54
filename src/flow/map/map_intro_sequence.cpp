/*
 * Records what happened on the board and plays it back when the map is shown. Messages fill in the
 * last level, its new result and its earlier one; `ShowMapSequence` then finds the played and next
 * nodes and either finishes at once or runs `PlayMapSequence` for stars, gems, pin and scroll.
 * These endings queue `MapSequenceCompleted` and call `Cleanup`, which forgets the result so that
 * it plays once. The snapshot from `UpdateLastMapProgress` must predate the win, because a level
 * missing from it counts as a first win. Panel and nodes are held by handle and checked again
 * after waits.
 */
#include "flow/map/map_intro_sequence.h"

#include "backend/caches/record_handlers.h"
#include "backend/records/ad_records.h"
#include "board/level/puzzle_board.h"
#include "core/messages/message_center.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/library/log.h"
#include "platform/library/random.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/ui_rect.h"
#include "ui/map/main_screen_panel.h"
#include "ui/map/map_node.h"

#include <algorithm>

namespace varelon {
namespace {

float Progress(float elapsed, float duration) {
    // A duration of zero or less counts as finished, which also avoids the division. Otherwise 0.5
    // of 2 gives 0.25, and 3 of 2 is held at 1.
    return duration <= 0 ? 1.0f : std::clamp(elapsed / duration, 0.0f, 1.0f);
}

} // namespace

MapIntroSequence::MapIntroSequence(IMapHandler& mapHandler) : mapHandler(mapHandler) {}

void MapIntroSequence::Start() {
    MessageCenter::AddListener<MessageID::BoardStarted>(*this, &MapIntroSequence::OnBoardStarted);
    MessageCenter::AddListener<MessageID::PlayerReceivedReward, ScoreResultMessage>(
        *this, &MapIntroSequence::OnPlayerReceivedReward);
    MessageCenter::AddListener<MessageID::SceneChanged>(*this, &MapIntroSequence::OnSceneChanged);
    MessageCenter::AddListener<MessageID::QuittingToTitle>(*this, &MapIntroSequence::OnQuittingToTitle);
    MessageCenter::AddListener<MessageID::AdEngaged, AdInterstitialEngagement>(
        *this, &MapIntroSequence::OnInterstitialEngaged);
}

void MapIntroSequence::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::BoardStarted>(*this);
    MessageCenter::RemoveListener<MessageID::PlayerReceivedReward>(*this);
    MessageCenter::RemoveListener<MessageID::SceneChanged>(*this);
    MessageCenter::RemoveListener<MessageID::QuittingToTitle>(*this);
    MessageCenter::RemoveListener<MessageID::AdEngaged>(*this);
}

void MapIntroSequence::OnBoardStarted(const std::shared_ptr<PuzzleBoard>& board) {
    if (board) lastLevelID = board->ObjectID();
}

void MapIntroSequence::OnPlayerReceivedReward(const ScoreResultMessage& result) {
    lastLevelID = result.scoreResult.id;
    // The snapshot still shows the level as it was before this win. With no snapshot at all, the
    // level is treated like one without a record.
    const LevelStatus* before = lastMapProgress ? lastMapProgress->Find(lastLevelID) : nullptr;
    if (before) {
        // Copied out, so that a later snapshot cannot change the star count from which the
        // animation starts.
        lastLevelResult = *before;
    } else {
        lastLevelResult.reset();
        // A retry before the map has been seen again wins the same level once more: it is still one first
        // win.
        if (firstWinsAnnounced.insert(lastLevelID).second)
            MessageCenter::QueueMessage<MessageID::CompletedLevelFirstTime>(std::string());
    }
    levelResult = result;
}

void MapIntroSequence::OnSceneChanged() {
    // What was recorded during the level stays for the map.
    StopAllSequences();
    mainScreen = {};
}

void MapIntroSequence::OnQuittingToTitle() {
    levelResult.reset();
    lastMapProgress.reset();
    lastLevelResult.reset();
    lastLevelID.clear();
    // The player who comes back from the title may be another, with first wins of their own.
    firstWinsAnnounced.clear();
}

void MapIntroSequence::OnInterstitialEngaged() {
    ++interstitialsEngaged;
    Log::Info("interstitials engaged: {0}", interstitialsEngaged);
}

void MapIntroSequence::UpdateLastMapProgress(const MapProgress& data) {
    // Progress without levels keeps the earlier snapshot.
    if (data.levels) lastMapProgress = *data.levels;
}

bool MapIntroSequence::HasPlayedALevelThisSession() const {
    // `Cleanup` clears the id too, so this turns false again once the map has shown the result.
    return !lastLevelID.empty();
}

bool MapIntroSequence::IsPlaying() const {
    return running.IsRunning();
}

// Takes the first reward with the gem id and does not add up later ones; no result or no such
// reward gives 0.
std::int64_t MapIntroSequence::LevelResultGemCount() const {
    if (!levelResult) return 0;
    for (const RewardResult& reward : levelResult->scoreResult.rewards)
        if (reward.id == gemItemID) return static_cast<std::int64_t>(reward.quantity);
    return 0;
}

// Forgets the played level and undoes what the sequence did to the panel: the scroll lock and the
// held-back gem count. The progress snapshot and the announced first wins are kept for later
// levels.
void MapIntroSequence::Cleanup() {
    levelResult.reset();
    lastLevelResult.reset();
    lastLevelID.clear();
    running = {};
    if (MainScreenPanel* screen = mainScreen.Get()) {
        screen->AllowVerticalScrolling(true);
        screen->ModifyPremiumCurrencyDisplay(0);
    }
}

Sequence MapIntroSequence::ShowMapSequence(MainScreenPanel& screen, MapProgress /*data*/,
                                           std::vector<Handle<MapNode>> nodes,
                                           bool selectNodeOnCompleteIfApplicable) {
    running.Stop();
    mainScreen = screen;

    // The next level is the first live node, in list order, whose score is 0. Scores 3, 5, 0, 0
    // pick the third node; with 3, 5, 7 nothing is open and the last node is taken.
    MapNode* next = nullptr;
    for (const Handle<MapNode>& handle : nodes) {
        if (MapNode* node = handle.Get(); node && mapHandler.GetStatusForLevel(node->puzzleID()).score == 0) {
            next = node;
            break;
        }
    }
    if (!next && !nodes.empty()) next = nodes.back().Get();

    MapNode* played = nullptr;
    for (const Handle<MapNode>& handle : nodes) {
        if (MapNode* node = handle.Get(); node && !lastLevelID.empty() && node->puzzleID() == lastLevelID) {
            played = node;
            break;
        }
    }

    // Nothing was won since the last showing, so only the focus effect plays: on the level that
    // was started, if it has a node here, else on the next one.
    if (!levelResult) {
        if (MapNode* focus = played ? played : next) focus->PlayFocusedVFX(true);
        Cleanup();
        MessageCenter::QueueMessage<MessageID::MapSequenceCompleted>(false);
        co_return;
    }
    // There is a result, but its level has no live node in this list, so there is nothing to
    // animate.
    if (!played) {
        MessageCenter::QueueMessage<MessageID::MapSequenceCompleted>(false);
        Cleanup();
        co_return;
    }

    const Vec2 position = screen.GetNodePosition(played);
    // The node's position is in the content's own units, so it is scaled before use: y = 400 at a
    // scale of 0.5 puts the content at `kMapCenter` - 200.
    if (UiRect* content = screen._contentRect.Get())
        content->SetAnchoredPosition({0, kMapCenter - position.y * content->GetNode().Scale().y});
    if (ScrollView* view = screen._scrollView.Get()) view->StopMovement();
    PlacePin(position);

    // A level that already had a record moves nothing on: passing no next node keeps the pin in
    // place, and no stage panel opens.
    const bool replayed = lastLevelResult.has_value();
    running = StartSequence(
        PlayMapSequence(played, replayed ? nullptr : next, !replayed && selectNodeOnCompleteIfApplicable));
    co_await running;
}

Sequence MapIntroSequence::PlayMapSequence(MapNode* played, MapNode* next, bool selectStage) {
    MessageCenter::QueueMessage<MessageID::DismissAllScreens>(true);
    // The raw pointers are used only before the first wait. After that the handles are asked
    // instead, since a node may be destroyed in the meantime.
    Handle<MapNode> playedNode = played;
    Handle<MapNode> nextNode = next;
    MainScreenPanel* screen = mainScreen.Get();
    if (screen && playedNode) {
        screen->AllowVerticalScrolling(false);
        const Vec2 from = screen->GetNodePosition(played);
        ScrollNow(from.y);
        PlacePin(from);

        if (levelResult) {
            const std::uint16_t newStars = levelResult->scoreResult.stars;
            // A first win starts from 0 stars. Going from 1 to 3 fills two stars, while 3 followed
            // by a 2 stays at 3 and skips the fill.
            const std::uint16_t oldStars = lastLevelResult ? lastLevelResult->stars : 0;
            played->SetStarValue(oldStars);
            if (oldStars < newStars) {
                co_await Seconds(starFillDelay);
                const std::int64_t gems = LevelResultGemCount();
                // Holds the won gems back from the counter until `FlyGems` lands or `Cleanup`
                // runs; both pass 0 to lift this.
                if (gems > 0 && mainScreen) mainScreen->ModifyPremiumCurrencyDisplay(-gems);
                if (playedNode) co_await StarFill(*playedNode, oldStars, newStars, gems);
            }
        }

        if (MapNode* target = nextNode.Get(); target && mainScreen) {
            const Vec2 to = mainScreen->GetNodePosition(target);
            mainScreen->SetPlayerLocation(target, to);
            // The pin travels first and the map follows only when it has arrived, using the two
            // positions measured before the move.
            co_await MovePin(from, to, movePinDuration);
            co_await ScrollTo(from, to, scrollDuration);
            if (nextNode) PlayEffect(levelUnlockVFX, nextNode->GetNode(), {});
            co_await Seconds(sequenceDelay);
            if (nextNode) nextNode->PlayFocusedVFX(true);
            if (selectStage && nextNode) {
                co_await Seconds(openStageDelay);
                if (MainScreenPanel* live = mainScreen.Get(); live && nextNode) {
                    live->SelectPuzzleBoard(nextNode->puzzleID());
                    live->PresentStageSubPanel(nextNode->puzzleID(), nextNode->themeID());
                }
            }
            co_await Seconds(1);
        } else if (playedNode) {
            playedNode->PlayFocusedVFX(true);
        }
    }

    // Also reached when the panel or the played node was already gone, so whoever waits for the
    // message still gets it.
    MessageCenter::QueueMessage<MessageID::MapSequenceCompleted>(false);
    Cleanup();
}

Sequence MapIntroSequence::StarFill(MapNode& node, std::uint16_t oldStars, std::uint16_t newStars,
                                    std::int64_t gems) {
    Handle<MapNode> target = node;
    node.SetStarValue(oldStars);
    // `i` is the star's number, counted from 1, and `GetStar` takes an index from 0. From 1 to 3
    // stars, i = 2 plays the normal effect on index 1 and i = 3 the final effect on index 2. The
    // value goes up only after the interval, once the effect has had time to show.
    for (int i = oldStars + 1; i <= newStars; ++i) {
        if (!target) co_return;
        if (Node* star = target->GetStar(i - 1)) {
            const bool last = i == 3;
            PlayEffect(last ? finalStarFillVFX : starFillVFX, *star, {});
            const std::string& sound = last ? finalStarPunchSound : starPunchSound;
            if (!sound.empty()) MessageCenter::QueueMessage<MessageID::PlaySFX>(sound);
        }
        co_await Seconds(starFillInterval);
        if (target) target->SetStarValue(static_cast<std::uint16_t>(i));
    }

    if (gems > 0 && target && mainScreen) {
        const Vec2 from = Vec2(target->GetNode().WorldPosition()) - Vec2(0.5f, 0.5f);
        const Vec2 to = mainScreen->GetPremiumCurrencyPosition() - Vec2(0.5f, 0.5f);
        // Started but not awaited, so the pin can move on while the gem is still in flight.
        StartSequence(FlyGems(from, to));
    }
}

// With no template or no panel there is no gem and the loop is skipped, but the counter is still
// restored at the end.
Sequence MapIntroSequence::FlyGems(Vec2 from, Vec2 to) {
    Handle<Node> gem;
    if (rewardGemVFX && mainScreen) {
        Node& made = rewardGemVFX.Instantiate(mainScreen->GetNode());
        made.SetRotation(SharedRandom().Range(0.0f, 360.0f));
        made.SetWorldPosition(from);
        gem = made;
    }
    for (float elapsed = 0; gem && elapsed < gemFlightSeconds; elapsed += Clock::Delta()) {
        const float t = Progress(elapsed, gemFlightSeconds);
        // Rises a little as it goes, and lands on the counter.
        const Vec2 arc{0, 160 * t * (1 - t)};
        // The weight t * t * (3 - 2 * t) starts and ends gently: t = 0.25 gives about 0.16 of the
        // way and t = 0.5 gives half. The arc peaks there at 160 * 0.25 = 40 and is zero at both
        // ends.
        gem->SetWorldPosition(from + (to - from) * (t * t * (3 - 2 * t)) + arc);
        co_await NextFrame();
    }
    if (Node* landed = gem.Get()) landed->Destroy();
    if (MainScreenPanel* screen = mainScreen.Get()) screen->ModifyPremiumCurrencyDisplay(0);
}

void MapIntroSequence::ScrollNow(float y) {
    if (MainScreenPanel* screen = mainScreen.Get()) screen->ScrollContentTo(y);
}

void MapIntroSequence::PlacePin(Vec2 position) {
    if (MainScreenPanel* screen = mainScreen.Get()) screen->PlacePinAt(position);
}

Sequence MapIntroSequence::ScrollTo(Vec2 from, Vec2 to, float duration) {
    // The position is set before the end is tested, so the last step lands exactly on `to`. With a
    // duration of 1 and frames of 0.4, elapsed runs 0, 0.4, 0.8, 1.2 and progress 0, 0.4, 0.8, 1.
    // A zero duration jumps there without waiting a frame.
    for (float elapsed = 0;; elapsed += Clock::Delta()) {
        MainScreenPanel* screen = mainScreen.Get();
        if (!screen || !screen->_scrollView || !screen->_contentRect || !screen->_nodeProgressPin) co_return;
        ScrollNow(from.y + (to.y - from.y) * Progress(elapsed, duration));
        if (elapsed >= duration) co_return;
        co_await NextFrame();
    }
}

Sequence MapIntroSequence::MovePin(Vec2 from, Vec2 to, float duration) {
    for (float elapsed = 0;; elapsed += Clock::Delta()) {
        MainScreenPanel* screen = mainScreen.Get();
        if (!screen || !screen->_scrollView || !screen->_contentRect || !screen->_nodeProgressPin) co_return;
        PlacePin(from + (to - from) * Progress(elapsed, duration));
        // The wait comes before the end test, unlike in `ScrollTo`, so the pin rests one frame at
        // its goal before the caller goes on, even with a zero duration.
        co_await NextFrame();
        if (elapsed >= duration) co_return;
    }
}

// An unset effect is skipped. Callers get no reference back, so the instance is given its delayed
// `Destroy` here.
void MapIntroSequence::PlayEffect(const TemplateRef& effect, Node& parent, Vec2 position) {
    if (!effect) return;
    Node& made = effect.Instantiate(parent);
    made.SetPosition(position);
    made.Destroy(2);
}

} // namespace varelon
