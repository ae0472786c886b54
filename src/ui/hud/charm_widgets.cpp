/*
 * Drives the charm gauge and the hero's ability button from messages. For the gauge, OnSetCharm
 * fixes the required charge and the style, then CharmChargeChanged goes through UpdateCharmFill,
 * which turns the fraction into a whole count that the label, the charge sound and the ready
 * effects share. Whether the ready sound runs and how loud it is are kept apart:
 * UpdateReadyEffects starts and stops it, while UpdateVolume can mute it. The ability button uses
 * its interactable state as its only record of whether it may still be pressed.
 */
#include "ui/hud/charm_widgets.h"

#include "content/entities/charm_data.h"
#include "core/messages/message_center.h"
#include "core/saves/save_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/node.h"
#include "platform/render/particles/particle_system.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace varelon {
namespace {

// The charge arrives as a part of the charge needed, so 13 of 22 comes as 0.5909..., which times 22 lands
// just under 13 in floating point. The nudge is far below one unit of charge: 0.79 of 15 still reads 11.
constexpr double kChargeEpsilon = 1e-4;

} // namespace

void BoonsparkDisplay::OnCreate() {
    if (Image* fill = fillImage.Get()) fill->fillAmount = 0;
    if (Image* icon = charmImage.Get()) icon->SetEnabled(false);
    if (Node* panel = charmPanel.Get()) panel->SetActive(false);
    // The saved settings are the starting values; after that the SetSFXOn and SetSFXVolume
    // messages keep both fields current. With nothing saved, sound is on at volume 1.
    sfxOn = SaveManager::LoadOrGetDefault(SaveManager::kSaveKeySfxOn, true, SaveManager::kUserPrefsFile);
    volume = SaveManager::LoadOrGetDefault(SaveManager::kSaveKeySfxVolume, 1.f, SaveManager::kUserPrefsFile);
    UpdateVolume();

    MessageCenter::AddListener<MessageID::CharmChargeChanged>(*this, &BoonsparkDisplay::UpdateCharmFill);
    MessageCenter::AddListener<MessageID::SetSFXOn>(*this, [this](bool on) {
        sfxOn = on;
        UpdateVolume();
    });
    MessageCenter::AddListener<MessageID::SetSFXVolume>(*this, [this](float level) {
        volume = level;
        UpdateVolume();
    });
    MessageCenter::AddListener<MessageID::AdBegan>(*this, [this] {
        adPlaying = true;
        UpdateVolume();
    });
    MessageCenter::AddListener<MessageID::AdComplete>(*this, [this] {
        adPlaying = false;
        UpdateVolume();
    });
    MessageCenter::AddListener<MessageID::BoardStarted>(*this, [this] {
        boardComplete = false;
        UpdateVolume();
    });
    MessageCenter::AddListener<MessageID::BoardComplete>(*this, [this] {
        boardComplete = true;
        UpdateVolume();
    });
    MessageCenter::AddListener<MessageID::ActivateBoonsurge>(*this, &BoonsparkDisplay::OnBoonsurgeActivate);
    MessageCenter::AddListener<MessageID::PlayfieldAnimationBegan>(*this, [this] {
        // Holds the glow and the sound back until PlayfieldCharactersReturn, even if the charge is
        // already high enough.
        waitingForPlayfield = true;
        UpdateReadyEffects();
    });
    MessageCenter::AddListener<MessageID::PlayfieldCharactersReturn>(*this, [this] {
        waitingForPlayfield = false;
        UpdateReadyEffects();
    });
}

void BoonsparkDisplay::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::CharmChargeChanged>(*this);
    MessageCenter::RemoveListener<MessageID::SetSFXOn>(*this);
    MessageCenter::RemoveListener<MessageID::SetSFXVolume>(*this);
    MessageCenter::RemoveListener<MessageID::AdBegan>(*this);
    MessageCenter::RemoveListener<MessageID::AdComplete>(*this);
    MessageCenter::RemoveListener<MessageID::BoardStarted>(*this);
    MessageCenter::RemoveListener<MessageID::BoardComplete>(*this);
    MessageCenter::RemoveListener<MessageID::ActivateBoonsurge>(*this);
    MessageCenter::RemoveListener<MessageID::PlayfieldAnimationBegan>(*this);
    MessageCenter::RemoveListener<MessageID::PlayfieldCharactersReturn>(*this);
}

void BoonsparkDisplay::OnSetCharm(const std::shared_ptr<CharmData>& charm, std::uint16_t required,
                                  bool isBoss) {
    if (Node* panel = charmPanel.Get()) panel->SetActive(charm != nullptr);
    if (Image* icon = charmImage.Get()) {
        // A charm without art of its own keeps the gauge's.
        if (charm && charm->Icon()) icon->sprite = charm->Icon();
        icon->SetEnabled(charm != nullptr);
    }
    if (charm) {
        // UpdateCharmFill multiplies by this, so the charm has to be set before a fill can give a
        // count.
        requiredCharge = required;
        ApplyStyle(charm->AffinityColor, isBoss);
    }
    if (Label* text = charmText.Get()) text->SetText("0/" + std::to_string(required));
}

