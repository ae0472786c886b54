/*
 * Builds a test level in memory from a set of control panels and puts it on the board. A panel
 * turns raw control input, such as a slider position, typed text or a dropdown index, into a
 * checked value and passes it to a setter of PuzzleSettings. The setters make the test level on
 * demand; those that change its PuzzleData go through Edit, while the art theme is set on the
 * level itself. Starting queues a RunBoard message that carries a copy from CopyLevel. Enemy
 * battles and themes load behind the loading overlay, after which dropdown indices address the
 * loaded lists in the same order.
 */
#include "devtools/tester/puzzle_settings.h"

#include "board/tiles/tile_extensions.h"
#include "content/art/puzzle_art_theme.h"
#include "content/entities/enemy_battle.h"
#include "core/messages/message_center.h"
#include "devtools/loading_overlay.h"
#include "platform/di/container.h"
#include "platform/engine/node.h"
#include "platform/library/rounding.h"
#include "platform/library/text/enum_names.h"
#include "platform/widgets/controls/dropdown.h"
#include "platform/widgets/controls/text_input.h"
#include "platform/widgets/graphics/label.h"

#include <charconv>
#include <limits>

namespace varelon {
namespace {

/// A whole decimal number that fits, or nothing.
template <class Number>
std::optional<Number> ParseDecimal(const std::string& text) {
    // Parsing goes into 64 bits whatever Number is, so that a value too large for Number is still
    // read whole and can be compared with its maximum below.
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The parse must use up the whole text: "12a" stops before the "a" and gives nothing. A sign
    // or a leading space fails too, as from_chars accepts neither for an unsigned number.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    // Without this check the cast would wrap: "300" read as std::uint8_t would become 44 instead
    // of being refused.
    if (value > std::numeric_limits<Number>::max()) return std::nullopt;
    return static_cast<Number>(value);
}

// Starts from a fresh GoalThreshold, so a goal that changes kind keeps nothing of the old one. The
// numeric setters pass an empty battle, and the battle setters pass the value 0.
GoalThreshold Goal(PuzzleObjective objective, std::uint32_t value, std::string battle) {
    GoalThreshold goal;
    goal.objective = objective;
    goal.goalValue = value;
    goal.enemyBattle = std::move(battle);
    return goal;
}

} // namespace

// Copies member by member. A member added to PuzzleBoard that should reach a started level needs
// its own line here, or the copy plays with that member's default. The name is carried over, so
// runs of different copies are still found under one level name.
std::shared_ptr<PuzzleBoard> CopyLevel(const PuzzleBoard& level) {
    auto copy = std::make_shared<PuzzleBoard>();
    copy->SetName(level.Name());
    copy->oid = level.oid;
    copy->data = level.data;
    copy->levelIndex = level.levelIndex;
    copy->recommendedCharm = level.recommendedCharm;
    copy->recommendedCharmItem = level.recommendedCharmItem;
    copy->boardMusic = level.boardMusic;
    copy->artTheme = level.artTheme;
    copy->FriendlyData = level.FriendlyData;
    copy->LocaleID = level.LocaleID;
    copy->tileSpawner = level.tileSpawner;
    copy->StartDialog = level.StartDialog;
    copy->GameplayTutorial = level.GameplayTutorial;
    copy->AllowItems = level.AllowItems;
    copy->AllowBoosters = level.AllowBoosters;
    copy->MaxContinuesWithAd = level.MaxContinuesWithAd;
    copy->MaxContinuesWithGems = level.MaxContinuesWithGems;
    return copy;
}

// ---- The test level

void PuzzleSettings::InitBoard() {
    // Repeated calls do nothing once the level exists, which lets the methods below call this
    // first without losing earlier settings.
    if (testBoard) return;
    testBoard = std::make_shared<PuzzleBoard>();
    testBoard->SetName(kTestLevelName);
    testBoard->SetData(PuzzleData(9, 9));
    // As the game's own levels are written: no stage backdrop of its own, so the stage shows its default.
    testBoard->LocaleID.clear();
}

void PuzzleSettings::OnDestroy() {
    testBoard.reset();
}

template <class Change>
void PuzzleSettings::Edit(Change change) {
    // Works on a local copy of the data, so the change sees all settings made before it, and
    // SetData then hands the result back. The change runs before Edit returns, which is why the
    // setters may capture their parameters by reference.
    InitBoard();
    PuzzleData data = testBoard->Object();
    change(data);
    testBoard->SetData(std::move(data));
}

void PuzzleSettings::SetGridWidth(int width) {
    // The level stores its size in one byte, so a width keeps its value through the cast only from
    // 0 to 255.
    Edit([width](PuzzleData& data) { data.gridWidth = static_cast<std::uint8_t>(width); });
}

void PuzzleSettings::SetGridHeight(int height) {
    Edit([height](PuzzleData& data) { data.gridHeight = static_cast<std::uint8_t>(height); });
}

void PuzzleSettings::SetSpawnMask(TileColor mask) {
    Edit([mask](PuzzleData& data) {
        // The list is rebuilt from the defaults rather than filtered in place; otherwise a colour
        // once switched off could not come back. A mask that matches no default tile leaves the
        // list empty.
        data.tileSpawnWeights.clear();
        for (WeightedTileData entry : TileListUtilities::GetDefaultTileList()) {
            if (!TileExtensions::IsColorMatch(entry.tileData.tileColor, mask)) continue;
            // The entry is a copy made by the loop, so the default list keeps its own weights.
            entry.weight = 1.0f;
            data.tileSpawnWeights.push_back(entry);
        }
    });
}

void PuzzleSettings::SetPrimaryObjective(PuzzleObjective objective, std::uint32_t goalValue) {
    Edit([&](PuzzleData& data) { data.puzzleGoal.primaryGoal = Goal(objective, goalValue, {}); });
}

void PuzzleSettings::SetSecondaryObjective(PuzzleObjective objective, std::uint32_t goalValue) {
    Edit([&](PuzzleData& data) { data.puzzleGoal.secondaryGoal = Goal(objective, goalValue, {}); });
}

void PuzzleSettings::SetPrimaryObjective(PuzzleObjective objective, const std::string& battleGuid) {
    // The battle is identified by its guid alone, and the numeric value stays 0.
    Edit([&](PuzzleData& data) { data.puzzleGoal.primaryGoal = Goal(objective, 0, battleGuid); });
}

void PuzzleSettings::SetSecondaryObjective(PuzzleObjective objective, const std::string& battleGuid) {
    Edit([&](PuzzleData& data) { data.puzzleGoal.secondaryGoal = Goal(objective, 0, battleGuid); });
}

void PuzzleSettings::UpdateTurnCount(std::uint8_t turns) {
    Edit([turns](PuzzleData& data) { data.puzzleGoal.turnCount = turns; });
}

void PuzzleSettings::SetArtTheme(const std::string& themeGuid) {
    // The theme belongs to the level and not to its PuzzleData, so this needs no Edit, but the
    // level must exist first.
    InitBoard();
    testBoard->artTheme = themeGuid;
}

void PuzzleSettings::StartNewPuzzle() {
    InitBoard();
    // The copy is taken now, while the message is queued; an edit made before delivery does not
    // slip into the started board.
    MessageCenter::QueueMessage<MessageID::RunBoard>(CopyLevel(*testBoard));
}

void PuzzleSettings::LoadExistingPuzzle(const std::shared_ptr<PuzzleBoard>& level) {
    InitBoard();
    // A null level queues nothing, though the test level has been made by then.
    if (!level) return;
    MessageCenter::QueueMessage<MessageID::RunBoard>(CopyLevel(*level));
}

// ---- The setting panels

void PuzzleDimensionsSettings::SetWidth(float value) {
    // Rounded once, so that the level and the label show the same number. Halves go to the even
    // neighbour: 8.5 gives 8 and 9.5 gives 10.
    const int width = RoundHalfToEven(value);
    if (PuzzleSettings* tester = settings.Get()) tester->SetGridWidth(width);
    if (Label* label = displayLabel.Get()) label->SetText(std::to_string(width));
}

void PuzzleDimensionsSettings::SetHeight(float value) {
    const int height = RoundHalfToEven(value);
    if (PuzzleSettings* tester = settings.Get()) tester->SetGridHeight(height);
    if (Label* label = displayLabel.Get()) label->SetText(std::to_string(height));
}

void PuzzleColorSettings::ToggleColor(int index) {
    if (index < 0 || index >= static_cast<int>(tileColors.size())) return;
    ToggleColor(tileColors[static_cast<std::size_t>(index)]);
}

void PuzzleColorSettings::ToggleColor(TileColor color) {
    // Exclusive or flips just the bits of this colour. From AllColors, toggling Red removes it and
    // toggling it again restores it, with the other colours untouched. The mask lives in this
    // panel, and the whole of it is sent at each toggle.
    colorMask = static_cast<TileColor>(ToUnderlying(colorMask) ^ ToUnderlying(color));
    if (PuzzleSettings* tester = settings.Get()) tester->SetSpawnMask(colorMask);
}

PuzzleObjectiveSettings::PuzzleObjectiveSettings(AssetLoader<EnemyBattle>& battles,
                                                 Handle<PuzzleSettings> settings, bool primaryObjective)
    : battles(battles), settings(std::move(settings)), primaryObjective(primaryObjective) {}

void PuzzleObjectiveSettings::OnCreate() {
    if (Dropdown* types = objectiveTypeDropdown.Get()) {
        std::vector<std::string> names;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<PuzzleObjective>>([&](auto entry) {
            // The primary goal cannot be None, so its list is one entry shorter and its indices
            // sit one below the enum values. ObjectiveChanged adds that one back: index 0 means
            // value 1 for the primary goal and None for the secondary. This holds while the
            // enumerators count up from None = 0 without gaps.
            if (primaryObjective && entry.value == PuzzleObjective::None) return;
            names.emplace_back(entry.name);
        });
        types->SetOptions(std::move(names));
        types->SetValueSilently(primaryObjective ? ToUnderlying(objectiveType) - 1
                                                 : ToUnderlying(objectiveType));
    }
    SetUpGoalControl();
    // Writes the starting objective with value 0, so the level has this goal before anyone touches
    // the controls.
    ApplyGoal(0);
}

void PuzzleObjectiveSettings::ObjectiveChanged(int index) {
    objectiveType = static_cast<PuzzleObjective>(primaryObjective ? index + 1 : index);
    SetUpGoalControl();
}

void PuzzleObjectiveSettings::SetUpGoalControl() {
    // A battle is picked from the dropdown and other objectives take a typed number, so exactly
    // one of the two controls is active.
    const bool battle = objectiveType == PuzzleObjective::EnemyBattle;
    if (TextInput* input = objectiveValueInput.Get()) {
        input->GetNode().SetActive(!battle);
        if (!battle) input->SetTextSilently(std::to_string(objectiveValue));
    }
    if (Dropdown* list = objectiveValueDropdown.Get()) list->GetNode().SetActive(battle);
    if (!battle) return;

    // The first choice of a battle starts the load, and LoadBattles comes back here to fill the
    // list. The flag stays set afterwards: if the load found no battles, a cleared flag would
    // start it again from that call, without end.
    if (battleList.empty() && !battlesLoading) {
        battlesLoading = true;
        RestartSequence(loading, LoadBattles());
        return;
    }
    if (Dropdown* list = objectiveValueDropdown.Get()) {
        std::vector<std::string> names;
        for (const auto& enemy : battleList)
            names.push_back(enemy->Name());
        list->SetOptions(std::move(names));
    }
}

Sequence PuzzleObjectiveSettings::LoadBattles() {
    ShowLoadingOverlay(true);
    co_await battles.LoadAssets();
    ShowLoadingOverlay(false);
    battleList = battles.GetLoadedAssets();
    // Runs the set-up again rather than filling the dropdown directly, because the objective may
    // have changed during the load; the number input then stays in view.
    SetUpGoalControl();
}

void PuzzleObjectiveSettings::ApplyGoal(std::uint32_t value) {
    objectiveValue = value;
    PuzzleSettings* tester = settings.Get();
    if (!tester) return;
    if (primaryObjective) {
        tester->SetPrimaryObjective(objectiveType, value);
    } else {
        tester->SetSecondaryObjective(objectiveType, value);
    }
}

void PuzzleObjectiveSettings::GoalChanged(const std::string& text) {
    // Text that is not a whole number in range, including an empty field during typing, leaves the
    // last goal in place.
    if (const auto value = ParseDecimal<std::uint32_t>(text)) ApplyGoal(*value);
}

void PuzzleObjectiveSettings::GoalChanged(int index) {
    objectiveValue = static_cast<std::uint32_t>(index);
    // Guards the lookup while the battles are still loading and the list is empty.
    if (index < 0 || index >= static_cast<int>(battleList.size())) return;
    const std::string& guid = battleList[static_cast<std::size_t>(index)]->ObjectID();
    PuzzleSettings* tester = settings.Get();
    if (!tester) return;
    if (primaryObjective) {
        tester->SetPrimaryObjective(objectiveType, guid);
    } else {
        tester->SetSecondaryObjective(objectiveType, guid);
    }
}

void PuzzleTurnSettings::SetTurns(const std::string& text) {
    // The turn count is one byte: "255" is taken, while "256" is ignored and the former count
    // stands.
    const auto turns = ParseDecimal<std::uint8_t>(text);
    PuzzleSettings* tester = settings.Get();
    if (turns && tester) tester->UpdateTurnCount(*turns);
}

void PuzzleThemeSettings::Start() {
    StartSequence(LoadThemes());
}

Sequence PuzzleThemeSettings::LoadThemes() {
    ShowLoadingOverlay(true);
    co_await artLoader.LoadAssets();
    ShowLoadingOverlay(false);
    artThemes = artLoader.GetLoadedAssets();
    if (Dropdown* list = dropdown.Get()) {
        std::vector<std::string> names;
        for (const auto& theme : artThemes)
            names.push_back(theme->Name());
        list->SetOptions(std::move(names));
    }
    // Applies the first theme, so the level has one without a choice being made. With no themes
    // loaded, the range check in UpdateTheme leaves the level's theme as it was.
    UpdateTheme(0);
}

void PuzzleThemeSettings::UpdateTheme(int index) {
    PuzzleSettings* tester = settings.Get();
    if (!tester) return;
    tester->InitBoard();
    if (index < 0 || index >= static_cast<int>(artThemes.size())) return;
    tester->SetArtTheme(artThemes[static_cast<std::size_t>(index)]->ObjectID());
}

void PuzzleTesterInstaller::Install(Container& /*services*/) const {}

} // namespace varelon
