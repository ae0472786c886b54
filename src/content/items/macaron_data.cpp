/*
 * Turns a total count into progress within the current step.
 */
#include "content/items/macaron_data.h"

namespace varelon {

int MacaronData::MaxCount() const {
    return levels.empty() ? static_cast<int>(requiredForReward) : levels.back();
}

MacaronData::Progress MacaronData::GetProgressForLevel(std::uint64_t count) const {
    const auto maxCount = static_cast<std::uint64_t>(MaxCount());
    if (count >= maxCount) return {count, maxCount};

    // With levels 10 and 25, a count of 12 gives 2 of 15, and exactly 10 gives 0 of 15.
    std::uint64_t previous = 0;
    for (const int level : levels) {
        const auto total = static_cast<std::uint64_t>(level);
        if (total > count) return {count - previous, total - previous};
        previous = total;
    }
    // Reached only without levels, as ascending ones return above.
    return {count, maxCount};
}

} // namespace varelon
