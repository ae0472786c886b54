/*
 * Gathers the vibration requests of a frame in one slot, which LateUpdate plays and empties. The
 * saved preference is read at the start and then follows the DisableHaptics message.
 */
#include "board_view/effects/haptics.h"

#include "board/breaking/tile_break_records.h"
#include "core/messages/message_center.h"
#include "core/saves/save_manager.h"

namespace varelon {

Haptics::Haptics(IHapticsPlayer* player) : player(player) {}

void Haptics::Start() {
    // Without a saved choice vibration is on; until this line runs, the field's own default keeps
    // it off.
    hapticsOff = SaveManager::LoadOrGetDefault(SaveManager::kSaveKeyDisableHaptics, false,
                                               SaveManager::kUserPrefsFile);
    MessageCenter::AddListener<MessageID::TileBreakAnimation>(*this, [this](const TileScore& score) {
        if (!hapticsOff && score.Score != 0) Request(ImpactStrength::Light);
    });
    MessageCenter::AddListener<MessageID::CharmEffectShown>(*this, [this] {
        if (!hapticsOff) Request(ImpactStrength::Medium);
    });
    MessageCenter::AddListener<MessageID::DisableHaptics>(*this, [this](bool off) { hapticsOff = off; });
}

void Haptics::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::TileBreakAnimation>(*this);
    MessageCenter::RemoveListener<MessageID::CharmEffectShown>(*this);
    MessageCenter::RemoveListener<MessageID::DisableHaptics>(*this);
}

void Haptics::Request(ImpactStrength strength) {
    // Overwrites rather than keeps the stronger: Medium followed by Light plays Light.
    impactQueue = strength;
}

void Haptics::LateUpdate() {
    if (hapticsOff || !impactQueue) return;
    // Without a player the request is still cleared.
    if (player) player->Impact(*impactQueue);
    impactQueue.reset();
}

} // namespace varelon
