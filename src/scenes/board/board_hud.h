#pragma once

#include "platform/engine/component.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace varelon {

class CharmData;
class CharmEffectLoader;
class IBackpackHandler;
class IPlayerBonusEffect;
class ITeamHandler;
class Label;
class Node;
class PuzzleArtTheme;
class PuzzleBoard;
class PuzzleGoalKeeper;
class TurnsLeftDisplay;

/// The heads-up display of the board: the goal, the moves left and the score with its stars.
void BoardHud(Node& node);

/// Shows the art theme's heads-up display and keeps its numbers up to date.
class BoardHudHost final : public Component {
public:
    BoardHudHost(PuzzleGoalKeeper* goalKeeper, IBackpackHandler* backpack, ITeamHandler* team,
                 CharmEffectLoader* charms);

    void OnTurnsChanged(std::uint32_t turnsLeft);

private:
    void Start() override;
    void OnDestroy() override;
    void ArtChanged(const std::shared_ptr<PuzzleArtTheme>& theme);
    void ShowScore(std::uint64_t score);
    /// The booster bar and the charm gauge of the layout shown.
    void WirePowers();
    void SetCharm(const std::shared_ptr<CharmData>& charm);
    void ShowActiveBooster(const std::optional<std::string>& bonusID);

    PuzzleGoalKeeper* goalKeeper;
    IBackpackHandler* backpack;
    ITeamHandler* team;
    CharmEffectLoader* charms;
    std::shared_ptr<CharmData> charm;
    std::optional<std::string> activeBonusID;
    std::shared_ptr<PuzzleBoard> board;
    Handle<Node> hud;
    std::string themeID;
    std::uint32_t lastTurns = 0;
    std::uint64_t lastScore = 0;
    bool dismissedLoading = false;
};

} // namespace varelon
