#pragma once

#include "battle/abilities/special_ability.h"
#include "board_view/vfx/vfx_group.h"
#include "content/audio/sound_group.h"
#include "content/tile_color.h"
#include "platform/engine/component.h"
#include "platform/engine/templates.h"
#include "platform/library/color.h"
#include "platform/library/handle.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace varelon {

class EnemyGoal;
class FriendlyData;
class Image;
class Label;
class Node;
class PuzzleBoard;
struct PuzzleGoal;
struct TileScore;
template <class T>
class AssetLoader;

/// The enemy's health meter in a battle. It drains as the board shows breaks that deal damage, turns from
/// green to yellow to red, sparkles and sounds at each damaging break, and shows the icons of the colours
/// that deal bonus damage in this battle. An empty meter still shows a sliver, and a defeated enemy an empty
/// one.
class EnemyHealthDisplay final : public Component {
public:
    /// An icon that is shown when the battle's bonus colours hold all of `color`'s bits.
    struct AttackZuviEntry {
        TileColor color = TileColor::None;
        Handle<Node> icon;
    };

    explicit EnemyHealthDisplay(AssetLoader<FriendlyData>* friendlyDataLoader);

    /// A new boss level: damage counts again, and the hero's colour lights its icons.
    void SetPuzzleBoardData(const PuzzleBoard& board);
    /// The meter follows this enemy from full health.
    void SetEnemyData(const EnemyGoal& enemy);

    void DamageTaken(const TileScore& score);
    void OnSetBonusColors(TileColor colors);
    void OnPuzzleVictory(const PuzzleGoal& goal);

    float MaxHealth() const {
        return maxHealth;
    }
    float Damage() const {
        return damageTaken;
    }

    /// Damage counts only while this is active.
    Handle<Node> healthDisplayParent;
    Handle<Image> meterFill;
    Color highHealthColor{0, 1, 0, 1};
    Color mediumHealthColor{1, 0.92156863f, 0.015686275f, 1};
    Color lowHealthColor{1, 0, 0, 1};
    Handle<Node> hitSparkParent;
    VFXGroup hitSpark;
    SoundGroup hitSparkSound;
    std::vector<AttackZuviEntry> attackZuviIcons;

private:
    void OnEnable() override;
    void OnDisable() override;
    void UpdateMeter();
    Sequence ApplyFriendlyColors(std::string friendlyID);

    AssetLoader<FriendlyData>* friendlyDataLoader;
    float maxHealth = 0;
    float damageTaken = 0;
    bool bossDefeated = false;
};

/// The enemy's portrait and the count of moves left before it acts. The count turns yellow with a glow on the
/// portrait two moves before, and red with a stronger glow one move before. Where the enemy's projectiles
/// start is its `ProjectileSpawnPoint`.
class EnemyTurnDisplay final : public Component {
public:
    /// Puts up the enemy's portrait; the same enemy again keeps the one shown.
    void Setup(const EnemyGoal& enemy);
    /// Forbidden at victory: the count still changes, but neither recolours nor glows.
    void AllowEnemyReadyVfx(bool allowed);
    void TurnsChanged(const EnemyGoal& enemy);

    const std::string& EnemyID() const {
        return enemyID;
    }
    /// The glow now playing, if any.
    Node* ChargedVfx() const {
        return chargedVfx.Get();
    }
    /// What the enemy's ability asks where its projectiles start: this display's spawn point.
    Handle<IEnemyTurnDisplay> ProjectileSource() {
        return Handle<IEnemyTurnDisplay>(spawnSource, *this);
    }

    Handle<Label> turnCounterLabel;
    Handle<Node> portraitAnchor;
    TemplateRef charged1Vfx;
    TemplateRef charged2Vfx;
    Color highTurnColor{0, 1, 0, 1};
    Color turn2Color{1, 0.92156863f, 0.015686275f, 1};
    Color turn1Color{1, 0, 0, 1};
    Handle<Node> ProjectileSpawnPoint;

private:
    class SpawnSource final : public IEnemyTurnDisplay {
    public:
        explicit SpawnSource(const EnemyTurnDisplay& display) : display(display) {}
        std::optional<Vec3> ProjectileSpawnPoint() const override;

    private:
        const EnemyTurnDisplay& display;
    };

    void OnEnable() override;
    void OnDestroy() override;
    void LetChargeDieOut();
    void StartCharge(const TemplateRef& effect);

    Handle<Node> portrait;
    std::string enemyID;
    Handle<Node> chargedVfx;
    bool allowVfx = true;
    bool listening = false;
    std::array<char, 2> buffer{};
    SpawnSource spawnSource{*this};
};

} // namespace varelon
