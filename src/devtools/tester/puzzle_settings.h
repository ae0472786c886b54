#pragma once

#include "board/level/puzzle_board.h"
#include "content/assets/asset_loader.h"
#include "content/tile_color.h"
#include "platform/engine/component.h"
#include "platform/library/handle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace varelon {

class Container;
class Dropdown;
class EnemyBattle;
class Label;
class PuzzleArtTheme;
class TextInput;

/// A copy of a level that the board can play while the original goes on being edited.
std::shared_ptr<PuzzleBoard> CopyLevel(const PuzzleBoard& level);

/// The level tester's test level, composed from a few settings and started on the live board. It is made on
/// first use and lives as long as this component. Every change applies to it at once; a started board runs
/// its own copy, so a change reaches only the next start.
class PuzzleSettings final : public Component {
public:
    static constexpr const char* kTestLevelName = "Test Level";

    void InitBoard();
    void SetGridWidth(int width);
    void SetGridHeight(int height);
    /// The default tiles whose colours share a bit with the mask, each of weight 1.
    void SetSpawnMask(TileColor mask);
    void SetPrimaryObjective(PuzzleObjective objective, std::uint32_t goalValue);
    void SetSecondaryObjective(PuzzleObjective objective, std::uint32_t goalValue);
    void SetPrimaryObjective(PuzzleObjective objective, const std::string& battleGuid);
    void SetSecondaryObjective(PuzzleObjective objective, const std::string& battleGuid);
    void UpdateTurnCount(std::uint8_t turns);
    void SetArtTheme(const std::string& themeGuid);

    /// Puts a copy of the test level on the board.
    void StartNewPuzzle();
    /// Puts a copy of another level on the board.
    void LoadExistingPuzzle(const std::shared_ptr<PuzzleBoard>& level);

    const std::shared_ptr<PuzzleBoard>& TestBoard() {
        InitBoard();
        return testBoard;
    }

private:
    void OnDestroy() override;
    /// Changes the level's data and writes it back.
    template <class Change>
    void Edit(Change change);

    std::shared_ptr<PuzzleBoard> testBoard;
};

/// Grid width and height, each on a slider.
class PuzzleDimensionsSettings final : public Component {
public:
    explicit PuzzleDimensionsSettings(Handle<PuzzleSettings> settings) : settings(std::move(settings)) {}

    void SetWidth(float value);
    void SetHeight(float value);

    Handle<Label> displayLabel;

private:
    Handle<PuzzleSettings> settings;
};

/// The colours that spawn; each toggle flips one.
class PuzzleColorSettings final : public Component {
public:
    explicit PuzzleColorSettings(Handle<PuzzleSettings> settings) : settings(std::move(settings)) {}

    void ToggleColor(int index);
    void ToggleColor(TileColor color);

    TileColor ColorMask() const {
        return colorMask;
    }

    std::vector<TileColor> tileColors{TileColor::Red,    TileColor::Black,  TileColor::Green,
                                      TileColor::Purple, TileColor::Orange, TileColor::Yellow};

private:
    Handle<PuzzleSettings> settings;
    TileColor colorMask = TileColor::AllColors;
};

/// The primary or the secondary goal: its objective on a dropdown, and its value as a number or, for a
/// battle, the enemy on a second dropdown.
class PuzzleObjectiveSettings final : public Component {
public:
    PuzzleObjectiveSettings(AssetLoader<EnemyBattle>& battles, Handle<PuzzleSettings> settings,
                            bool primaryObjective);

    void ObjectiveChanged(int index);
    void GoalChanged(const std::string& text);
    void GoalChanged(int index);

    PuzzleObjective Objective() const {
        return objectiveType;
    }

    Handle<Dropdown> objectiveTypeDropdown;
    Handle<Dropdown> objectiveValueDropdown;
    Handle<TextInput> objectiveValueInput;

private:
    void OnCreate() override;
    void SetUpGoalControl();
    Sequence LoadBattles();
    void ApplyGoal(std::uint32_t value);

    AssetLoader<EnemyBattle>& battles;
    Handle<PuzzleSettings> settings;
    bool primaryObjective;
    std::vector<std::shared_ptr<EnemyBattle>> battleList;
    bool battlesLoading = false;
    PuzzleObjective objectiveType = PuzzleObjective::Score;
    std::uint32_t objectiveValue = 0;
    SequenceHandle loading;
};

/// The number of turns, typed.
class PuzzleTurnSettings final : public Component {
public:
    explicit PuzzleTurnSettings(Handle<PuzzleSettings> settings) : settings(std::move(settings)) {}

    void SetTurns(const std::string& text);

private:
    Handle<PuzzleSettings> settings;
};

/// The art theme, from those that the content holds.
class PuzzleThemeSettings final : public Component {
public:
    PuzzleThemeSettings(AssetLoader<PuzzleArtTheme>& artLoader, Handle<PuzzleSettings> settings)
        : artLoader(artLoader), settings(std::move(settings)) {}

    void UpdateTheme(int index);

    Handle<Dropdown> dropdown;

private:
    void Start() override;
    Sequence LoadThemes();

    AssetLoader<PuzzleArtTheme>& artLoader;
    Handle<PuzzleSettings> settings;
    std::vector<std::shared_ptr<PuzzleArtTheme>> artThemes;
};

/// The tester's own bindings: none, since its tools need only what the board scene binds.
struct PuzzleTesterInstaller {
    void Install(Container& services) const;
};

} // namespace varelon
