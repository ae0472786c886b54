/*
 * Shows up to two goals of the board, each with an icon and a number, and plays a sound as they
 * are counted down. `Setup` supplies the goal keeper, from which `BoardStarted` takes handles to
 * the goals; `ArtChanged`, `ShowProgress` and `OnGoalEffect` all work on these handles. Progress
 * messages carry no numbers here: each one makes the display read both goals again and compare
 * them with what it showed last. Collected items also send an effect flying from the tile to the
 * goal's display.
 */
#include "board_view/display/goal_display.h"

#include "board/goals/goals.h"
#include "board/goals/puzzle_goal_keeper.h"
#include "board_view/graphics/puzzle_tile_graphic.h"
#include "board_view/vfx/vfx_path.h"
#include "content/art/puzzle_art_theme.h"
#include "core/messages/message_center.h"
#include "core/text/string_utils.h"
#include "platform/engine/node.h"
#include "platform/engine/scene_manager.h"
#include "platform/library/log.h"
#include "platform/library/text/enum_names.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"

namespace varelon {

GoalDisplayInfo::GoalDisplayInfo(Image* displayIcon, Label* displayLabel)
    : displayIcon(displayIcon), displayLabel(displayLabel) {}

void GoalDisplayInfo::SetGoalIcon(const SpriteRef& sprite) {
    if (!displayIcon) return;
    displayIcon->sprite = sprite;
    // An empty sprite switches the image off, so no blank picture is drawn; the next real sprite
    // switches it on again.
    displayIcon->SetEnabled(static_cast<bool>(sprite));
}

void GoalDisplayInfo::SetGoalText(const std::string& text) {
    if (displayLabel) displayLabel->SetText(text);
    Log::Info("Display Label Text = {}", text);
}

void GoalDisplayInfo::UpdateGoalProgress(int score) {
    if (displayLabel) displayLabel->SetText(std::string(StringUtils::ConvertToString(score, buffer)));
}

GoalDisplay::GoalDisplay(GoalDisplayInfo* primaryGoalDisplay, GoalDisplayInfo* secondaryGoalDisplay,
                         std::vector<IconDisplayInfo> iconInfo, TemplateRef vfxPath)
    : primaryGoalDisplay(primaryGoalDisplay),
      secondaryGoalDisplay(secondaryGoalDisplay),
      iconInfo(std::move(iconInfo)),
      vfxPath(std::move(vfxPath)) {}

void GoalDisplay::Start() {
    // Once the board is complete the numbers stand still, whatever progress is still reported.
    // `BoardStarted` adds the listener again for the next board.
    MessageCenter::AddListener<MessageID::BoardComplete>(
        *this, [this] { MessageCenter::RemoveListener<MessageID::GoalProgress>(*this); });
    MessageCenter::AddListener<MessageID::GoalEffect>(*this, &GoalDisplay::OnGoalEffect);
}

void GoalDisplay::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::BoardComplete>(*this);
    MessageCenter::RemoveListener<MessageID::GoalEffect>(*this);
    MessageCenter::RemoveListener<MessageID::GoalProgress>(*this);
}

// The first matching entry wins, so where two entries match the same objective their order in the
// list decides. The pointer leads into `iconInfo` and is null when nothing matches.
const SpriteRef* GoalDisplay::GetIcon(PuzzleObjective objective) const {
    for (const auto& entry : iconInfo) {
        if (entry.IsMatch(objective)) return &entry.icon;
    }
    return nullptr;
}

void GoalDisplay::Setup(const PuzzleBoard& board, const std::shared_ptr<PuzzleArtTheme>& artTheme,
                        PuzzleGoalKeeper& keeper) {
    // The order counts: `BoardStarted` does nothing without a keeper, and `ArtChanged` needs the
    // goals that it fetches. Coming last, the theme's item sprite also replaces the general icon
    // set from `iconInfo`.
    goalKeeper = &keeper;
    BoardStarted(board);
    ArtChanged(artTheme);
}

