/*
 * Gives boosters their default behaviour and announces starts and ends through queued messages
 * that share ownership of the effect, so it outlives its wait in the queue.
 */
#include "battle/boosters/player_bonus_effect.h"

#include "core/messages/message_center.h"
#include "platform/library/log.h"

namespace varelon {

bool PlayerBonusEffect::RequiresPlayerInput() const {
    return false;
}

bool PlayerBonusEffect::IsActive(DateTime startTime, DateTime currentTime) const {
    // With a Duration of 10, the effect is active 9 s after its start and no longer at exactly 10
    // s.
    return startTime + FromSeconds(static_cast<double>(Duration)) > currentTime;
}

bool PlayerBonusEffect::Activate(std::uint16_t& /*useCount*/) {
    AnnounceStarted();
    return true;
}

bool PlayerBonusEffect::PickTile(IPuzzleTile* /*tileToPick*/) {
    return false;
}

void PlayerBonusEffect::EffectComplete() {
    AnnounceEnded();
}

void PlayerBonusEffect::SetPuzzleGrid(PuzzleGrid* /*puzzleGrid*/) {}

void PlayerBonusEffect::AnnounceStarted() {
    MessageCenter::QueueMessage<MessageID::PlayerBonusStarted>(
        std::shared_ptr<IPlayerBonusEffect>(Share(*this)));
}

void PlayerBonusEffect::AnnounceEnded() {
    MessageCenter::QueueMessage<MessageID::PlayerBonusEnded>(
        std::shared_ptr<IPlayerBonusEffect>(Share(*this)));
}

bool Boonsurge::Activate(std::uint16_t& useCount) {
    // Refused before the decrement, which would wrap an unsigned 0 to 65535.
    if (useCount == 0) return false;
    --useCount;
    AnnounceStarted();
    Log::Info("Bonus Activated: Boon Surge");
    return true;
}

} // namespace varelon
