/*
 * Rewrites the heart and gem counters on each update from the heart tracker and the wallet, either
 * of which may be null and then counts as zero. Each widget is reached through a handle that is
 * checked first, so a missing one leaves the others working.
 */
#include "scenes/map/map_counters.h"

#include "backend/caches/record_handlers.h"
#include "flow/hearts/player_heart_tracker.h"
#include "platform/engine/node.h"
#include "platform/widgets/graphics/label.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace varelon {

MapCounters::MapCounters(PlayerHeartTracker* hearts, IWalletHandler* wallet)
    : hearts(hearts), wallet(wallet) {}

Vec2 MapCounters::GemDestination() const {
    const Node* icon = gemIcon.Get();
    return icon ? Vec2(icon->WorldPosition()) : Vec2(GetNode().WorldPosition());
}

void MapCounters::Update() {
    const int count = hearts ? hearts->CurrentHearts() : 0;
    const bool full = count >= PlayerHeartTracker::kMaxHearts;
    if (Label* label = heartCount.Get()) label->SetText(std::to_string(count));
    if (Node* node = heartsFull.Get()) node->SetActive(full);
    if (Label* label = heartTime.Get()) {
        label->GetNode().SetActive(!full);
        // Rounds a started second up: 61.2 seconds left become 62 and read 1:02.
        const auto left =
            hearts ? std::chrono::ceil<std::chrono::seconds>(hearts->TimeToNextHeart()).count() : 0;
        label->SetText(fmt::format("{}:{:02}", left / 60, left % 60));
    }
    if (Label* label = gemCount.Get()) {
        const auto held = static_cast<std::int64_t>(wallet ? wallet->GetData().basicCurrency : 0);
        // The offset is added, so gems still in flight need a negative one: 50 held with -20 shows
        // 30. The floor stops a larger offset from showing a count below zero.
        label->SetText(std::to_string(std::max<std::int64_t>(held + gemOffset, 0)));
    }
}

} // namespace varelon
