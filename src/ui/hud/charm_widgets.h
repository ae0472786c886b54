#pragma once

#include "board_view/vfx/vfx_group.h"
#include "content/audio/sound_group.h"
#include "content/tile_color.h"
#include "platform/engine/component.h"
#include "platform/engine/templates.h"
#include "platform/library/color.h"
#include "platform/library/handle.h"
#include "platform/render/sprite.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace varelon {

class AudioSource;
class Button;
class CharmData;
class Image;
class Label;
class Node;
class PuzzleBoard;

/// The charm gauge: the charm's icon, a bar in the charm's colour, the charge over the charge it needs, and a
/// glow and a looping sound once the charm is about to fire. Where the charm's projectiles start is its
/// `ProjectileSpawnPoint`.
class BoonsparkDisplay final : public Component {
public:
    /// The ready effects start when the charge is within this of the charge needed.
    static constexpr int kAnticipationThreshold = 3;

    /// The look of the gauge for charms of one colour.
    struct CharmStyle {
        TileColor CharmType = TileColor::None;
        Color CharmColor;
        Color TextColor;
        /// The glow, made under the gauge's anchor.
        TemplateRef VFX;
    };

    /// None hides the gauge.
    void OnSetCharm(const std::shared_ptr<CharmData>& charm, std::uint16_t requiredCharge, bool isBoss);
    void AllowCharmReadyVfx(bool allowed);
    /// The charge as a part of the charge needed.
    void UpdateCharmFill(float fill);
    /// The charm was filled at once by a booster: a burst over the gauge.
    void OnBoonsurgeActivate(bool activated);

    int FillCount() const {
        return fillCount;
    }
    std::uint16_t RequiredCharge() const {
        return requiredCharge;
    }
    bool ReadyEffectsOn() const {
        return readyOn;
    }
    /// What the ready sound plays at now.
    float ReadyVolume() const;
    /// The glow that the charm's style made.
    Node* CharmVfx() const {
        return charmVfx.Get();
    }

    Handle<Node> charmPanel;
    Handle<Image> fillImage;
    Handle<Image> charmImage;
    Handle<Label> charmText;
    Handle<Node> vfxAnchorNormal;
    Handle<Node> vfxAnchorBoss;
    Handle<AudioSource> charmReadySfx;
    /// Played when the charge grows short of full.
    SoundGroup chargeSound;
    Handle<Node> ProjectileSpawnPoint;
    /// At least one; a charm of a colour without a style takes the last.
    std::vector<CharmStyle> CharmStyles;
    VFXGroup boosterVFX;

private:
    void OnCreate() override;
    void OnDestroy() override;
    /// The first style of the charm's colour, else the last.
    void ApplyStyle(TileColor color, bool isBoss);
    void UpdateReadyEffects();
    void UpdateVolume();
    void ShowCount();
    Sequence BurstAtEndOfFrame();

    std::uint16_t requiredCharge = 0;
    int fillCount = 0;
    Handle<Node> charmVfx;
    bool allowCharmVfx = true;
    bool waitingForPlayfield = false;
    bool boardComplete = false;
    bool adPlaying = false;
    bool sfxOn = true;
    float volume = 1;
    bool readyOn = false;
};

/// The friendly hero's ability: a button whose picture shows the ability's counter, which can be pressed once
/// per level start.
class PlayerAbilityButton final : public Component {
public:
    /// The layout was wired into a running level: the button can be pressed.
    void Setup();
    void BoardStarted();
    void BoardComplete();
    void OnCounterChanged(int counter);
    /// Bound to the button.
    void Activate();

    Handle<Image> image;
    Handle<Button> button;
    /// One per counter value; a higher value shows the last, a negative one the first.
    std::vector<SpriteRef> turnSprites;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void SetInteractable(bool allow);
};

} // namespace varelon
