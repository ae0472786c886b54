/*
 * Decides at level start whether the goal hint opens by itself, and runs its panel, its tick box
 * and its markers on the board. Setup weighs the saved counts of the level's two objectives, then
 * goes through ShowHintText and SetDontShowAgain, which the buttons use as well. ShowHintText
 * keeps the panel, the animation and the markers in step with isShown. The counts are loaded on
 * first use, changed in memory and written to disk by ModifyHintCounts.
 */
#include "ui/hud/goal_hint_display.h"

#include "board/grid/puzzle_grid_interface.h"
#include "board/tiles/puzzle_tile.h"
#include "board/tiles/tile_extensions.h"
#include "content/localization/components/localized_string.h"
#include "core/messages/message_center.h"
#include "core/saves/save_manager.h"
#include "core/tween/lerp_tool.h"
#include "platform/engine/node.h"
#include "platform/widgets/graphics/image.h"

#include <algorithm>

namespace varelon {

GoalHintDisplay::GoalHintDisplay(IPuzzleGrid* puzzleGrid) : puzzleGrid(puzzleGrid) {}

void GoalHintDisplay::Start() {
    MessageCenter::AddListener<MessageID::TileMoved>(*this, [this] {
        if (isShown) ShowHintText(false);
    });
}

void GoalHintDisplay::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::TileMoved>(*this);
}

void GoalHintDisplay::Setup(const PuzzleBoard& board, const Localizer& localizer) {
    puzzleGoal = board.Object().puzzleGoal;
    // A level started again under an open hint marks the tiles of its own board.
    const bool wasShown = isShown;
    // The old markers go before anything else, since they stand on the previous board's cells.
    HideHintHelpers();
    if (LocalizedString* title = titleText.Get())
        PuzzleGoalExtensions::LocalizeTitle(puzzleGoal, localizer, *title);
    if (LocalizedString* hint = hintText.Get())
        PuzzleGoalExtensions::LocalizeHint(puzzleGoal, localizer, *hint);

    const int exhausted = kMaxHintCount - 1;
    // Used up means a count of 10, as 10 > 9. An objective of None reports 10 as well, so a level
    // with a single goal depends on that goal's count alone. At 9 the hint still opens once more
    // and the count becomes 10.
    if (GetHintCount(puzzleGoal.primaryGoal.objective) > exhausted &&
        GetHintCount(puzzleGoal.secondaryGoal.objective) > exhausted) {
        // Switched off directly, because ShowHintText(false) returns early when the hint was not
        // open.
        if (Node* panel = HintTextPanel.Get()) panel->SetActive(false);
        SetDontShowAgain(true);
        if (Node* box = DontShowToggle.Get()) box->SetActive(false);
        return;
    }

    if (board.GameplayTutorial.empty()) {
        ModifyHintCounts(+1);
        ShowHintText(true);
        // If the hint was open already, ShowHintText(true) did nothing, so the markers removed
        // above are made again here.
        if (wasShown) ShowHintHelpers();
        SetDontShowAgain(false);
    } else {
        // The tutorial tells the goals itself.
        ShowHintText(false);
        if (Node* panel = HintTextPanel.Get()) panel->SetActive(false);
        SetDontShowAgain(false);
    }
    if (Node* box = DontShowToggle.Get()) box->SetActive(true);
}

void GoalHintDisplay::OnHintButtonClicked() {
    ShowHintText(!isShown);
}

void GoalHintDisplay::OnDontShowClicked() {
    SetDontShowAgain(!dontShowAgain);
}

void GoalHintDisplay::ShowHintText(bool show) {
    if (show == isShown) return;
    LerpTool* anim = ShowAnim.Get();
    // Ended before the panel is switched on or the mode changes, so that a closing run still under
    // way does not carry on into the new one.
    if (anim && anim->isPlaying) anim->End(true);

    if (show) {
        if (Node* panel = HintTextPanel.Get()) panel->SetActive(true);
        if (anim) {
            anim->mode = LerpTool::LerpMode::Forward;
            anim->Begin();
        }
        ShowHintHelpers();
    } else {
        if (anim) {
            anim->mode = LerpTool::LerpMode::Reverse;
            anim->Begin({*this, [this] {
                             if (Node* panel = HintTextPanel.Get()) panel->SetActive(false);
                         }});
        } else if (Node* panel = HintTextPanel.Get()) {
            panel->SetActive(false);
        }
        HideHintHelpers();
    }
    // Changes at once, although a closing panel stays active until the reverse animation calls
    // back.
    isShown = show;
}

