#pragma once

#include "platform/engine/animation/curve.h"
#include "ui/screens/panel_base.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace varelon {

class BoonsparkDisplay;
class CharmData;
class CharmEffectLoader;
class EnemyAbilityLoader;
class EnemyGoal;
class IBackpackHandler;
class IMenuSceneLoader;
class IPlayerBonusEffect;
class ITeamHandler;
class Localizer;
class PremiumItemDisplay;
class PuzzleArtTheme;
class PuzzleBoard;
class PuzzleGoalKeeper;
class UiGroup;
struct PuzzleGoal;

/// The board scene's heads-up display. It has no widgets of its own: when the level's art theme is announced
/// it puts up that theme's layout under `hudParent` and hands each widget of it what it needs. The board's
/// facts that come before the layout (the charm, the enemy, the moves left, a running booster) are kept, so
/// that the widgets are right whichever comes first. It fades the board in as the level starts, and leaves
/// the level for the map when the player quits.
///
/// The widgets are found on the layout's root, the goal displays anywhere in it; a layout may lack any of
/// them. The same theme again keeps its layout and wires it again; another theme replaces it. The loading
/// overlay is held up from the panel's start until the first theme arrives.
class GameHUDPanel final : public PanelBase {
public:
    GameHUDPanel(PuzzleGoalKeeper& goalKeeper, IMenuSceneLoader& sceneLoader, Localizer& localizer,
                 CharmEffectLoader* charmLoader, ITeamHandler* teamHandler, EnemyAbilityLoader* enemyLoader,
                 IBackpackHandler* backpackHandler);

    varelon::PanelType PanelType() const override {
        return varelon::PanelType::GameHUD;
    }

    /// Leaves the level: `BoardQuit` is heard before the map starts to load.
    void QuitNow();

    /// The layout now shown, if any.
    Node* CurrentHUD() const {
        return currentHUD.Get();
    }

    /// Under it the theme's layout is placed.
    Handle<Node> hudParent;
    /// A cover over the display that fades away as the level starts; without it nothing fades.
    Handle<UiGroup> fadeCanvas;
    float fadeDuration = 1.5f;
    /// The cover's opacity over the share of the fade that has passed.
    Curve fadeCurve = Curve::EaseInOut(0, 1, 1, 0);

private:
    void Start() override;
    void OnDestroy() override;

    void SetCharm(const std::shared_ptr<CharmData>& charm);
    void BoardStarted(const std::shared_ptr<PuzzleBoard>& board);
    void ArtChanged(const std::shared_ptr<PuzzleArtTheme>& theme);
    void EnemyDataInitialized(const Handle<EnemyGoal>& enemy);
    void OnTurnsChanged(std::uint32_t turns);
    void OnPlayerBonusStarted(const std::shared_ptr<IPlayerBonusEffect>& effect);
    void OnPlayerBonusEnded();
    void OnPuzzleVictory();

    template <class T>
    T* Widget() const;
    PremiumItemDisplay* ItemDisplay();
    void ShowCharm(BoonsparkDisplay& gauge) const;
    /// Names what the turns count on this level: moves, or the seconds of a timed level.
    static void ShowTurnsCaption(const Node& hud, const PuzzleBoard& board);
    void ShowEnemy() const;
    Sequence FadeIn(float duration);

    PuzzleGoalKeeper& goalKeeper;
    IMenuSceneLoader& sceneLoader;
    Localizer& localizer;
    CharmEffectLoader* charmLoader;
    ITeamHandler* teamHandler;
    EnemyAbilityLoader* enemyLoader;
    IBackpackHandler* backpackHandler;

    Handle<Node> currentHUD;
    std::string artThemeID;
    std::shared_ptr<PuzzleBoard> puzzleBoard;
    std::shared_ptr<CharmData> charmData;
    Handle<EnemyGoal> enemyGoal;
    std::optional<std::string> activeBonusID;
    std::uint32_t turnsLeft = 0;
    Handle<PremiumItemDisplay> itemDisplay;
    bool initialized = false;
    SequenceHandle fade;
};

} // namespace varelon
