/*
 * Keeps the count behind one reward entry's text and fill bar, with no nodes or timing of its own.
 * A set-up method resets the state and fixes start, target and steps; landings then raise the
 * current count, and the text and bar are worked out from the step in which that count lies.
 */
#include "ui/rewards/reward_entry_progress.h"

#include "content/items/macaron_data.h"

#include <fmt/format.h>

#include <algorithm>

namespace varelon {

void RewardEntryProgress::SetUpBase(std::uint64_t quantity) {
    skipped = false;
    playedCraftAnimation = false;
    playing = false;
    startQuantity = currentQuantity = targetQuantity = quantity;
    // One step that no real count reaches, which the text and bar read as "no goal".
    maxQuantities = {kNoMaximum};
}

void RewardEntryProgress::SetUpMacaron(const MacaronData& macaron, std::uint64_t owned, std::uint64_t added) {
    skipped = false;
    playedCraftAnimation = false;
    playing = false;
    maxQuantities.clear();
    for (const int step : macaron.levels)
        maxQuantities.push_back(static_cast<std::uint64_t>(std::max(step, 0)));
    const auto maxCount = static_cast<std::uint64_t>(std::max(macaron.MaxCount(), 0));
    // The list must never be empty: GetCurrentMaxCount reads its last element.
    if (maxQuantities.empty()) maxQuantities.push_back(maxCount);
    // More than a full set can only be a stale count: the entry reads a full set, never "7 / 5".
    startQuantity = currentQuantity = std::min(owned, maxCount);
    // With 4 owned, 3 added and a full set of 5, the count runs from 4 to 5.
    targetQuantity = std::min(owned + added, maxCount);
}

RewardEntryProgress::Step RewardEntryProgress::GetCurrentMaxCount() const {
    std::uint64_t previous = 0;
    for (const std::uint64_t step : maxQuantities) {
        // A count exactly on a step still belongs to it, so a full bar is seen before the next
        // step begins. With steps 5 and 15, a count of 5 gives 0 to 5 and a count of 6 gives 5 to
        // 15.
        if (step >= currentQuantity) return {previous, step};
        previous = step;
    }
    const std::uint64_t last = maxQuantities.back();
    return {maxQuantities.size() > 1 ? maxQuantities[maxQuantities.size() - 2] : 0, last};
}

RewardEntryProgress::Landing RewardEntryProgress::OnMacaronBulletHit(std::uint64_t count) {
    Landing landing{.tallySound = !skipped};
    if (count < currentQuantity) return landing;

    // Set before the step is looked up, because the lookup goes by the current count.
    currentQuantity = count;
    // A macaron of no goal never completes a set.
    const std::uint64_t maximum = GetCurrentMaxCount().maximum;
    if (maximum != 0 && count >= maximum && !playedCraftAnimation) {
        playedCraftAnimation = true;
        landing.craft = true;
    }
    if (count >= targetQuantity) playing = false;
    return landing;
}

RewardEntryProgress::Landing RewardEntryProgress::Finish() {
    Landing landing;
    if (currentQuantity < targetQuantity) landing = OnMacaronBulletHit(targetQuantity);
    playing = false;
    return landing;
}

std::string RewardEntryProgress::QuantityText() const {
    const Step step = GetCurrentMaxCount();
    if (step.maximum == kNoMaximum) return fmt::format("x{0}", currentQuantity);
    // With steps 5 and 15, a count of 8 reads "3 / 10". The inner minimum keeps the unsigned
    // subtraction from wrapping.
    const std::uint64_t shown = currentQuantity - std::min(currentQuantity, step.previous);
    return fmt::format("{0} / {1}", shown, step.maximum - step.previous);
}

bool RewardEntryProgress::ShowsQuantity() const {
    return GetCurrentMaxCount().maximum != kNoMaximum || currentQuantity != 0;
}

float RewardEntryProgress::FillAmount() const {
    const Step step = GetCurrentMaxCount();
    if (step.maximum == kNoMaximum) return 0;
    const std::uint64_t span = step.maximum - step.previous;
    // Also avoids dividing by zero.
    if (span == 0) return 1;
    const std::uint64_t shown = currentQuantity - std::min(currentQuantity, step.previous);
    return std::min(1.0f, static_cast<float>(shown) / static_cast<float>(span));
}

} // namespace varelon
