/*
 * Adds each frame's time to two independent beats and queues a message for each that is due.
 */
#include "core/time/ticker.h"

#include "core/messages/message_center.h"
#include "platform/engine/clock.h"

namespace varelon {

bool Ticker::Beat::Advance(float seconds) {
    elapsed += seconds;
    if (elapsed < period) return false;

    // Keeps the surplus so that beats do not drift: 1.25 seconds at a period of 1 leaves 0.25.
    elapsed -= period;
    ++count;
    return true;
}

void Ticker::Update() {
    if (tick.Advance(Clock::Delta())) MessageCenter::QueueMessage<MessageID::Tick>(tick.count);
    if (halfTick.Advance(Clock::Delta())) MessageCenter::QueueMessage<MessageID::HalfTick>(halfTick.count);
}

} // namespace varelon
