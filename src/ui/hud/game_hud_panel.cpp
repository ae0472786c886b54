/*
 * Listens on the message centre for the level's facts and carries them to the widgets of the
 * theme's layout. The handlers for the charm, the enemy, the turns and the booster keep the fact
 * in a field, then pass it on if a layout is up. ArtChanged builds or keeps the layout and replays
 * the kept facts into it. That wiring needs the board, so BoardStarted has to be heard before the
 * theme. The loading overlay raised in Start is lowered once, by whichever of ArtChanged and
 * OnDestroy comes first.
 */
#include "ui/hud/game_hud_panel.h"

#include "backend/caches/record_handlers.h"
#include "battle/abilities/special_ability.h"
#include "battle/boosters/player_bonus_effect.h"
#include "battle/charms/charm_effect.h"
#include "battle/charms/charm_effect_loader.h"
#include "battle/enemy/enemy_ability_loader.h"
#include "battle/enemy/enemy_goal.h"
#include "board/goals/puzzle_goal_keeper.h"
#include "board/level/puzzle_board.h"
#include "board_view/display/goal_display.h"
#include "board_view/display/number_displays.h"
#include "content/art/puzzle_art_theme.h"
#include "content/entities/charm_data.h"
#include "content/localization/components/localized_string.h"
#include "core/messages/message_center.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/widgets/ui_group.h"
#include "ui/hud/booster_widgets.h"
#include "ui/hud/charm_widgets.h"
#include "ui/hud/enemy_widgets.h"
#include "ui/hud/goal_hint_display.h"
#include "ui/hud/hud_controller.h"
#include "ui/hud/player_score_display.h"
#include "ui/menu/title_screens.h"

#include <algorithm>

namespace varelon {

// The four pointers may be null and are tested before use. The three references are kept, not
// copied, so their objects must outlive the panel.
GameHUDPanel::GameHUDPanel(PuzzleGoalKeeper& goalKeeper, IMenuSceneLoader& sceneLoader, Localizer& localizer,
                           CharmEffectLoader* charmLoader, ITeamHandler* teamHandler,
                           EnemyAbilityLoader* enemyLoader, IBackpackHandler* backpackHandler)
    : goalKeeper(goalKeeper),
      sceneLoader(sceneLoader),
      localizer(localizer),
      charmLoader(charmLoader),
      teamHandler(teamHandler),
      enemyLoader(enemyLoader),
      backpackHandler(backpackHandler) {}

// A listener added here needs its removal in OnDestroy, since the handlers and lambdas work on
// this panel.
void GameHUDPanel::Start() {
    MessageCenter::AddListener<MessageID::SetBoonspark, std::shared_ptr<CharmData>>(*this,
                                                                                    &GameHUDPanel::SetCharm);
    MessageCenter::AddListener<MessageID::BoardStarted>(*this, &GameHUDPanel::BoardStarted);
    MessageCenter::AddListener<MessageID::ArtThemeChanged>(*this, &GameHUDPanel::ArtChanged);
    MessageCenter::AddListener<MessageID::EnemyInitialized>(*this, &GameHUDPanel::EnemyDataInitialized);
    MessageCenter::AddListener<MessageID::TurnsChanged>(*this, &GameHUDPanel::OnTurnsChanged);
    MessageCenter::AddListener<MessageID::PlayerBonusStarted>(*this, &GameHUDPanel::OnPlayerBonusStarted);
    MessageCenter::AddListener<MessageID::PlayerBonusEnded>(*this, [this] { OnPlayerBonusEnded(); });
    MessageCenter::AddListener<MessageID::PuzzleVictory>(*this, [this] { OnPuzzleVictory(); });
    MessageCenter::QueueMessage<MessageID::PresentLoadingPanel>(1);
}

void GameHUDPanel::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::SetBoonspark>(*this);
    MessageCenter::RemoveListener<MessageID::BoardStarted>(*this);
    MessageCenter::RemoveListener<MessageID::ArtThemeChanged>(*this);
    MessageCenter::RemoveListener<MessageID::EnemyInitialized>(*this);
    MessageCenter::RemoveListener<MessageID::TurnsChanged>(*this);
    MessageCenter::RemoveListener<MessageID::PlayerBonusStarted>(*this);
    MessageCenter::RemoveListener<MessageID::PlayerBonusEnded>(*this);
    MessageCenter::RemoveListener<MessageID::PuzzleVictory>(*this);
    // A board left before its theme came, such as a level that could not be found, still lowers the overlay.
    if (!std::exchange(initialized, true)) MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1);
}

