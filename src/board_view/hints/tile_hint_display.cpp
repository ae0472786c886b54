/*
 * Picks one suggested match when new hints arrive, waits for the board to be idle, then animates
 * the match's tiles. Messages feed a set of flags: the input and preference flags are folded into
 * canShowHints, which removes or restarts the hint when it flips, while the phase and animation
 * flags only delay WaitAndShow. showingHint holds the running sequence and hintTiles the chosen
 * tiles, which outlive a removal so that the same hint can return when input opens again.
 */
#include "board_view/hints/tile_hint_display.h"

#include "board/hints/match_hint.h"
#include "board/hints/puzzle_strategy.h"
#include "board/phases/grid_phase.h"
#include "board_view/graphics/puzzle_tile_graphic.h"
#include "core/messages/message_center.h"
#include "core/saves/save_manager.h"
#include "core/tween/lerp_tool.h"
#include "platform/engine/node.h"

namespace varelon {

TileHintDisplay::TileHintDisplay(PuzzleStrategy& puzzleStrategy, LerpTool& hintAnim,
                                 std::vector<TemplateItem> templateAnim)
    : puzzleStrategy(puzzleStrategy), HintAnim(hintAnim), TemplateAnim(std::move(templateAnim)) {}

void TileHintDisplay::Start() {
    MessageCenter::AddListener<MessageID::BoardStarted>(*this, [this] {
        MessageCenter::QueueMessage<MessageID::TileHintDisplayReady>(*this);
        // Read again at each board start; a player who never saved a choice gets hints.
        playerWantsHints =
            SaveManager::LoadOrGetDefault(SaveManager::kSaveKeyHintsOn, true, SaveManager::kUserPrefsFile);
        RecomputeCanShowHints();
    });
    MessageCenter::AddListener<MessageID::MatchHintsAvailable>(*this, &TileHintDisplay::OnHints);
    MessageCenter::AddListener<MessageID::GridAnimationBegan>(*this,
                                                              [this] { waitingForGridAnimation = true; });
    MessageCenter::AddListener<MessageID::GridAnimationComplete>(*this,
                                                                 [this] { waitingForGridAnimation = false; });
    MessageCenter::AddListener<MessageID::LockGridInput>(*this, [this](bool locked) {
        inputLocks.Apply(locked);
        RecomputeCanShowHints();
    });
    // The board forgets its locks as it ends or starts again, and so do the hints.
    MessageCenter::AddListener<MessageID::BoardComplete>(*this, [this] {
        inputLocks.Clear();
        RecomputeCanShowHints();
    });
    MessageCenter::AddListener<MessageID::RestrictGridInput>(
        *this, [this](const std::optional<std::vector<Int2>>& cells) {
            // An empty list of cells still counts as a restriction; only an absent one lifts it.
            inputRestricted = cells.has_value();
            RecomputeCanShowHints();
        });
    MessageCenter::AddListener<MessageID::InterceptGridInput>(*this, [this](bool intercepted) {
        inputIntercepted = intercepted;
        RecomputeCanShowHints();
    });
    MessageCenter::AddListener<MessageID::GridPhaseUpdated>(*this, [this](const GridPhase& phase) {
        waitingForGridPhase = phase.Type != GridPhaseType::PlayerInput || phase.IsCompleted;
    });
}

void TileHintDisplay::OnDestroy() {
    // Has to name every message that Start listens to, so a listener added there needs its id
    // here.
    for (const auto id :
         {MessageID::BoardStarted, MessageID::MatchHintsAvailable, MessageID::GridAnimationBegan,
          MessageID::GridAnimationComplete, MessageID::LockGridInput, MessageID::BoardComplete,
          MessageID::RestrictGridInput, MessageID::InterceptGridInput, MessageID::GridPhaseUpdated}) {
        MessageCenter::RemoveListener(id, *this);
    }
}

bool TileHintDisplay::IsShowingHint() const {
    return HintAnim.isPlaying;
}

void TileHintDisplay::RecomputeCanShowHints() {
    const bool now = !(inputLocks.Locked() || inputRestricted || inputIntercepted) && playerWantsHints;
    if (now != canShowHints) {
        if (!now) {
            // A sequence that OnHints began while input was locked may still be waiting; it is
            // left to go on rather than doubled.
            RemoveHints();
        } else if (!showingHint.IsRunning()) {
            showingHint = StartSequence(WaitAndShow());
        }
    }
    canShowHints = now;
}

void TileHintDisplay::OnHints(const std::vector<MatchHint>& hints) {
    // Runs before the list is cleared, because it needs the old tiles to reset their views and to
    // name them in its message.
    RemoveHints();
    // An empty list leaves nothing to show, not even the last hint.
    hintTiles.clear();
    if (hints.empty()) return;
    // An override hint beats the strategy's choice, which is asked for only when there is none.
    const MatchHint* hint = PuzzleStrategy::GetOverrideHint(hints);
    if (!hint) hint = puzzleStrategy.GetStrategicMatch(hints);
    if (!hint) return;
    for (IPuzzleTile* tile : hint->potentialMatch.Tiles)
        hintTiles.emplace_back(tile);
    if (!showingHint.IsRunning()) showingHint = StartSequence(WaitAndShow());
}

void TileHintDisplay::RemoveHints() {
    // Stopped first, so that a wait in progress cannot bring the hint back after its removal.
    showingHint.Stop();
    showingHint = {};
    if (HintAnim.isPlaying) HintAnim.End();
    for (const auto& tile : hintTiles) {
        if (auto* view = PuzzleTileGraphic::Of(tile.Get())) view->CleanupExpression();
    }
    MessageCenter::QueueMessage<MessageID::ExpressionCompleted>(hintTiles);
}

Sequence TileHintDisplay::WaitAndShow() {
    co_await Until([this] { return !waitingForGridPhase; });
    co_await Until([this] { return !waitingForGridAnimation; });
    co_await Seconds(hintWaitTime);
    // Matters for a sequence begun while input was locked: no flip of canShowHints has stopped it,
    // so it is turned away here.
    if (canShowHints) ShowHint();
    co_await Until([this] { return !HintAnim.isPlaying; });
    showingHint = {};
}

void TileHintDisplay::ShowHint() {
    HintAnim.items.clear();
    for (const auto& tile : hintTiles) {
        auto* view = PuzzleTileGraphic::Of(tile.Get());
        if (!view || view->GraphicParent().Children().empty()) continue;
        Node& base = *view->GraphicParent().Children().front();
        for (const auto& child : base.Children()) {
            for (const auto& wiggle : TemplateAnim) {
                if (wiggle.childName != child->Name()) continue;
                // The template supplies the property, curve and ranges, bound here to this tile's
                // own child. A child gets one item for each template entry of its name.
                LerpToolItem item(*child, wiggle.item.property, wiggle.item.animCurve);
                item.animStartPosition = wiggle.item.animStartPosition;
                item.animEndPosition = wiggle.item.animEndPosition;
                item.animStartRotation = wiggle.item.animStartRotation;
                item.animEndRotation = wiggle.item.animEndRotation;
                item.animStartScale = wiggle.item.animStartScale;
                item.animEndScale = wiggle.item.animEndScale;
                item.Initialize();
                HintAnim.items.push_back(std::move(item));
            }
        }
    }
    // With no matching part there is neither wiggle nor smile, and WaitAndShow ends without a
    // further wait.
    if (HintAnim.items.empty()) return;
    HintAnim.Begin();
    MessageCenter::QueueMessage<MessageID::ExpressionSmile>(hintTiles);
}

} // namespace varelon
