/*
 * Shows an enemy's remaining health and its turn counter. EnemyHealthDisplay keeps its own damage
 * total: SetEnemyData resets it, TileBreakAnimation messages add to it and UpdateMeter redraws
 * from it, so the meter follows the break animations instead of asking the enemy for its current
 * health. EnemyTurnDisplay redraws on EnemyTurnsChanged and owns a charge effect that is made at
 * the scene root, which it must therefore end itself. The two displays share no state.
 */
#include "ui/hud/enemy_widgets.h"

#include "battle/enemy/enemy_goal.h"
#include "board/breaking/tile_break_records.h"
#include "board/level/puzzle_board.h"
#include "board/scoring/tile_score_utils.h"
#include "content/assets/asset_loader.h"
#include "content/entities/enemy_data.h"
#include "content/entities/friendly_data.h"
#include "core/messages/message_center.h"
#include "core/text/string_utils.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/render/particles/particle_system.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"

#include <algorithm>

namespace varelon {
namespace {

// An empty meter still shows a sliver, so the player sees what is being drained.
constexpr float kEmptySliver = 0.02f;
// Both bands are compared with the drawn fill, sliver included, so the colour changes at about 65%
// and 32% of health left.
constexpr float kHighBand = 0.66f;
constexpr float kMediumBand = 0.33f;

} // namespace

EnemyHealthDisplay::EnemyHealthDisplay(AssetLoader<FriendlyData>* friendlyDataLoader)
    : friendlyDataLoader(friendlyDataLoader) {}

void EnemyHealthDisplay::OnEnable() {
    MessageCenter::AddListener<MessageID::TileBreakAnimation>(*this, &EnemyHealthDisplay::DamageTaken);
    MessageCenter::AddListener<MessageID::SetBonusColors>(*this, &EnemyHealthDisplay::OnSetBonusColors);
    MessageCenter::AddListener<MessageID::PuzzleVictoryStart>(*this, &EnemyHealthDisplay::OnPuzzleVictory);
}

void EnemyHealthDisplay::OnDisable() {
    MessageCenter::RemoveListener<MessageID::TileBreakAnimation>(*this);
    MessageCenter::RemoveListener<MessageID::SetBonusColors>(*this);
    MessageCenter::RemoveListener<MessageID::PuzzleVictoryStart>(*this);
}

void EnemyHealthDisplay::SetEnemyData(const EnemyGoal& enemy) {
    damageTaken = 0;
    maxHealth = static_cast<float>(enemy.EnemyHealth());
    UpdateMeter();
}

void EnemyHealthDisplay::UpdateMeter() {
    // An enemy without health counts as beaten, where the ratio would have no value.
    const float left = maxHealth > 0 ? (maxHealth - damageTaken) / maxHealth : -1.f;
    // Health left is squeezed into the part above the sliver: 100 health with 50 damage gives 0.02
    // + 0.98 * 0.5 = 0.51, the medium colour. Damage beyond the maximum makes the ratio negative
    // and leaves just the sliver.
    const float fill = left < 0 ? kEmptySliver : kEmptySliver + (1 - kEmptySliver) * std::min(left, 1.f);
    Image* meter = meterFill.Get();
    if (!meter) return;
    meter->color = fill > kHighBand     ? highHealthColor
                   : fill > kMediumBand ? mediumHealthColor
                                        : lowHealthColor;
    meter->fillAmount = fill;
}

void EnemyHealthDisplay::DamageTaken(const TileScore& score) {
    const Node* root = healthDisplayParent.Get();
    // The flag keeps late tile breaks from drawing the sliver again over the empty meter that
    // OnPuzzleVictory leaves. Breaks that come while the display is inactive are not added to the
    // damage.
    if (bossDefeated || !root || !root->IsActiveInScene()) return;
    const std::uint32_t damage = TileScoreUtils::CalculateDamageFromTile(score.Data, score.Score);
    damageTaken += static_cast<float>(damage);
    if (damage > 0) {
        if (const Node* spark = hitSparkParent.Get(); spark && hitSpark.IsValid())
            VFXExtensions::Play(hitSpark, spark->WorldPosition());
        SoundGroupExtensions::PlaySoundGroup(hitSparkSound);
    }
    UpdateMeter();
}

void EnemyHealthDisplay::OnPuzzleVictory(const PuzzleGoal& /*goal*/) {
    bossDefeated = true;
    const Node* root = healthDisplayParent.Get();
    // Writes 0 directly, since UpdateMeter never goes below the sliver.
    if (Image* meter = meterFill.Get(); meter && root && root->IsActiveInScene()) meter->fillAmount = 0;
}

void EnemyHealthDisplay::OnSetBonusColors(TileColor colors) {
    for (const AttackZuviEntry& entry : attackZuviIcons) {
        // An icon shows when its entry's colour is wholly contained in the given ones, so several
        // can be lit at once.
        if (Node* icon = entry.icon.Get()) icon->SetActive(HasAll(colors, entry.color));
    }
}

void EnemyHealthDisplay::SetPuzzleBoardData(const PuzzleBoard& board) {
    if (!board.IsBossBattle()) return;
    bossDefeated = false;
    if (!friendlyDataLoader) return;
    if (const auto friendly = friendlyDataLoader->FindById(board.FriendlyData)) {
        OnSetBonusColors(friendly->AffinityColor);
    } else {
        StartSequence(ApplyFriendlyColors(board.FriendlyData));
    }
}

// Takes the ID by value because the sequence can go on after SetPuzzleBoardData has returned, when
// a reference could dangle.
Sequence EnemyHealthDisplay::ApplyFriendlyColors(std::string friendlyID) {
    co_await friendlyDataLoader->LoadAssetByGUID(friendlyID);
    if (const auto friendly = friendlyDataLoader->FindById(friendlyID))
        OnSetBonusColors(friendly->AffinityColor);
    // Loaded only to read its colour.
    friendlyDataLoader->ReleaseAssets({friendlyID});
}

std::optional<Vec3> EnemyTurnDisplay::SpawnSource::ProjectileSpawnPoint() const {
    const Node* point = display.ProjectileSpawnPoint.Get();
    return point ? std::optional(point->WorldPosition()) : std::nullopt;
}

void EnemyTurnDisplay::OnEnable() {
    // Heard until it is destroyed, so a second enable must not add a second listener.
    if (std::exchange(listening, true)) return;
    MessageCenter::AddListener<MessageID::EnemyTurnsChanged>(*this, [this](const Handle<EnemyGoal>& enemy) {
        if (const EnemyGoal* goal = enemy.Get()) TurnsChanged(*goal);
    });
}

void EnemyTurnDisplay::OnDestroy() {
    enemyID.clear();
    if (Node* effect = chargedVfx.Get()) effect->Destroy();
}

void EnemyTurnDisplay::Setup(const EnemyGoal& enemy) {
    const auto& data = enemy.Enemy();
    const std::string id = data ? data->ObjectID() : std::string();
    // The same enemy keeps its portrait. Without data the ID is empty, so a change from an enemy
    // to none removes the old portrait.
    if (id == enemyID) return;
    if (Node* old = portrait.Get()) old->Destroy();
    portrait = {};
    if (Node* anchor = portraitAnchor.Get(); anchor && data && data->Portrait)
        portrait = data->Portrait.Instantiate(*anchor);
    enemyID = id;
}

void EnemyTurnDisplay::LetChargeDieOut() {
    Node* effect = chargedVfx.Get();
    // Let go of first, so that a new charge can take the handle while the old effect is still
    // dying out.
    chargedVfx = {};
    if (!effect) return;
    // The sparks already out finish their flight before the effect goes.
    float lifetime = 0;
    for (ParticleSystem* particles : effect->GetAllInChildren<ParticleSystem>()) {
        particles->Stop();
        // The longest lifetime decides: systems of 0.5 and 1.2 keep the effect for 1.2.
        lifetime = std::max(lifetime, particles->Lifetime());
    }
    effect->Destroy(lifetime);
}

void EnemyTurnDisplay::StartCharge(const TemplateRef& effect) {
    Node* anchor = portraitAnchor.Get();
    if (!effect || !anchor) return;
    Node& made = effect.Instantiate(anchor->GetScene().Root());
    made.SetWorldPosition(anchor->WorldPosition());
    chargedVfx = made;
}

// Any old charge is ended before a new one can start. A counter of 5 with a visual count of 3
// leaves 2, which takes turn2Color and charged2Vfx. At 0 or below the colour stays and no charge
// starts, but the number is still written.
void EnemyTurnDisplay::TurnsChanged(const EnemyGoal& enemy) {
    LetChargeDieOut();
    const int left = static_cast<int>(enemy.TurnCounter()) - static_cast<int>(enemy.VisualTurnCount());
    Label* label = turnCounterLabel.Get();
    if (allowVfx) {
        if (left > 2) {
            if (label) label->color = highTurnColor;
        } else if (left == 2) {
            if (label) label->color = turn2Color;
            StartCharge(charged2Vfx);
        } else if (left == 1) {
            if (label) label->color = turn1Color;
            StartCharge(charged1Vfx);
        }
    }
    if (label) label->SetText(std::string(StringUtils::ConvertToString(left, buffer)));
}

void EnemyTurnDisplay::AllowEnemyReadyVfx(bool allowed) {
    allowVfx = allowed;
    // Allowing the effects again starts nothing by itself; the next EnemyTurnsChanged does.
    if (!allowed) LetChargeDieOut();
}

} // namespace varelon
