/*
 * Supplies a new level's default goals, looks up authored cells and map positions, picks music and
 * builds the goal texts. The lookups scan their lists from the front, so the first of any
 * duplicates wins, and a miss gives a default value rather than an error. For the texts,
 * `LocalizeTitle` and `LocalizeHint` share one helper, which turns each objective into a key and
 * places the translated result in a frame for one goal or two.
 */
#include "board/level/puzzle_board.h"

#include "content/localization/components/localized_component.h"
#include "content/localization/localizer.h"
#include "platform/library/random.h"

namespace varelon {

void GoalThreshold::UpdateSprite(std::string atlas, std::string sprite) {
    displaySprite.atlasName = std::move(atlas);
    displaySprite.spriteName = std::move(sprite);
}

PuzzleData::PuzzleData(std::uint8_t width, std::uint8_t height)
    : gridWidth(width), gridHeight(height), tileSpawnWeights(TileListUtilities::GetDefaultTileList()) {
    puzzleGoal.gameType = GameType::MoveCounter;
    puzzleGoal.turnCount = 25;
    puzzleGoal.scoreThreshold = {10000, 20000, 30000};
    puzzleGoal.primaryGoal.objective = PuzzleObjective::Score;
    // Equal to the first star's score, so reaching the goal also earns one star. The secondary
    // goal keeps its `None`, which makes this a level with one goal.
    puzzleGoal.primaryGoal.goalValue = 10000;
}

// Compares whole ints, unlike `MatchesPosition`: a column of 256 finds nothing here, though its
// low 8 bits are 0. A miss returns x and y as 0, not the cell asked for, so the result's position
// does not tell whether a slot was found.
GridTileSlot PuzzleData::GetInitialSpawnData(int x, int y) const {
    for (const GridTileSlot& slot : initialSpawns) {
        if (slot.x == x && slot.y == y) return slot;
    }
    return {};
}

std::string PuzzleBoard::GetRandomBoardMusic() const {
    // Keeps an empty list away from the draw, which would otherwise index into nothing.
    if (boardMusic.empty()) return {};
    return boardMusic[SharedRandom().Next(static_cast<int>(boardMusic.size()))];
}

int Map::GetLevelIndex(const std::string& puzzleID) const {
    for (std::size_t index = 0; index < data.size(); ++index) {
        // Counting from 1 leaves 0 free to mean "not found": a match at index 2 returns 3.
        if (data[index].puzzle == puzzleID) return static_cast<int>(index) + 1;
    }
    return 0;
}

std::string ObjectiveExtensions::GetObjectiveKey(PuzzleObjective objective) {
    switch (objective) {
    case PuzzleObjective::Score:
        return "$Stage_Objective_Score";
    case PuzzleObjective::EnemyBattle:
        return "$Stage_Objective_Enemy";
    case PuzzleObjective::Jailbreak:
        return "$Stage_Objective_Jailbreak";
    case PuzzleObjective::IceCream:
        return "$Stage_Objective_IceCream";
    case PuzzleObjective::Glaze:
        return "$Stage_Objective_Glaze";
    case PuzzleObjective::Homework:
        return "$Stage_Objective_Homework";
    case PuzzleObjective::ItemDrop:
        return "$Stage_Objective_Item";
    // `None` and any objective without a case of its own end here, so a new objective needs a case
    // in both this switch and the one in `GetHintKey`.
    default:
        return "$Stage_Objective_Other";
    }
}

std::string ObjectiveExtensions::GetHintKey(PuzzleObjective objective) {
    switch (objective) {
    case PuzzleObjective::Score:
        return "$Stage_ObjectiveHint_Score";
    case PuzzleObjective::EnemyBattle:
        return "$Stage_ObjectiveHint_Enemy";
    case PuzzleObjective::Jailbreak:
        return "$Stage_ObjectiveHint_Jailbreak";
    case PuzzleObjective::IceCream:
        return "$Stage_ObjectiveHint_IceCream";
    case PuzzleObjective::Glaze:
        return "$Stage_ObjectiveHint_Glaze";
    case PuzzleObjective::Homework:
        return "$Stage_ObjectiveHint_Homework";
    case PuzzleObjective::ItemDrop:
        return "$Stage_ObjectiveHint_Item";
    default:
        return "$Stage_ObjectiveHint_Other";
    }
}

namespace {

void Localize(const PuzzleGoal& goal, const Localizer& localizer, LocalizedComponent& text, bool hint) {
    // Both functions share one signature, so a single pointer selects the key set for both goals.
    const auto keyOf = hint ? ObjectiveExtensions::GetHintKey : ObjectiveExtensions::GetObjectiveKey;
    const std::string primary = localizer.GetLocalizedText(keyOf(goal.primaryGoal.objective));
    if (goal.secondaryGoal.objective != PuzzleObjective::None) {
        text.SetLocKey(hint ? "$Stage_ObjectiveHint_Double" : "$Stage_Objective_Double");
        // The goals go in as translated text, not as keys. Titles for `Score` and `Glaze` look up
        // "$Stage_Objective_Score" and "$Stage_Objective_Glaze" and fill "$Stage_Objective_Double"
        // in that order.
        text.SetLabelParameters(primary, localizer.GetLocalizedText(keyOf(goal.secondaryGoal.objective)));
    } else {
        text.SetLocKey(hint ? "$Stage_ObjectiveHint_Single" : "$Stage_Objective_Single");
        text.SetLabelParameters(primary);
    }
}

} // namespace

void PuzzleGoalExtensions::LocalizeTitle(const PuzzleGoal& goal, const Localizer& localizer,
                                         LocalizedComponent& text) {
    Localize(goal, localizer, text, false);
}

void PuzzleGoalExtensions::LocalizeHint(const PuzzleGoal& goal, const Localizer& localizer,
                                        LocalizedComponent& text) {
    Localize(goal, localizer, text, true);
}

} // namespace varelon
