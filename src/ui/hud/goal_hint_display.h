#pragma once

#include "board/level/puzzle_board.h"
#include "platform/engine/component.h"
#include "platform/engine/templates.h"

#include <array>
#include <vector>

namespace varelon {

class IPuzzleGrid;
class Image;
class LerpTool;
class Localizer;
class LocalizedString;

/// The panel that tells the level's goals as the level starts, with a box to tick so that it stops opening by
/// itself. In a level that brings items down it also marks those items on the board.
///
/// It opens by itself at most `kMaxHintCount` times for each objective, counted in "UserPrefs" under
/// "goal_hints", and never in a level with a gameplay tutorial. Once both of a level's objectives have used
/// up their count it stays shut, and the box is hidden. The first move closes it.
class GoalHintDisplay final : public Component {
public:
    static constexpr int kMaxHintCount = 10;

    /// The marker that an objective puts on the tiles that concern it.
    struct GoalHintHelper {
        PuzzleObjective Objective = PuzzleObjective::None;
        TemplateRef helper;
    };

    /// Without the grid there are no markers.
    explicit GoalHintDisplay(IPuzzleGrid* puzzleGrid);

    /// Fills the texts for the level and opens the panel when its goals still call for it.
    void Setup(const PuzzleBoard& board, const Localizer& localizer);

    // ---- Bound to the goal button and the box

    void OnHintButtonClicked();
    void OnDontShowClicked();

    void ShowHintText(bool show);
    /// Ticked, it uses up both objectives' counts and closes the panel for good.
    void SetDontShowAgain(bool value);
    void ShowHintHelpers();
    void HideHintHelpers();

    /// How often the hint has opened by itself; `kMaxHintCount` for `None`.
    int GetHintCount(PuzzleObjective objective);
    /// Changes one count in memory, up to `kMaxHintCount`; a used-up count stays as it is.
    void ModifyHintCount(PuzzleObjective objective, int mod);
    /// Changes the counts of both of the level's objectives, and saves them.
    void ModifyHintCounts(int mod);
    static bool IsValid(PuzzleObjective objective) {
        return objective != PuzzleObjective::None;
    }

    bool IsShown() const {
        return isShown;
    }

    bool DontShowAgain() const {
        return dontShowAgain;
    }

    std::size_t HelperCount() const {
        return helperInstances.size();
    }

    Handle<Node> HintTextPanel;
    Handle<Node> DontShowToggle;
    Handle<Image> DontShowCheckmark;
    Handle<LocalizedString> titleText;
    Handle<LocalizedString> hintText;
    /// Opens the panel forward and closes it in reverse.
    Handle<LerpTool> ShowAnim;
    std::vector<GoalHintHelper> Helpers;

private:
    static constexpr std::size_t kObjectiveCount = 8;

    void Start() override;
    void OnDestroy() override;

    void CreateHintHelpersForObjective(PuzzleObjective objective);
    std::array<int, kObjectiveCount>& Counts();

    IPuzzleGrid* puzzleGrid;
    PuzzleGoal puzzleGoal;
    bool isShown = false;
    bool dontShowAgain = false;
    std::vector<Handle<Node>> helperInstances;
    std::optional<std::array<int, kObjectiveCount>> cachedCounts;
};

} // namespace varelon