void BoonsparkDisplay::ApplyStyle(TileColor color, bool isBoss) {
    if (CharmStyles.empty()) return;
    const auto match = std::ranges::find(CharmStyles, color, &CharmStyle::CharmType);
    // An empty list was turned away above, so back() is valid as the fallback.
    const CharmStyle& style = match != CharmStyles.end() ? *match : CharmStyles.back();
    if (Node* old = charmVfx.Get()) old->Destroy();
    // Cleared so that a style without a glow leaves no handle to the destroyed one.
    charmVfx = {};
    if (Label* text = charmText.Get()) text->color = style.TextColor;
    if (Node* anchor = (isBoss ? vfxAnchorBoss : vfxAnchorNormal).Get(); anchor && style.VFX) {
        Node& made = style.VFX.Instantiate(*anchor);
        made.SetPosition(Vec3{});
        charmVfx = made;
    }
    if (Image* fill = fillImage.Get()) fill->color = style.CharmColor;
}

void BoonsparkDisplay::UpdateCharmFill(float fill) {
    if (Image* bar = fillImage.Get()) bar->fillAmount = fill;
    const int before = fillCount;
    fillCount = static_cast<int>(static_cast<double>(requiredCharge) * fill + kChargeEpsilon);
    // With 22 needed, going from 10 to 13 plays the sound; an unchanged count, a drop, or reaching
    // 22 is silent.
    if (fillCount > before && fillCount < requiredCharge) SoundGroupExtensions::PlaySoundGroup(chargeSound);
    // Comes after the new count is stored, since this and ShowCount both read fillCount.
    UpdateReadyEffects();
    ShowCount();
}

void BoonsparkDisplay::ShowCount() {
    if (Label* text = charmText.Get())
        text->SetText(std::to_string(fillCount) + "/" + std::to_string(requiredCharge));
}

void BoonsparkDisplay::UpdateReadyEffects() {
    // With 22 needed and a threshold of 3, the effects start at a count of 19. If any of the three
    // conditions fails, the sound and the particles are stopped.
    readyOn = allowCharmVfx && !waitingForPlayfield &&
              fillCount >= static_cast<int>(requiredCharge) - kAnticipationThreshold;
    AudioSource* sound = charmReadySfx.Get();
    Node* glow = charmVfx.Get();
    const auto particles = glow ? glow->GetAllInChildren<ParticleSystem>() : std::vector<ParticleSystem*>{};
    if (readyOn) {
        // A source on an inactive node is not started, though readyOn still reports the gauge as
        // ready; stopping below is done without that check.
        if (sound && sound->GetNode().IsActiveInScene()) sound->Play();
        for (ParticleSystem* system : particles)
            system->Play();
    } else {
        if (sound) sound->Stop();
        for (ParticleSystem* system : particles)
            system->Stop();
    }
}

void BoonsparkDisplay::AllowCharmReadyVfx(bool allowed) {
    allowCharmVfx = allowed;
    UpdateReadyEffects();
}

// Switched-off sound effects, a running ad or a finished board each give 0. The sound keeps its
// playing state meanwhile, so when the mute ends it can be heard again without a new start.
float BoonsparkDisplay::ReadyVolume() const {
    return sfxOn && !adPlaying && !boardComplete ? volume : 0.f;
}

void BoonsparkDisplay::UpdateVolume() {
    if (AudioSource* sound = charmReadySfx.Get()) sound->SetVolume(ReadyVolume());
}

void BoonsparkDisplay::OnBoonsurgeActivate(bool /*activated*/) {
    if (charmPanel.Get()) StartSequence(BurstAtEndOfFrame());
}

Sequence BoonsparkDisplay::BurstAtEndOfFrame() {
    co_await EndOfFrame();
    // The panel is looked up again because it may have gone during the wait.
    if (const Node* panel = charmPanel.Get(); panel && boosterVFX.IsValid())
        VFXExtensions::PlayAtPosition(boosterVFX, panel->WorldPosition());
}

// Locked until a board starts or Setup reports a level that is already running.
void PlayerAbilityButton::OnCreate() {
    SetInteractable(false);
    MessageCenter::AddListener<MessageID::PlayerAbilityCounterChanged>(
        *this, &PlayerAbilityButton::OnCounterChanged);
    MessageCenter::AddListener<MessageID::BoardStarted>(*this, [this] { BoardStarted(); });
    MessageCenter::AddListener<MessageID::BoardComplete>(*this, [this] { BoardComplete(); });
}

void PlayerAbilityButton::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::PlayerAbilityCounterChanged>(*this);
    MessageCenter::RemoveListener<MessageID::BoardStarted>(*this);
    MessageCenter::RemoveListener<MessageID::BoardComplete>(*this);
}

void PlayerAbilityButton::Setup() {
    SetInteractable(true);
}

void PlayerAbilityButton::BoardStarted() {
    SetInteractable(true);
}

void PlayerAbilityButton::BoardComplete() {
    SetInteractable(false);
}

void PlayerAbilityButton::SetInteractable(bool allow) {
    if (Button* control = button.Get()) control->SetInteractable(allow);
}

void PlayerAbilityButton::OnCounterChanged(int counter) {
    Image* picture = image.Get();
    if (!picture || turnSprites.empty()) return;
    // With four sprites, a counter of 7 shows index 3 and -1 shows index 0. The empty list is
    // turned away first, as it would give an upper bound of -1.
    const int last = static_cast<int>(turnSprites.size()) - 1;
    picture->sprite = turnSprites[static_cast<std::size_t>(std::clamp(counter, 0, last))];
}

void PlayerAbilityButton::Activate() {
    Button* control = button.Get();
    // A second call does nothing until BoardStarted or Setup unlocks the button, because the first
    // one locks it below.
    if (!control || !control->IsInteractable()) return;
    MessageCenter::QueueMessage<MessageID::ActivatePlayerAbility>(true);
    control->SetInteractable(false);
}

} // namespace varelon