void GoalDisplay::BoardStarted(const PuzzleBoard& board) {
    if (!goalKeeper) return;
    const auto& goals = board.Object().puzzleGoal;
    // Forgetting the old board's counts keeps the first `ShowProgress` silent. Otherwise a new
    // goal of 10 after an old count of 15 would sound like progress.
    shownLeft = {};
    primaryGoal = goalKeeper->PrimaryGoal();
    if (primaryGoalDisplay) {
        auto* goal = primaryGoal.Get();
        // A battle's goal is shown by its enemy.
        if (!goal || dynamic_cast<EmptyGoal*>(goal) || goals.primaryGoal.IsBattle()) {
            primaryGoalDisplay->GetNode().SetActive(false);
        } else {
            primaryGoalDisplay->GetNode().SetActive(true);
            if (const SpriteRef* icon = GetIcon(goals.primaryGoal.objective))
                primaryGoalDisplay->SetGoalIcon(*icon);
            // A score goal shows its target, written once here; `ShowProgress` passes over score
            // goals, so the number stays as it is.
            if (dynamic_cast<ScoreGoal*>(goal))
                primaryGoalDisplay->SetGoalText(std::to_string(goals.primaryGoal.goalValue));
        }
    }
    secondaryGoal = goalKeeper->SecondaryGoal();
    if (secondaryGoalDisplay) {
        auto* goal = secondaryGoal.Get();
        if (!goal || dynamic_cast<EmptyGoal*>(goal) || goals.secondaryGoal.IsBattle()) {
            secondaryGoalDisplay->GetNode().SetActive(false);
        } else if (const SpriteRef* icon = GetIcon(goals.secondaryGoal.objective)) {
            secondaryGoalDisplay->GetNode().SetActive(true);
            secondaryGoalDisplay->SetGoalIcon(*icon);
            if (dynamic_cast<ScoreGoal*>(goal)) {
                secondaryGoalDisplay->SetGoalText(std::to_string(goals.secondaryGoal.goalValue));
            }
        }
    }
    // Fills in the starting counts at once, without waiting for the first progress message.
    ShowProgress();
    MessageCenter::AddListener<MessageID::GoalProgress>(*this, [this] { ShowProgress(); });
}

void GoalDisplay::ArtChanged(const std::shared_ptr<PuzzleArtTheme>& artTheme) {
    if (!artTheme) return;
    // The primary goal is tried first, and the search ends at the first display with an item goal,
    // so one display at most takes the theme's sprite.
    for (auto [goal, display] :
         {std::pair{primaryGoal.Get(), primaryGoalDisplay}, {secondaryGoal.Get(), secondaryGoalDisplay}}) {
        if (display && dynamic_cast<ItemDropGoal*>(goal)) {
            display->SetGoalIcon(artTheme->Object().itemTile);
            return;
        }
    }
}

// Both goals are updated before any sound is chosen, so one message plays one sound at most, and
// meeting a goal takes precedence over merely counting down.
void GoalDisplay::ShowProgress() {
    bool counted = false;
    bool met = false;
    std::size_t index = 0;
    for (auto [goal, display] :
         {std::pair{primaryGoal.Get(), primaryGoalDisplay}, {secondaryGoal.Get(), secondaryGoalDisplay}}) {
        // The index moves on before the goal can be skipped, so the secondary goal keeps the
        // second slot even when the primary one is not counted.
        std::optional<int>& shown = shownLeft[index++];
        if (!display || !goal || dynamic_cast<ScoreGoal*>(goal)) continue;
        // Both values become signed before the subtraction, so overshooting yields a negative
        // count: 10 required and 12 reached leaves -2.
        const int left = static_cast<int>(goal->Required()) - static_cast<int>(goal->Current());
        if (shown && left < *shown) {
            // Going from 3 to 2 counts and from 1 to 0 meets the goal. From 0 to -1 does neither,
            // so a goal already met stays quiet.
            met = met || (left <= 0 && *shown > 0);
            counted = counted || left > 0;
        }
        shown = left;
        display->UpdateGoalProgress(left);
    }
    if (met) {
        SoundGroupExtensions::PlaySoundGroup(metSound);
    } else if (counted) {
        SoundGroupExtensions::PlaySoundGroup(countedSound);
    }
}

void GoalDisplay::OnGoalEffect(const GoalEffectMessage& effect) {
    const IPuzzleTile* tile = effect.triggeringTile.Get();
    // The tile may be gone by the time the message arrives; it then counts as `Empty` and the test
    // for the item flag ends the matter.
    const TileType breakType = tile ? tile->SpecialBreakType() : TileType::Empty;
    if (!HasAll(breakType, TileType::CollectItem)) return;
    Log::Info("Received goal message for {0}", EnumName(breakType));

    const auto* graphic = PuzzleTileGraphic::Of(tile);
    const Vec3 start = graphic ? graphic->GetNode().WorldPosition() : Vec3{};
    Vec3 end{};
    // Goals are compared by identity, so two goals of the same kind still send their items to
    // their own displays.
    if (effect.goal.Get() == primaryGoal.Get() && primaryGoalDisplay) {
        end = primaryGoalDisplay->GetNode().WorldPosition();
    } else if (effect.goal.Get() == secondaryGoal.Get() && secondaryGoalDisplay) {
        end = secondaryGoalDisplay->GetNode().WorldPosition();
    }
    if (!vfxPath) return;
    Node& made = vfxPath.Instantiate(SceneManager::Current().Active().Root(),
                                     [&](Node& node) { node.SetPosition(start); });
    if (auto* path = made.Get<VFXPath>()) {
        path->Setup(start, end - Vec3(0.5f, 0.5f, 0), {}, -1, false);
        // The path must know its two ends before it is triggered. An effect without a `VFXPath` is
        // still created, but not steered from here.
        path->Trigger();
    }
}

} // namespace varelon