void GameHUDPanel::QuitNow() {
    MessageCenter::QueueMessage<MessageID::BoardQuit>(true, Delivery::Immediate);
    sceneLoader.LoadMenuScene();
}

template <class T>
T* GameHUDPanel::Widget() const {
    // Null both when no layout is up and when its root lacks the widget, so callers test the
    // result and a message that comes before the layout does no harm.
    Node* hud = currentHUD.Get();
    return hud ? hud->Get<T>() : nullptr;
}

PremiumItemDisplay* GameHUDPanel::ItemDisplay() {
    // Looked up once and then kept; ArtChanged empties the handle when it replaces the layout, so
    // that the next call searches the new root.
    if (!itemDisplay) itemDisplay = Widget<PremiumItemDisplay>();
    return itemDisplay.Get();
}

void GameHUDPanel::ArtChanged(const std::shared_ptr<PuzzleArtTheme>& theme) {
    // Comes before the early return, so that even a null theme or one without a layout lowers the
    // overlay.
    if (!std::exchange(initialized, true)) MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1);
    if (!theme || !theme->Object().puzzleHUD || !hudParent) return;

    if (theme->ObjectID() != artThemeID) {
        if (Node* old = currentHUD.Get()) old->Destroy();
        itemDisplay = {};
        Node& made = theme->Object().puzzleHUD.Instantiate(*hudParent);
        currentHUD = made;
        artThemeID = theme->ObjectID();
    }
    Node* hud = currentHUD.Get();
    // Without a board the new layout stays up unwired until a theme is announced again, be it the
    // same one.
    if (!hud || !puzzleBoard) return;
    const PuzzleBoard& board = *puzzleBoard;

    if (auto* controller = Widget<HUDController>()) controller->Setup(board, theme, *this);
    for (auto* goals : hud->GetAllInChildren<GoalDisplay>(Search::IncludeInactive))
        goals->Setup(board, theme, goalKeeper);
    if (auto* score = Widget<PlayerScoreDisplay>()) score->BoardStarted(board);
    if (auto* gauge = Widget<BoonsparkDisplay>()) {
        // Takes back the ban that OnPuzzleVictory set. It matters when the same theme returns,
        // because its layout and widgets are then the ones that saw the last victory.
        gauge->AllowCharmReadyVfx(true);
        if (charmLoader && gauge->ProjectileSpawnPoint)
            charmLoader->SetCharmPosition(*gauge->ProjectileSpawnPoint);
        // Shown again even if SetCharm has reached this gauge, because the boss battle flag in
        // ShowCharm depends on the board.
        if (charmData) ShowCharm(*gauge);
    }
    if (auto* turns = Widget<EnemyTurnDisplay>()) {
        turns->AllowEnemyReadyVfx(true);
        if (Node* spawn = turns->ProjectileSpawnPoint.Get(); spawn && enemyLoader) {
            enemyLoader->SetTurnDisplay(turns->ProjectileSource());
            // The position is read once, at wiring; if the spawn point moves later, this value
            // does not follow it.
            enemyLoader->SetVfxPosition(spawn->WorldPosition());
        }
    }
    ShowEnemy();
    // The layout is made after the level has started, so its ability button never hears that start.
    if (auto* ability = Widget<PlayerAbilityButton>()) ability->Setup();
    if (auto* bar = ItemDisplay()) {
        if (backpackHandler) bar->Setup(*backpackHandler);
        bar->SetAllowBoosters(board.AllowItems);
        // A booster that started before this layout was made is marked as running here; with none
        // running the bar gets an empty optional.
        bar->SetItemEffectActive(activeBonusID);
    }
    if (auto* turns = Widget<TurnsLeftDisplay>()) turns->TurnsChanged(turnsLeft);
    ShowTurnsCaption(*hud, board);
    if (auto* hints = Widget<GoalHintDisplay>()) hints->Setup(board, localizer);
}

void GameHUDPanel::ShowTurnsCaption(const Node& hud, const PuzzleBoard& board) {
    // A timed level counts its seconds where the others count their moves.
    Node* caption = hud.Find("MovesCaption");
    auto* text = caption ? caption->Get<LocalizedString>() : nullptr;
    if (!text) return;
    const char* key = board.data.puzzleGoal.gameType == GameType::Time ? "$Hud_Time" : "$Hud_Moves";
    // A kept layout may still carry the other kind of level's caption, so the key is compared both
    // ways: after a timed level, a level of moves changes "$Hud_Time" back to "$Hud_Moves". An
    // equal key needs no new text.
    if (text->LocKey() == key) return;
    text->SetLocKey(key);
    text->UpdateString();
}

