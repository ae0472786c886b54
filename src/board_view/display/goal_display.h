#pragma once

#include "board/level/puzzle_board.h"
#include "content/audio/sound_group.h"
#include "platform/engine/component.h"
#include "platform/engine/templates.h"
#include "platform/render/sprite.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace varelon {

class Image;
class IPuzzleGoal;
class Label;
class PuzzleArtTheme;
class PuzzleGoalKeeper;
struct GoalEffectMessage;

/// One goal's icon and number.
class GoalDisplayInfo final : public Component {
public:
    GoalDisplayInfo(Image* displayIcon, Label* displayLabel);

    /// The icon shows exactly when there is one.
    void SetGoalIcon(const SpriteRef& sprite);
    void SetGoalText(const std::string& text);
    void UpdateGoalProgress(int score);

private:
    Image* displayIcon;
    Label* displayLabel;
    std::array<char, 3> buffer{};
};

/// The level's one or two goals in the heads-up display: what is left to do, and the flight of a collected
/// item to its goal. A score goal shows its target; a battle's goal is shown by the enemy instead.
class GoalDisplay final : public Component {
public:
    struct IconDisplayInfo {
        PuzzleObjective objectiveType = PuzzleObjective::None;
        SpriteRef icon;

        bool IsMatch(PuzzleObjective objective) const {
            return objectiveType == objective;
        }
    };

    GoalDisplay(GoalDisplayInfo* primaryGoalDisplay, GoalDisplayInfo* secondaryGoalDisplay,
                std::vector<IconDisplayInfo> iconInfo, TemplateRef vfxPath = {});

    void Setup(const PuzzleBoard& board, const std::shared_ptr<PuzzleArtTheme>& artTheme,
               PuzzleGoalKeeper& keeper);
    void BoardStarted(const PuzzleBoard& board);
    void ArtChanged(const std::shared_ptr<PuzzleArtTheme>& artTheme);
    const SpriteRef* GetIcon(PuzzleObjective objective) const;

    /// Played when a goal's number goes down, and when it reaches nothing left to do.
    SoundGroup countedSound;
    SoundGroup metSound;

private:
    void Start() override;
    void OnDestroy() override;
    void ShowProgress();
    void OnGoalEffect(const GoalEffectMessage& effect);

    GoalDisplayInfo* primaryGoalDisplay;
    GoalDisplayInfo* secondaryGoalDisplay;
    std::vector<IconDisplayInfo> iconInfo;
    TemplateRef vfxPath;
    Handle<IPuzzleGoal> primaryGoal;
    Handle<IPuzzleGoal> secondaryGoal;
    PuzzleGoalKeeper* goalKeeper = nullptr;
    /// What each goal showed as left to do, once it has shown a number.
    std::array<std::optional<int>, 2> shownLeft;
};

} // namespace varelon