void GoalHintDisplay::SetDontShowAgain(bool value) {
    dontShowAgain = value;
    if (Image* tick = DontShowCheckmark.Get()) tick->SetEnabled(value);
    // Clearing the tick gives back no used counts; it changes only the flag and the checkmark.
    if (!value) return;
    // Adding the maximum brings any count from 0 up to the cap: 3 + 10 is cut to 10.
    ModifyHintCounts(kMaxHintCount);
    if (Node* box = DontShowToggle.Get()) box->SetActive(false);
    ShowHintText(false);
}

void GoalHintDisplay::ShowHintHelpers() {
    CreateHintHelpersForObjective(puzzleGoal.primaryGoal.objective);
    CreateHintHelpersForObjective(puzzleGoal.secondaryGoal.objective);
}

void GoalHintDisplay::HideHintHelpers() {
    for (const Handle<Node>& marker : helperInstances) {
        if (Node* shown = marker.Get()) shown->Destroy();
    }
    helperInstances.clear();
}

void GoalHintDisplay::CreateHintHelpersForObjective(PuzzleObjective objective) {
    const auto helper = std::ranges::find(Helpers, objective, &GoalHintHelper::Objective);
    // An objective without an entry or template gets no markers, and neither does a display
    // without a grid.
    if (helper == Helpers.end() || !helper->helper || !puzzleGrid) return;

    std::vector<IPuzzleTile*> marked;
    // Only this objective looks for tiles; for the others the list stays empty, even if a helper
    // is set up.
    if (objective == PuzzleObjective::ItemDrop) {
        marked = puzzleGrid->QueryGrid([](IPuzzleTile* tile) {
            return TileExtensions::IsValid(tile) && TileExtensions::IsType(*tile, TileType::Dropstacle);
        });
    }
    for (IPuzzleTile* tile : marked) {
        const Int2 cell = tile->Position();
        Node& marker = helper->helper.Instantiate(GetNode());
        // The markers point at the board, so they lie under the hint's panel rather than over its words.
        if (const Node* panel = HintTextPanel.Get(); panel && panel->Parent() == &GetNode())
            marker.SetSiblingIndex(panel->SiblingIndex());
        // Half a unit is added on both axes to reach the middle of the cell: cell (3, 5) puts the
        // marker at (3.5, 5.5, 0).
        marker.SetWorldPosition(
            Vec3(static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f, 0));
        helperInstances.emplace_back(marker);
    }
}

std::array<int, GoalHintDisplay::kObjectiveCount>& GoalHintDisplay::Counts() {
    if (!cachedCounts) {
        cachedCounts.emplace();
        cachedCounts->fill(0);
        const auto saved =
            SaveManager::Load<std::vector<int>>(SaveManager::kSaveKeyGoalHints, SaveManager::kUserPrefsFile);
        // Copies no more than the array holds. A saved list of 6 fills the first six counts and
        // leaves the last two at 0; entries beyond the eighth are dropped.
        std::copy_n(saved.begin(), std::min(saved.size(), kObjectiveCount), cachedCounts->begin());
    }
    return *cachedCounts;
}

int GoalHintDisplay::GetHintCount(PuzzleObjective objective) {
    if (!IsValid(objective)) return kMaxHintCount;
    const auto index = static_cast<std::size_t>(objective);
    // An objective outside the table counts as used up, so it never opens the hint and never
    // indexes past the array.
    return index < kObjectiveCount ? Counts()[index] : kMaxHintCount;
}

void GoalHintDisplay::ModifyHintCount(PuzzleObjective objective, int mod) {
    const auto index = static_cast<std::size_t>(objective);
    if (!IsValid(objective) || index >= kObjectiveCount) return;
    int& count = Counts()[index];
    // A count at the cap is final: even a negative change leaves it there.
    if (count > kMaxHintCount - 1) return;
    count = std::min(count + mod, kMaxHintCount);
}

void GoalHintDisplay::ModifyHintCounts(int mod) {
    ModifyHintCount(puzzleGoal.primaryGoal.objective, mod);
    ModifyHintCount(puzzleGoal.secondaryGoal.objective, mod);
    const auto& counts = Counts();
    SaveManager::Save(SaveManager::kSaveKeyGoalHints, std::vector<int>(counts.begin(), counts.end()),
                      SaveManager::kUserPrefsFile);
    SaveManager::WriteToDisk(SaveManager::kUserPrefsFile);
}

} // namespace varelon