void GameHUDPanel::SetCharm(const std::shared_ptr<CharmData>& charm) {
    charmData = charm;
    if (auto* gauge = Widget<BoonsparkDisplay>()) ShowCharm(*gauge);
}

// Works out the fill from the charm's effect at the team's level for it. Without a team handler
// level 0 is used, and without a charm or an effect the fill stays 0. The gauge is told of a null
// charm too, which is how SetCharm clears it.
void GameHUDPanel::ShowCharm(BoonsparkDisplay& gauge) const {
    std::uint16_t requiredFill = 0;
    if (charmData) {
        const int level = teamHandler ? teamHandler->GetCharmLevel(charmData->ObjectID()) : 0;
        if (const auto effect = charmData->GetCharmEffectForLevel(level).Get())
            requiredFill = effect->RequiredFill;
    }
    gauge.OnSetCharm(charmData, requiredFill, puzzleBoard && puzzleBoard->IsBossBattle());
}

void GameHUDPanel::EnemyDataInitialized(const Handle<EnemyGoal>& enemy) {
    enemyGoal = enemy;
    ShowEnemy();
}

void GameHUDPanel::ShowEnemy() const {
    // The handle is resolved anew at each call, since the enemy may be gone by the time a layout
    // arrives; the widgets then keep what they show.
    const EnemyGoal* enemy = enemyGoal.Get();
    if (!enemy) return;
    if (auto* health = Widget<EnemyHealthDisplay>()) health->SetEnemyData(*enemy);
    if (auto* turns = Widget<EnemyTurnDisplay>()) turns->Setup(*enemy);
}

void GameHUDPanel::OnTurnsChanged(std::uint32_t turns) {
    // Kept even when no display exists yet, as ArtChanged hands this number to a new layout.
    turnsLeft = turns;
    if (auto* display = Widget<TurnsLeftDisplay>()) display->TurnsChanged(turns);
}

void GameHUDPanel::OnPlayerBonusStarted(const std::shared_ptr<IPlayerBonusEffect>& effect) {
    // Only the ID is kept, not the effect. A null effect counts as no booster, the same state that
    // OnPlayerBonusEnded leaves.
    activeBonusID = effect ? std::optional(effect->BonusID()) : std::nullopt;
    if (auto* bar = ItemDisplay()) bar->SetItemEffectActive(activeBonusID);
}

void GameHUDPanel::OnPlayerBonusEnded() {
    activeBonusID.reset();
    if (auto* bar = ItemDisplay()) bar->SetItemEffectActive(activeBonusID);
}

void GameHUDPanel::OnPuzzleVictory() {
    if (auto* controller = Widget<HUDController>()) controller->FadeOut();
    if (auto* gauge = Widget<BoonsparkDisplay>()) gauge->AllowCharmReadyVfx(false);
    if (auto* turns = Widget<EnemyTurnDisplay>()) turns->AllowEnemyReadyVfx(false);
}

void GameHUDPanel::BoardStarted(const std::shared_ptr<PuzzleBoard>& board) {
    puzzleBoard = board;
    if (fadeCanvas) RestartSequence(fade, FadeIn(fadeDuration));
}

Sequence GameHUDPanel::FadeIn(float duration) {
    // With a duration of 1.5, t starts at 1.5 and the curve is read at share 0; at t = 0.75 it is
    // read at 1 - 0.75 / 1.5 = 0.5. A duration of zero skips the loop, so nothing is divided by
    // it.
    for (float t = duration; t > 0; t -= Clock::Delta()) {
        // Fetched again in each round, because the cover can be destroyed while the sequence waits
        // for the next frame.
        UiGroup* cover = fadeCanvas.Get();
        if (!cover) co_return;
        cover->alpha = std::clamp(fadeCurve.Evaluate(1 - t / duration), 0.f, 1.f);
        co_await EndOfFrame();
    }
    // The loop ends without evaluating share 1, so the last step could leave a faint cover; this
    // clears it.
    if (UiGroup* cover = fadeCanvas.Get()) cover->alpha = 0;
}

} // namespace varelon
